#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ChangeLanugue.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/ui/language/PanelTable.h"

namespace {

// The game scene's localized panels, most of them hidden until the game shows them.
class LocalizedPanelsSceneTest : public testsupport::GameSceneTest {
protected:
    // Every panel of the class in the scene, shown or hidden.
    static std::vector<engine::Component*> panelsOf(const std::string& className) {
        std::vector<engine::Component*> found;
        engine::scenes().visitObjects([&](engine::SceneObject& o) {
            for (engine::Component* c : o.getComponents<engine::Component>()) {
                if (c->className() == className) found.push_back(c);
            }
            return true;
        });
        return found;
    }

    // The text a panel's field links to; nothing when the field links to no label.
    static std::optional<std::string> textOf(engine::Component& panel, const std::string& name) {
        for (const engine::Field& field : panel.classInfo().fields) {
            if (field.name != name) continue;
            void* member = field.address(panel);
            if (field.type == typeid(engine::Ref<engine::RichTextLabel>)) {
                const auto& label = *static_cast<engine::Ref<engine::RichTextLabel>*>(member);
                if (label) return label->text;
            } else if (field.type == typeid(engine::Ref<engine::Text3D>)) {
                const auto& label = *static_cast<engine::Ref<engine::Text3D>*>(member);
                if (label) return label->text;
            }
        }
        return std::nullopt;
    }

    static void show(engine::SceneObject& object) {
        for (engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
            at->object().setActive(true);
        }
    }

    static void expectLanguage(const std::vector<engine::Component*>& shown, bool chinese) {
        for (engine::Component* panel : shown) {
            SCOPED_TRACE(panel->className() + " on " + panel->object().name() +
                         (chinese ? " in Chinese" : " in English"));
            for (const auto& [field, stem] : testsupport::panels().at(panel->className())) {
                const auto [english, chineseText] = testsupport::textsOf(stem);
                EXPECT_EQ(textOf(*panel, field).value_or("(no label)"), chinese ? chineseText : english) << field;
            }
        }
    }
};

}  // namespace

// Every panel of the table stands in the game scene with each of its labels authored; shown for the
// first time it speaks the current language, and it follows the flip to the other.
TEST_F(LocalizedPanelsSceneTest, EveryPanelIsInTheSceneWithItsLabelsAndSpeaksBothLanguagesOnceShown) {
    installedPastFirstRun();
    ChangeLanugue::isChinese = true;
    loadGameScene();
    frames(2);
    std::vector<engine::Component*> shown;
    for (const auto& [className, texts] : testsupport::panels()) {
        const std::vector<engine::Component*> found = panelsOf(className);
        EXPECT_FALSE(found.empty()) << className << " is not in the game scene";
        for (engine::Component* panel : found) {
            for (const auto& [field, stem] : texts) {
                EXPECT_TRUE(textOf(*panel, field)) << className << " on " << panel->object().name() << ": " << field;
            }
            shown.push_back(panel);
        }
    }
    for (engine::Component* panel : shown) show(panel->object());
    frames(2);
    expectLanguage(shown, true);
    engine::createObject("flip").addComponent<ChangeLanugue>().LanguageChange();
    expectLanguage(shown, false);
}
