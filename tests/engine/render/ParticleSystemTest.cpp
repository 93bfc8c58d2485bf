/*
 * Checks the playback clock, the play and stop controls, the emission count and the refusals of a
 * particle system. Tests set its fields, run frames and read the results. A frame lasts 1/64 s,
 * which a float holds exactly, so playback times can be compared with plain equality.
 */
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, AParticleSystemPlaysForItsDurationOrLoops) {
    struct Case {
        const char* name;
        bool loop;
        float duration;
        int frameCount;
        bool playing;
        float playbackTime;
    };
    // A one-shot stops with its time held at the duration, while a loop wraps to zero. In the
    // short loop, 72 frames make 1.125 s: four cycles of 0.25 s and 0.125 s left over.
    const Case cases[] = {
        {"one-shot before its end", false, 1.0f, 63, true, 63.0f / 64.0f},
        {"one-shot at its end", false, 1.0f, 64, false, 1.0f},
        {"one-shot long after", false, 1.0f, 200, false, 1.0f},
        {"loop at the end of a cycle", true, 1.0f, 64, true, 0.0f},
        {"loop in its second cycle", true, 1.0f, 96, true, 0.5f},
        {"short loop", true, 0.25f, 72, true, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        ParticleSystem& particles = createObject("Sparks").addComponent<ParticleSystem>();
        // Playback has begun by the time these are set, so the system must read them as it runs,
        // not when it starts.
        particles.loop = c.loop;
        particles.duration = c.duration;
        EXPECT_TRUE(particles.isPlaying());  // played on enable
        frames(c.frameCount);
        EXPECT_EQ(particles.isPlaying(), c.playing);
        EXPECT_EQ(particles.playbackTime(), c.playbackTime);
    }
}

TEST_F(ParticleSystemTest, AParticleSystemStopsRestartsAndWaitsForPlay) {
    SceneObject& o = createObject("Smoke");
    ParticleSystem& particles = o.addComponent<ParticleSystem>();
    frames(16);
    // Stopping freezes the clock at 16/64 = 0.25 instead of clearing it.
    particles.stop();
    frames(4);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.playbackTime(), 0.25f);

    // Playing after a stop starts from zero: 8 frames give 0.125, where resuming would give 0.375.
    particles.play();
    frames(8);
    EXPECT_EQ(particles.playbackTime(), 0.125f);
    particles.play();  // already playing: goes on
    frames(8);
    EXPECT_EQ(particles.playbackTime(), 0.25f);

    // Deactivating the object ends playback, and activating it again starts from zero.
    o.setActive(false);
    EXPECT_FALSE(particles.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.playbackTime(), 0.0f);

    // The clock follows scaled time, so a scale of zero holds it still.
    time().setScale(0.0f);
    frames(10);
    EXPECT_EQ(particles.playbackTime(), 0.0f);

    ParticleSystem& idle = createObject("Idle").addComponent<ParticleSystem>();
    // The system already started when it was added, so the flag first matters at the next enable.
    // Switching the object off and on brings that about.
    idle.playOnEnable = false;
    idle.object().setActive(false);
    idle.object().setActive(true);
    EXPECT_FALSE(idle.isPlaying());
}

TEST_F(ParticleSystemTest, AParticleSystemCountsWhatItEmits) {
    struct Case {
        const char* name;
        bool loop;
        float duration;
        bool emissionEnabled;
        float rate;
        int64_t expected;  // after one second
    };
    // A rate of 10 yields 0.15625 particles per frame, so fractions must carry over between frames
    // or the count would stay 0. The one-shot emits for half a second: 64 * 0.5 = 32.
    const Case cases[] = {
        {"looping", true, 0.25f, true, 64.0f, 64},
        {"fractional rate", true, 5.0f, true, 10.0f, 10},
        {"one-shot ends half way", false, 0.5f, true, 64.0f, 32},
        {"emission off", true, 5.0f, false, 64.0f, 0},
        {"rate not a number", true, 5.0f, true, std::nanf(""), 0},
        {"negative rate", true, 5.0f, true, -8.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        ParticleSystem& particles = createObject("Fountain").addComponent<ParticleSystem>();
        particles.loop = c.loop;
        particles.duration = c.duration;
        particles.emissionEnabled = c.emissionEnabled;
        particles.emissionRate = c.rate;
        frames(64);
        EXPECT_EQ(particles.emittedCount(), c.expected);
        // A direct emit() counts even when emission is off or the one-shot has ended.
        particles.emit(5);
        EXPECT_EQ(particles.emittedCount(), c.expected + 5);
    }
}

TEST_F(ParticleSystemTest, AParticleSystemRefusesBadRequests) {
    ParticleSystem& particles = createObject("Dust").addComponent<ParticleSystem>();
    // Leaves emit() as the sole source of the count.
    particles.emissionEnabled = false;
    particles.emit(-3);
    EXPECT_EQ(particles.emittedCount(), 0);
    EXPECT_TRUE(log().contains("cannot emit -3"));

    // Calling by name must reach the same method and pass the number on.
    EXPECT_TRUE(particles.callMethod("emit", 7));
    EXPECT_EQ(particles.emittedCount(), 7);

    for (float duration : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        // Clearing the log makes each duration produce its own message. The stop is needed because
        // play() on a running system simply goes on.
        log().clear();
        particles.stop();
        particles.duration = duration;
        particles.play();
        EXPECT_FALSE(particles.isPlaying());
        EXPECT_TRUE(log().contains("cannot play"));
    }
}
