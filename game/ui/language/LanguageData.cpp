#include "game/ui/language/LanguageData.h"

const std::string LanguageData::e_SecretPanel_txtRejust = "REJUST";
const std::string LanguageData::c_SecretPanel_txtRejust = "拒绝";
const std::string LanguageData::e_SecretPanel_txtAgree = "AGREE";
const std::string LanguageData::c_SecretPanel_txtAgree = "接受";
const std::string LanguageData::e_SecretPanel_txtTitle = "PRIVACY AGREEMENT";
const std::string LanguageData::c_SecretPanel_txtTitle = "隐私和用户协议";
const std::string LanguageData::e_SecretPanel_txtContent =
    "Before you play, please read the game licence and service agreement and the privacy guidelines. "
    "Choose \"Agree\" to start the game; if you refuse, the game cannot be entered. "
    "The link below opens these documents.";
const std::string LanguageData::c_SecretPanel_txtContent =
    "开始游戏前，请阅读《游戏许可及服务协议》、《隐私保护指引》和《儿童隐私保护指引》。"
    "选择“接受”即可开始游戏；若拒绝，将无法进入游戏。点击下方链接可查看以上文件。";
const std::string LanguageData::e_SecretPanel_txtLink = "Web Link To PRIVACY AGREEMENT";
const std::string LanguageData::c_SecretPanel_txtLink = "点击查看隐私和用户协议";
const std::string LanguageData::e_SecretPanel_txtLinkRead = "e_SecretPanel_txtLinkRead";
const std::string LanguageData::c_SecretPanel_txtLinkRead = "c_SecretPanel_txtLinkRead";
const std::string LanguageData::e_HintInfoPanel_Confirm = "CONFIRM";
const std::string LanguageData::c_HintInfoPanel_Confirm = "确认";
