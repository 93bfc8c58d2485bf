#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/SecretPanelLangueUI.h"
#include "tests/game/GameSceneTest.h"

namespace {

class PrivacyPanelTextTest : public testsupport::GameSceneTest {
protected:
    static SecretPanelLangueUI& panel() { return *engine::findComponent<SecretPanelLangueUI>(); }
    static std::string texts() {
        const SecretPanelLangueUI& p = panel();
        return p.txtTitle->text + "|" + p.txtAgree->text + "|" + p.txtRejust->text + "|" + p.txtLink->text;
    }
};

}  // namespace

// The first thing a new player sees: the panel in the edition's language, and in the other one
// after a language change.
TEST_F(PrivacyPanelTextTest, ThePanelShowsItsTextsInTheEditionsLanguageAndFollowsAChange) {
    loadGameScene();  // a first run, in the Chinese edition
    ASSERT_TRUE(ChangeLanugue::isChinese);
    EXPECT_EQ(texts(), "隐私和用户协议|接受|拒绝|点击查看隐私和用户协议");
    EXPECT_NE(panel().txtContent->text.find("儿童隐私保护指引"), std::string::npos);
    EXPECT_EQ(panel().txtContent->fontSize, panel().fontSizeC);

    engine::createObject("language").addComponent<ChangeLanugue>().LanguageChange();
    EXPECT_EQ(texts(), "PRIVACY AGREEMENT|AGREE|REJUST|Web Link To PRIVACY AGREEMENT");
    EXPECT_NE(panel().txtContent->text.find("\"Agree\""), std::string::npos);
    EXPECT_EQ(panel().txtContent->fontSize, panel().fontSizeE);
}
