#pragma once

#include <array>
#include <string>

// The texts the panels show, each in an English (e_) and a Chinese (c_) form, named by panel group
// and item. Read-only: filled once before first use.
class LanguageData {
public:
    LanguageData() = delete;

    // The privacy panel.
    static const std::string e_SecretPanel_txtRejust;
    static const std::string c_SecretPanel_txtRejust;
    static const std::string e_SecretPanel_txtAgree;
    static const std::string c_SecretPanel_txtAgree;
    static const std::string e_SecretPanel_txtTitle;
    static const std::string c_SecretPanel_txtTitle;
    static const std::string e_SecretPanel_txtContent;
    static const std::string c_SecretPanel_txtContent;
    static const std::string e_SecretPanel_txtLink;
    static const std::string c_SecretPanel_txtLink;
    // The names of the privacy page's web-address settings (assets/StreamingAssets/webAddresses.json).
    static const std::string e_SecretPanel_txtLinkRead;
    static const std::string c_SecretPanel_txtLinkRead;

    // The enemy hint's popup.
    static const std::string e_HintInfoPanel_Confirm;
    static const std::string c_HintInfoPanel_Confirm;
    // The help panel.
    static const std::string e_Help_congirm;
    static const std::string c_Help_congirm;
    static const std::string e_Help_CongirmContent;
    static const std::string c_Help_CongirmContent;
    static const std::string e_Help_Title;
    static const std::string c_Help_Title;

    // The settings panels.
    static const std::string e_Setting_SettingTitle;
    static const std::string c_Setting_SettingTitle;
    static const std::string e_Seeting_Sound;
    static const std::string c_Setting_Sound;
    static const std::string e_Setting_Dificulty;
    static const std::string c_Setting_Dificulty;
    static const std::string e_Setting_Easy;
    static const std::string c_Setting_Easy;
    static const std::string e_Setting_Normal;
    static const std::string c_Setting_Normal;
    static const std::string e_Setting_HARD;
    static const std::string c_Setting_HARD;
    static const std::string e_Setting_Reset;
    static const std::string c_Setting_Reset;
    static const std::string e_Setting_ResetContent;
    static const std::string c_Setting_ResetContent;
    static const std::string e_Setting_Restart;
    static const std::string c_Setting_Restart;
    static const std::string e_Setting_RestartCountent;
    static const std::string c_Setting_RestartCountent;
    static const std::string e_Setting_Help;
    static const std::string c_Setting_Help;
    static const std::string e_Setting_HPUI_Off;
    static const std::string c_Setting_HPUI_Off;
    static const std::string e_Setting_HPUI_ON;
    static const std::string c_Setting_HPUI_ON;
    static const std::string e_Setting_ChangeLanguage;
    static const std::string c_Setting_ChangeLanguage;
    // The unlock tip.
    static const std::string e_UnLocker_Cancel;
    static const std::string c_UnLocker_Cancel;
    static const std::string e_UnLocker_Confirm;
    static const std::string c_UnLocker_Confirm;
    static const std::string e_UnLocker_TipsInfo;
    static const std::string c_UnLocker_TipsInfo;
    // The maker's logo.
    static const std::string e_Logo_tolvane;
    static const std::string c_Logo_tolvane;
    static const std::string e_Logo_logo;
    static const std::string c_Logo_logo;
    // The trailer's skip hint.
    static const std::string e_Pass_txt;
    static const std::string c_Pass_txt;
    // The reset confirm tip.
    static const std::string e_TipsReset_Title;
    static const std::string c_TipsReset_Title;
    static const std::string e_TipsReset_Confirm;
    static const std::string c_TipsReset_Confirm;
    static const std::string e_TipsReset_Cancel;
    static const std::string c_TipsReset_Cancel;
    static const std::string e_TipsReset_Content;
    static const std::string c_TipsReset_Content;
    // The restart confirm tip.
    static const std::string e_TipsReseart_Title;
    static const std::string c_TipsReseart_Title;
    static const std::string e_TipsReseart_Confirm;
    static const std::string c_TipsReseart_Confirm;
    static const std::string e_TipsReseart_Cancel;
    static const std::string c_TipsReseart_Cancel;
    static const std::string e_TipsReseart_Content;
    static const std::string c_TipsReseart_Content;
    // The difficulty confirm tips.
    static const std::string e_EasyTipsPanel_Title;
    static const std::string c_EasyTipsPanel_Title;
    static const std::string e_EasyTipsPanel_Confirm;
    static const std::string c_EasyTipsPanel_Confirm;
    static const std::string e_EasyTipsPanel_Cancel;
    static const std::string c_EasyTipsPanel_Cancel;
    static const std::string e_EasyTipsPanel_Content;
    static const std::string c_EasyTipsPanel_Content;
    // The not-enough-credits panel.
    static const std::string e_NotPointPanel_Title;
    static const std::string c_NotPointPanel_Title;
    static const std::string e_NotPointPanel_Content;
    static const std::string c_NotPointPanel_Content;
    static const std::string e_NotPointPanel_Confirm;
    static const std::string c_NotPointPanel_Confirm;
    static const std::string e_NotPointPanel_ADS_Free;
    static const std::string c_NotPointPanel_ADS_Free;
    static const std::string e_NotPointPanel_ADS_Get;
    static const std::string c_NotPointPanel_ADS_Get;
    static const std::string e_NotPointPanel_ADS_Number;
    static const std::string c_NotPointPanel_ADS_Number;
    static const std::string e_NotPointPanel_ADS_Watch;
    static const std::string c_NotPointPanel_ADS_Watch;
    // The quality panel.
    static const std::string e_QualityLanguagePanel_Title;
    static const std::string c_QualityLanguagePanel_Title;
    static const std::string e_QualityLanguagePanel_Low;
    static const std::string c_QualityLanguagePanel_Low;
    static const std::string e_QualityLanguagePanel_Normal;
    static const std::string c_QualityLanguagePanel_Normal;
    static const std::string e_QualityLanguagePanel_Hight;
    static const std::string c_QualityLanguagePanel_Hight;
    // The end's buttons.
    static const std::string e_StafferNamePanel_Reset;
    static const std::string c_StafferNamePanel_Reset;
    static const std::string e_StafferNamePanel_Restart;
    static const std::string c_StafferNamePanel_Restart;
    // The weapon menu's item names.
    static const std::string e_PropUI_txtMedicine10;
    static const std::string c_PropUI_txtMedicine10;
    static const std::string e_PropUI_txtMedicine20;
    static const std::string c_PropUI_txtMedicine20;
    static const std::string e_PropUI_txtMedicine30;
    static const std::string c_PropUI_txtMedicine30;
    static const std::string e_PropUI_txtMedicine50;
    static const std::string c_PropUI_txtMedicine50;
    static const std::string e_PropUI_txtMedicine80;
    static const std::string c_PropUI_txtMedicine80;
    static const std::string e_PropUI_txtPistol;
    static const std::string c_PropUI_txtPistol;
    static const std::string e_PropUI_txtGrenade;
    static const std::string c_PropUI_txtGrenade;
    static const std::string e_PropUI_txtRifle;
    static const std::string c_PropUI_txtRifle;
    static const std::string e_PropUI_txtShotgun;
    static const std::string c_PropUI_txtShotgun;
    static const std::string e_PropUI_txtLightMachineGun;
    static const std::string c_PropUI_txtLightMachineGun;
    static const std::string e_PropUI_txSniperRifle;
    static const std::string c_PropUI_txSniperRifle;
    static const std::string e_PropUI_txtTaseKing;
    static const std::string c_PropUI_txtTaseKing;
    static const std::string e_PropUI_txtMachineGun;
    static const std::string c_PropUI_txtMachineGun;
    static const std::string e_PropUI_txtMultipleMachineGun;
    static const std::string c_PropUI_txtMultipleMachineGun;
    static const std::string e_PropUI_txtRocketLuncher;
    static const std::string c_PropUI_txtRocketLuncher;
    static const std::string e_PropUI_txtJungleKing;
    static const std::string c_PropUI_txtJungleKing;
    static const std::string e_PropUI_txtKUKRI;
    static const std::string c_PropUI_txtKUKRI;
    static const std::string e_PropUI_txtRTAK2;
    static const std::string c_PropUI_txtRTAK2;
    static const std::string e_PropUI_txtTacticalAXE;
    static const std::string c_PropUI_txtTacticalAXE;
    static const std::string e_PropUI_txtSupply2_S;
    static const std::string c_PropUI_txtSupply2_S;
    static const std::string e_PropUI_txtSupply3_M;
    static const std::string c_PropUI_txtSupply3_M;
    static const std::string e_PropUI_txtSupply1_L;
    static const std::string c_PropUI_txtSupply1_L;
    static const std::string e_PropUI_txtSupply4_ShotGun;
    static const std::string c_PropUI_txtSupply4_ShotGun;
    static const std::string e_PropUI_txtRockets;
    static const std::string c_PropUI_txtRockets;
    static const std::string e_PropUI_txtTeserBattery;
    static const std::string c_PropUI_txtTeserBattery;
    // The map's labels.
    static const std::string e_MapPanel_RecreationRoom;
    static const std::string c_MapPanel_RecreationRoom;
    static const std::string e_MapPanel_FitnessRoom;
    static const std::string c_MapPanel_FitnessRoom;
    static const std::string e_MapPanel_BioPetrifivationLAB;
    static const std::string c_MapPanel_BioPetrifivationLAB;
    static const std::string e_MapPanel_GeneticRecomBinationLABA;
    static const std::string c_MapPanel_GeneticRecomBinationLABA;
    static const std::string e_MapPanel_GeneticRecomBinationLABB;
    static const std::string c_MapPanel_GeneticRecomBinationLABB;
    static const std::string e_MapPanel_Infirmary;
    static const std::string c_MapPanel_Infirmary;
    static const std::string e_MapPanel_FemaleDormiotry;
    static const std::string c_MapPanel_FemaleDormiotry;
    static const std::string e_MapPanel_MaleDormitory;
    static const std::string c_MapPanel_MaleDormitory;
    static const std::string e_MapPanel_Security;
    static const std::string c_MapPanel_Security;
    static const std::string e_MapPanel_ArchivesRoom;
    static const std::string c_MapPanel_ArchivesRoom;
    static const std::string e_MapPanel_BioRaptorLab;
    static const std::string c_MapPanel_BioRaptorLab;
    static const std::string e_MapPanel_Storage;
    static const std::string c_MapPanel_Storage;
    static const std::string e_MapPanel_BioEnhancementLAB;
    static const std::string c_MapPanel_BioEnhancementLAB;
    static const std::string e_MapPanel_SupplyChamber;
    static const std::string c_MapPanel_SupplyChamber;
    static const std::string e_MapPanel_PLAYER;
    static const std::string c_MapPanel_PLAYER;
    static const std::string e_MapPanel_STARIS;
    static const std::string c_MapPanel_STARIS;
    static const std::string e_MapPanel_CORRIDOR;
    static const std::string c_MapPanel_CORRIDOR;
    static const std::string e_MapPanel_SECTIONS;
    static const std::string c_MapPanel_SECTIONS;
    // The game-over panel.
    static const std::string e_GameOverPanel_Title;
    static const std::string c_GameOverPanel_Title;
    static const std::string e_GameOverPanel_Restar;
    static const std::string c_GameOverPanel_Restar;
    static const std::string e_GameOverPanel_Reset;
    static const std::string c_GameOverPanel_Reset;
    static const std::string e_GameOverPanel_Content;
    static const std::string c_GameOverPanel_Content;

    // The opening trailer's captions, in the order they are shown.
    static const std::array<std::string, 11> e_VideoCaptions;
    static const std::array<std::string, 11> c_VideoCaptions;
};
