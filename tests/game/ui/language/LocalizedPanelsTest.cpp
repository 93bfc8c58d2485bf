/*
 * Builds localized panels by class name on fresh objects, lets them start, and compares what their
 * labels say with the entries of the panel table. makePanel adds the component and fillLinks gives
 * each supported link a child named after its field, which is how textOf later finds the label.
 * The language is one static flag, ChangeLanugue::isChinese, so a test sets it before its panels
 * start and flip changes it for all of them. Fields a test wants to tune must be set between
 * makePanel and the first frames call.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "engine/data/Resources.h"
#include "engine/data/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/CheackMolde.h"
#include "game/ui/language/LanguagePanelBaseUIPro.h"
#include "game/ui/language/NotPointPanel.h"
#include "game/ui/language/PassPanel.h"
#include "game/ui/language/PropChangeLanguage.h"
#include "game/ui/language/SecretPanel.h"
#include "game/ui/language/SecretPanelLangueUI.h"
#include "game/ui/language/SettingPanelLanguage.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/ui/language/PanelTable.h"

namespace {

using testsupport::panels;
using testsupport::textsOf;

// Every link a panel reads, filled with a fresh child of the right kind; a settings panel's health
// label starts as " HP OFF".
void fillLinks(engine::Component& panel) {
    engine::SceneObject& owner = panel.object();
    // The child takes the field's name because textOf searches by that name; a child named
    // otherwise would be reported as a missing label.
    auto child = [&owner](const std::string& name) -> engine::SceneObject& {
        engine::SceneObject& made = engine::createObject(name);
        made.transform().setParent(&owner.transform(), false);
        return made;
    };
    // The field's address comes back untyped, so the typeid test has to name exactly the type used
    // in the cast below it. Each supported link type needs its own branch, and a field of another
    // type keeps the value the panel gave it.
    for (const engine::Field& field : panel.classInfo().fields) {
        void* member = field.address(panel);
        if (field.type == typeid(engine::Ref<engine::RichTextLabel>)) {
            engine::RichTextLabel& label = child(field.name).addComponent<engine::RichTextLabel>();
            // The health label is translated from the text it already holds, so it needs a known
            // one to start from. Left blank it would stay blank, and the table's Setting_HPUI_Off
            // entry would not match.
            if (field.name == "txtHPUI") label.text = " HP OFF";
            *static_cast<engine::Ref<engine::RichTextLabel>*>(member) = &label;
        } else if (field.type == typeid(engine::Ref<engine::Text3D>)) {
            engine::Text3D& label = child(field.name).addComponent<engine::Text3D>();
            if (field.name == "txtHPUI") label.text = " HP OFF";
            *static_cast<engine::Ref<engine::Text3D>*>(member) = &label;
        } else if (field.type == typeid(engine::Ref<engine::SceneObject>)) {
            *static_cast<engine::Ref<engine::SceneObject>*>(member) = &child(field.name);
        } else if (field.type == typeid(engine::Ref<engine::Renderer>)) {
            *static_cast<engine::Ref<engine::Renderer>*>(member) = &child(field.name).addComponent<engine::MeshRenderer>();
        } else if (field.type == typeid(engine::Ref<engine::UIImage>)) {
            *static_cast<engine::Ref<engine::UIImage>*>(member) = &child(field.name).addComponent<engine::UIImage>();
        } else if (field.type == typeid(engine::Ref<engine::VideoPlayer>)) {
            *static_cast<engine::Ref<engine::VideoPlayer>*>(member) = &child(field.name).addComponent<engine::VideoPlayer>();
        }
    }
}

// Reads the label through the panel's direct children and not through its field, so it also works
// for a link the test has reset. The child may carry either kind of label.
std::string textOf(const engine::Component& panel, const std::string& field) {
    for (const engine::Transform* c : panel.transform().children()) {
        if (c->object().name() != field) continue;
        if (const auto* label = c->object().getComponent<engine::RichTextLabel>()) return label->text;
        if (const auto* label = c->object().getComponent<engine::Text3D>()) return label->text;
    }
    // The failure is recorded without ending the test, and the empty string lets the caller go on
    // to the remaining fields.
    ADD_FAILURE() << panel.className() << " has no label " << field;
    return {};
}

class LocalizedPanelsTest : public testsupport::GameSceneTest {
protected:
    // The class name has to be registered, since the component is created from the class info
    // found under it. Links are filled straight after the component is added, so they are in place
    // before the next frame.
    static engine::Component& makePanel(const std::string& className, engine::SceneObject& object) {
        const engine::ClassInfo* info = engine::ClassRegistry::instance().find(className);
        EXPECT_NE(info, nullptr) << className;
        engine::Component& panel = object.addComponent(*info);
        fillLinks(panel);
        return panel;
    }
    // LanguageChange is called directly, so callers compare texts right after this without running
    // a frame. Two calls bring back the language they began with.
    static void flip() { engine::createObject("flip").addComponent<ChangeLanugue>().LanguageChange(); }

    // Every panel's texts, and the molde's shown objects, are those of the current language.
    static void expectLanguage(const std::vector<engine::Component*>& made, bool chinese) {
        for (engine::Component* panel : made) {
            SCOPED_TRACE(panel->className() + (chinese ? " in Chinese" : " in English"));
            // The lookup is by the component's own class name, and at() throws for a class the
            // table does not list.
            for (const auto& [field, stem] : panels().at(panel->className())) {
                const auto [english, chineseText] = textsOf(stem);
                EXPECT_EQ(textOf(*panel, field), chinese ? chineseText : english) << field;
            }
            // The table gives CheackMolde no text fields, so the loop above compares nothing for
            // it. Its language shows in which objects are active: the C_Obj and ReleaseC pair in
            // Chinese, the E_Obj and ReleaseE pair in English.
            if (const auto* molde = dynamic_cast<const CheackMolde*>(panel)) {
                EXPECT_EQ(molde->C_Obj->activeSelf(), chinese);
                EXPECT_EQ(molde->ReleaseC->activeSelf(), chinese);
                EXPECT_EQ(molde->E_Obj->activeSelf(), !chinese);
                EXPECT_EQ(molde->ReleaseE->activeSelf(), !chinese);
            }
        }
    }
};

}  // namespace

// Each panel writes the current language's texts when it starts, follows a flip, and after two
// flips shows again what it showed at first (the health labels included).
TEST_F(LocalizedPanelsTest, EveryPanelShowsTheCurrentLanguageAtStartAfterAFlipAndAfterTwo) {
    // Both starting languages are needed to cover both directions: the first round goes Chinese,
    // English, Chinese, the second English, Chinese, English.
    for (const bool startChinese : {true, false}) {
        ChangeLanugue::isChinese = startChinese;
        std::vector<engine::Component*> made;
        for (const auto& [className, texts] : panels()) made.push_back(&makePanel(className, engine::createObject(className)));
        frames(2);
        expectLanguage(made, startChinese);
        flip();
        expectLanguage(made, !startChinese);
        flip();
        expectLanguage(made, startChinese);
        // The panels go before the next round makes new ones of the same classes, so a round
        // compares only those it built.
        for (engine::Component* panel : made) engine::destroy(panel->object());
        frames(1);
    }
}

// A panel hidden from the load on has not started: it shows the language of the moment it is
// first shown. One started and then hidden follows every flip while hidden.
TEST_F(LocalizedPanelsTest, APanelHiddenAtLoadGetsItsTextsWhenFirstShownAndAHiddenOneStillFollows) {
    ChangeLanugue::isChinese = true;
    engine::SceneObject& late = engine::createObject("ResetPanel");
    // The object is hidden before the component is added; otherwise the panel could start in the
    // frames below and would no longer be a late one.
    late.setActive(false);
    engine::Component& latePanel = makePanel("ResetPanel", late);
    engine::SceneObject& shown = engine::createObject("GameOverLanguagePanel");
    engine::Component& shownPanel = makePanel("GameOverLanguagePanel", shown);
    frames(2);
    shown.setActive(false);
    flip();  // to English, both hidden
    expectLanguage({&shownPanel}, false);
    // Still the blank text its label was created with: neither the frames nor the flip has written
    // to a panel that has not started.
    EXPECT_EQ(textOf(latePanel, "txtContent"), "");
    late.setActive(true);
    frames(1);
    expectLanguage({&latePanel}, false);
}

// Each case puts a text in the health label, starts a settings panel in the given language and
// reads the label back. A known text changes language but keeps its on or off state: " HP ON"
// becomes "血量显示" in Chinese. Anything else is left as it was, such as "HP OFF" without the leading
// space, or an empty text.
TEST_F(LocalizedPanelsTest, TheHealthLabelRuleKeepsTheStateAndLeavesOtherTextsAlone) {
    struct Case {
        const char* before;
        bool chinese;
        const char* after;
    };
    const Case cases[] = {
        {" HP OFF", true, "血量隐藏"}, {"血量隐藏", false, " HP OFF"}, {" HP ON", true, "血量显示"},
        {"血量显示", false, " HP ON"}, {" HP OFF", false, " HP OFF"}, {"HP OFF", true, "HP OFF"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.chinese ? " in Chinese" : " in English"));
        ChangeLanugue::isChinese = c.chinese;
        engine::Component& panel = makePanel("SettingPanelLanguage", engine::createObject("Settings"));
        // Replaces the " HP OFF" that fillLinks wrote, and must come before the frames in which
        // the panel starts and reads the label.
        static_cast<SettingPanelLanguage&>(panel).txtHPUI->text = c.before;
        frames(2);
        EXPECT_EQ(textOf(panel, "txtHPUI"), c.after);
        engine::destroy(panel.object());
        frames(1);
    }
    // With this preference at 1 the panel offers to hide the labels; otherwise it shows the
    // Setting_HPUI_ON entry, as the panel table expects. The text is the English one because the
    // last case above left isChinese false.
    engine::preferences().setInt("HPUI", 1);
    engine::Component& hpui = makePanel("HPUIPanel", engine::createObject("HPUI"));
    frames(2);
    EXPECT_EQ(textOf(hpui, "txtUIChange"), " HP OFF");  // shown labels: the button hides them
}

// Canvas panels size their listed labels per language, in order; an empty list and the weapon
// menu's names change no size.
TEST_F(LocalizedPanelsTest, CanvasPanelsSizeTheirListedLabelsPerLanguage) {
    ChangeLanugue::isChinese = true;
    auto& help = static_cast<LanguagePanelBaseUIPro&>(makePanel("HELPLanguageUI", engine::createObject("Help")));
    help.fontSizeC = 40;
    help.fontSizeE = 30;
    engine::RichTextLabel& listed = engine::createObject("listed").addComponent<engine::RichTextLabel>();
    // This label is a separate object and none of the panel's own fields, so only its place in the
    // list can give it a size.
    help.textArr = {&listed};
    auto& none = static_cast<LanguagePanelBaseUIPro&>(makePanel("SecretPanelLangueUI", engine::createObject("Privacy")));
    none.fontSizeC = 40;
    // Both baseline sizes are read before the panels start, so a size applied at start would show
    // up as a difference.
    const float privacySize = static_cast<SecretPanelLangueUI&>(none).txtTitle->fontSize;
    auto& props = static_cast<PropChangeLanguage&>(makePanel("PropChangeLanguage", engine::createObject("Props")));
    props.fontSizeC = 40;
    // The label is put in the list on purpose: the size of 40 must not reach it even so.
    props.textArr = {props.txtPistol};
    const float defaultSize = props.txtPistol->fontSize;
    frames(2);
    EXPECT_FLOAT_EQ(listed.fontSize, 40);
    EXPECT_FLOAT_EQ(props.txtPistol->fontSize, defaultSize);
    EXPECT_FLOAT_EQ(static_cast<SecretPanelLangueUI&>(none).txtTitle->fontSize, privacySize);
    flip();
    EXPECT_FLOAT_EQ(listed.fontSize, 30);
}

// The credits panel speaks the current language each time it is shown, with or without its own
// confirm label.
TEST_F(LocalizedPanelsTest, TheNotEnoughCreditsPanelRewritesItsTextsWhenShown) {
    ChangeLanugue::isChinese = true;
    auto& panel = static_cast<NotPointPanel&>(makePanel("NotPointPanel", engine::createObject("NotPoint")));
    // Drops the link but leaves the child object, so the panel has to start and rewrite its other
    // texts with no confirm label.
    panel.txtConfirm.reset();
    frames(2);
    EXPECT_EQ(panel.txtTitle->text, "提示信息");
    panel.object().setActive(false);
    ChangeLanugue::isChinese = false;  // no event: only showing the panel again tells it
    panel.object().setActive(true);
    // No frame runs after the object is shown again, so the texts must be rewritten within the
    // setActive call itself.
    EXPECT_EQ(panel.txtTitle->text, "Hint Infomation");
    EXPECT_EQ(panel.txtWatch->text, "Watch");
}

// The backing image stays hidden until the trailer plays. The privacy panel puts its text
// renderers back on their own render queue during a frame, so a value changed from outside does
// not last.
TEST_F(LocalizedPanelsTest, TheSkipHintsBackingFollowsTheTrailerAndThePrivacyTextsDrawOnTop) {
    auto& pass = static_cast<PassPanel&>(makePanel("PassPanel", engine::createObject("Pass")));
    auto& secret = static_cast<SecretPanel&>(makePanel("SecretPanel", engine::createObject("Secret")));
    frames(2);
    EXPECT_FALSE(pass.imgBack->object().activeSelf());
    pass.videoObj->setClip(engine::resources().load<engine::VideoClip>("VIdeo/VaultmereTrailler1009"));
    pass.videoObj->play();
    frames(1);
    EXPECT_TRUE(pass.imgBack->object().activeSelf());
    // Moves one renderer off its queue after the panel has started; the next frame has to restore
    // it, which setting the queue once at start would not do.
    secret.textTitle->material().renderQueue = 2000;
    frames(1);
    for (const engine::Ref<engine::Renderer>* r :
         {&secret.content1, &secret.Linker, &secret.textRejust, &secret.textAgree, &secret.textTitle}) {
        EXPECT_EQ((*r)->material().renderQueue, SecretPanel::kTextRenderQueue);
    }
}
