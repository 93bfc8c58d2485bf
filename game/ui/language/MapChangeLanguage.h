/*
 * Holds one reference for each piece of 3D text on the map and rewrites them all in a single
 * override called by the base class.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/language/LanguagePanelBase.h"

namespace engine {
class Text3D;
}

// The map's room and legend labels on 3D text.
class MapChangeLanguage : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "MapChangeLanguage";
    static void describe(engine::ClassBuilder& b);

    // Each member's name is also its registered name and the ending of its LanguageData constants,
    // so the three are best kept alike.
    engine::Ref<engine::Text3D> RecreationRoom;
    engine::Ref<engine::Text3D> FitnessRoom;
    engine::Ref<engine::Text3D> BioPetrifivationLAB;
    engine::Ref<engine::Text3D> GeneticRecomBinationLABA;
    engine::Ref<engine::Text3D> GeneticRecomBinationLABB;
    engine::Ref<engine::Text3D> Infirmary;
    engine::Ref<engine::Text3D> FemaleDormiotry;
    engine::Ref<engine::Text3D> MaleDormitory;
    engine::Ref<engine::Text3D> Security;
    engine::Ref<engine::Text3D> ArchivesRoom;
    engine::Ref<engine::Text3D> BioRaptorLab;
    engine::Ref<engine::Text3D> Storage;
    engine::Ref<engine::Text3D> BioEnhancementLAB;
    engine::Ref<engine::Text3D> SupplyChamber;
    // The upper-case members belong to the legend; the ones above are rooms.
    engine::Ref<engine::Text3D> PLAYER;
    engine::Ref<engine::Text3D> STARIS;
    engine::Ref<engine::Text3D> CORRIDOR;
    engine::Ref<engine::Text3D> SECTIONS;

    void ChangeLanguage() override;
};
