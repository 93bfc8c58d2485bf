#pragma once

#include <vector>

#include "engine/core/PoseWatch.h"
#include "engine/core/Transform.h"

namespace engine {

// The watches of one system whose transforms changed since it last looked. Handing a watch back
// brings its transform's world pose up to date, which is what lets a change stop marking at a
// transform already marked: every watch below it is queued already.
class PoseChanges {
public:
    PoseChanges() = default;
    ~PoseChanges();
    PoseChanges(const PoseChanges&) = delete;
    PoseChanges& operator=(const PoseChanges&) = delete;

    bool empty() const { return queued_ == 0; }

    // Calls visit(watch) for each queued watch whose transform is there, until none is left;
    // watches queued meanwhile (by a visit moving a transform) are handed over in the same call.
    template <typename Visit>
    void drain(Visit&& visit) {
        for (size_t i = 0; i < changed_.size(); ++i) {
            PoseWatch* watch = changed_[i];
            if (!watch) continue;
            changed_[i] = nullptr;
            watch->slot_ = -1;
            --queued_;
            if (Transform* transform = watch->transform()) {
                transform->refresh();
                visit(*watch);
            }
        }
        changed_.clear();
    }

private:
    friend class PoseWatch;

    std::vector<PoseWatch*> changed_;
    size_t queued_ = 0;
};

}  // namespace engine
