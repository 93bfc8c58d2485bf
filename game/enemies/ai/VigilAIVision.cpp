// Sight and the contact check of the NPC-AI, run from its frame work: the pulsed cone vision that
// takes the nearest hostile in sight as the target and reacts to it, the alert tags, and the sight
// rays that the behaviours ask as well.

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/VigilAI.h"

namespace {

constexpr size_t kVisionColliders = 20;  // looked at per pulse
constexpr size_t kMostCandidates = 5;    // ray-tested per pulse
constexpr size_t kContactColliders = 13;
// The counter is raised before it is compared, so the first four calls do nothing and the fifth
// looks.
constexpr int kContactEvery = 5;         // calls of the contact check
constexpr float kRayReachBeyond = 5.0f;  // metres past the target
constexpr size_t kMostRayHits = 15;
constexpr float kSweepRadius = 0.1f;
constexpr float kLeastSideOffset = 0.1f;  // metres beside the vision origin
constexpr float kSameSpot = 0.00001f;     // metres
constexpr int kMostCompleteScore = 3;

// a lies under b, or b under a.
bool related(const engine::Transform& a, const engine::Transform& b) { return a.isChildOf(b) || b.isChildOf(a); }

unsigned mask(int layers) { return static_cast<unsigned>(layers); }

// The states in which the lower sight limit is lifted and the contact check is skipped.
bool inAttackStance(VigilAI::State s) {
    return s == VigilAI::State::attack || s == VigilAI::State::goingToCover || s == VigilAI::State::surprised;
}

}  // namespace

// The first of the colliders of the hostile and alert layers in the sphere, into the kept list.
void VigilAI::overlapFirst(engine::Vec3 centre, float radius, size_t most) {
    // The cut keeps the query's own order, not the nearest colliders. visionColl is shared by the
    // pulsed vision and the contact check, so nothing called from a loop over it may run this
    // again.
    engine::overlapSphere(centre, radius, visionColl, mask(vision.hostileAndAlertLayers));
    if (visionColl.size() > most) visionColl.resize(most);
}

// ---------------------------------------------------------------------------------------------
// The pulsed vision

void VigilAI::VisionCheck() {
    if (state == State::hit || state == State::death) return;
    // With a pulse rate of 3, three calls only count and the fourth looks. Calls made while hit or
    // dead do not count.
    if (visionCheckElapsed < vision.pulseRate) {
        ++visionCheckElapsed;
        return;
    }
    if (const engine::SceneObject* held = enemyToAttack.get()) {
        // A held target can change its tag or be switched off between pulses, so this is tested
        // before a new look.
        if (!isHostile(held->tag()) || !held->activeInHierarchy()) {
            // Dropped without the leave event; the pulse is not spent, so vision looks again next frame.
            isTargetTagChanged = true;
            VisionNoEnemies();
            return;
        }
    }
    isTargetTagChanged = false;
    visionCheckElapsed = 0;

    const Cone cone = visionCone();
    const engine::Vec3 origin = visionOrigin();
    std::vector<Candidate>& accepted = candidates_;
    accepted.clear();
    // The sphere is centred on the body, while angles and rays start from the vision origin. The
    // range is not tested again later.
    overlapFirst(transform().position(), cone.range, kVisionColliders);
    for (engine::Collider* collider : visionColl) {
        engine::SceneObject& seen = collider->object();
        if (InOwnHierarchy(seen.transform())) continue;
        // Skips the followed object itself and anything it hangs under.
        if (companionMode && companionTo && companionTo->isChildOf(seen.transform())) continue;
        const engine::Vec3 point = collider->closestPoint(origin);
        // The cone angle is the full opening, so 90 lets through 45 degrees to either side. The
        // test uses the collider point nearest the eye, not the object's pivot.
        if (engine::angleBetween(visionTransform().forward(), point - origin) > cone.angle * 0.5f) continue;
        if (!withinSightLevels(point)) continue;
        // Comes before the friendly test, so a friendly creature still notices alert tags. In
        // attack, on the way to cover and in a spare state they are passed over.
        if (state != State::attack && state != State::goingToCover && state != State::spareState) {
            const int index = vision.GetAlertTagIndex(seen.tag());
            if (index >= 0) SawAlertTag(seen, index);
        }
        if (friendly) return;  // it keeps what it had and takes no target
        // Only objects that passed their rays fill the five places; one that failed takes none.
        if (accepted.size() == kMostCandidates) break;
        if (!isHostile(seen.tag())) continue;
        // A creature with several colliders turns up once per collider. Once one is accepted, the
        // others are skipped before any rays are spent on them.
        const bool known = std::any_of(accepted.begin(), accepted.end(), [&seen](const Candidate& c) {
            return related(seen.transform(), c.object->transform());
        });
        if (known) continue;
        // Both calls fill sightColliders_. The score is worked out as an argument, so it is
        // finished before the ray test refills the list.
        if (!RayCastObjectColliders(seen, sightBlockers(), requiredScore(seen))) continue;
        accepted.push_back({&seen, collider, point});
    }
    if (accepted.empty()) {
        // The leave event fires only while a target is held, so it must run before VisionNoEnemies
        // clears that target.
        RunEnemyOnLeaveEvent();
        VisionNoEnemies();
        return;
    }
    const engine::Vec3 here = transform().position();
    // The nearest, the first of equals (a sort would make a buffer every look).
    const Candidate& nearest = *std::min_element(accepted.begin(), accepted.end(), [here](const Candidate& a, const Candidate& b) {
        return engine::distance(here, a.object->transform().position()) <
               engine::distance(here, b.object->transform().position());
    });
    if (ignoreUnreachableEnemy && !IsPathReachable(nearest.object->transform().position(), false)) {
        // While the object already being ignored is still among those seen, nothing is done.
        // Otherwise each pulse would order a new retreat.
        const bool stillSeen = std::any_of(accepted.begin(), accepted.end(),
                                           [this](const Candidate& c) { return keepsIgnoring(*c.object); });
        if (stillSeen) return;
        // Cleared here because IgnoreEnemy returns without setting it when the AI is surprised,
        // which would leave the old one in place.
        ignoredEnemy.reset();
        IgnoreEnemy(nearest.collider);
        return;
    }
    takeTarget(nearest);
}

// Runs on each pulse that sees a reachable target, so it must cope with the same target again: the
// position, time and distance are refreshed, and the state changes only from those that are not
// yet reacting.
void VigilAI::takeTarget(const Candidate& nearest) {
    // Must come before the assignment: the event fires only when no target is held, so it marks
    // the first sight and not each pulse.
    RunEnemyOnEnterEvent();
    enemyToAttack = nearest.object;
    enemyColPoint = nearest.point;
    checkEnemyPosition = engine::Vec3::zero();
    captureEnemyTimeStamp = engine::time().sinceStart();
    // Measured to enemyColPoint, so that has to be set first.
    setDistanceToEnemy();
    switch (state) {
        case State::attack:
        case State::goingToCover:
        case State::surprised:
        case State::hit:
        case State::death:
        case State::spareState:
            return;
        case State::normal:
            Surprised();
            return;
        case State::distracted:
            // A distraction out of the normal state is still a first meeting and may surprise. Out
            // of any other state the AI attacks at once.
            if (previousState == State::normal) {
                Surprised();
            } else {
                SetState(State::attack);
            }
            return;
        default:
            SetState(State::attack);
    }
}

// The angle and range for the present state. Hit and death get an empty cone.
VigilAI::Cone VigilAI::visionCone() const {
    using V = VigilAISpace::Vision;
    const auto normal = [](const V::normalVision& v) { return Cone{v.coneAngle, v.sightRange}; };
    const auto alert = [](const V::alertVision& v) { return Cone{v.coneAngle, v.sightRange}; };
    const auto attack = [](const V::attackVision& v) { return Cone{v.coneAngle, v.sightRange}; };
    switch (state) {
        case State::normal:
            return normal(vision.visionDuringNormalState);
        case State::alert:
        case State::sawAlertTag:
        case State::returningToAlert:
            return alert(vision.visionDuringAlertState);
        case State::attack:
            // Attack without a target looks with the alert cone, unless the attack cone is set to
            // apply always.
            return vision.visionDuringAttackState.alwaysApply || enemyToAttack ? attack(vision.visionDuringAttackState)
                                                                               : alert(vision.visionDuringAlertState);
        case State::goingToCover:
        case State::surprised:
            return attack(vision.visionDuringAttackState);
        case State::distracted:
        case State::spareState:
            return {PreviousStateVAngle(), PreviousStateVRange()};
        case State::hit:
        case State::death:
            break;
    }
    return {};
}

// The cone used while distracted or in a spare state. States without a case of their own see
// nothing.
VigilAI::Cone VigilAI::previousStateCone() const {
    const VigilAISpace::Vision& v = vision;
    switch (previousState) {
        case State::normal:
            return {v.visionDuringNormalState.coneAngle, v.visionDuringNormalState.sightRange};
        case State::hit:
            // A hit taken without a target counts as alert; with one it falls through to the
            // attack cone.
            if (!enemyToAttack) return {v.visionDuringAlertState.coneAngle, v.visionDuringAlertState.sightRange};
            [[fallthrough]];
        case State::attack:
            return {v.visionDuringAttackState.coneAngle, v.visionDuringAttackState.sightRange};
        case State::alert:
            return {v.visionDuringAlertState.coneAngle, v.visionDuringAlertState.sightRange};
        default:
            return {};  // a zero range sees nothing
    }
}

float VigilAI::PreviousStateVAngle() const { return previousStateCone().angle; }

float VigilAI::PreviousStateVRange() const { return previousStateCone().range; }

const engine::Transform& VigilAI::visionTransform() const {
    const engine::Transform* head = visionT.get();
    return head ? *head : transform();
}

// Heights are relative to the creature's own position. At height 10, with a maximum of 2 and a
// minimum of -1, points from 9 to 12 pass. The upper limit is lifted while a target is held,
// unless checkMaxSightOnTargetLock is set; the lower one applies only with useMinLevel and outside
// the attack stance.
bool VigilAI::withinSightLevels(engine::Vec3 point) const {
    const float base = transform().position().y;
    if ((!enemyToAttack || vision.checkMaxSightOnTargetLock) && point.y > base + vision.maxSightLevel) return false;
    return !(vision.useMinLevel && !inAttackStance(state) && point.y < base + vision.minSightLevel);
}

bool VigilAI::isHostile(const std::string& tag) const {
    return std::find(vision.hostileTags.begin(), vision.hostileTags.end(), tag) != vision.hostileTags.end();
}

// A cover shooter in attack or going to cover leaves out layersToDetect, so objects on those
// layers alone do not stop its rays.
int VigilAI::sightBlockers() const {
    const bool coverShooting = coverShooterMode && (state == State::attack || state == State::goingToCover);
    return coverShooting ? vision.hostileAndAlertLayers : vision.layersToDetect | vision.hostileAndAlertLayers;
}

// Half the object's colliders must be reached when it has more than two, else one.
int VigilAI::requiredScore(const engine::SceneObject& object) {
    // The division rounds down: 3 colliders need a score of 1, 5 need 2 and 8 need 4.
    object.getComponentsInChildren(sightColliders_);
    const size_t colliders = sightColliders_.size();
    return colliders > 2 ? static_cast<int>(colliders / 2) : 1;
}

// Matches in both directions, so any part of the ignored creature, or its parent, counts as the
// same one.
bool VigilAI::keepsIgnoring(const engine::SceneObject& found) const {
    const engine::Collider* ignored = ignoredEnemy.get();
    return ignored && related(ignored->transform(), found.transform());
}

// Does not fire the leave event; a caller that wants it must fire it first. enemyColPoint is kept
// on purpose.
void VigilAI::VisionNoEnemies() {
    enemyToAttack.reset();
    ignoredEnemy.reset();
    setDistanceToEnemy();  // to the last point seen, which the searching behaviours go to
}

// Sets both fields together so that they agree: an offset of 3 and 4 gives 25 and 5. Call it again
// whenever enemyColPoint changes.
void VigilAI::setDistanceToEnemy() {
    const float squared = engine::lengthSquared(ValidateYPoint(enemyColPoint) - transform().position());
    distanceToEnemySqrMag = squared;
    distanceToEnemy = std::sqrt(squared);
}

void VigilAI::RunEnemyOnEnterEvent() {
    if (!enemyToAttack) engine::invokeAll(enemyEnterEvent);
}

void VigilAI::RunEnemyOnLeaveEvent() {
    if (enemyToAttack) engine::invokeAll(enemyLeaveEvent);
}

void VigilAI::Surprised() {
    if (state == State::hit) return;
    if (useSurprisedState) {
        // After a contact no target is held yet, so the position stored by
        // CheckSurroundingForTarget stays in use.
        if (const engine::SceneObject* held = enemyToAttack.get()) enemyPosOnSurprised = held->transform().position();
        SetState(State::surprised);
        return;
    }
    if (state == State::attack || state == State::goingToCover || state == State::surprised || state == State::death) {
        return;
    }
    SetState(State::attack);
}

void VigilAI::SawAlertTag(engine::SceneObject& alertObj, int index) {
    if (index < 0 || static_cast<size_t>(index) >= vision.alertTags.size()) return;
    const std::string tag = alertObj.tag();
    // The name, object and position are stored before the ray test, so they change even when the
    // object turns out to be hidden. Only a visible one loses its tag and changes the state.
    sawAlertTagName = tag;
    sawAlertTagObject = &alertObj.transform();
    const engine::Collider* collider = alertObj.getComponent<engine::Collider>();
    const engine::Vec3 extents = collider ? collider->bounds().extents : engine::Vec3::zero();
    // The search distance grows with the object's footprint: extents of 0.5 and 1 give 3. Without
    // a collider it is 0.
    sawAlertTagPos = GetSamplePosition(ValidateYPoint(alertObj.transform().position()), 2.0f * (extents.x + extents.z));
    if (!RayCastObjectColliders(alertObj, vision.layersToDetect | vision.hostileAndAlertLayers, 1)) return;
    const VigilAISpace::Vision::AlertTags& entry = vision.alertTags[static_cast<size_t>(index)];
    // A missing behaviour only warns; the tag is still replaced and the state still entered.
    if (!entry.behaviourScript) {
        engine::log().warning("Alert Tag: " + tag + " behaviour is empty so nothing will be enabled.");
    }
    // Seen once: it is not an alert tag any more.
    alertObj.setTag(entry.fallBackTag.empty() ? "Untagged" : entry.fallBackTag);
    SetState(State::sawAlertTag);
}

// ---------------------------------------------------------------------------------------------
// Sight rays

bool VigilAI::RayCastObjectColliders(const engine::SceneObject& go, int layersToHit, int minDetectionScore) {
    const engine::Vec3 origin = visionOrigin();
    const engine::Transform& target = go.transform();
    // With single-ray vision the required score is not used: one ray at the object's own collider
    // decides. An object with colliders only on its children is not seen.
    if (!vision.multiRayVision) {
        const engine::Collider* own = go.getComponent<engine::Collider>();
        if (!own) return false;
        const float reach = engine::distance(origin, target.position()) + kRayReachBeyond;
        return CheckTargetVisibleWithRay(target, origin, own->closestPoint(origin) - origin, reach, layersToHit);
    }
    // The score counts rays that arrive, not colliders. One collider can add up to three, so a
    // needed score of 4 may be met by two colliders.
    int score = 0;
    go.getComponentsInChildren(sightColliders_);
    for (const engine::Collider* collider : sightColliders_) {
        const float reach = engine::distance(transform().position(), collider->transform().position()) + kRayReachBeyond;
        const engine::Bounds box = collider->bounds();
        // Besides the point nearest the eye, the rays aim at the collider near two upper corners
        // of its box, at the highest and the lowest x. A target showing only its top can thus be
        // seen.
        const engine::Vec3 aims[] = {collider->closestPoint(origin), collider->closestPoint(box.max()),
                                     collider->closestPoint({box.min().x, box.max().y, box.max().z})};
        for (const engine::Vec3 aim : aims) {
            score += CheckTargetVisibleWithRay(target, origin, aim - origin, reach, layersToHit) ? 1 : 0;
            if (score >= minDetectionScore) return true;  // the rest could only add to it
        }
    }
    return score >= minDetectionScore;
}

// The first hit outside the creature's own hierarchy decides, so the hits must come nearest first.
// The creature's own colliders do not block, and no hit at all means not visible.
bool VigilAI::CheckTargetVisibleWithRay(const engine::Transform& target, engine::Vec3 startDir, engine::Vec3 targetDir,
                                        float rayDistance, int layers) const {
    engine::raycastAll(startDir, targetDir, rayDistance, sightHits_, mask(layers));
    for (const engine::RayHit& hit : sightHits_) {
        const engine::Transform& struck = hit.collider->transform();
        if (related(struck, target)) return true;
        if (!InOwnHierarchy(struck)) return false;
    }
    return false;
}

// Stricter than the other test: two rays from either side of the eye and a thin sphere from the
// eye itself must reach the object. They aim at enemyColPoint and take their length from
// distanceToEnemy, so both must be up to date and belong to this object.
bool VigilAI::CheckObjectCompletelyVisible(const engine::SceneObject* go, int layersToHit, int minDetectionScore) const {
    if (!go) return false;
    const engine::Transform& target = go->transform();
    const engine::Vec3 toTarget = target.position() - transform().position();
    // A vector of almost no length has no usable direction, so it is not normalized.
    const float side = engine::length(toTarget) < kSameSpot ? 0.0f : engine::normalized(toTarget).x;
    const engine::NavAgent* agent = navmeshAgent.get();
    // With a radius of 0.5 this is 0.25: a side of 0.6 is cut to 0.25, while 0.05 or a negative
    // side becomes 0.1.
    const float mostSide = (agent ? agent->radius() : 0.0f) * 0.5f;
    // At least the least offset, then at most half the radius (which wins when they disagree).
    const float offset = side < kLeastSideOffset ? kLeastSideOffset : std::min(side, mostSide);
    const float reach = distanceToEnemy + kRayReachBeyond;

    // Whether the nearest hit kept, of the first few, is the target.
    const auto reaches = [&](const std::vector<engine::RayHit>& hits, bool dropZeroPoints) {
        const size_t looked = std::min(hits.size(), kMostRayHits);
        for (size_t i = 0; i < looked; ++i) {
            const engine::RayHit& hit = hits[i];
            const engine::Transform& struck = hit.collider->transform();
            // Own parts, and colliders the cast reports at distance 0, say nothing about what
            // stands between, so the next hit is asked.
            if (InOwnHierarchy(struck) || hit.distance == 0.0f) continue;
            if (dropZeroPoints && hit.point == engine::Vec3::zero()) continue;
            return related(struck, target);
        }
        return false;
    };
    const auto rayFromBeside = [&](float x, bool dropZeroPoints) {
        // The offset is added in local space, so the start moves sideways with the creature's
        // facing.
        const engine::Vec3 start = transform().transformPoint(vision.visionPosition + engine::Vec3{x, 0.0f, 0.0f});
        return reaches(engine::raycastAll(start, enemyColPoint - start, reach, mask(layersToHit)), dropZeroPoints);
    };
    int score = 0;
    score += rayFromBeside(offset, true) ? 1 : 0;
    score += rayFromBeside(-offset, false) ? 1 : 0;
    const engine::Vec3 origin = visionOrigin();
    score += reaches(engine::sphereCastAll(origin, kSweepRadius, enemyColPoint - origin, reach, mask(layersToHit)), false)
                 ? 1
                 : 0;
    // Three casts give at most 3, so a higher demand such as 5 is cut to 3 and means that all must
    // arrive.
    return score >= std::min(minDetectionScore, kMostCompleteScore);
}

// True in both directions: for the creature's own parts and for anything it is attached under.
bool VigilAI::InOwnHierarchy(const engine::Transform& other) const { return related(other, transform()); }

// ---------------------------------------------------------------------------------------------
// The contact check

void VigilAI::SurroundingsCheck() {
    // Contact matters only until a target is held. These early returns also leave the call counter
    // of CheckSurroundingForTarget untouched.
    if (!checkEnemyContact || friendly || enemyToAttack || state == State::hit || state == State::death) return;
    engine::SceneObject* found = CheckSurroundingForTarget();
    if (!found) return;
    if (companionMode && companionTo && companionTo->isChildOf(found->transform())) return;
    if (InOwnHierarchy(found->transform())) return;
    if (ignoreUnreachableEnemy && !IsPathReachable(found->transform().position(), false)) {
        // Still the same unreachable object, so IgnoreEnemy is not called again and no new retreat
        // is ordered.
        if (keepsIgnoring(*found)) return;
        ignoredEnemy.reset();
        IgnoreEnemy(found->getComponent<engine::Collider>());
        return;
    }
    if (state == State::normal) {
        // Stores the positions without asking for attack, because Surprised chooses between the
        // surprised state and attack.
        SetEnemy(found, false, false);
        Surprised();
    } else if (state == State::distracted && previousState == State::normal) {
        Surprised();
    } else {
        SetEnemy(found, true, false);
    }
}

// Returns the first visible hostile in the query's order, not the nearest, and null on the calls
// that only count.
engine::SceneObject* VigilAI::CheckSurroundingForTarget() {
    if (inAttackStance(state)) return nullptr;
    if (++checkSurroundingElapsed < kContactEvery) return nullptr;
    checkSurroundingElapsed = 0;
    overlapFirst(visionOrigin(), enemyContactRadius, kContactColliders);
    for (engine::Collider* collider : visionColl) {
        engine::SceneObject& other = collider->object();
        if (InOwnHierarchy(other.transform()) || !isHostile(other.tag())) continue;
        // Stored before the ray test, so it holds the last hostile tried even when that one was
        // hidden.
        enemyPosOnSurprised = other.transform().position();
        if (RayCastObjectColliders(other, vision.layersToDetect | vision.hostileAndAlertLayers, 1)) return &other;
    }
    return nullptr;
}
