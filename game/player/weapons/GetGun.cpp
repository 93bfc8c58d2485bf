#include "game/player/weapons/GetGun.h"

#include <cstdio>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameTrace.h"
#include "game/framework/ItemManager.h"
#include "game/framework/MSGManager.h"

namespace {

bool contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

bool owned(const std::string& name) { return engine::preferences().getInt(name + "HAS") != 0; }

void add(const std::string& key, int amount) {
    engine::PreferenceStore& store = engine::preferences();
    store.setInt(key, store.getInt(key) + amount);
}

void markOwned(const std::string& name) { engine::preferences().setInt(name + "HAS", 1); }

// A weapon not owned yet comes with its clip filled to `clip`; one already owned adds that much
// to the reserve under `reserve`.
void weapon(const std::string& name, int clip, const char* reserve) {
    if (owned(name)) {
        add(reserve, clip);
        return;
    }
    engine::preferences().setInt(name, clip);
    markOwned(name);
}

std::string clockText() {
    const engine::LocalDateTime now = engine::device().now();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return now.date.toText() + " " + text;
}

}  // namespace

// `au` is no scene value: the pickup finds its own source 3 s after it starts.
void GetGun::describe(engine::ClassBuilder& b) {
    b.method("SetAU", &GetGun::SetAU);
}

void GetGun::onStarted() {
    callLater("SetAU", kSoundAfterSeconds);
    MSGManager::Instance().GetGun.add(*this, &GetGun::get);
}

void GetGun::onDestroyed() { MSGManager::Instance().GetGun.remove(*this, &GetGun::get); }

void GetGun::onTriggerEnter(engine::Collider& other) { get(&other); }

void GetGun::SetAU() { au = object().getComponent<engine::AudioSource>(); }

// The rocket ammunition always adds one: setting it to 1 would throw away a stock that owned
// launchers' pickups had raised.
void GetGun::credit(const std::string& n) {
    if (contains(n, "Rockets")) {
        add("Rockets", 1);
        markOwned(n);
    } else if (contains(n, "RocketLuncher")) {
        if (owned(n)) add("Rockets", 1);
        else weapon(n, 1, "Rockets");
    } else if (n == "MachineGun" || n == "LightMachineGun") {
        weapon(n, 50, "supply3_M");
    } else if (contains(n, "SniperRifle")) {
        weapon(n, 5, "supply1_L");
    } else if (contains(n, "MultipleMachineGun")) {
        weapon(n, 200, "supply3_M");
    } else if (contains(n, "Pistol")) {
        weapon(n, 10, "supply2_S");
    } else if (contains(n, "Shotgun")) {
        weapon(n, 6, "supply4_ShotGun");
    } else if (contains(n, "Grenade")) {
        markOwned(n);
        add(n, 1);
    } else if (contains(n, "TaserKing")) {
        weapon(n, 60, "TaserBattery");
    } else if (contains(n, "TaserBattery")) {
        add(n, 60);
    } else if (contains(n, "Medicine10") || contains(n, "Medicine20") || contains(n, "Medicine30") ||
               contains(n, "Medicine50") || contains(n, "Medicine80")) {
        add(n, 1);
        markOwned(n);
    } else if (contains(n, "supply1_L") || contains(n, "supply3_M") || contains(n, "supply2_S")) {
        add(n, 50);
    } else if (contains(n, "supply4_ShotGun")) {
        add(n, 12);
    } else {
        markOwned(n);
    }
}

void GetGun::get(engine::Collider* other) {
    if (!other || !other->object().hasTag("Weapon")) return;
    engine::SceneObject& picked = other->object();
    if (picked.destroyPendingInHierarchy()) return;  // already credited in this frame
    credit(picked.name());
    GameTrace::pickup(picked.name());
    engine::preferences().save();
    engine::destroy(picked);
    engine::need(*this, ItemManager::instance, "ItemManager::instance").LoadInfoFun();
    engine::log().info("时间：" + clockText());
    // The pickup sound is looked up 3 s after start; a pickup before that is silent.
    if (engine::AudioSource* sound = engine::optionalLink(au)) sound->play();
}
