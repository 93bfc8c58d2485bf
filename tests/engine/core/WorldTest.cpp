/*
 * Checks how objects, components, scenes and handles behave together in a running world. The small
 * component classes below give the tests something to find, copy, call by name and watch being
 * created. Destroying objects and loading scenes is followed by a frame before the result is
 * checked, because these tests expect the change once that frame has run. Several tests also pin
 * down search order, which depends on object creation, activity and whether an object is kept
 * across loads.
 */
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using testsupport::EngineTest;

class WorldTest : public EngineTest {};
using testsupport::Probe;

namespace {

class Marker : public Component {
public:
    static constexpr const char* kClassName = "Marker";
    static void describe(ClassBuilder& b) { b.field("value", &Marker::value); }
    int value = 0;
    Ref<SceneObject> link;
};

// A search for Marker must find this class too, while a search for SpecialMarker must pass over a
// plain Marker.
class SpecialMarker : public Marker {
public:
    static constexpr const char* kClassName = "SpecialMarker";
};

class NamedBase : public Component {
public:
    static constexpr const char* kClassName = "NamedBase";
    static void describe(ClassBuilder& b) {
        b.method("Hit", &NamedBase::Hit);
        // Both forms share one name, and callMethod chooses between them by the argument it is
        // given.
        b.method("Hit", &NamedBase::HitBy);
    }
    void Hit() { hits += 1; }
    void HitBy(int amount) { hits += amount; }
    int hits = 0;
};

// It has no describe of its own, so a call to Hit by name can only work through what the base
// class registers.
class NamedDerived : public NamedBase {
public:
    static constexpr const char* kClassName = "NamedDerived";
};

// Notes where its object stands when it is created and enabled.
class PoseReader : public Component {
public:
    static constexpr const char* kClassName = "PoseReader";
    // The pose is stored inside the callback, since a later read could not tell whether it was set
    // before or after the callback ran.
    void onCreated() override { atCreated = transform().position(); }
    void onEnabled() override {
        atEnabled = transform().position();
        turnAtEnabled = transform().rotation();
    }
    Vec3 atCreated;
    Vec3 atEnabled;
    Quat turnAtEnabled;
};

}  // namespace

TEST_F(WorldTest, FindsSeeActiveObjectsOnlyInCreationOrder) {
    SceneObject& hidden = createObject("box");
    hidden.setTag("Prop");
    // The inactive box is the oldest one, so a search that ignored activity would return it first
    // and fail below.
    hidden.setActive(false);
    SceneObject& first = createObject("box");
    first.setTag("Prop");
    SceneObject& second = createObject("box");
    second.setTag("Prop");
    first.addComponent<Marker>().value = 1;
    second.addComponent<Marker>().value = 2;
    hidden.addComponent<Marker>().value = 3;

    EXPECT_EQ(findObject("box"), &first);
    EXPECT_EQ(findObjectWithTag("Prop"), &first);
    EXPECT_EQ(findObjectsWithTag("Prop"), (std::vector<SceneObject*>{&first, &second}));
    EXPECT_EQ(findComponent<Marker>()->value, 1);
    EXPECT_EQ(findComponents<Marker>().size(), 2u);
    EXPECT_EQ(findObject("nothing"), nullptr);
}

TEST_F(WorldTest, ComponentSearchesUpAndDownSkipInactiveObjectsUnlessAsked) {
    SceneObject& root = createObject("root");
    SceneObject& middle = createObject("middle");
    SceneObject& leaf = createObject("leaf");
    middle.transform().setParent(&root.transform());
    leaf.transform().setParent(&middle.transform());
    Marker& onRoot = root.addComponent<Marker>();
    SpecialMarker& onLeaf = leaf.addComponent<SpecialMarker>();

    EXPECT_EQ(leaf.getComponentInParents<Marker>(), &onLeaf);  // itself first; derived classes match
    // middle has no Marker itself, so the search goes on up to root.
    EXPECT_EQ(middle.getComponentInParents<Marker>(), &onRoot);
    EXPECT_EQ(root.getComponentInChildren<SpecialMarker>(), &onLeaf);
    middle.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<SpecialMarker>(true), &onLeaf);
    // The two are the Marker on root and the SpecialMarker on the leaf, which is reached through
    // the inactive middle.
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(WorldTest, InstantiateDeepCopiesTheTreeWithSettings) {
    SceneObject& original = createObject("Crate");
    original.setTag("Prop");
    original.setLayer(3);
    original.transform().setLocalEulerAngles({90, 90, 0});
    SceneObject& lid = createObject("Lid");
    lid.transform().setParent(&original.transform());
    lid.setActive(false);
    original.addComponent<Marker>().value = 7;
    Probe& probe = original.addComponent<Probe>("p");
    probe.setEnabled(false);

    SceneObject& copy = instantiate(original);
    // Only the top object gets the "(Clone)" suffix; the copied child is still called "Lid".
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    EXPECT_EQ(copy.tag(), "Prop");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.transform().localEulerAngles(), (Vec3{90, 90, 0}));
    ASSERT_EQ(copy.transform().childCount(), 1u);
    const SceneObject& copiedLid = copy.transform().child(0).object();
    EXPECT_EQ(copiedLid.name(), "Lid");
    // The inactive flag belongs to the lid itself, so activeSelf shows that it was copied.
    EXPECT_FALSE(copiedLid.activeSelf());
    EXPECT_EQ(copy.getComponent<Marker>()->value, 7);
    EXPECT_FALSE(copy.getComponent<Probe>()->enabled());
    // The value is equal but the component is a separate one, so changing the copy leaves the
    // original alone.
    EXPECT_NE(copy.getComponent<Marker>(), original.getComponent<Marker>());
}

TEST_F(WorldTest, ACopyMadeAtAPoseIsThereWhenItsCreatedAndEnabledCallbacksRun) {
    SceneObject& original = createObject("original");
    original.setActive(false);
    original.addComponent<PoseReader>();
    original.setActive(true);
    SceneObject& parent = createObject("parent");
    // The offset shows that the given pose is a world pose: under this parent the copy must still
    // stand at (1, 2, 3), not at (11, 2, 3).
    parent.transform().setPosition({10, 0, 0});
    const Vec3 at{1, 2, 3};
    const Quat turned = Quat::fromEuler({0, 90, 0});
    // The null pointer stands for no parent, and the cast gives both list entries the same type.
    for (Transform* under : {static_cast<Transform*>(nullptr), &parent.transform()}) {
        const PoseReader& copy = *instantiate(original, at, turned, under).getComponent<PoseReader>();
        const char* where = under ? "under a parent" : "at the root";
        EXPECT_TRUE(near(copy.atCreated, at)) << where;
        EXPECT_TRUE(near(copy.atEnabled, at)) << where;
        EXPECT_TRUE(sameRotation(copy.turnAtEnabled, turned)) << where;
    }
}

TEST_F(WorldTest, ObjectsKeptAcrossLoadsStayAndTheRestGo) {
    scenes().add("a", [] {
        createObject("kept").addComponent<Marker>();
        createObject("left");
    });
    scenes().add("b", [] { createObject("fresh"); });
    scenes().load("a");
    frames(1);
    SceneObject* kept = findObject("kept");
    ASSERT_NE(kept, nullptr);
    // The object has to be marked before the next load, or it would go together with "left".
    keepAcrossLoads(*kept);
    scenes().load("b");
    frames(1);
    EXPECT_EQ(findObject("kept"), kept);
    EXPECT_EQ(findObject("left"), nullptr);
    ASSERT_NE(findObject("fresh"), nullptr);
    // The kept object survives but is not listed among the roots of the active scene.
    EXPECT_EQ(scenes().rootObjects(), (std::vector<SceneObject*>{findObject("fresh")}));

    scenes().reloadActive();
    // The handle is taken after the reload is requested and before the frame that carries it out,
    // so it still points to the old object. Afterwards it is empty, although a new object of the
    // same name exists.
    const Ref<SceneObject> before = *findObject("fresh");
    frames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(findObject("fresh"), nullptr);
    // Scenes are numbered from 0 in the order they were added, so "b" has index 1.
    EXPECT_EQ(scenes().active().buildIndex(), 1);
}

TEST_F(WorldTest, UnknownScenesAreLoggedAndNothingChanges) {
    createObject("here");
    scenes().load("nowhere");
    scenes().load(5);
    frames(1);
    EXPECT_NE(findObject("here"), nullptr);
    EXPECT_TRUE(log().contains("no scene named \"nowhere\""));
    EXPECT_TRUE(log().contains("no scene with build index 5"));
}

TEST_F(WorldTest, HandlesToComponentsWorkInContainersAndCompareByTarget) {
    SceneObject& o = createObject("o");
    Marker& m = o.addComponent<Marker>();
    std::vector<Ref<Marker>> list{m, m};
    // A handle to a derived class converts to one of its base class and still compares by the
    // object it points to.
    const Ref<Component> asBase = list[0];
    EXPECT_TRUE(list[0] == list[1]);
    EXPECT_TRUE(asBase == &m);
    destroy(o);
    frames(1);
    EXPECT_FALSE(list[0]);
    EXPECT_FALSE(asBase);
    // A handle whose target is gone equals nullptr, so a container may keep dead entries and test
    // them later.
    EXPECT_TRUE(list[0] == nullptr);
}

TEST_F(WorldTest, ResetLeavesNoHandleAlive) {
    // Being static, the handle is not tied to the life of the test body and has to notice the
    // reset by itself.
    static Ref<SceneObject> fromBefore;
    fromBefore = createObject("o");
    resetEngine();
    EXPECT_FALSE(fromBefore);
    createObject("newcomer");  // may reuse the slot; never the identity
    EXPECT_FALSE(fromBefore);
}

TEST_F(WorldTest, ResetForgetsLayerNamesAndExecutionPriorities) {
    Layers::setName(9, "Level");
    ClassRegistry::instance().setPriority("Marker", -5);
    // The reference is taken before the reset to show that the class record stays at its address
    // and only its priority goes back to 0.
    const ClassInfo& marker = classOf<Marker>();
    resetEngine();
    EXPECT_EQ(Layers::find("Level"), std::nullopt);
    EXPECT_EQ(Layers::name(0), "Default");
    EXPECT_EQ(marker.priority, 0);
    EXPECT_EQ(&classOf<Marker>(), &marker);  // the class itself stays
    classOf<SpecialMarker>();
    ClassRegistry::instance().setPriority("SpecialMarker", 3);  // settings made afresh still apply
    EXPECT_EQ(classOf<SpecialMarker>().priority, 3);
}

TEST_F(WorldTest, MethodsCallableByNameIncludeTheBaseClassesAndArguments) {
    NamedDerived& d = createObject("d").addComponent<NamedDerived>();
    EXPECT_TRUE(d.callMethod("Hit"));
    EXPECT_TRUE(d.callMethod("Hit", 5));
    EXPECT_TRUE(d.callMethod("Hit", 1.5f));  // no float form: the plain one answers
    EXPECT_FALSE(d.callMethod("Miss"));
    // The sum shows which form answered each call: 1 from the plain one, 5 from the one with an
    // amount, and 1 for the float.
    EXPECT_EQ(d.hits, 7);
}

TEST_F(WorldTest, ComponentFindsGoByObjectsInCreationOrderWithTheKeptOnesLast) {
    SceneObject& kept = createObject("kept");
    kept.addComponent<Marker>().value = 1;
    // Keeping the object moves it to the end of the search order, although it was created first.
    keepAcrossLoads(kept);
    SceneObject& older = createObject("older");
    SceneObject& newer = createObject("newer");
    newer.addComponent<Marker>().value = 2;
    older.addComponent<SpecialMarker>().value = 3;  // added later, to the older object
    SceneObject& gone = createObject("gone");
    gone.addComponent<Marker>().value = 4;
    destroy(gone);
    frames(1);

    std::vector<int> values;
    forEachComponent<Marker>([&values](const Marker& m) { values.push_back(m.value); });
    // 3 is on the older object, 2 on the newer one and 1 on the kept one. The destroyed object's 4
    // is missing.
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(findComponent<Marker>()->value, 3);
    // The condition passes over 3 and takes the next match in the same order.
    EXPECT_EQ(findComponent<Marker>([](const Marker& m) { return m.value < 3; })->value, 2);
    older.setActive(false);
    EXPECT_EQ(findComponent<Marker>()->value, 2);
    // The only SpecialMarker so far sits on the object that was just switched off.
    EXPECT_EQ(findComponent<SpecialMarker>(), nullptr);
    newer.addComponent<SpecialMarker>().value = 5;
    // A search that found nothing must not hide a component added after it.
    EXPECT_EQ(findComponent<SpecialMarker>()->value, 5);
}
