#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/physics/Collider.h"
#include "game/framework/MSGManager.h"

namespace testsupport {

// Hears the hub's events that the weapon menu, the left-hand ray and screen taps raise, in order;
// a credits change with the credits and the watched item's stored values as they stand when it
// is announced. Its method "Pressed" stands for a world button's action.
class HubRecorder : public engine::Component {
public:
    static constexpr const char* kClassName = "HubRecorder";
    static void describe(engine::ClassBuilder& b) { b.method("Pressed", &HubRecorder::Pressed); }

    std::string watchedItem;
    std::vector<std::string> heard;

    void onCreated() override {
        MSGManager& hub = MSGManager::Instance();
        hub.PointUp.add(*this, &HubRecorder::PointUp);
        hub.Locker.add(*this, &HubRecorder::Locker);
        hub.GetGun.add(*this, &HubRecorder::GetGun);
        hub.passward.add(*this, &HubRecorder::passward);
        hub.Clean.add(*this, &HubRecorder::Clean);
    }
    void onDestroyed() override {
        MSGManager& hub = MSGManager::Instance();
        hub.PointUp.remove(*this, &HubRecorder::PointUp);
        hub.Locker.remove(*this, &HubRecorder::Locker);
        hub.GetGun.remove(*this, &HubRecorder::GetGun);
        hub.passward.remove(*this, &HubRecorder::passward);
        hub.Clean.remove(*this, &HubRecorder::Clean);
    }

    void PointUp(int change) {
        const engine::PreferenceStore& store = engine::preferences();
        heard.push_back("PointUp " + std::to_string(change) + " Point=" + std::to_string(store.getInt("Point")) +
                        " HAS=" + std::to_string(store.getInt(watchedItem + "HAS")) +
                        " count=" + std::to_string(store.getInt(watchedItem)));
    }
    void Locker(engine::Collider* c) { heard.push_back("Locker " + c->object().name()); }
    void GetGun(engine::Collider* c) { heard.push_back("GetGun " + c->object().name()); }
    void passward(const std::string& key) { heard.push_back("passward " + key); }
    void Clean() { heard.push_back("Clean"); }
    void Pressed() { heard.push_back("Pressed"); }

    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(heard);
        return taken;
    }
};

}  // namespace testsupport
