#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/Data.h"
#include "game/ui/language/LanguageData.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/ui/language/TextTable.h"

namespace {

class LanguageDataTest : public testsupport::GameSceneTest {};

}  // namespace

// Every entry in both languages, to the character: leading and trailing spaces, "\r\n" breaks,
// the language button that names the other language, the one misspelt English field.
TEST_F(LanguageDataTest, EveryEntryHoldsItsExactTextInBothLanguages) {
    std::set<std::string> stems;
    for (const testsupport::TextEntry& entry : testsupport::textTable()) {
        SCOPED_TRACE(entry.stem);
        EXPECT_EQ(entry.english, entry.englishText);
        EXPECT_EQ(entry.chinese, entry.chineseText);
        stems.insert(entry.stem);
    }
    EXPECT_EQ(stems.size(), testsupport::textTable().size());
    EXPECT_EQ(LanguageData::e_Seeting_Sound, "SOUND");
    EXPECT_EQ(LanguageData::e_StafferNamePanel_Restart, "Restart ");
    EXPECT_EQ(LanguageData::e_Setting_HPUI_Off, " HP OFF");
    EXPECT_EQ(LanguageData::e_Setting_ChangeLanguage, "中文");
    EXPECT_EQ(LanguageData::c_Setting_ChangeLanguage, "English");
}

// The entries told in words: the briefing with its hiding-place sprite and its two paragraphs,
// the privacy text, and the privacy page's address settings, both https.
TEST_F(LanguageDataTest, TheBriefingThePrivacyTextAndThePrivacyAddressesSayWhatTheyMust) {
    using L = LanguageData;
    for (const std::string* briefing : {&L::e_Help_CongirmContent, &L::c_Help_CongirmContent}) {
        EXPECT_NE(briefing->find("<sprite=0>"), std::string::npos);
        EXPECT_NE(briefing->find("80%"), std::string::npos);
        EXPECT_NE(briefing->find("\r\n"), std::string::npos);
        EXPECT_NE(briefing->find("180"), std::string::npos);
    }
    EXPECT_NE(L::e_SecretPanel_txtContent.find("\"Agree\""), std::string::npos);
    EXPECT_NE(L::c_SecretPanel_txtContent.find("儿童隐私保护指引"), std::string::npos);
    const std::optional<nlohmann::json> addresses = engine::records().load("webAddresses");
    ASSERT_TRUE(addresses);
    for (const std::string* setting : {&L::e_SecretPanel_txtLinkRead, &L::c_SecretPanel_txtLinkRead}) {
        const std::string address = addresses->value(*setting, std::string());
        EXPECT_EQ(address.rfind("https://", 0), 0u) << *setting;
    }
    EXPECT_NE(addresses->value(L::e_SecretPanel_txtLinkRead, std::string()),
              addresses->value(L::c_SecretPanel_txtLinkRead, std::string()));
}
