// Counts the heap allocations of steady frames of the game scene. It replaces the global
// operator new, so it is an executable of its own.
#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"
#include "tests/game/GameSceneTest.h"

namespace {

constexpr int kMaxSites = 1024;

// Game code that allocates in a steady frame, each for its own reason.
constexpr const char* kListedGameCode[] = {
    "InputT2::PlayerIsGround",  // asks overlapSphere for a new list every frame
    // Starts its idling routine at each patrol point: the routine's frame is made then.
    "VigilAISpace::NormalStateBehaviour::RandomizedWaypointsMove",
    // The headless record of sound calls (kept for tests and traces) takes a new block of entries
    // every few hundred calls; the creatures' steps and growls are such calls.
    "engine::AudioSource::note",
};
constexpr int kMaxDepth = 24;

struct Site {
    void* frames[kMaxDepth];
    int depth;
};

std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
Site gSites[kMaxSites];
thread_local bool gInside = false;

void* allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed) && !gInside) {
        gInside = true;
        const int n = gAllocations.fetch_add(1);
        if (n < kMaxSites) gSites[n].depth = backtrace(gSites[n].frames, kMaxDepth);
        gInside = false;
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SteadyFrameAllocationTest : public testsupport::GameSceneTest {
protected:
    // The readable names of the functions on the way to one allocation.
    static std::vector<std::string> functionsOf(const Site& site) {
        std::vector<std::string> names;
        char** symbols = backtrace_symbols(site.frames, site.depth);
        for (int f = 1; symbols && f < site.depth; ++f) {
            std::string line = symbols[f];
            const size_t open = line.find('(');
            const size_t plus = line.find('+', open);
            if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
                const std::string mangled = line.substr(open + 1, plus - open - 1);
                int status = 0;
                char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
                if (status == 0 && plain) line = plain;
                std::free(plain);
            }
            names.push_back(line);
        }
        std::free(symbols);
        return names;
    }

    static bool fromListedGameCode(const std::vector<std::string>& functions) {
        for (const std::string& function : functions) {
            for (const char* listed : kListedGameCode) {
                if (function.rfind(listed, 0) == 0) return true;
            }
        }
        return false;
    }

    // The allocations outside the listed game code, each with the functions on the way to it.
    static std::vector<std::string> unlistedAllocations() {
        std::vector<std::string> found;
        const int sites = std::min(gAllocations.load(), kMaxSites);
        for (int i = 0; i < sites; ++i) {
            const std::vector<std::string> functions = functionsOf(gSites[i]);
            if (fromListedGameCode(functions)) continue;
            std::string text;
            for (const std::string& f : functions) text += "\n    " + f;
            found.push_back(text);
        }
        return found;
    }
};

}  // namespace

TEST_F(SteadyFrameAllocationTest, AHundredSteadyFramesOfTheGameSceneMakeNoHeapAllocations) {
    engine::runtime().service<engine::AnimationSystem>().keepCallRecords(false);  // as in the game
    installedPastFirstRunInTheLift();
    // At the back of the lift, too far for its door to open: no creature sees the player.
    engine::preferences().setFloat("PlayerPosZ", -1.2f);
    loadGameScene();
    // Past the first seconds (creatures that never moved are taken away after ten) and the lift's
    // arrival, before the opening shows the gun.
    frames(11 * 64);
    void* warm[4];
    backtrace(warm, 4);  // its first call loads what it needs

    gAllocations = 0;
    gCounting = true;
    frames(100);
    gCounting = false;

    ASSERT_LE(gAllocations.load(), kMaxSites) << "too many to look at";
    const std::vector<std::string> unlisted = unlistedAllocations();
    std::string report;
    for (const std::string& allocation : unlisted) report += "\nallocation:" + allocation;
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " of " << gAllocations.load()
                                  << " allocations outside the listed game code:" << report;
}
