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

const std::string LanguageData::e_Help_congirm = "CONFIRM";
const std::string LanguageData::c_Help_congirm = "确认";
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

const std::string LanguageData::e_Setting_SettingTitle = "SETTINGS";
const std::string LanguageData::c_Setting_SettingTitle = "设置";
const std::string LanguageData::e_Seeting_Sound = "SOUND";
const std::string LanguageData::c_Setting_Sound = "音量";
const std::string LanguageData::e_Setting_Dificulty = "DIFFICULTY";
const std::string LanguageData::c_Setting_Dificulty = "难度";
const std::string LanguageData::e_Setting_Easy = "EASY";
const std::string LanguageData::c_Setting_Easy = "简单";
const std::string LanguageData::e_Setting_Normal = "NORMAL";
const std::string LanguageData::c_Setting_Normal = "一般";
const std::string LanguageData::e_Setting_HARD = "HARD";
const std::string LanguageData::c_Setting_HARD = "困难";
const std::string LanguageData::e_Setting_Reset = "RESET";
const std::string LanguageData::c_Setting_Reset = "重置";
const std::string LanguageData::e_Setting_ResetContent =
    "RESETTING THE GAME WILL DELETE ALL YOUR GAME DATA,JUST LIKE\r\n THE FIRST TIME YOU RUN THIS GAME PLEASE DO IT WITA CAOTION";
const std::string LanguageData::c_Setting_ResetContent = "重置游戏将删除您的所有游戏数据,就像你第一次运行这个游戏一样，请谨慎操作";
const std::string LanguageData::e_Setting_Restart = "RESTART";
const std::string LanguageData::c_Setting_Restart = "重新开始";
const std::string LanguageData::e_Setting_RestartCountent =
    "RESTART THE GAME WILL MAINTAIA ALL YOUR GAME DATA AND REPLAY\r\n GAME FROM RESCOE SPOT, IT JUST FOR YOUT CONVENIEATCE";
const std::string LanguageData::c_Setting_RestartCountent = "重新启动游戏将保留你所有的游戏数据，并回到初始位置,只是为了方便您重新体验游戏";
const std::string LanguageData::e_Setting_Help = "HELP";
const std::string LanguageData::c_Setting_Help = "帮助";
const std::string LanguageData::e_Setting_HPUI_Off = " HP OFF";
const std::string LanguageData::c_Setting_HPUI_Off = "血量隐藏";
const std::string LanguageData::e_Setting_HPUI_ON = " HP ON";
const std::string LanguageData::c_Setting_HPUI_ON = "血量显示";
const std::string LanguageData::e_Setting_ChangeLanguage = "中文";
const std::string LanguageData::c_Setting_ChangeLanguage = "English";

const std::string LanguageData::e_UnLocker_Cancel = "CANCEL";
const std::string LanguageData::c_UnLocker_Cancel = "取消";
const std::string LanguageData::e_UnLocker_Confirm = "CONFIRM";
const std::string LanguageData::c_UnLocker_Confirm = "确认";
const std::string LanguageData::e_UnLocker_TipsInfo = "HINT INFOMATION";
const std::string LanguageData::c_UnLocker_TipsInfo = "提示信息";

const std::string LanguageData::e_Logo_tolvane = "TOLVANEGAMES PRESENTS";
const std::string LanguageData::c_Logo_tolvane = "Tolvane游戏倾情奉献";
const std::string LanguageData::e_Logo_logo = "VAULTMERE";
const std::string LanguageData::c_Logo_logo = "Vaultmere";

const std::string LanguageData::e_Pass_txt = "Touch screen to pass";
const std::string LanguageData::c_Pass_txt = "点击屏幕可以跳过过场动画";

const std::string LanguageData::e_TipsReset_Title = "Hint Infomation";
const std::string LanguageData::c_TipsReset_Title = "提示信息";
const std::string LanguageData::e_TipsReset_Confirm = "CONFIRM";
const std::string LanguageData::c_TipsReset_Confirm = "确认";
const std::string LanguageData::e_TipsReset_Cancel = "CANCEL";
const std::string LanguageData::c_TipsReset_Cancel = "取消";
const std::string LanguageData::e_TipsReset_Content = "Confirm to reset game ?";
const std::string LanguageData::c_TipsReset_Content = "确认重置游戏吗?";

const std::string LanguageData::e_TipsReseart_Title = "Hint Infomation";
const std::string LanguageData::c_TipsReseart_Title = "提示信息";
const std::string LanguageData::e_TipsReseart_Confirm = "CONFIRM";
const std::string LanguageData::c_TipsReseart_Confirm = "确认";
const std::string LanguageData::e_TipsReseart_Cancel = "CANCEL";
const std::string LanguageData::c_TipsReseart_Cancel = "取消";
const std::string LanguageData::e_TipsReseart_Content = "Confirm to restart game ?";
const std::string LanguageData::c_TipsReseart_Content = "确认重新启动游戏吗?";

const std::string LanguageData::e_EasyTipsPanel_Title = "Hint Infomation";
const std::string LanguageData::c_EasyTipsPanel_Title = "提示信息";
const std::string LanguageData::e_EasyTipsPanel_Confirm = "CONFIRM";
const std::string LanguageData::c_EasyTipsPanel_Confirm = "确认";
const std::string LanguageData::e_EasyTipsPanel_Cancel = "CANCEL";
const std::string LanguageData::c_EasyTipsPanel_Cancel = "取消";
const std::string LanguageData::e_EasyTipsPanel_Content = "RESTART THE GAME TO APPLY\r\nNEW DIFFICULTY SETTING.";
const std::string LanguageData::c_EasyTipsPanel_Content = "修改游戏难度后将重新启动游戏";

const std::string LanguageData::e_NotPointPanel_Title = "Hint Infomation";
const std::string LanguageData::c_NotPointPanel_Title = "提示信息";
const std::string LanguageData::e_NotPointPanel_Content =
    "Sorry, your Credit are not \r\nsufficient to redeem this equipment.";
const std::string LanguageData::c_NotPointPanel_Content = "对不起你的积分不足以购买这个物品";
const std::string LanguageData::e_NotPointPanel_Confirm = "CONFIRM";
const std::string LanguageData::c_NotPointPanel_Confirm = "确认";
const std::string LanguageData::e_NotPointPanel_ADS_Free = "Free Credit";
const std::string LanguageData::c_NotPointPanel_ADS_Free = "免费奖励";
const std::string LanguageData::e_NotPointPanel_ADS_Get = "Get:";
const std::string LanguageData::c_NotPointPanel_ADS_Get = "获得:";
const std::string LanguageData::e_NotPointPanel_ADS_Number = "40 Credit";
const std::string LanguageData::c_NotPointPanel_ADS_Number = "40 积分";
const std::string LanguageData::e_NotPointPanel_ADS_Watch = "Watch";
const std::string LanguageData::c_NotPointPanel_ADS_Watch = "观看";

const std::string LanguageData::e_QualityLanguagePanel_Title = "Quality";
const std::string LanguageData::c_QualityLanguagePanel_Title = "画质";
const std::string LanguageData::e_QualityLanguagePanel_Low = "Low";
const std::string LanguageData::c_QualityLanguagePanel_Low = "低";
const std::string LanguageData::e_QualityLanguagePanel_Normal = "Normal";
const std::string LanguageData::c_QualityLanguagePanel_Normal = "中";
const std::string LanguageData::e_QualityLanguagePanel_Hight = "High";
const std::string LanguageData::c_QualityLanguagePanel_Hight = "高";

const std::string LanguageData::e_StafferNamePanel_Reset = "Reset";
const std::string LanguageData::c_StafferNamePanel_Reset = "重置游戏";
const std::string LanguageData::e_StafferNamePanel_Restart = "Restart ";
const std::string LanguageData::c_StafferNamePanel_Restart = "重新游戏";

const std::string LanguageData::e_PropUI_txtMedicine10 = "10 Sytette";
const std::string LanguageData::c_PropUI_txtMedicine10 = "10ml 注射器";
const std::string LanguageData::e_PropUI_txtMedicine20 = "20 Sytette";
const std::string LanguageData::c_PropUI_txtMedicine20 = "20ml 注射器";
const std::string LanguageData::e_PropUI_txtMedicine30 = "30 Sytette";
const std::string LanguageData::c_PropUI_txtMedicine30 = "30ml 注射器";
const std::string LanguageData::e_PropUI_txtMedicine50 = "50 Sytette";
const std::string LanguageData::c_PropUI_txtMedicine50 = "50ml 注射器";
const std::string LanguageData::e_PropUI_txtMedicine80 = "80 Sytette";
const std::string LanguageData::c_PropUI_txtMedicine80 = "80ml 注射器";
const std::string LanguageData::e_PropUI_txtPistol = "Pistol";
const std::string LanguageData::c_PropUI_txtPistol = "手枪";
const std::string LanguageData::e_PropUI_txtGrenade = "Grenade";
const std::string LanguageData::c_PropUI_txtGrenade = "手雷";
const std::string LanguageData::e_PropUI_txtRifle = "Rifle";
const std::string LanguageData::c_PropUI_txtRifle = "步枪";
const std::string LanguageData::e_PropUI_txtShotgun = "Shotgun";
const std::string LanguageData::c_PropUI_txtShotgun = "霰弹枪";
const std::string LanguageData::e_PropUI_txtLightMachineGun = "Light\r\nMachineGun";
const std::string LanguageData::c_PropUI_txtLightMachineGun = "轻机枪";
const std::string LanguageData::e_PropUI_txSniperRifle = "SniperRifle";
const std::string LanguageData::c_PropUI_txSniperRifle = "狙击步枪";
const std::string LanguageData::e_PropUI_txtTaseKing = "TaseKing";
const std::string LanguageData::c_PropUI_txtTaseKing = "电击枪";
const std::string LanguageData::e_PropUI_txtMachineGun = "MachineGun";
const std::string LanguageData::c_PropUI_txtMachineGun = "机枪";
const std::string LanguageData::e_PropUI_txtMultipleMachineGun = "Multiple\r\nMachine Gun";
const std::string LanguageData::c_PropUI_txtMultipleMachineGun = "加特林";
const std::string LanguageData::e_PropUI_txtRocketLuncher = "RocketLuncher";
const std::string LanguageData::c_PropUI_txtRocketLuncher = "火箭弹发射器";
const std::string LanguageData::e_PropUI_txtJungleKing = "JungleKing";
const std::string LanguageData::c_PropUI_txtJungleKing = "匕首";
const std::string LanguageData::e_PropUI_txtKUKRI = "KUKRI";
const std::string LanguageData::c_PropUI_txtKUKRI = "尼泊尔弯刀";
const std::string LanguageData::e_PropUI_txtRTAK2 = "RTAK2";
const std::string LanguageData::c_PropUI_txtRTAK2 = "砍刀";
const std::string LanguageData::e_PropUI_txtTacticalAXE = "TacticalAXE";
const std::string LanguageData::c_PropUI_txtTacticalAXE = "手斧";
const std::string LanguageData::e_PropUI_txtSupply2_S = "9mm Ammo";
const std::string LanguageData::c_PropUI_txtSupply2_S = "9mm 弹药";
const std::string LanguageData::e_PropUI_txtSupply3_M = "5.7mm Ammo";
const std::string LanguageData::c_PropUI_txtSupply3_M = "5.7mm 弹药";
const std::string LanguageData::e_PropUI_txtSupply1_L = "12.7mm Ammo";
const std::string LanguageData::c_PropUI_txtSupply1_L = "12.7mm 弹药";
const std::string LanguageData::e_PropUI_txtSupply4_ShotGun = "12 Gauge";
const std::string LanguageData::c_PropUI_txtSupply4_ShotGun = "12mm 霰弹";
const std::string LanguageData::e_PropUI_txtRockets = "Rockets";
const std::string LanguageData::c_PropUI_txtRockets = "火箭弹";
const std::string LanguageData::e_PropUI_txtTeserBattery = "TeserBattery";
const std::string LanguageData::c_PropUI_txtTeserBattery = "电池";

const std::string LanguageData::e_MapPanel_RecreationRoom = "Recreation Room";
const std::string LanguageData::c_MapPanel_RecreationRoom = "休闲室";
const std::string LanguageData::e_MapPanel_FitnessRoom = "Fitness Room";
const std::string LanguageData::c_MapPanel_FitnessRoom = "健身室";
const std::string LanguageData::e_MapPanel_BioPetrifivationLAB = "Bio Petrifivation\r\nLAB";
const std::string LanguageData::c_MapPanel_BioPetrifivationLAB = "生化实验室";
const std::string LanguageData::e_MapPanel_GeneticRecomBinationLABA = "Genetic\r\nRecomBination\r\nLAB A";
const std::string LanguageData::c_MapPanel_GeneticRecomBinationLABA = "生化实验室A";
const std::string LanguageData::e_MapPanel_GeneticRecomBinationLABB = "Genetic\r\nRecomBination\r\nLAB B";
const std::string LanguageData::c_MapPanel_GeneticRecomBinationLABB = "生化实验室B";
const std::string LanguageData::e_MapPanel_Infirmary = "Infirmary";
const std::string LanguageData::c_MapPanel_Infirmary = "医务室";
const std::string LanguageData::e_MapPanel_FemaleDormiotry = "Female\r\nDormiotry";
const std::string LanguageData::c_MapPanel_FemaleDormiotry = "女寝室";
const std::string LanguageData::e_MapPanel_MaleDormitory = "Male\r\nDormitory";
const std::string LanguageData::c_MapPanel_MaleDormitory = "男寝室";
const std::string LanguageData::e_MapPanel_Security = "Security";
const std::string LanguageData::c_MapPanel_Security = "保安室";
const std::string LanguageData::e_MapPanel_ArchivesRoom = "ArchivesRoom";
const std::string LanguageData::c_MapPanel_ArchivesRoom = "档案室";
const std::string LanguageData::e_MapPanel_BioRaptorLab = "Bio Raptor\r\nLab";
const std::string LanguageData::c_MapPanel_BioRaptorLab = "飞禽实验室";
const std::string LanguageData::e_MapPanel_Storage = "Storage";
const std::string LanguageData::c_MapPanel_Storage = "储藏室";
const std::string LanguageData::e_MapPanel_BioEnhancementLAB = "BioEnhancementLAB";
const std::string LanguageData::c_MapPanel_BioEnhancementLAB = "生化实验室";
const std::string LanguageData::e_MapPanel_SupplyChamber = "SupplyChamber";
const std::string LanguageData::c_MapPanel_SupplyChamber = "补给室";
const std::string LanguageData::e_MapPanel_PLAYER = "PLAYER";
const std::string LanguageData::c_MapPanel_PLAYER = "玩家";
const std::string LanguageData::e_MapPanel_STARIS = "STARIS";
const std::string LanguageData::c_MapPanel_STARIS = "楼梯";
const std::string LanguageData::e_MapPanel_CORRIDOR = "CORRIDOR";
const std::string LanguageData::c_MapPanel_CORRIDOR = "走廊";
const std::string LanguageData::e_MapPanel_SECTIONS = "SECTIONS";
const std::string LanguageData::c_MapPanel_SECTIONS = "区域";

const std::string LanguageData::e_GameOverPanel_Title = "GAME OVER";
const std::string LanguageData::c_GameOverPanel_Title = "游戏结束";
const std::string LanguageData::e_GameOverPanel_Restar = "RESTART";
const std::string LanguageData::c_GameOverPanel_Restar = "重新游戏";
const std::string LanguageData::e_GameOverPanel_Reset = "RESET";
const std::string LanguageData::c_GameOverPanel_Reset = "重置游戏";
const std::string LanguageData::e_GameOverPanel_Content =
    "Mission failed,please choose one of the following ways to continue the game.";
const std::string LanguageData::c_GameOverPanel_Content = "任务失败,请选择以下一种方式继续游戏";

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
