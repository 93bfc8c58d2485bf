/*
 * Slides a door leaf between last and point in answer to keypad text, direct calls and the
 * player's distance. Keys reach PassWord through the hub, and a match starts opening; once the
 * leaf is fully open a repeating check runs until CheackPlayerDistance starts closing. Every
 * movement goes through startLeaf, so leaf_ holds the one running routine, while closed_ tells
 * PassWord when last may be measured.
 */
#include "game/level/DocDoor.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"
#include "game/level/Enter.h"
#include "game/player/CheackForwor.h"

void DocDoor::describe(engine::ClassBuilder& b) {
    b.field("corvander", &DocDoor::corvander);
    b.field("password", &DocDoor::password);
    b.field("Door", &DocDoor::Door);
    b.field("point", &DocDoor::point);
    b.field("last", &DocDoor::last);
    b.field("DocObj", &DocDoor::DocObj);
    b.method("open", &DocDoor::open);
    b.method("close", &DocDoor::close);
    b.method("Clean", &DocDoor::Clean);
    // callRepeating and cancelCalls use this same string, so a rename has to change it in all of
    // those places.
    b.method("CheackPlayerDistance", &DocDoor::CheackPlayerDistance);
}

void DocDoor::onStarted() {
    au = getComponent<engine::AudioSource>();
    MSGManager& hub = MSGManager::Instance();
    hub.passward.add(*this, &DocDoor::PassWord);
    hub.Clean.add(*this, &DocDoor::Clean);
}

void DocDoor::onDestroyed() {
    MSGManager& hub = MSGManager::Instance();
    hub.passward.remove(*this, &DocDoor::PassWord);
    hub.Clean.remove(*this, &DocDoor::Clean);
}

void DocDoor::PassWord(const std::string& key) {
    password += key;
    // The passcode may sit anywhere in the typed text, so keys pressed before it do not matter.
    // The text is kept after a match, so until Clean any further key matches again.
    if (password.find(corvander) == std::string::npos) return;
    // Taken only from a closed leaf, so a code typed again while it moves keeps the true closed pose.
    if (closed_) last = engine::need(*this, Door, "Door").position();
    startLeaf(opening());
    GameTrace::doorOpened();
    MSGManager::Instance().console.raise(false);
}

void DocDoor::Clean() { password.clear(); }

// Relies on last already holding the closed position, since only PassWord measures it.
void DocDoor::open() { startLeaf(opening()); }

void DocDoor::close() { startLeaf(closing()); }

void DocDoor::CheackPlayerDistance() {
    const engine::Transform& chasePoint = engine::need(*this, CheackForwor::aiTarget, "CheackForwor::aiTarget");
    // Measured from this object, not from the moving leaf. At exactly 6 m the door stays open.
    if (engine::distance(transform().position(), chasePoint.position()) <= kCloseDistance || Enter::isOverGame) return;
    engine::need(*this, DocObj, "DocObj").setActive(false);
    MSGManager::Instance().console.raise(true);
    // Also reaches this door's own Clean, which empties password, so the code has to be typed
    // afresh.
    MSGManager::Instance().Clean.raise();
    cancelCalls("CheackPlayerDistance");
    startLeaf(closing());
}

void DocDoor::startLeaf(engine::Routine routine) {
    stopRoutine(leaf_);
    cancelCalls("CheackPlayerDistance");
    leaf_ = startRoutine(std::move(routine));
}

float DocDoor::openness() const {
    const engine::Vec3 open = engine::need(*this, point, "point").position();
    const float span = engine::distance(last, open);
    if (span == 0.0f) return 1.0f;
    // With 2 m of travel and the leaf 0.5 m from last this gives 0.25: opening then needs another
    // 2.25 s, closing only 0.25 s.
    return std::clamp(engine::distance(last, engine::need(*this, Door, "Door").position()) / span, 0.0f, 1.0f);
}

engine::Routine DocDoor::opening() {
    engine::need(*this, engine::Camera::main(), "the main camera").useOcclusionCulling = false;
    engine::need(*this, DocObj, "DocObj").setActive(true);
    engine::need(*this, au, "au").play();
    closed_ = false;
    engine::Transform& leaf = engine::need(*this, Door, "Door");
    float t = openness();
    while (t < 1.0f) {
        t += engine::time().frameTime() / kOpenSeconds;
        leaf.setPosition(engine::lerp(last, engine::need(*this, point, "point").position(), t));
        co_await engine::waitFrame();
    }
    // Started only at the end of the movement, with the first check at once; startLeaf cancels it
    // before the leaf moves again.
    callRepeating("CheackPlayerDistance", 0.0f, kCheckSeconds);
}

engine::Routine DocDoor::closing() {
    engine::AudioSource& sound = engine::need(*this, au, "au");
    sound.setPitch(kClosingPitch);
    sound.play();
    engine::Transform& leaf = engine::need(*this, Door, "Door");
    float t = 1.0f - openness();
    while (t < 1.0f) {
        t += engine::time().frameTime() / kCloseSeconds;
        leaf.setPosition(engine::lerp(engine::need(*this, point, "point").position(), last, t));
        co_await engine::waitFrame();
    }
    // Set only after the last step, so a closing cut short leaves it false and PassWord keeps the
    // old last.
    closed_ = true;
    setEnabled(false);
    engine::need(*this, engine::Camera::main(), "the main camera").useOcclusionCulling = true;
}
