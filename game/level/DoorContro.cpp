/*
 * Slides a door between two rest positions according to the main camera's distance. Each frame it
 * decides from the last measured distance whether the door should be open, then advances the
 * matching slide. The distance is measured again only in a frame where that slide has reached its
 * end, so a slide under way is not reversed. The first frame already needs a distance, so start-up
 * measures once.
 */
#include "game/level/DoorContro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kLongClosed = 1000.0f;  // a door that starts closed counts as closed long ago

}  // namespace

void DoorContro::describe(engine::ClassBuilder& b) {
    b.field("clips", &DoorContro::clips);
    b.field("PlayerPos", &DoorContro::PlayerPos);
    b.field("doorOrgPos", &DoorContro::doorOrgPos);
    b.field("doorWorldPos", &DoorContro::doorWorldPos);
    b.field("doorTagPos", &DoorContro::doorTagPos);
    b.field("doorOrgDir", &DoorContro::doorOrgDir);
    b.field("disToPlayer", &DoorContro::disToPlayer);
    b.field("disSwitch", &DoorContro::disSwitch);
    b.field("OpenTime", &DoorContro::OpenTime);
    b.field("StartOpenTime", &DoorContro::StartOpenTime);
    b.field("StartCloseTime", &DoorContro::StartCloseTime);
    b.field("DisPath", &DoorContro::DisPath);
    b.field("isOpenDoor", &DoorContro::isOpenDoor);
    b.field("au", &DoorContro::au);
}

void DoorContro::onStarted() {
    isOpenDoor = false;
    doorOrgPos = transform().localPosition();
    // Distances are taken to this fixed point, so the door's own sliding does not change them.
    doorWorldPos = transform().position();
    // In the parent's space, like doorOrgPos. The direction's length counts too: (2, 0, 0) with a
    // DisPath of 1.5 moves the door 3 units.
    doorTagPos = doorOrgPos + doorOrgDir * DisPath;
    StartOpenTime = 0.0f;
    StartCloseTime = kLongClosed;
    PlayerPos = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    measure();
    au = object().getComponent<engine::AudioSource>();
}

void DoorContro::onFrameStep() {
    if (disToPlayer < disSwitch) {
        if (!isOpenDoor) playSound(0, kOpenPitch);
        isOpenDoor = true;
    }
    if (disToPlayer > kCloseFactor * disSwitch) {
        if (isOpenDoor) playSound(1, kClosePitch);
        isOpenDoor = false;
    }
    if (isOpenDoor) {
        // Clearing the other slide's clock lets the next closing begin at doorTagPos with its full
        // time.
        StartCloseTime = 0.0f;
        if (slide(StartOpenTime, doorOrgPos, doorTagPos)) measure();
    } else {
        StartOpenTime = 0.0f;
        if (slide(StartCloseTime, doorTagPos, doorOrgPos)) measure();
    }
}

void DoorContro::measure() {
    disToPlayer = engine::distance(engine::need(*this, PlayerPos, "PlayerPos").position(), doorWorldPos);
}

void DoorContro::playSound(size_t index, float pitch) {
    engine::AudioSource& source = engine::need(*this, au, "au");
    // Without a slide time the door jumps, and the sound keeps the source's pitch.
    if (OpenTime > 0.0f) source.setPitch(pitch / OpenTime);
    // A door may be authored without its sounds: an empty or short list plays nothing.
    if (index < clips.size()) {
        if (engine::AudioClip* clip = engine::optionalLink(clips[index])) source.playOneShot(clip);
    }
}

bool DoorContro::slide(float& spent, engine::Vec3 from, engine::Vec3 to) {
    // Time is added before the test, so a frame that overshoots still ends exactly on the rest
    // position, and an OpenTime of 0 is never divided by.
    spent += engine::time().frameTime();
    if (spent < OpenTime) {
        transform().setLocalPosition(engine::lerp(from, to, spent / OpenTime));
        return false;
    }
    transform().setLocalPosition(to);
    return true;
}
