/*
 * Turns the growth of each engine emitter's running count into drawable particles. update compares
 * the count with the one kept from the last call, ages and moves what is already alive, then
 * spawns the difference; draw reads the result without changing it. An emitter that is inactive or
 * missing from the list for one update is dropped together with its particles.
 */
#include "frontend/ParticleField.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace frontend {

using engine::Vec3;

// A new entry starts at the present count, so emissions from before it was first followed never
// appear as a burst. The push_back may move the other entries, so a reference from here holds only
// until the next call.
ParticleField::Emitter& ParticleField::emitterFor(const engine::ParticleSystem& system) {
    for (Emitter& emitter : emitters_) {
        if (emitter.system == &system) return emitter;
    }
    emitters_.push_back({&system, system.emittedCount(), {}, false});
    return emitters_.back();
}

// Particles beyond the cap are lost, not postponed, since update moves lastEmitted on regardless.
// The 1.2 added to y makes it 0.2 to 2.2, so each particle rises.
void ParticleField::spawn(Emitter& emitter, Vec3 origin, int64_t count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int64_t i = 0; i < count && emitter.particles.size() < kMaxPerEmitter; ++i) {
        const Vec3 direction{unit(random_), unit(random_) + 1.2f, unit(random_)};
        emitter.particles.push_back({origin, direction * 0.6f, 0.0f});
    }
}

void ParticleField::update(const std::vector<engine::ParticleSystem*>& systems, float frameTime) {
    for (Emitter& emitter : emitters_) emitter.seen = false;
    for (const engine::ParticleSystem* system : systems) {
        if (!system->activeAndEnabled()) continue;
        Emitter& emitter = emitterFor(*system);
        emitter.seen = true;
        for (Particle& p : emitter.particles) {
            p.age += frameTime;
            p.position += p.velocity * frameTime;
        }
        // Removing the expired ones before spawning frees their places under the cap, and keeps
        // the fade in draw above zero.
        std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= kLife; });
        const int64_t emitted = system->emittedCount();
        if (emitted > emitter.lastEmitted) spawn(emitter, system->transform().position(), emitted - emitter.lastEmitted);
        // Also follows a count that has fallen, so counting goes on from the lower value.
        emitter.lastEmitted = emitted;
    }
    std::erase_if(emitters_, [](const Emitter& e) { return !e.seen; });
}

void ParticleField::draw(SpriteBatch& batch, Vec3 cameraRight, Vec3 cameraUp) const {
    for (const Emitter& emitter : emitters_) {
        for (const Particle& p : emitter.particles) {
            // At age 0.3 of 1.2 the alpha is 0.75.
            const float fade = 1.0f - p.age / kLife;
            const Vec3 r = cameraRight * (kSize * 0.5f);
            const Vec3 u = cameraUp * (kSize * 0.5f);
            const Vec3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u};
            batch.quad(corners, {1.0f, 0.85f, 0.5f, fade}, 0);
        }
    }
}

size_t ParticleField::particleCount() const {
    size_t count = 0;
    for (const Emitter& emitter : emitters_) count += emitter.particles.size();
    return count;
}

}  // namespace frontend
