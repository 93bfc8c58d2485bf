/*
 * Pairs each short interface text in LanguageData with the exact wording it should have, in
 * English and Chinese. A row carries a stem to find it by, references to the two live strings, and
 * two literals that spell out the expected contents. The panel table uses the stem and the live
 * strings to learn what a label should show; the literals allow the data itself to be checked word
 * for word. Keeping the two apart means a wrong wording and a panel showing the wrong entry can be
 * told from each other.
 */
#pragma once

#include <string>
#include <vector>

#include "game/ui/language/LanguageData.h"

namespace testsupport {

// One entry of the text table: its stem, its two fields and the exact texts they hold.
struct TextEntry {
    // The key by which textsOf finds the row, and the name the panel table uses for it. It has to
    // be unique, because the search stops at the first match and a second row with the same stem
    // would never be reached. It mostly equals the field names without their e_ or c_ prefix, but
    // that is no rule: Setting_Sound takes its English text from e_Seeting_Sound. The stem is
    // therefore written out for each row and cannot be derived from the fields.
    const char* stem;
    // Refers to the LanguageData string itself and holds no copy, so a reader sees the value the
    // field has at that moment. Bind it only to a std::string that lives as long as the table; a
    // character array or pointer would be converted to a temporary, and the reference would
    // outlive it. Reference members also mean that an entry can be copied but not assigned, so
    // rows cannot be sorted or replaced in place.
    const std::string& english;
    // The string shown while the Chinese flag is set, whatever script it is written in.
    // Setting_ChangeLanguage looks reversed but is not: its Chinese string is "English" and its
    // English string is "中文", since the button names the language it switches to. Logo_logo
    // likewise holds Latin letters in both languages. Choose the column by the field's prefix,
    // never by the look of the text.
    const std::string& chinese;
    // The expected contents of the English field, character for character. Spaces and line breaks
    // count: " HP OFF" begins with a space, "Restart " ends with one, and several texts break with
    // \r\n where \n alone would not match. Spellings such as "Hint Infomation" are what the game
    // shows, and panel tests expect the same letters, so correcting one here without changing the
    // data and those tests makes the comparison fail.
    const char* englishText;
    // The expected contents of the Chinese field, compared as bytes, so the source file's encoding
    // has to match that of the data. Punctuation must be kept as typed: Setting_ResetContent has a
    // plain comma in its first half and a full-width one in its second, and the two are different
    // bytes. The wording need not be unique either. BioPetrifivationLAB and BioEnhancementLAB both
    // read "生化实验室", so a row cannot be identified by its text, only by its stem.
    const char* chineseText;
};

// Every entry whose texts are given word for word (the three told in words are checked apart).
inline const std::vector<TextEntry>& textTable() {
    using L = LanguageData;
    // The columns run stem, English field, Chinese field, English text, Chinese text. The two
    // fields have the same type, as do the two texts, so a swapped pair still compiles and shows
    // only when the strings are compared. For example, Pass_txt ties e_Pass_txt to "Touch screen
    // to pass" and c_Pass_txt to the Chinese hint, and PassPanel's txtPass finds both through that
    // stem. A short text that a panel is to show needs its row here before the panel table names
    // it; otherwise textsOf reports that there is no entry. Row order matters only if a stem is
    // repeated.
    static const std::vector<TextEntry> table = {
        {"Setting_SettingTitle", L::e_Setting_SettingTitle, L::c_Setting_SettingTitle, "SETTINGS", "设置"},
        {"Setting_Sound", L::e_Seeting_Sound, L::c_Setting_Sound, "SOUND", "音量"},
        {"Setting_Dificulty", L::e_Setting_Dificulty, L::c_Setting_Dificulty, "DIFFICULTY", "难度"},
        {"Setting_Easy", L::e_Setting_Easy, L::c_Setting_Easy, "EASY", "简单"},
        {"Setting_Normal", L::e_Setting_Normal, L::c_Setting_Normal, "NORMAL", "一般"},
        {"Setting_HARD", L::e_Setting_HARD, L::c_Setting_HARD, "HARD", "困难"},
        {"Setting_Reset", L::e_Setting_Reset, L::c_Setting_Reset, "RESET", "重置"},
        {"Setting_ResetContent", L::e_Setting_ResetContent, L::c_Setting_ResetContent, "RESETTING THE GAME WILL DELETE ALL YOUR GAME DATA,JUST LIKE\r\n THE FIRST TIME YOU RUN THIS GAME PLEASE DO IT WITA CAOTION", "重置游戏将删除您的所有游戏数据,就像你第一次运行这个游戏一样，请谨慎操作"},
        {"Setting_Restart", L::e_Setting_Restart, L::c_Setting_Restart, "RESTART", "重新开始"},
        {"Setting_RestartCountent", L::e_Setting_RestartCountent, L::c_Setting_RestartCountent, "RESTART THE GAME WILL MAINTAIA ALL YOUR GAME DATA AND REPLAY\r\n GAME FROM RESCOE SPOT, IT JUST FOR YOUT CONVENIEATCE", "重新启动游戏将保留你所有的游戏数据，并回到初始位置,只是为了方便您重新体验游戏"},
        {"Setting_Help", L::e_Setting_Help, L::c_Setting_Help, "HELP", "帮助"},
        {"Setting_HPUI_Off", L::e_Setting_HPUI_Off, L::c_Setting_HPUI_Off, " HP OFF", "血量隐藏"},
        {"Setting_HPUI_ON", L::e_Setting_HPUI_ON, L::c_Setting_HPUI_ON, " HP ON", "血量显示"},
        {"Setting_ChangeLanguage", L::e_Setting_ChangeLanguage, L::c_Setting_ChangeLanguage, "中文", "English"},
        {"UnLocker_Cancel", L::e_UnLocker_Cancel, L::c_UnLocker_Cancel, "CANCEL", "取消"},
        {"UnLocker_Confirm", L::e_UnLocker_Confirm, L::c_UnLocker_Confirm, "CONFIRM", "确认"},
        {"UnLocker_TipsInfo", L::e_UnLocker_TipsInfo, L::c_UnLocker_TipsInfo, "HINT INFOMATION", "提示信息"},
        {"Logo_tolvane", L::e_Logo_tolvane, L::c_Logo_tolvane, "TOLVANEGAMES PRESENTS", "Tolvane游戏倾情奉献"},
        {"Logo_logo", L::e_Logo_logo, L::c_Logo_logo, "VAULTMERE", "Vaultmere"},
        {"Pass_txt", L::e_Pass_txt, L::c_Pass_txt, "Touch screen to pass", "点击屏幕可以跳过过场动画"},
        {"TipsReset_Title", L::e_TipsReset_Title, L::c_TipsReset_Title, "Hint Infomation", "提示信息"},
        {"TipsReset_Confirm", L::e_TipsReset_Confirm, L::c_TipsReset_Confirm, "CONFIRM", "确认"},
        {"TipsReset_Cancel", L::e_TipsReset_Cancel, L::c_TipsReset_Cancel, "CANCEL", "取消"},
        {"TipsReset_Content", L::e_TipsReset_Content, L::c_TipsReset_Content, "Confirm to reset game ?", "确认重置游戏吗?"},
        {"TipsReseart_Title", L::e_TipsReseart_Title, L::c_TipsReseart_Title, "Hint Infomation", "提示信息"},
        {"TipsReseart_Confirm", L::e_TipsReseart_Confirm, L::c_TipsReseart_Confirm, "CONFIRM", "确认"},
        {"TipsReseart_Cancel", L::e_TipsReseart_Cancel, L::c_TipsReseart_Cancel, "CANCEL", "取消"},
        {"TipsReseart_Content", L::e_TipsReseart_Content, L::c_TipsReseart_Content, "Confirm to restart game ?", "确认重新启动游戏吗?"},
        {"EasyTipsPanel_Title", L::e_EasyTipsPanel_Title, L::c_EasyTipsPanel_Title, "Hint Infomation", "提示信息"},
        {"EasyTipsPanel_Confirm", L::e_EasyTipsPanel_Confirm, L::c_EasyTipsPanel_Confirm, "CONFIRM", "确认"},
        {"EasyTipsPanel_Cancel", L::e_EasyTipsPanel_Cancel, L::c_EasyTipsPanel_Cancel, "CANCEL", "取消"},
        {"EasyTipsPanel_Content", L::e_EasyTipsPanel_Content, L::c_EasyTipsPanel_Content, "RESTART THE GAME TO APPLY\r\nNEW DIFFICULTY SETTING.", "修改游戏难度后将重新启动游戏"},
        {"NotPointPanel_Title", L::e_NotPointPanel_Title, L::c_NotPointPanel_Title, "Hint Infomation", "提示信息"},
        {"NotPointPanel_Content", L::e_NotPointPanel_Content, L::c_NotPointPanel_Content, "Sorry, your Credit are not \r\nsufficient to redeem this equipment.", "对不起你的积分不足以购买这个物品"},
        {"NotPointPanel_Confirm", L::e_NotPointPanel_Confirm, L::c_NotPointPanel_Confirm, "CONFIRM", "确认"},
        {"NotPointPanel_ADS_Free", L::e_NotPointPanel_ADS_Free, L::c_NotPointPanel_ADS_Free, "Free Credit", "免费奖励"},
        {"NotPointPanel_ADS_Get", L::e_NotPointPanel_ADS_Get, L::c_NotPointPanel_ADS_Get, "Get:", "获得:"},
        {"NotPointPanel_ADS_Number", L::e_NotPointPanel_ADS_Number, L::c_NotPointPanel_ADS_Number, "40 Credit", "40 积分"},
        {"NotPointPanel_ADS_Watch", L::e_NotPointPanel_ADS_Watch, L::c_NotPointPanel_ADS_Watch, "Watch", "观看"},
        {"QualityLanguagePanel_Title", L::e_QualityLanguagePanel_Title, L::c_QualityLanguagePanel_Title, "Quality", "画质"},
        {"QualityLanguagePanel_Low", L::e_QualityLanguagePanel_Low, L::c_QualityLanguagePanel_Low, "Low", "低"},
        {"QualityLanguagePanel_Normal", L::e_QualityLanguagePanel_Normal, L::c_QualityLanguagePanel_Normal, "Normal", "中"},
        {"QualityLanguagePanel_Hight", L::e_QualityLanguagePanel_Hight, L::c_QualityLanguagePanel_Hight, "High", "高"},
        {"StafferNamePanel_Reset", L::e_StafferNamePanel_Reset, L::c_StafferNamePanel_Reset, "Reset", "重置游戏"},
        {"StafferNamePanel_Restart", L::e_StafferNamePanel_Restart, L::c_StafferNamePanel_Restart, "Restart ", "重新游戏"},
        {"PropUI_txtMedicine10", L::e_PropUI_txtMedicine10, L::c_PropUI_txtMedicine10, "10 Sytette", "10ml 注射器"},
        {"PropUI_txtMedicine20", L::e_PropUI_txtMedicine20, L::c_PropUI_txtMedicine20, "20 Sytette", "20ml 注射器"},
        {"PropUI_txtMedicine30", L::e_PropUI_txtMedicine30, L::c_PropUI_txtMedicine30, "30 Sytette", "30ml 注射器"},
        {"PropUI_txtMedicine50", L::e_PropUI_txtMedicine50, L::c_PropUI_txtMedicine50, "50 Sytette", "50ml 注射器"},
        {"PropUI_txtMedicine80", L::e_PropUI_txtMedicine80, L::c_PropUI_txtMedicine80, "80 Sytette", "80ml 注射器"},
        {"PropUI_txtPistol", L::e_PropUI_txtPistol, L::c_PropUI_txtPistol, "Pistol", "手枪"},
        {"PropUI_txtGrenade", L::e_PropUI_txtGrenade, L::c_PropUI_txtGrenade, "Grenade", "手雷"},
        {"PropUI_txtRifle", L::e_PropUI_txtRifle, L::c_PropUI_txtRifle, "Rifle", "步枪"},
        {"PropUI_txtShotgun", L::e_PropUI_txtShotgun, L::c_PropUI_txtShotgun, "Shotgun", "霰弹枪"},
        {"PropUI_txtLightMachineGun", L::e_PropUI_txtLightMachineGun, L::c_PropUI_txtLightMachineGun, "Light\r\nMachineGun", "轻机枪"},
        {"PropUI_txSniperRifle", L::e_PropUI_txSniperRifle, L::c_PropUI_txSniperRifle, "SniperRifle", "狙击步枪"},
        {"PropUI_txtTaseKing", L::e_PropUI_txtTaseKing, L::c_PropUI_txtTaseKing, "TaseKing", "电击枪"},
        {"PropUI_txtMachineGun", L::e_PropUI_txtMachineGun, L::c_PropUI_txtMachineGun, "MachineGun", "机枪"},
        {"PropUI_txtMultipleMachineGun", L::e_PropUI_txtMultipleMachineGun, L::c_PropUI_txtMultipleMachineGun, "Multiple\r\nMachine Gun", "加特林"},
        {"PropUI_txtRocketLuncher", L::e_PropUI_txtRocketLuncher, L::c_PropUI_txtRocketLuncher, "RocketLuncher", "火箭弹发射器"},
        {"PropUI_txtJungleKing", L::e_PropUI_txtJungleKing, L::c_PropUI_txtJungleKing, "JungleKing", "匕首"},
        {"PropUI_txtKUKRI", L::e_PropUI_txtKUKRI, L::c_PropUI_txtKUKRI, "KUKRI", "尼泊尔弯刀"},
        {"PropUI_txtRTAK2", L::e_PropUI_txtRTAK2, L::c_PropUI_txtRTAK2, "RTAK2", "砍刀"},
        {"PropUI_txtTacticalAXE", L::e_PropUI_txtTacticalAXE, L::c_PropUI_txtTacticalAXE, "TacticalAXE", "手斧"},
        {"PropUI_txtSupply2_S", L::e_PropUI_txtSupply2_S, L::c_PropUI_txtSupply2_S, "9mm Ammo", "9mm 弹药"},
        {"PropUI_txtSupply3_M", L::e_PropUI_txtSupply3_M, L::c_PropUI_txtSupply3_M, "5.7mm Ammo", "5.7mm 弹药"},
        {"PropUI_txtSupply1_L", L::e_PropUI_txtSupply1_L, L::c_PropUI_txtSupply1_L, "12.7mm Ammo", "12.7mm 弹药"},
        {"PropUI_txtSupply4_ShotGun", L::e_PropUI_txtSupply4_ShotGun, L::c_PropUI_txtSupply4_ShotGun, "12 Gauge", "12mm 霰弹"},
        {"PropUI_txtRockets", L::e_PropUI_txtRockets, L::c_PropUI_txtRockets, "Rockets", "火箭弹"},
        {"PropUI_txtTeserBattery", L::e_PropUI_txtTeserBattery, L::c_PropUI_txtTeserBattery, "TeserBattery", "电池"},
        {"MapPanel_RecreationRoom", L::e_MapPanel_RecreationRoom, L::c_MapPanel_RecreationRoom, "Recreation Room", "休闲室"},
        {"MapPanel_FitnessRoom", L::e_MapPanel_FitnessRoom, L::c_MapPanel_FitnessRoom, "Fitness Room", "健身室"},
        {"MapPanel_BioPetrifivationLAB", L::e_MapPanel_BioPetrifivationLAB, L::c_MapPanel_BioPetrifivationLAB, "Bio Petrifivation\r\nLAB", "生化实验室"},
        {"MapPanel_GeneticRecomBinationLABA", L::e_MapPanel_GeneticRecomBinationLABA, L::c_MapPanel_GeneticRecomBinationLABA, "Genetic\r\nRecomBination\r\nLAB A", "生化实验室A"},
        {"MapPanel_GeneticRecomBinationLABB", L::e_MapPanel_GeneticRecomBinationLABB, L::c_MapPanel_GeneticRecomBinationLABB, "Genetic\r\nRecomBination\r\nLAB B", "生化实验室B"},
        {"MapPanel_Infirmary", L::e_MapPanel_Infirmary, L::c_MapPanel_Infirmary, "Infirmary", "医务室"},
        {"MapPanel_FemaleDormiotry", L::e_MapPanel_FemaleDormiotry, L::c_MapPanel_FemaleDormiotry, "Female\r\nDormiotry", "女寝室"},
        {"MapPanel_MaleDormitory", L::e_MapPanel_MaleDormitory, L::c_MapPanel_MaleDormitory, "Male\r\nDormitory", "男寝室"},
        {"MapPanel_Security", L::e_MapPanel_Security, L::c_MapPanel_Security, "Security", "保安室"},
        {"MapPanel_ArchivesRoom", L::e_MapPanel_ArchivesRoom, L::c_MapPanel_ArchivesRoom, "ArchivesRoom", "档案室"},
        {"MapPanel_BioRaptorLab", L::e_MapPanel_BioRaptorLab, L::c_MapPanel_BioRaptorLab, "Bio Raptor\r\nLab", "飞禽实验室"},
        {"MapPanel_Storage", L::e_MapPanel_Storage, L::c_MapPanel_Storage, "Storage", "储藏室"},
        {"MapPanel_BioEnhancementLAB", L::e_MapPanel_BioEnhancementLAB, L::c_MapPanel_BioEnhancementLAB, "BioEnhancementLAB", "生化实验室"},
        {"MapPanel_SupplyChamber", L::e_MapPanel_SupplyChamber, L::c_MapPanel_SupplyChamber, "SupplyChamber", "补给室"},
        {"MapPanel_PLAYER", L::e_MapPanel_PLAYER, L::c_MapPanel_PLAYER, "PLAYER", "玩家"},
        {"MapPanel_STARIS", L::e_MapPanel_STARIS, L::c_MapPanel_STARIS, "STARIS", "楼梯"},
        {"MapPanel_CORRIDOR", L::e_MapPanel_CORRIDOR, L::c_MapPanel_CORRIDOR, "CORRIDOR", "走廊"},
        {"MapPanel_SECTIONS", L::e_MapPanel_SECTIONS, L::c_MapPanel_SECTIONS, "SECTIONS", "区域"},
        {"GameOverPanel_Title", L::e_GameOverPanel_Title, L::c_GameOverPanel_Title, "GAME OVER", "游戏结束"},
        {"GameOverPanel_Restar", L::e_GameOverPanel_Restar, L::c_GameOverPanel_Restar, "RESTART", "重新游戏"},
        {"GameOverPanel_Reset", L::e_GameOverPanel_Reset, L::c_GameOverPanel_Reset, "RESET", "重置游戏"},
        {"GameOverPanel_Content", L::e_GameOverPanel_Content, L::c_GameOverPanel_Content, "Mission failed,please choose one of the following ways to continue the game.", "任务失败,请选择以下一种方式继续游戏"},
        {"SecretPanel_txtRejust", L::e_SecretPanel_txtRejust, L::c_SecretPanel_txtRejust, "REJUST", "拒绝"},
        {"SecretPanel_txtAgree", L::e_SecretPanel_txtAgree, L::c_SecretPanel_txtAgree, "AGREE", "接受"},
        {"SecretPanel_txtTitle", L::e_SecretPanel_txtTitle, L::c_SecretPanel_txtTitle, "PRIVACY AGREEMENT", "隐私和用户协议"},
        {"SecretPanel_txtLink", L::e_SecretPanel_txtLink, L::c_SecretPanel_txtLink, "Web Link To PRIVACY AGREEMENT", "点击查看隐私和用户协议"},
        {"HintInfoPanel_Confirm", L::e_HintInfoPanel_Confirm, L::c_HintInfoPanel_Confirm, "CONFIRM", "确认"},
        {"Help_congirm", L::e_Help_congirm, L::c_Help_congirm, "CONFIRM", "确认"},
        {"Help_Title", L::e_Help_Title, L::c_Help_Title, "HOW TO PLAY", "操作说明"},
    };
    // The same vector is handed out on each call, built once on the first one. It is const and
    // does not grow, so a reference to an entry stays valid for the rest of the run. Callers
    // should keep it by reference: textsOf walks it anew for each field it resolves, and a copy
    // each time would duplicate the whole table.
    return table;
}

}  // namespace testsupport
