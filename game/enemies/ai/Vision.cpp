/*
 * Lists the sight settings field by field for the record codec and keeps the tag lists and sight
 * heights consistent. Alert entries are addressed by index, so the methods here change them in
 * place and never remove one. CheckHostileAndAlertItemEqual gives a tag found in both lists to the
 * hostile side by emptying the alert entry, which GetAlertTagIndex then passes over. Validate
 * touches the heights alone.
 */
#include "game/enemies/ai/Vision.h"

#include <algorithm>

namespace VigilAISpace {

void Vision::AlertTags::describeRecord(engine::RecordFields<AlertTags>& f) {
    f.field("alertTag", &AlertTags::alertTag);
    f.field("behaviourScript", &AlertTags::behaviourScript);
    f.field("fallBackTag", &AlertTags::fallBackTag);
}

void Vision::normalVision::describeRecord(engine::RecordFields<normalVision>& f) {
    f.field("coneAngle", &normalVision::coneAngle);
    f.field("sightRange", &normalVision::sightRange);
}

void Vision::alertVision::describeRecord(engine::RecordFields<alertVision>& f) {
    f.field("coneAngle", &alertVision::coneAngle);
    f.field("sightRange", &alertVision::sightRange);
}

// The three vision records are separate types, so a field added to one is listed in that one's
// function; alwaysApply exists for the attack state only.
void Vision::attackVision::describeRecord(engine::RecordFields<attackVision>& f) {
    f.field("coneAngle", &attackVision::coneAngle);
    f.field("sightRange", &attackVision::sightRange);
    f.field("alwaysApply", &attackVision::alwaysApply);
}

void Vision::describeRecord(engine::RecordFields<Vision>& f) {
    f.field("layersToDetect", &Vision::layersToDetect);
    f.field("hostileAndAlertLayers", &Vision::hostileAndAlertLayers);
    f.field("hostileTags", &Vision::hostileTags);
    f.field("alertTags", &Vision::alertTags);
    f.field("visionPosition", &Vision::visionPosition);
    f.field("maxSightLevel", &Vision::maxSightLevel);
    f.field("checkMaxSightOnTargetLock", &Vision::checkMaxSightOnTargetLock);
    f.field("minSightLevel", &Vision::minSightLevel);
    f.field("useMinLevel", &Vision::useMinLevel);
    f.field("visionDuringNormalState", &Vision::visionDuringNormalState);
    f.field("visionDuringAlertState", &Vision::visionDuringAlertState);
    f.field("visionDuringAttackState", &Vision::visionDuringAttackState);
    f.field("head", &Vision::head);
    f.field("pulseRate", &Vision::pulseRate);
    f.field("multiRayVision", &Vision::multiRayVision);
}

int Vision::GetAlertTagIndex(const std::string& tag) const {
    for (size_t i = 0; i < alertTags.size(); ++i) {
        // Without the empty check an empty tag would find the first cleared slot. With alert tags
        // "" and "Noise", "Noise" gives 1 and "" gives -1.
        if (!alertTags[i].alertTag.empty() && alertTags[i].alertTag == tag) return static_cast<int>(i);
    }
    return -1;
}

void Vision::DisableAllAlertBehaviours() const {
    for (const AlertTags& entry : alertTags) {
        // Entries without a script are passed over; one whose tag was emptied still has its script
        // switched off.
        if (engine::Component* script = entry.behaviourScript.get()) script->setEnabled(false);
    }
}

void Vision::CheckHostileAndAlertItemEqual(bool /*dialogue*/) {
    for (AlertTags& entry : alertTags) {
        const bool hostile = std::any_of(hostileTags.begin(), hostileTags.end(), [&](const std::string& tag) {
            return !tag.empty() && tag == entry.alertTag;
        });
        // Clearing instead of erasing keeps the later indexes: hostile "Player" against alert
        // "Player", "Noise" leaves "", "Noise", with "Noise" still at 1.
        if (hostile) entry.alertTag.clear();
    }
}

void Vision::Validate() {
    // Only a height on the wrong side of the origin moves: at y = 1, a minimum of 3 becomes 0 and
    // a maximum of 0 becomes 1, while a minimum of -1 stays.
    if (minSightLevel > visionPosition.y) minSightLevel = visionPosition.y - 1.0f;
    if (maxSightLevel < visionPosition.y) maxSightLevel = visionPosition.y;
}

}  // namespace VigilAISpace
