/*
 * Checks the shared services for loading, pooling, per-frame updates and JSON data, above all what
 * they do across later frames and scene changes. Loading and pooling share one small template on
 * disk, which the fixture writes before each test. Asynchronous results arrive only once frames
 * have run, so tests look at the callback before and after stepping. The pool tests also destroy
 * parents or load another scene between pushes, to show that a pool outlives the objects it hangs
 * its contents on.
 */
#include <fstream>

#include "engine/core/JsonFloat.h"
#include "engine/data/Data.h"
#include "game/framework/JsonMgr.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/ResMgr.h"
#include "tests/support/EngineTest.h"

using testsupport::EngineTest;

namespace {

// The smallest data type that can be saved and loaded. Its two conversion functions must stay in
// the same namespace, since the JSON library finds them through the type of their argument.
struct Offset {
    float y = 0.0f;
};
void to_json(nlohmann::json& j, const Offset& o) { j = {{"y", engine::jsonFloat(o.y)}}; }
// A missing key reads as 0, but a value of the wrong type, such as text, throws. The damaged file
// below relies on that.
void from_json(const nlohmann::json& j, Offset& o) { o.y = j.value("y", 0.0f); }

class FrameworkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_ = testsupport::freshTestFolder("assets");
        engine::DataFolders folders = engine::dataFolders();
        folders.assets = assets_;
        folders.streamingAssets = assets_ / "StreamingAssets";
        engine::setDataFolders(folders);
        write("Prefabs/Monster/Zombie.template.json", R"({"objects": [{"name": "Zombie"}]})");
    }
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((assets_ / path).parent_path());
        std::ofstream(assets_ / path) << text;
    }
    std::filesystem::path assets_;
};

}  // namespace

TEST_F(FrameworkTest, LoadHandsACopyAndLoadAsyncTheTemplateItselfInALaterFrame) {
    engine::SceneObject* copy = ResMgr::instance().Load<engine::SceneObject>("Prefabs/Monster/Zombie");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Zombie(Clone)");

    engine::SceneObject* arrived = nullptr;
    bool called = false;
    // The callback writes to locals by reference, so the frames that deliver it must run before
    // the test ends.
    ResMgr::instance().LoadAsync<engine::SceneObject>("Prefabs/Monster/Zombie", [&](engine::SceneObject* o) {
        arrived = o;
        called = true;
    });
    EXPECT_FALSE(called);
    frames(2);
    ASSERT_TRUE(called);
    // Same pointer as the stored template, not a copy: whoever changes the delivered object
    // changes what later copies are made from.
    EXPECT_EQ(arrived, engine::resources().templateAt("Prefabs/Monster/Zombie"));
}

TEST_F(FrameworkTest, LoadAsyncOfNothingCallsBackWithNothing) {
    bool called = false;
    ResMgr::instance().LoadAsync<engine::SceneObject>("Prefabs/None", [&](engine::SceneObject* o) {
        // Without this flag a callback that never came would pass, as the check inside it would
        // simply not run.
        called = true;
        EXPECT_EQ(o, nullptr);
    });
    frames(2);
    EXPECT_TRUE(called);
}

TEST_F(FrameworkTest, GetObjOnAnEmptyPoolLoadsAndRenamesTheTemplateToItsPath) {
    PoolMgr& pools = PoolMgr::instance();
    engine::SceneObject& parked = engine::createObject("Zombie");
    // The first push under a path creates its pool, with this object as its only content.
    pools.Push("Prefabs/Monster/Zombie", parked);
    engine::SceneObject* first = nullptr;
    pools.GetObj("Prefabs/Monster/Zombie", [&](engine::SceneObject* o) { first = o; });
    EXPECT_EQ(first, &parked);  // at once from the pool
    EXPECT_TRUE(parked.activeSelf());

    engine::SceneObject* second = nullptr;
    pools.GetObj("Prefabs/Monster/Zombie", [&](engine::SceneObject* o) { second = o; });
    EXPECT_EQ(second, nullptr);  // the pool exists but is empty: it loads
    frames(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Prefabs/Monster/Zombie");
    // The rename stays on the delivered object, so copies made from it carry the whole path plus
    // the suffix.
    EXPECT_EQ(engine::instantiate(*second).name(), "Prefabs/Monster/Zombie(Clone)");
}

TEST_F(FrameworkTest, ThePumpAndItsRoutinesSurviveSceneLoads) {
    engine::scenes().add("level", [] {});
    int pumped = 0;
    struct Counter {
        void Update() { ++*count; }
        int* count;
    } counter{&pumped};
    MonoMgr::instance().AddUpdateListener(counter, &Counter::Update);
    int resumed = 0;
    // The counter is passed as a parameter and not captured. The lambda is a temporary that is
    // gone after this statement, while the routine resumes later; its parameters live on in the
    // routine's own frame.
    MonoMgr::instance().StartRoutine([](int& count) -> engine::Routine {
        co_await engine::waitSeconds(0.25f);
        ++count;
    }(resumed));
    engine::scenes().load("level");  // asked for in the very frame the pump was made
    frames(20);
    // One call per frame: none is lost or doubled by the scene change.
    EXPECT_EQ(pumped, 20);
    EXPECT_EQ(resumed, 1);
    EXPECT_NE(engine::findObject("MonoController"), nullptr);
}

TEST_F(FrameworkTest, LoadDataPrefersStreamingAssetsAndDefaultsWhenMissingOrDamaged) {
    JsonMgr& json = JsonMgr::Instance();
    EXPECT_EQ(json.LoadData<Offset>("playerData").y, 0.0f);
    json.SvaeData(Offset{12.5f}, "playerData");
    EXPECT_EQ(json.LoadData<Offset>("playerData").y, 12.5f);
    write("StreamingAssets/playerData.json", R"({"y": 3})");
    EXPECT_EQ(json.LoadData<Offset>("playerData").y, 3.0f);
    write("StreamingAssets/playerData.json", R"({"y": "high"})");
    // A damaged file in StreamingAssets gives the default 0. It does not fall back to the 12.5
    // saved earlier.
    EXPECT_EQ(json.LoadData<Offset>("playerData").y, 0.0f);
    // A name that leads out of the data folder must leave no file beside that folder.
    json.SvaeData(Offset{1.0f}, "../escape");
    EXPECT_FALSE(std::filesystem::exists(dataFolder().parent_path() / "escape.json"));
}

TEST_F(FrameworkTest, APushAfterTheSceneOfItsPoolUnloadedParksTheObjectUnderAFreshParent) {
    engine::scenes().add("level", [] {});
    PoolMgr& pools = PoolMgr::instance();
    pools.Push("Prefabs/Monster/Zombie", engine::createObject("Zombie"));
    engine::scenes().load("level");  // takes the pool's parents with it
    frames(1);

    engine::SceneObject& again = engine::createObject("Zombie");
    pools.Push("Prefabs/Monster/Zombie", again);
    EXPECT_FALSE(again.activeSelf());
    ASSERT_NE(again.transform().parent(), nullptr);
    EXPECT_EQ(again.transform().parent()->object().name(), "Zombie");
    engine::SceneObject* taken = nullptr;
    pools.GetObj("Prefabs/Monster/Zombie", [&](engine::SceneObject* o) { taken = o; });
    // The object pushed after the load comes back, not the first one, which went with its scene.
    EXPECT_EQ(taken, &again);
}

TEST_F(FrameworkTest, APoolWhoseParentIsGoneStillParksWhatIsPushed) {
    engine::SceneObject& father = engine::createObject("poolObj");
    // Built directly, without PoolMgr, so that the parent can be destroyed while the pool itself
    // lives on.
    PoolData pool(engine::createObject("Zombie"), father);
    engine::destroy(father);
    frames(1);
    engine::SceneObject& loose = engine::createObject("Zombie");
    pool.PushObj(loose);
    EXPECT_FALSE(loose.activeSelf());
    EXPECT_EQ(pool.GetObj(), &loose);
}
