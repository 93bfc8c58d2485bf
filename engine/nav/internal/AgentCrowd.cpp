/*
 * Moves a frame's agents together so that they steer around each other and do not stay overlapped.
 * Gather takes a snapshot of the taking-part agents after their steps have begun; resolve picks
 * velocities from that snapshot with Detour's avoidance sampler, so the order of agents does not
 * favour the first. Once the velocities are applied, separate works on live positions to push
 * apart what still overlaps. Lower priority numbers have right of way in both stages.
 */
#include "engine/nav/internal/AgentCrowd.h"

#include <algorithm>
#include <cmath>

namespace engine::nav {

namespace {

// Sizes both the neighbour list in resolve and the circle capacity of the Detour query, which must
// hold all that resolve adds.
constexpr int kMaxNeighbours = 8;
constexpr float kRangeInRadii = 12.0f;  // how far around an agent neighbours are looked for
constexpr int kSeparationPasses = 8;
constexpr float kClearance = 1.0e-3f;  // metres kept between agents pushed apart
constexpr float kStill = 1.0e-4f;      // m/s below which an agent wants nothing
constexpr int kHighestQuality = 4;
constexpr int kLowestPriority = 99;

// Sampling patterns by quality 1 (low) to 4 (high): divisions, rings, depth.
constexpr unsigned char kPatterns[kHighestQuality][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

dtObstacleAvoidanceParams paramsFor(int quality, float predictionSeconds) {
    dtObstacleAvoidanceParams params;
    params.velBias = 0.4f;
    // The sampler takes the velocity with the lowest penalty. These weights charge for leaving the
    // wanted velocity, for leaving the present one, for the choice of side and for an early
    // collision, so raising one makes the others count for less.
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = predictionSeconds;
    params.gridSize = 33;
    const unsigned char* pattern = kPatterns[std::clamp(quality, 1, kHighestQuality) - 1];
    params.adaptiveDivs = pattern[0];
    params.adaptiveRings = pattern[1];
    params.adaptiveDepth = pattern[2];
    return params;
}

// The comparison is strict: with a height of 2, agents 1.9 m apart vertically can collide, while
// agents on floors 2 m apart ignore each other.
bool sameLevel(Vec3 a, Vec3 b, float height) { return std::fabs(a.y - b.y) < height; }

}  // namespace

AgentCrowd::AgentCrowd() : query_(dtAllocObstacleAvoidanceQuery()) { query_->init(kMaxNeighbours, 1); }

// Detour allocated the query, so Detour has to free it.
AgentCrowd::~AgentCrowd() { dtFreeObstacleAvoidanceQuery(query_); }

void AgentCrowd::step(const std::vector<AgentMotion*>& agents, float deltaSeconds, float predictionSeconds) {
    for (AgentMotion* motion : agents) motion->beginStep(deltaSeconds);
    gather(agents);
    for (Member& m : members_) {
        // Still agents get no velocity, yet they remain in members_ so that others steer around
        // them.
        if (m.motion->role() == StepRole::Still) continue;
        // Agents with quality 0, and zero-length frames, take the wanted velocity unchanged.
        const Vec3 velocity = m.movable && deltaSeconds > 0.0f ? resolve(m, predictionSeconds) : m.desired;
        m.motion->applyVelocity(deltaSeconds, velocity);
    }
    if (deltaSeconds > 0.0f) separate();
    // Goes over the full list, not members_, so that absent agents, which also began a step, end
    // it too.
    for (AgentMotion* motion : agents) motion->endStep(deltaSeconds);
}

void AgentCrowd::gather(const std::vector<AgentMotion*>& agents) {
    members_.clear();
    for (AgentMotion* motion : agents) {
        if (motion->role() == StepRole::Absent) continue;
        const NavAgent& agent = motion->agent();
        Member m;
        m.motion = motion;
        m.origin = motion->stepOrigin();
        m.velocity = horizontal(motion->velocity());
        m.desired = motion->desiredVelocity();
        m.radius = std::max(agent.radius(), 0.0f);
        m.height = std::max(agent.height(), 0.0f);
        m.priority = std::clamp(agent.avoidancePriority, 0, kLowestPriority);
        m.quality = std::clamp(agent.avoidanceQuality, 0, kHighestQuality);
        // An agent that is not movable counts as fixed: others avoid it whatever its priority and
        // take on the whole of an overlap with it.
        m.movable = motion->role() != StepRole::Still && m.quality > 0;
        // Later stages keep pointers to members and compare their addresses, so the list must not
        // grow after this loop.
        members_.push_back(m);
    }
}

// Whether self steers clear of other: of anything standing or not avoiding, and of movers that do
// not give way to it.
bool AgentCrowd::avoids(const Member& self, const Member& other) const {
    // Priority 50 avoids 20 but not the reverse; two movers of 50 avoid each other.
    return !other.movable || other.priority <= self.priority;
}

Vec3 AgentCrowd::resolve(const Member& self, float predictionSeconds) {
    const float wanted = length(self.desired);
    if (wanted < kStill) return self.desired;
    // With radius 0.5, a wanted 3.5 m/s and 2 s of prediction, this is 6 + 7 = 13 m.
    const float range = self.radius * kRangeInRadii + wanted * predictionSeconds;

    struct Near {
        float distance;
        const Member* member;
    };
    Near near[kMaxNeighbours];
    int count = 0;
    for (const Member& other : members_) {
        if (&other == &self || !avoids(self, other)) continue;
        if (!sameLevel(self.origin, other.origin, std::max(self.height, other.height))) continue;
        const float d = horizontalDistance(self.origin, other.origin);
        if (d > range + other.radius) continue;
        // Keep the nearest: insertion into a short sorted list.
        int at = count < kMaxNeighbours ? count++ : kMaxNeighbours;
        // With the list full, the index starts one past the end, so the first shift stores nothing
        // and drops the farthest entry. A newcomer no nearer than the last entry stays past the
        // end and is not kept.
        while (at > 0 && near[at - 1].distance > d) {
            if (at < kMaxNeighbours) near[at] = near[at - 1];
            --at;
        }
        if (at < kMaxNeighbours) near[at] = {d, &other};
    }
    if (count == 0) return self.desired;

    // One query serves every agent in turn, so the circles of the previous one must go first.
    query_->reset();
    for (int i = 0; i < count; ++i) {
        const Member& other = *near[i].member;
        query_->addCircle(DtPoint(other.origin), other.radius, DtPoint(other.velocity), DtPoint(other.desired));
    }
    const dtObstacleAvoidanceParams params = paramsFor(self.quality, predictionSeconds);
    // A steering agent may speed up to its own limit to get by: wanting 1 m/s with a speed of 3.5,
    // it samples up to 3.5. In other roles the wanted speed is the cap.
    const float vmax = self.motion->role() == StepRole::Steering ? std::max(self.motion->agent().speed(), wanted) : wanted;
    float chosen[3];
    query_->sampleVelocityAdaptive(DtPoint(self.origin), self.radius, vmax, DtPoint(self.velocity),
                                   DtPoint(self.desired), chosen, &params);
    return horizontal(toVec3(chosen));
}

// How much of an overlap with other self takes on: all of it when other stands or does not give
// way, half between equals, none when other gives way.
float AgentCrowd::giveWayShare(const Member& self, const Member& other) const {
    // For two movers the shares add up to 1: 20 against 50 gives 0 and 1, equals give 0.5 each.
    // The pair is thus parted once, not twice.
    if (!other.movable || other.priority < self.priority) return 1.0f;
    return other.priority == self.priority ? 0.5f : 0.0f;
}

void AgentCrowd::separate() {
    // Parting one pair can push an agent into another, hence the repeated passes; the limit bounds
    // the work in a crowd too tight to part.
    for (int pass = 0; pass < kSeparationPasses; ++pass) {
        bool pushed = false;
        for (Member& self : members_) {
            if (!self.movable) continue;
            for (const Member& other : members_) {
                if (&other == &self) continue;
                const float share = giveWayShare(self, other);
                if (share == 0.0f) continue;
                // Positions are read anew for each pair because an earlier push may have moved
                // either agent.
                const Vec3 here = self.motion->position();
                const Vec3 there = other.motion->position();
                const float touching = self.radius + other.radius;
                Vec3 away = horizontal(here - there);
                const float squared = lengthSquared(away);
                if (squared >= touching * touching) continue;
                if (!sameLevel(here, there, std::max(self.height, other.height))) continue;
                // The small gap keeps rounding from leaving the pair overlapped. For equals of
                // radius 0.5 at 0.8 m, the first push is (1.001 - 0.8) * 0.5 = 0.1005 m, and the
                // second agent then takes half of what is left.
                const float apart = touching + kClearance;
                const float d = std::sqrt(squared);
                // Exactly on top of each other: part along a fixed side, opposite for each.
                away = d > kStill ? away / d : (&self < &other ? Vec3::right() : Vec3::left());
                self.motion->displace(away * ((apart - d) * share));
                pushed = true;
            }
        }
        if (!pushed) return;
    }
}

}  // namespace engine::nav
