/*
 * Says which text each localized panel class should show in which field, and turns an entry's stem
 * into its English and Chinese strings. Tests walk panels() by class name, take each field and
 * stem pair, and pass the stem to textsOf for the expected texts. Fields and stems are plain
 * strings matched at run time, so a misspelled one compiles and shows up only as a test failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/language/LanguageData.h"
#include "tests/game/ui/language/TextTable.h"

namespace testsupport {

// The localized panels by class: each text field and the entry of the text table it shows.
using Texts = std::vector<std::pair<std::string, std::string>>;  // a panel's field and the entry it shows

namespace panel_parts {

// Both settings panel classes share this list. The pairs are written out because field and stem
// follow no common pattern: txtRest shows Setting_Reset, while txtRestart shows Setting_Restart.
// Field names must keep the exact spelling used in the panel classes.
inline const Texts kSettingTexts = {
    {"txtSetting", "Setting_SettingTitle"}, {"txtDIFFICULTY", "Setting_Dificulty"},
    {"txtDifficultyEasy", "Setting_Easy"},  {"txtDiffcultyNormal", "Setting_Normal"},
    {"txtDiffcultyHard", "Setting_HARD"},   {"txtSound", "Setting_Sound"},
    {"txtRest", "Setting_Reset"},           {"txtRestContent", "Setting_ResetContent"},
    {"txtRestart", "Setting_Restart"},      {"txtRestartContent", "Setting_RestartCountent"},
    {"txtHelp", "Setting_Help"},            {"txtLanguageChagne", "Setting_ChangeLanguage"},
    {"txtHPUI", "Setting_HPUI_Off"},  // starts as " HP OFF": the rule keeps the state
};

// The first list is taken by value, so extending kSettingTexts here leaves the shared list
// unchanged. The added pairs follow the original ones, and duplicates are not removed: 13 settings
// texts and 3 quality texts give 16.
inline Texts plus(Texts texts, const Texts& more) {
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// Fields named by their items, showing the entries of the items under this prefix.
inline Texts named(const std::string& fieldPrefix, const std::string& stemPrefix,
                   std::initializer_list<const char*> items) {
    // With the prefixes "txt" and "PropUI_txt", the item "Pistol" gives the field txtPistol and
    // the stem PropUI_txtPistol. An empty field prefix makes the item itself the field name, as
    // for the map's PLAYER, which shows MapPanel_PLAYER.
    Texts texts;
    for (const char* item : items) texts.emplace_back(fieldPrefix + item, stemPrefix + item);
    return texts;
}

}  // namespace panel_parts

// The map is built on the first call and shared by later ones, so references into it stay valid.
// Iteration goes in order of class name, not in the order written below.
inline const std::map<std::string, Texts>& panels() {
    using namespace panel_parts;
    // Two fields are added by hand because prefix and item cannot produce them: txSniperRifle has
    // a shorter prefix, and txtTeserBatterys ends in an s that its stem lacks. With the 23 named
    // items that makes 25.
    static const Texts props =
        plus(named("txt", "PropUI_txt",
                   {"Medicine10", "Medicine20", "Medicine30", "Medicine50", "Medicine80", "Pistol", "Grenade", "Rifle",
                    "Shotgun", "LightMachineGun", "TaseKing", "MachineGun", "MultipleMachineGun", "RocketLuncher",
                    "JungleKing", "KUKRI", "RTAK2", "TacticalAXE", "Supply2_S", "Supply3_M", "Supply1_L",
                    "Supply4_ShotGun", "Rockets"}),
             {{"txSniperRifle", "PropUI_txSniperRifle"}, {"txtTeserBatterys", "PropUI_txtTeserBattery"}});
    // A class with an empty list still belongs here: tests that walk the table create it, start it
    // and flip its language, though there is no text to compare. The same stem may serve several
    // classes under different fields, as QualityLanguagePanel_Normal does for txtNormal and
    // txtNormar.
    static const std::map<std::string, Texts> table = {
        {"SettingPanelLanguage", kSettingTexts},
        {"SettingPanelLanguageUI", plus(kSettingTexts, {{"txtLow", "QualityLanguagePanel_Low"},
                                                        {"txtNormal", "QualityLanguagePanel_Normal"},
                                                        {"txtHight", "QualityLanguagePanel_Hight"}})},
        {"QualityLanguagePanel", {{"txtTitle", "QualityLanguagePanel_Title"}, {"txtLow", "QualityLanguagePanel_Low"},
                                  {"txtNormar", "QualityLanguagePanel_Normal"}, {"txtHight", "QualityLanguagePanel_Hight"}}},
        {"HPUIPanel", {{"txtUIChange", "Setting_HPUI_ON"}}},  // "HPUI" is not 1
        {"HelpPanel", {{"txtConfirmContent", "Help_CongirmContent"}, {"txtTitle", "Help_Title"}}},
        {"HELPLanguageUI", {{"txtContent", "Help_CongirmContent"}, {"txtTitle", "Help_Title"}}},
        {"UnLockerPanel", {{"txtConfirm", "UnLocker_Confirm"}, {"txtCancel", "UnLocker_Cancel"},
                           {"txtTipsInfo", "UnLocker_TipsInfo"}}},
        {"NotPointPanel", {{"txtConfirm", "NotPointPanel_Confirm"}, {"txtContent", "NotPointPanel_Content"},
                           {"txtTitle", "NotPointPanel_Title"}, {"txtFreeCredit", "NotPointPanel_ADS_Free"},
                           {"txtGet", "NotPointPanel_ADS_Get"}, {"txtNumber", "NotPointPanel_ADS_Number"},
                           {"txtWatch", "NotPointPanel_ADS_Watch"}}},
        {"PropChangeLanguage", props},
        {"EasyPanelTips", {{"txtConfirm", "EasyTipsPanel_Confirm"}, {"txtCancel", "EasyTipsPanel_Cancel"},
                           {"txtContent", "EasyTipsPanel_Content"}, {"txtTitle", "EasyTipsPanel_Title"}}},
        {"ResetPanel", {{"txtTitle", "TipsReset_Title"}, {"txtConfirm", "TipsReset_Confirm"},
                        {"txtCamcel", "TipsReset_Cancel"}, {"txtContent", "TipsReset_Content"}}},
        {"ReseartPanel", {{"txtTitle", "TipsReseart_Title"}, {"txtConfirm", "TipsReseart_Confirm"},
                          {"txtCamcel", "TipsReseart_Cancel"}, {"txtContent", "TipsReseart_Content"}}},
        {"GameOverLanguagePanel", {{"txtTitle", "GameOverPanel_Title"}, {"txtRestar", "GameOverPanel_Restar"},
                                   {"txtReset", "GameOverPanel_Reset"}, {"txtContent", "GameOverPanel_Content"}}},
        {"StafferNamePanel", {{"txtReset", "StafferNamePanel_Reset"}, {"txtRestart", "StafferNamePanel_Restart"}}},
        {"SecretPanel", {{"txtRejust", "SecretPanel_txtRejust"}, {"txtAgree", "SecretPanel_txtAgree"},
                         {"txtTitle", "SecretPanel_txtTitle"}, {"txtContent", "SecretPanel_txtContent"},
                         {"txtLink", "SecretPanel_txtLink"}}},
        {"SecretPanelLangueUI", {{"txtRejust", "SecretPanel_txtRejust"}, {"txtAgree", "SecretPanel_txtAgree"},
                                 {"txtTitle", "SecretPanel_txtTitle"}, {"txtContent", "SecretPanel_txtContent"},
                                 {"txtLink", "SecretPanel_txtLink"}}},
        {"LogoPanel", {{"txt_logo", "Logo_tolvane"}}},
        {"PassPanel", {{"txtPass", "Pass_txt"}}},
        {"HintInfoPanel", {{"txtConfirm", "HintInfoPanel_Confirm"}}},
        {"MapChangeLanguage",
         named("", "MapPanel_", {"RecreationRoom", "FitnessRoom", "BioPetrifivationLAB", "GeneticRecomBinationLABA",
                             "GeneticRecomBinationLABB", "Infirmary", "FemaleDormiotry", "MaleDormitory", "Security",
                             "ArchivesRoom", "BioRaptorLab", "Storage", "BioEnhancementLAB", "SupplyChamber", "PLAYER",
                             "STARIS", "CORRIDOR", "SECTIONS"})},
        {"MapUIChange", {}},
        {"CheackMolde", {}},
    };
    return table;
}

// The two texts of an entry, by stem; the entries told in words from the data itself.
inline std::pair<std::string, std::string> textsOf(const std::string& stem) {
    // A linear search by content in which the first match wins. The strings come from the
    // LanguageData fields, not from the literal columns, so panels are compared with the data they
    // are meant to show. English is first in the pair, and callers unpack it in that order.
    for (const TextEntry& e : textTable()) {
        if (stem == e.stem) return {e.english, e.chinese};
    }
    // The long help and privacy texts have no row in the text table, so their stems are answered
    // here, after the search has found nothing.
    if (stem == "Help_CongirmContent") return {LanguageData::e_Help_CongirmContent, LanguageData::c_Help_CongirmContent};
    if (stem == "SecretPanel_txtContent") {
        return {LanguageData::e_SecretPanel_txtContent, LanguageData::c_SecretPanel_txtContent};
    }
    // An unknown stem fails the test without stopping it, and the caller receives two empty
    // strings to compare with.
    ADD_FAILURE() << "no entry " << stem;
    return {};
}

}  // namespace testsupport
