#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Vec3.h"
#include "frontend/SpriteBatch.h"

namespace engine {
class ParticleSystem;
}

namespace frontend {

// The particles the engine's emitters only count: each one it emits becomes a small glowing
// billboard that drifts out from the emitter and fades over its life. Its own seeded random
// source, so drawing never changes the game's random numbers.
class ParticleField {
public:
    static constexpr float kLife = 1.2f;
    static constexpr float kSize = 0.08f;
    static constexpr size_t kMaxPerEmitter = 512;

    // Follows every emitter of the world by the scaled frame time.
    void update(const std::vector<engine::ParticleSystem*>& systems, float frameTime);
    void draw(SpriteBatch& batch, engine::Vec3 cameraRight, engine::Vec3 cameraUp) const;

    size_t particleCount() const;

private:
    struct Particle {
        engine::Vec3 position;
        engine::Vec3 velocity;
        float age = 0.0f;
    };
    struct Emitter {
        const engine::ParticleSystem* system = nullptr;
        int64_t lastEmitted = 0;
        std::vector<Particle> particles;
        bool seen = false;
    };
    Emitter& emitterFor(const engine::ParticleSystem& system);
    void spawn(Emitter& emitter, engine::Vec3 origin, int64_t count);

    std::vector<Emitter> emitters_;
    std::minstd_rand random_{12345};
};

}  // namespace frontend
