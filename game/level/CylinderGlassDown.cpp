/*
 * Keeps a creature asleep in a glass tank, shows it only while the player is near, and on a
 * trigger moves the glass away and sets the creature loose. onCreated looks up the creature's
 * parts and switches off its navigation, AI and shock module; onStarted hides its HP and starts
 * the proximity loop. glassTrigger takes effect once and picks slide() or sink(), which both go
 * through letLoose(), a wait and wake() before they destroy the glass.
 */
#include "game/level/CylinderGlassDown.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/GameTrace.h"

void CylinderGlassDown::describe(engine::ClassBuilder& b) {
    b.field("Bubbles1", &CylinderGlassDown::Bubbles1);
    b.field("Bubbles2", &CylinderGlassDown::Bubbles2);
    b.field("player", &CylinderGlassDown::player);
    b.field("led", &CylinderGlassDown::led);
    b.field("isdoor", &CylinderGlassDown::isdoor);
    b.field("enemy_spawnpos", &CylinderGlassDown::enemy_spawnpos);
    b.field("enemy_endpos", &CylinderGlassDown::enemy_endpos);
    b.field("initialPosition", &CylinderGlassDown::initialPosition);
    b.field("initialPosition_led", &CylinderGlassDown::initialPosition_led);
    b.field("enemyInside", &CylinderGlassDown::enemyInside);
    b.field("enemyAI", &CylinderGlassDown::enemyAI);
    b.field("hp_ui", &CylinderGlassDown::hp_ui);
    b.field("agent", &CylinderGlassDown::agent);
    b.field("isTrigged", &CylinderGlassDown::isTrigged);
    b.field("fallDuration", &CylinderGlassDown::fallDuration);
    b.field("fallDistance", &CylinderGlassDown::fallDistance);
    b.field("shock", &CylinderGlassDown::shock);
    b.field("Canmove", &CylinderGlassDown::Canmove);
    b.field("weapon", &CylinderGlassDown::weapon);
    b.method("glassTrigger", &CylinderGlassDown::glassTrigger);
}

// Seconds between the end of the sinking and the waking. The whole name must match: "Big Mutant"
// gives 2.5, but "Big Mutant (1)" falls through to 4.5.
float CylinderGlassDown::wakeAfterSink(std::string_view creature) {
    if (creature == "Big Mutant") return 2.5f;
    if (creature == "SuperZombie Variant" || creature == "FemMutant_NoHair" || creature == "HellDog Variant") return 0.0f;
    return 4.5f;
}

void CylinderGlassDown::onCreated() {
    // If no object carries the tag, player keeps the link it already had.
    if (engine::SceneObject* found = engine::findObjectWithTag("Player")) player = &found->transform();
    // Taken before anything moves: slide() and sink() work out each position from this start
    // instead of adding to the last one.
    initialPosition = transform().position();
    // The light strip is optional; without one there is nothing to sink beside the glass.
    if (engine::Transform* strip = engine::optionalLink(led)) initialPosition_led = strip->position();
    engine::SceneObject& creature = engine::need(*this, enemyInside, "enemyInside");
    // These parts are looked up by child name, so renaming "HP" or "ShockModule" in the creature
    // breaks the link.
    hp_ui = creaturePart("HP");
    shock = creaturePart("ShockModule");
    agent = creature.getComponent<engine::NavAgent>();
    enemyAI = creature.getComponent<VigilAI>();
    engine::need(*this, agent, "the creature's NavAgent").setEnabled(false);
    // A creature without an AI has nothing more to keep asleep.
    if (VigilAI* ai = engine::optionalLink(enemyAI)) ai->setEnabled(false);
    // Within this class only sink() switches the module on again; slide() leaves it off.
    engine::need(*this, shock, "the creature's ShockModule").setActive(false);
}

void CylinderGlassDown::onStarted() {
    engine::need(*this, hp_ui, "the creature's HP").setActive(false);
    startRoutine(proximity());
}

void CylinderGlassDown::onFrameStep() {
    if (!Canmove) return;
    engine::Transform& creature = engine::need(*this, enemyInside, "enemyInside").transform();
    // Speed times frame time makes the drift per second the same at any frame rate.
    creature.setPosition(creature.position() + creature.forward() * (kDriftSpeed * engine::time().frameTime()));
}

void CylinderGlassDown::glassTrigger() {
    if (isTrigged) return;
    // Set before the routine starts, so a second trigger does nothing. It also stops proximity()
    // from changing the creature's visibility, which could otherwise hide it during its release.
    isTrigged = true;
    GameTrace::tankReleased(engine::need(*this, enemyInside, "enemyInside"));
    startRoutine(isdoor ? slide() : sink());
}

engine::SceneObject* CylinderGlassDown::creaturePart(std::string_view name) const {
    engine::Transform* part = engine::need(*this, enemyInside, "enemyInside").transform().findChild(name);
    // A missing child becomes an empty link here, and is noticed only where the part is needed.
    return part ? &part->object() : nullptr;
}

// Share of the movement done, from 0 to 1: with fallDuration 2, a timer of 0.5 gives 0.25. A
// duration of zero or less counts as finished, which avoids dividing by zero.
float CylinderGlassDown::progress(float timer) const {
    if (fallDuration <= 0.0f) return 1.0f;
    return std::clamp(timer / fallDuration, 0.0f, 1.0f);
}

engine::Routine CylinderGlassDown::proximity() {
    // The first check comes one interval after the start; until then the creature stays as shown
    // or hidden as the scene has it.
    co_await engine::waitSeconds(kCheckSeconds);
    while (true) {
        if (!isTrigged) {
            const engine::Vec3 at = engine::need(*this, player, "player").position();
            engine::SceneObject& creature = engine::need(*this, enemyInside, "enemyInside");
            // Distance is measured from the glass, height from the creature. A player below the
            // creature gives a negative difference, so only standing too far above it fails the
            // second test.
            const bool near = engine::distance(at, transform().position()) <= kSightDistance &&
                              at.y - creature.transform().position().y <= kSightAbove;
            creature.setActive(near);
            // The bubbles are optional, and follow the creature only when the first is set.
            if (engine::SceneObject* bubbles = engine::optionalLink(Bubbles1)) {
                bubbles->setActive(near);
                if (engine::SceneObject* more = engine::optionalLink(Bubbles2)) more->setActive(near);
            }
        }
        co_await engine::waitSeconds(kCheckSeconds);
    }
}

// Moves the glass sideways along the world x axis, then releases the creature. With a fallDuration
// of zero or less the loop is skipped, and the release follows at once.
engine::Routine CylinderGlassDown::slide() {
    engine::AudioSource& sound = engine::need(*this, getComponent<engine::AudioSource>(), "the glass's AudioSource");
    sound.setPitch(kSlidePitch);
    sound.play();
    for (float timer = 0.0f; timer < fallDuration; timer += engine::time().frameTime()) {
        // With fallDistance 3 and fallDuration 2, a timer of 0.5 puts the glass 0.75 from its
        // start.
        transform().setPosition(initialPosition + engine::Vec3{1, 0, 0} * (fallDistance * progress(timer)));
        co_await engine::waitFrame();
    }
    // The HP display stays hidden unless the stored preference is exactly 1.
    if (engine::preferences().getInt("HPUI") == 1) engine::need(*this, hp_ui, "the creature's HP").setActive(true);
    letLoose();
    // The roar has been triggered, but navigation and AI stay off until this wait ends.
    co_await engine::waitSeconds(kSlideWake);
    wake();
    // Comes last because this component, whose routine this is, sits on the object being
    // destroyed.
    engine::destroy(object());
}

// Lowers the glass straight down, then releases the creature. Unlike slide(), it switches the
// shock module on, picks the wait by the creature's name, and does not show the HP.
engine::Routine CylinderGlassDown::sink() {
    engine::need(*this, getComponent<engine::AudioSource>(), "the glass's AudioSource").play();
    for (float timer = 0.0f; timer < fallDuration; timer += engine::time().frameTime()) {
        const float t = progress(timer);
        transform().setPosition(initialPosition - engine::Vec3{0, fallDistance * t, 0});
        // The light strip is optional.
        if (engine::Transform* strip = engine::optionalLink(led)) {
            // The strip sinks by its own depth but shares the glass's progress, so both start and
            // stop together.
            strip->setPosition(initialPosition_led - engine::Vec3{0, kLedSink * t, 0});
        }
        co_await engine::waitFrame();
    }
    engine::need(*this, shock, "the creature's ShockModule").setActive(true);
    letLoose();
    // The name is read only now, after the fall, so it is the name the creature carries at its
    // release that counts.
    co_await engine::waitSeconds(wakeAfterSink(engine::need(*this, enemyInside, "enemyInside").name()));
    wake();
    // The creature's weapon is optional.
    if (engine::MeshRenderer* held = engine::optionalLink(weapon)) held->setEnabled(true);
    engine::destroy(object());
}

void CylinderGlassDown::letLoose() {
    engine::SceneObject& creature = engine::need(*this, enemyInside, "enemyInside");
    // Both routines end by destroying the glass, and a creature still hung under it would go too,
    // so it is detached first.
    creature.transform().setParent(nullptr, true);
    engine::need(*this, creature.getComponent<engine::Animator>(), "the creature's Animator").setTrigger("Roar");
}

void CylinderGlassDown::wake() {
    // The creature may have gone during the wait before this call, so its link is checked before
    // its parts are used.
    engine::need(*this, enemyInside, "enemyInside");
    engine::need(*this, agent, "the creature's NavAgent").setEnabled(true);
    if (VigilAI* ai = engine::optionalLink(enemyAI)) ai->setEnabled(true);  // as it was put to sleep
}
