/*
 * Writes the map's eighteen 3D text labels in the current language. The inherited onStarted
 * subscribes the panel and triggers the first pass, and each later language change triggers
 * another. Every pass rewrites all the labels from LanguageData, so no label depends on what it
 * showed before and a repeated pass does no harm.
 */
#include "game/ui/language/MapChangeLanguage.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

// Each label is registered under its exact member name, unusual spellings such as STARIS and
// FemaleDormiotry included. A new label needs a member, a line here, a write in ChangeLanguage and
// a text in each language; with the write left out it would keep its old text when the language
// changes.
void MapChangeLanguage::describe(engine::ClassBuilder& b) {
    b.field("RecreationRoom", &MapChangeLanguage::RecreationRoom);
    b.field("FitnessRoom", &MapChangeLanguage::FitnessRoom);
    b.field("BioPetrifivationLAB", &MapChangeLanguage::BioPetrifivationLAB);
    b.field("GeneticRecomBinationLABA", &MapChangeLanguage::GeneticRecomBinationLABA);
    b.field("GeneticRecomBinationLABB", &MapChangeLanguage::GeneticRecomBinationLABB);
    b.field("Infirmary", &MapChangeLanguage::Infirmary);
    b.field("FemaleDormiotry", &MapChangeLanguage::FemaleDormiotry);
    b.field("MaleDormitory", &MapChangeLanguage::MaleDormitory);
    b.field("Security", &MapChangeLanguage::Security);
    b.field("ArchivesRoom", &MapChangeLanguage::ArchivesRoom);
    b.field("BioRaptorLab", &MapChangeLanguage::BioRaptorLab);
    b.field("Storage", &MapChangeLanguage::Storage);
    b.field("BioEnhancementLAB", &MapChangeLanguage::BioEnhancementLAB);
    b.field("SupplyChamber", &MapChangeLanguage::SupplyChamber);
    b.field("PLAYER", &MapChangeLanguage::PLAYER);
    b.field("STARIS", &MapChangeLanguage::STARIS);
    b.field("CORRIDOR", &MapChangeLanguage::CORRIDOR);
    b.field("SECTIONS", &MapChangeLanguage::SECTIONS);
    b.method("ChangeLanguage", &MapChangeLanguage::ChangeLanguage);
}

// Goes through the labels one by one with need, so each has to be linked, unlike the optional
// confirm label of NotPointPanel. The order of the writes does not matter, as none reads another's
// result.
void MapChangeLanguage::ChangeLanguage() {
    using L = LanguageData;
    // One reading of the flag serves the whole pass, which keeps the map from mixing languages.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, RecreationRoom, "RecreationRoom").text =
        chinese ? L::c_MapPanel_RecreationRoom : L::e_MapPanel_RecreationRoom;
    engine::need(*this, FitnessRoom, "FitnessRoom").text =
        chinese ? L::c_MapPanel_FitnessRoom : L::e_MapPanel_FitnessRoom;
    engine::need(*this, BioPetrifivationLAB, "BioPetrifivationLAB").text =
        chinese ? L::c_MapPanel_BioPetrifivationLAB : L::e_MapPanel_BioPetrifivationLAB;
    // The A and B laboratories have separate constants, so a change to their common wording has to
    // be made in both, and in both languages.
    engine::need(*this, GeneticRecomBinationLABA, "GeneticRecomBinationLABA").text =
        chinese ? L::c_MapPanel_GeneticRecomBinationLABA : L::e_MapPanel_GeneticRecomBinationLABA;
    engine::need(*this, GeneticRecomBinationLABB, "GeneticRecomBinationLABB").text =
        chinese ? L::c_MapPanel_GeneticRecomBinationLABB : L::e_MapPanel_GeneticRecomBinationLABB;
    engine::need(*this, Infirmary, "Infirmary").text = chinese ? L::c_MapPanel_Infirmary : L::e_MapPanel_Infirmary;
    engine::need(*this, FemaleDormiotry, "FemaleDormiotry").text =
        chinese ? L::c_MapPanel_FemaleDormiotry : L::e_MapPanel_FemaleDormiotry;
    engine::need(*this, MaleDormitory, "MaleDormitory").text =
        chinese ? L::c_MapPanel_MaleDormitory : L::e_MapPanel_MaleDormitory;
    engine::need(*this, Security, "Security").text = chinese ? L::c_MapPanel_Security : L::e_MapPanel_Security;
    engine::need(*this, ArchivesRoom, "ArchivesRoom").text =
        chinese ? L::c_MapPanel_ArchivesRoom : L::e_MapPanel_ArchivesRoom;
    engine::need(*this, BioRaptorLab, "BioRaptorLab").text =
        chinese ? L::c_MapPanel_BioRaptorLab : L::e_MapPanel_BioRaptorLab;
    engine::need(*this, Storage, "Storage").text = chinese ? L::c_MapPanel_Storage : L::e_MapPanel_Storage;
    engine::need(*this, BioEnhancementLAB, "BioEnhancementLAB").text =
        chinese ? L::c_MapPanel_BioEnhancementLAB : L::e_MapPanel_BioEnhancementLAB;
    engine::need(*this, SupplyChamber, "SupplyChamber").text =
        chinese ? L::c_MapPanel_SupplyChamber : L::e_MapPanel_SupplyChamber;
    // From here on the labels name the map's legend rather than rooms, but they are filled in the
    // same way.
    engine::need(*this, PLAYER, "PLAYER").text = chinese ? L::c_MapPanel_PLAYER : L::e_MapPanel_PLAYER;
    engine::need(*this, STARIS, "STARIS").text = chinese ? L::c_MapPanel_STARIS : L::e_MapPanel_STARIS;
    engine::need(*this, CORRIDOR, "CORRIDOR").text = chinese ? L::c_MapPanel_CORRIDOR : L::e_MapPanel_CORRIDOR;
    engine::need(*this, SECTIONS, "SECTIONS").text = chinese ? L::c_MapPanel_SECTIONS : L::e_MapPanel_SECTIONS;
}
