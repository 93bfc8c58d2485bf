#pragma once

#include <cstdint>

namespace engine {

class PoseChanges;
class Transform;

// Lets a system that mirrors a transform's world pose (a collider in the physics world) hear of
// its changes. While it watches, a change of the transform's own pose, of its parent or of any
// pose above it puts the watch on its queue, once until the queue hands it back.
//
// The queue must outlive its watches. A watch whose transform goes away stays harmless: it
// reads an empty transform from then on.
class PoseWatch {
public:
    PoseWatch() = default;
    ~PoseWatch() { stop(); }
    PoseWatch(const PoseWatch&) = delete;
    PoseWatch& operator=(const PoseWatch&) = delete;

    // Starts watching (or moves the watch to) this transform; it is queued at once.
    void watch(Transform& transform, PoseChanges& queue);
    void stop();
    Transform* transform() const { return transform_; }

private:
    friend class PoseChanges;
    friend class Transform;

    void queue();

    Transform* transform_ = nullptr;
    PoseChanges* queue_ = nullptr;
    PoseWatch* next_ = nullptr;  // the next watch of the same transform
    int32_t slot_ = -1;          // its place in the queue while queued
};

}  // namespace engine
