#pragma once

#include <vector>

#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class VigilAI;

// The per-creature component beside the AI. So far: the marks the weapons and health read and
// write, the creature's sounds and its leaving of the active-enemy budget.
class Enemy : public engine::Component {
public:
    static constexpr const char* kClassName = "Enemy";
    static void describe(engine::ClassBuilder& b);

    // A big leap's strike is pending.
    static inline engine::ClassStatic<bool> BigJump{false};

    engine::Ref<VigilAI> ai;
    engine::Ref<engine::AudioSource> au;
    bool isBoss = false;
    bool isDead = false;
    bool isHurt = false;     // held by the taser
    float hurtTime = 0.0f;   // seconds held by the taser
    bool IsConducted = false;  // the taser's chain passed through
    engine::Ref<engine::MeshRenderer> meshfilter;  // the body the taser's lightning runs over
    std::vector<engine::Ref<engine::AudioClip>> death;
    std::vector<engine::Ref<engine::AudioClip>> hit;  // played by health

    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

    // One clip of death, chosen uniformly, once on au; nothing when there is none.
    void DeathSound();
};
