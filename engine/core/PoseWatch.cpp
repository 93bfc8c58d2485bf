/*
 * Links a watch into its transform's list and into a queue, where slot_ is its index.
 */
#include "engine/core/PoseWatch.h"

#include "engine/core/PoseChanges.h"
#include "engine/core/Transform.h"

namespace engine {

void PoseWatch::watch(Transform& transform, PoseChanges& queue) {
    // Leaves the former transform and queue before the links are overwritten.
    stop();
    transform_ = &transform;
    queue_ = &queue;
    next_ = transform.watches_;
    transform.watches_ = this;
    this->queue();
}

void PoseWatch::stop() {
    if (slot_ >= 0) {
        // The entry is nulled, not erased, because erasing would shift the slots of later watches;
        // drain skips nulls.
        queue_->changed_[static_cast<size_t>(slot_)] = nullptr;
        --queue_->queued_;
        slot_ = -1;
    }
    if (transform_) {
        for (PoseWatch** link = &transform_->watches_; *link; link = &(*link)->next_) {
            if (*link == this) {
                *link = next_;
                break;
            }
        }
    }
    transform_ = nullptr;
    queue_ = nullptr;
    next_ = nullptr;
}

void PoseWatch::queue() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int32_t>(queue_->changed_.size());
    queue_->changed_.push_back(this);
    ++queue_->queued_;
}

}  // namespace engine
