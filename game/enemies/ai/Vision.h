#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

namespace VigilAISpace {

// What a creature sees and how far: the settings its sight reads.
struct Vision {
    struct AlertTags {
        std::string alertTag{};
        engine::Ref<engine::Component> behaviourScript{};
        std::string fallBackTag{};
        static void describeRecord(engine::RecordFields<AlertTags>& f);
    };
    struct normalVision {
        float coneAngle = 90.0f;  // degrees
        float sightRange = 10.0f;
        static void describeRecord(engine::RecordFields<normalVision>& f);
    };
    struct alertVision {
        float coneAngle = 100.0f;
        float sightRange = 15.0f;
        static void describeRecord(engine::RecordFields<alertVision>& f);
    };
    struct attackVision {
        float coneAngle = 360.0f;
        float sightRange = 20.0f;
        bool alwaysApply = true;
        static void describeRecord(engine::RecordFields<attackVision>& f);
    };

    int layersToDetect = -1;        // blockers of the sight rays; -1 for every layer
    int hostileAndAlertLayers = 0;  // layers of targets and alert-tag objects
    std::vector<std::string> hostileTags;
    std::vector<AlertTags> alertTags;
    engine::Vec3 visionPosition{0, 1, 0};  // from the creature's position
    float maxSightLevel = 0.0f;
    bool checkMaxSightOnTargetLock = false;
    float minSightLevel = -1.0f;
    bool useMinLevel = true;
    normalVision visionDuringNormalState;
    alertVision visionDuringAlertState;
    attackVision visionDuringAttackState;
    engine::Ref<engine::Transform> head;
    int pulseRate = 10;  // looks once every pulseRate + 1 frames
    bool multiRayVision = true;

    static void describeRecord(engine::RecordFields<Vision>& f);

    // The first entry whose non-empty alertTag is the tag; -1 for none.
    int GetAlertTagIndex(const std::string& tag) const;
    void DisableAllAlertBehaviours() const;
    // Empties every alert tag that is also a hostile tag (the flag changes nothing).
    void CheckHostileAndAlertItemEqual(bool dialogue);
    // Keeps minSightLevel below and maxSightLevel at or above the height of the vision origin.
    void Validate();
};

}  // namespace VigilAISpace
