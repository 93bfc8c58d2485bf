#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "tests/game/GameSceneTest.h"
#include "tests/source/SourceTree.h"

namespace {

struct NamedClass {
    std::string name;
    std::string declaredAt;
};

// Every component class of the engine and the game that names itself, as its source does.
std::vector<NamedClass> namedClasses() {
    const std::regex className(R"(kClassName\s*=\s*"([^"]+)\")");
    std::vector<NamedClass> found;
    for (const char* folder : {"engine", "game"}) {
        for (const sourcetree::SourceFile& file : sourcetree::filesUnder(folder)) {
            for (size_t i = 0; i < file.lines.size(); ++i) {
                std::smatch match;
                if (std::regex_search(file.lines[i], match, className)) {
                    found.push_back({match[1].str(), sourcetree::at(file, i)});
                }
            }
        }
    }
    return found;
}

// Ids for what a field may point at: 1, 2 and 3 for the object under test, its transform and
// its component, then the objects, transforms and components of the targets, which lie outside
// the copied tree. The fields of an original and of its copy are written side by side with them.
class TreeIds : public engine::FieldContext {
public:
    TreeIds(engine::SceneObject& object, engine::Component& component, const std::vector<engine::Entity*>& targets)
        : entities_{&object, &object.transform(), &component} {
        entities_.insert(entities_.end(), targets.begin(), targets.end());
    }

    engine::Entity* resolve(int64_t id) const override {
        return id >= 1 && id <= static_cast<int64_t>(entities_.size()) ? entities_[static_cast<size_t>(id - 1)] : nullptr;
    }
    int64_t idOf(engine::EntityId entity) const override {
        for (size_t i = 0; i < entities_.size(); ++i) {
            if (entities_[i]->entityId() == entity) return static_cast<int64_t>(i + 1);
        }
        return -1;
    }
    engine::Entity* counterpart(engine::EntityId) const override { return nullptr; }
    size_t size() const { return entities_.size(); }

private:
    std::vector<engine::Entity*> entities_;
};

// One inactive object for each class, carrying a component of it, to be pointed at.
std::vector<engine::Entity*> targetsOfEveryClass(const std::vector<NamedClass>& classes) {
    std::vector<engine::Entity*> targets;
    for (const NamedClass& c : classes) {
        const engine::ClassInfo* info = engine::ClassRegistry::instance().find(c.name);
        if (!info || !info->create) continue;
        engine::SceneObject& target = engine::createObject("target " + c.name);
        target.setActive(false);
        engine::Component& component = target.addComponent(*info);
        targets.insert(targets.end(), {&target, &target.transform(), &component});
    }
    return targets;
}

// Values to try in place of a null or in an empty list, one of which fits most fields: every
// reference the test can make, a few assets of each kind, plain values.
std::vector<nlohmann::json> candidates(size_t ids) {
    std::vector<nlohmann::json> values;
    for (size_t id = 1; id <= ids; ++id) values.push_back({{"ref", id}});
    for (const char* asset : {"Placeholder/Sounds/Click", "Placeholder/Images/Logo", "Controllers/LeftHand",
                              "Prefabs/Enemies/Zombie", "VIdeo/VaultmereTrailler1009", "Sounds/Zombie"}) {
        values.push_back({{"asset", asset}});
    }
    const nlohmann::json listener = {{"target", {{"ref", 3}}}, {"method", "x"}};
    for (const nlohmann::json& plain : {nlohmann::json::object(), nlohmann::json(1), nlohmann::json(1.5),
                                        nlohmann::json("x"), nlohmann::json(true), nlohmann::json({1.5, 2.5, 3.5}),
                                        nlohmann::json({0.5, 1.5, 2.5, 3.5}), listener,
                                        nlohmann::json({{"type", 4}, {"listeners", {listener}}})}) {
        values.push_back(plain);
    }
    return values;
}

// The value changed in every leaf: numbers moved, flags flipped, texts lengthened.
nlohmann::json changed(const nlohmann::json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>() + 1;
    if (value.is_number()) return value.get<double>() + 0.5;
    if (value.is_string()) return value.get<std::string>() + "~";
    nlohmann::json result = value;
    if (value.is_array()) {
        for (auto& element : result) element = changed(element);
    } else if (value.is_object()) {
        for (auto& member : result.items()) member.value() = changed(member.value());
    }
    return result;
}

// Sets the field to a value other than its default; false when no value tried fits it.
bool setOtherValue(const engine::Field& field, engine::Component& component, const TreeIds& ids) {
    const nlohmann::json before = field.write(component, ids);
    std::vector<nlohmann::json> tries{changed(before)};
    for (const nlohmann::json& candidate : candidates(ids.size())) {
        tries.push_back(before.is_array() ? nlohmann::json::array({candidate}) : candidate);
    }
    for (const nlohmann::json& value : tries) {
        try {
            field.read(component, value, ids);
        } catch (const engine::FieldError&) {
            continue;
        }
        if (field.write(component, ids) != before) return true;
    }
    return false;
}

class GameClassesTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(GameClassesTest, EveryComponentClassWithAClassNameIsRegistered) {
    std::vector<std::string> unregistered;
    const std::vector<NamedClass> named = namedClasses();
    for (const NamedClass& c : named) {
        if (!engine::ClassRegistry::instance().find(c.name)) unregistered.push_back(c.declaredAt);
    }
    EXPECT_GT(named.size(), 50u);
    EXPECT_EQ(unregistered, std::vector<std::string>{});
}

// Every field set to a value of its own, the copy holds the same values; a reference to the
// original object, its transform or the component itself points at the copy's own, one to a
// target outside the tree still at the target.
TEST_F(GameClassesTest, ACopyOfEveryRegisteredClassHoldsEveryFieldOfItsOriginal) {
    const std::vector<NamedClass> classes = namedClasses();
    const std::vector<engine::Entity*> targets = targetsOfEveryClass(classes);
    std::vector<std::string> unset;
    for (const NamedClass& c : classes) {
        const engine::ClassInfo* info = engine::ClassRegistry::instance().find(c.name);
        if (!info || !info->create) continue;  // the test above names an unregistered one
        SCOPED_TRACE(c.name);
        engine::SceneObject& original = engine::createObject("original");
        original.setActive(false);  // nothing comes alive: only the fields are compared
        engine::Component& component = original.addComponent(*info);
        component.setEnabled(false);
        const TreeIds originalIds(original, component, targets);
        for (const engine::Field& field : info->fields) {
            if (!setOtherValue(field, component, originalIds)) unset.push_back(c.name + "." + field.name);
        }

        engine::SceneObject& copy = engine::instantiate(original);
        engine::Component& copied = *copy.components().at(0);
        EXPECT_EQ(&copied.classInfo(), info);
        EXPECT_FALSE(copied.enabled());
        const TreeIds copyIds(copy, copied, targets);
        for (const engine::Field& field : info->fields) {
            EXPECT_EQ(field.write(copied, copyIds), field.write(component, originalIds)) << field.name;
        }
        engine::destroy(original);
        engine::destroy(copy);
    }
    frames(1);
    EXPECT_EQ(unset, std::vector<std::string>{});
}
