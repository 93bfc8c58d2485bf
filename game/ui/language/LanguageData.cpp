/*
 * Defines the text constants that the language panels copy into their labels, one English and one
 * Chinese string per item. A panel picks between the two by ChangeLanugue::isChinese, so both
 * forms of an item have to carry the same meaning. The strings are built during static
 * initialization, whose order across source files is not fixed; a static initializer elsewhere
 * must not read them.
 */
#include "game/ui/language/LanguageData.h"

const std::string LanguageData::e_SecretPanel_txtRejust = "REJUST";
const std::string LanguageData::c_SecretPanel_txtRejust = "拒绝";
const std::string LanguageData::e_SecretPanel_txtAgree = "AGREE";
const std::string LanguageData::c_SecretPanel_txtAgree = "接受";
const std::string LanguageData::e_SecretPanel_txtTitle = "PRIVACY AGREEMENT";
const std::string LanguageData::c_SecretPanel_txtTitle = "隐私和用户协议";
// The compiler joins neighbouring literals with nothing between them, so each English piece but
// the last ends in a space to keep the sentences apart.
const std::string LanguageData::e_SecretPanel_txtContent =
    "Before you play, please read the game licence and service agreement and the privacy guidelines. "
    "Choose \"Agree\" to start the game; if you refuse, the game cannot be entered. "
    "The link below opens these documents.";
const std::string LanguageData::c_SecretPanel_txtContent =
    "开始游戏前，请阅读《游戏许可及服务协议》、《隐私保护指引》和《儿童隐私保护指引》。"
    "选择“接受”即可开始游戏；若拒绝，将无法进入游戏。点击下方链接可查看以上文件。";
const std::string LanguageData::e_SecretPanel_txtLink = "Web Link To PRIVACY AGREEMENT";
const std::string LanguageData::c_SecretPanel_txtLink = "点击查看隐私和用户协议";
// These two values are their own names because they serve as setting keys, not as text to show;
// translating them would break the lookup.
const std::string LanguageData::e_SecretPanel_txtLinkRead = "e_SecretPanel_txtLinkRead";
const std::string LanguageData::c_SecretPanel_txtLinkRead = "c_SecretPanel_txtLinkRead";
const std::string LanguageData::e_HintInfoPanel_Confirm = "CONFIRM";
const std::string LanguageData::c_HintInfoPanel_Confirm = "确认";

const std::string LanguageData::e_Help_congirm = "CONFIRM";
const std::string LanguageData::c_Help_congirm = "确认";
// The percentage and the time limits here are only prose. A change to the game's rules has to be
// repeated in both languages by hand, and changing the text alters no rule. The <sprite=0> tag
// stands inside the sentence and has to survive translation in its place.
const std::string LanguageData::e_Help_CongirmContent =
    "The chief scientist reveals his hiding place <sprite=0> only once more than 80% of the enemies have been "
    "eliminated. Finish the task within three hours: after that your equipment no longer protects you against "
    "the virus.\r\n"
    "The number at the top right of the minimap is the time left: a yellow warning under 30 minutes, an orange "
    "danger state under 10 minutes and a red extreme state under 180 seconds. If you have not entered the hiding "
    "place when the time runs out, the mission fails.";
const std::string LanguageData::c_Help_CongirmContent =
    "消灭超过80%的敌人后，首席科学家才会透露他的藏身之处<sprite=0>。你必须在三个小时内完成任务，"
    "超过时间后你的装备将无法再抵御病毒。\r\n"
    "小地图右上角的数字是剩余时间：少于30分钟时为黄色警告，少于10分钟时为橙色危险，少于180秒时为红色极度危险。"
    "时间耗尽前未能进入藏身之处，任务即告失败。";
const std::string LanguageData::e_Help_Title = "HOW TO PLAY";
const std::string LanguageData::c_Help_Title = "操作说明";

// Captions are paired by index: entry 0 in one language says what entry 0 says in the other, so
// entries must be added, removed or moved in both arrays together. The array size is fixed at 11;
// a shorter list would still compile and leave empty strings at the end, while a longer one would
// not compile. The \r\n pairs break a caption into two lines.
const std::array<std::string, 11> LanguageData::e_VideoCaptions = {
    "The project X is a biological genetics program",
    "And Corvander is the chief scientist \r\nand executor of this project",
    "But a terrible accident occurred here yesterday \r\nSo that is why we are here",
    "Your mission is that bring Corvander back to us safely",
    "This laboratory is a top secret research base\r\nSo there is no communication signal here",
    "So this mission is entirely counting on you",
    "Sure",
    "We have put some classified data into in your helmet\r\nWhich could help you probably.",
    "Currently, Your equipments are limited\r\nBut I am sure，there are many useful resources in the laboratory",
    "Oh... One more thing,\r\nIf you can not finish the job in three hours",
    "We will have to destroy here by force \r\nSo ,Good luck and hurry up",
};
const std::array<std::string, 11> LanguageData::c_VideoCaptions = {
    "工程X是一个绝密的尖端生化项目",
    "柯凡德是这个项目的首席科学家和负责人",
    "昨天这里发生了一起可怕的科研事故,\r\n这就是我们来这里的原因",
    "你的任务就是把柯凡德安全地带回来",
    "但这个实验室是绝密的，\r\n意味着这里没有任何通信信号",
    "所以这个任务就全靠你了",
    "没问题",
    "我们在你的头盔里加载了很多这个项目的信息，\r\n这些可能对你的行动会有所帮助",
    "当前为你提供的装备很有限,\r\n不过我们确信你可以在实验室里找到大量有价值的资源",
    "另外，如果你不能在三个小时完成这个任务",
    "我们将不得不把这个实验室摧毁,\r\n祝你好运",
};
