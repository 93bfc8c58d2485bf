// How the cost of a frame of the game scene grows with what the whole laboratory will hold: static
// boxes nested three parents deep, and creatures that move and cast a ray every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/game/GameBenchSetup.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr float kFrame = gamebench::GameBenchSetup::kFrame;
constexpr int kSettleFrames = 200;
constexpr int kBoxesPerShelf = 10;
// Far from the first rooms, so the extra things change nothing of the game's own play.
constexpr engine::Vec3 kYard{300.0f, 0.0f, 300.0f};
// Beside the yard: the creatures walk clear of the boxes, and some of their rays reach them.
constexpr engine::Vec3 kWalkway{240.0f, 0.0f, 300.0f};

// Walks a circle and looks ahead along it every frame, as a creature patrolling would.
class Walker : public engine::Component {
public:
    static constexpr const char* kClassName = "BenchWalker";

    explicit Walker(float phase = 0.0f) : angle_(phase) {}

    void onFrameStep() override {
        angle_ += engine::time().frameTime();
        const engine::Vec3 around{std::cos(angle_), 0.0f, std::sin(angle_)};
        transform().setPosition(centre_ + around * 12.0f);
        transform().lookAt(transform().position() + engine::Vec3{-around.z, 0.0f, around.x});
        engine::RayHit hit;
        if (engine::raycast(transform().position() + engine::Vec3{0, 1, 0}, transform().forward(), 20.0f, hit)) ++hits_;
    }

    void setCentre(engine::Vec3 centre) { centre_ = centre; }
    int hits() const { return hits_; }

private:
    engine::Vec3 centre_;
    float angle_;
    int hits_ = 0;
};

engine::Transform& group(const std::string& name, engine::Transform* parent, engine::Vec3 localPosition) {
    engine::SceneObject& object = engine::createObject(name);
    if (parent) object.transform().setParent(parent, false);
    object.transform().setLocalPosition(localPosition);
    return object.transform();
}

// Boxes on shelves in rows in one yard: each box three parents deep, each with a collider and a renderer.
void addBoxes(int count) {
    engine::Transform& yard = group("Yard", nullptr, kYard);
    const int shelves = count / kBoxesPerShelf;
    for (int s = 0; s < shelves; ++s) {
        const int row = s / 10;
        engine::Transform& rowGroup = s % 10 == 0 ? group("Row", &yard, {0, 0, 6.0f * static_cast<float>(row)})
                                                  : *yard.children().back();
        engine::Transform& shelf = group("Shelf", &rowGroup, {6.0f * static_cast<float>(s % 10), 0, 0});
        shelf.setLocalEulerAngles({0, 15.0f * static_cast<float>(s % 7), 0});
        for (int b = 0; b < kBoxesPerShelf; ++b) {
            engine::SceneObject& box = engine::createObject("Box");
            box.transform().setParent(&shelf, false);
            box.transform().setLocalPosition({0.0f, 0.5f + 1.1f * static_cast<float>(b % 5), 1.5f * static_cast<float>(b / 5)});
            box.transform().setLocalScale({1.0f, 1.0f, 0.8f});
            box.addComponent<engine::BoxCollider>();
            box.addComponent<engine::MeshRenderer>();
        }
    }
}

void addWalkers(int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& walker = engine::createObject("Walker");
        walker.addComponent<engine::CapsuleCollider>().center = {0, 1, 0};
        walker.addComponent<engine::Rigidbody>().isKinematic = true;
        walker.addComponent<Walker>(0.2f * static_cast<float>(i)).setCentre(kWalkway + engine::Vec3{3.0f * static_cast<float>(i % 10), 0, 3.0f * static_cast<float>(i / 10)});
        engine::SceneObject& head = engine::createObject("Head");
        head.transform().setParent(&walker.transform(), false);
        head.transform().setLocalPosition({0, 1.7f, 0});
        head.addComponent<engine::SphereCollider>().radius = 0.25f;
    }
}

void BM_GameSceneFrame(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    const int walkers = static_cast<int>(state.range(1));
    const gamebench::GameBenchSetup setup("growth");
    setup.loadGameScene();
    addBoxes(boxes);
    addWalkers(walkers);
    for (int i = 0; i < kSettleFrames; ++i) engine::runFrame(kFrame);

    for (auto _ : state) engine::runFrame(kFrame);

    if (engine::scenes().active().name() != GameScenes::kGameScene) state.SkipWithError("the game scene is gone");
    state.counters["boxes"] = boxes;
    state.counters["walkers"] = walkers;
}

}  // namespace

BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"boxes", "walkers"})
    ->Args({0, 0})
    ->Args({0, 30})
    ->Args({300, 30})
    ->Args({1000, 0})
    ->Args({1000, 30})
    ->Unit(benchmark::kMicrosecond);
