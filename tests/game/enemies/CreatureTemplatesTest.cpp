/*
 * Checks the creature prefabs as loaded templates, without putting a scene through any frames.
 * Paths go to the resource store, and the object returned is inspected for its components, for
 * children found by name, and for the size and colour of its "spine". The first test covers the
 * room creatures and the bosses together and compares them with each other; the second covers the
 * bosses alone and relies on the order of their children. A missing template ends the test at
 * once, since the checks after it read through the pointer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text3D.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "tests/game/GameSceneTest.h"

namespace {

class CreatureTemplatesTest : public testsupport::GameSceneTest {};

const std::vector<std::string> kRoomCreatures = {"Prefabs/Monster/Zombie/Zombie_01", "Prefabs/Monster/Zombie/Zombie_02",
                                                 "Prefabs/Monster/NoWeaponZombie/Zombie_Old1 Variant"};
// In the order of the boss pictures.
const std::vector<std::string> kBosses = {
    "Prefabs/Monster/Boss/Big Mutant",          "Prefabs/Monster/Boss/Mutant_Brain",
    "Prefabs/Monster/Boss/Nightmare_Beetle2 Variant", "Prefabs/Monster/Zombie/SuperCowboy Variant",
    "Prefabs/Monster/Boss/Flying_Beetle2 Variant", "Prefabs/Monster/Boss/Mutant_Claws",
    "Prefabs/Monster/Boss/HellDog Variant",     "Prefabs/Monster/Boss/dreadful beetle Variant",
    "Prefabs/Monster/Boss/SuperZombie Variant", "Prefabs/Monster/Boss/FemMutant_NoHair"};

// Looks at direct children and returns the first with that name, or null when there is none. A
// part nested deeper, under another bone, is not found, so "head", "spine", "HP" and "ShockModule"
// must hang directly from the creature's root.
const engine::Transform* childNamed(const engine::Transform& parent, std::string_view name) {
    for (const engine::Transform* child : parent.children()) {
        if (child->object().name() == name) return child;
    }
    return nullptr;
}

}  // namespace

// Every creature is an enemy with its AI, health and label, a "head" to aim at and the jointed bones
// its ragdoll falls as; no two share their outline's size and colour.
TEST_F(CreatureTemplatesTest, EveryCreatureHasItsPartsAndAFigureOfItsOwn) {
    std::vector<std::string> all = kRoomCreatures;
    all.insert(all.end(), kBosses.begin(), kBosses.end());
    std::set<std::string> figures;
    for (const std::string& path : all) {
        const engine::SceneObject* creature = engine::resources().templateAt(path);
        ASSERT_NE(creature, nullptr) << path;
        // The object's name must equal the last segment of its path: "Prefabs/Monster/Boss/Big
        // Mutant" has to give "Big Mutant".
        EXPECT_EQ(path.substr(path.rfind('/') + 1), creature->name());
        EXPECT_EQ(creature->tag(), "Enemy") << path;
        EXPECT_NE(creature->getComponent<VigilAI>(), nullptr) << path;
        EXPECT_NE(creature->getComponent<Enemy>(), nullptr) << path;
        const HPController* health = creature->getComponent<HPController>();
        ASSERT_NE(health, nullptr) << path;
        EXPECT_NE(health->hpText.get(), nullptr) << path;
        const engine::Transform* head = childNamed(creature->transform(), "head");
        ASSERT_NE(head, nullptr) << path;
        EXPECT_NE(head->object().getComponent<engine::Collider>(), nullptr) << path;
        EXPECT_GE(creature->getComponentsInChildren<engine::Rigidbody>(true).size(), 11u) << path;

        const engine::MeshRenderer* spine = childNamed(creature->transform(), "spine")->object().getComponent<engine::MeshRenderer>();
        const engine::Color skin = spine->sharedMaterial.color;
        // The key joins the width and height of the spine's bounds with the red and green of its
        // colour. Equal keys collapse in the set, so the 3 room creatures and 10 bosses must leave
        // 13 entries. Blue and depth are not in the key: two creatures that differ in those alone
        // count as the same.
        figures.insert(std::to_string(spine->boundsSize.x) + "/" + std::to_string(spine->boundsSize.y) + "/" +
                       std::to_string(skin.r) + "/" + std::to_string(skin.g));
    }
    EXPECT_EQ(figures.size(), all.size());
}

// The hint reads a boss's titles from its last two children; a tank shows the label "HP" and its
// "ShockModule" when it lets the creature out.
TEST_F(CreatureTemplatesTest, BossesCarryTheirFlagTitlesLabelAndShockModule) {
    for (const std::string& path : kBosses) {
        const engine::SceneObject* boss = engine::resources().templateAt(path);
        ASSERT_NE(boss, nullptr) << path;
        EXPECT_TRUE(boss->getComponent<Enemy>()->isBoss) << path;
        const engine::Transform& root = boss->transform();
        // The titles are found by counting back from the end, so a child appended after them would
        // shift both.
        ASSERT_GE(root.childCount(), 2u);
        const std::string& english = root.child(root.childCount() - 1).object().name();
        const std::string& chinese = root.child(root.childCount() - 2).object().name();
        EXPECT_FALSE(english.empty()) << path;
        // A first byte above 0x7F means the UTF-8 text starts with a non-ASCII character. The cast
        // matters because a plain char may be signed, and such a byte would then compare as
        // negative.
        EXPECT_GT(static_cast<unsigned char>(chinese.front()), 0x7F) << path << " " << chinese;
        EXPECT_NE(childNamed(root, "HP"), nullptr) << path;
        EXPECT_NE(childNamed(root, "ShockModule"), nullptr) << path;
    }
}
