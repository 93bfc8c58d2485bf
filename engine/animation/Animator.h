#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorCall.h"
#include "engine/animation/AnimatorCallRecord.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayingState.h"
#include "engine/animation/LayerPlayback.h"
#include "engine/animation/ParameterSet.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Plays a controller's state machines on its object: advanced once a frame after routines, by
// scaled frame time times its speed, while it is enabled and its object active. Enabling it again
// rewinds every layer to its default state and every parameter to its default. Parameter and
// state names that name nothing are refused with a warning.
class Animator : public Component {
public:
    static constexpr const char* kClassName = "Animator";
    static void describe(ClassBuilder& b);

    Ref<AnimatorController> controller;
    bool applyRootMotion = false;  // move the object itself, instead of calling onRootMotion
    float speed = 1.0f;

    Animator();
    ~Animator() override;

    void onEnabled() override;

    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;

    int layerCount() const;
    PlayingState currentState(int layer) const;
    // During a cross-fade, the state faded into; the current state is the one left until it ends.
    PlayingState nextState(int layer) const;
    bool isInTransition(int layer) const;
    // layer -1: the first layer that has the state.
    void crossFade(std::string_view stateName, float durationSeconds, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void setLayerWeight(int layer, float weight);  // in [0, 1]; a layer at 0 fires no events and moves nothing
    float layerWeight(int layer) const;

    // This frame's root motion in world space.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }

    // For tests of game code: what currentState(layer) returns, on any layer from 0 to 31, until
    // that layer next changes state or this is called again.
    void setScriptedState(int layer, std::string stateName, float normalizedTime, float length = 1.0f);
    // Every parameter call since the last clearRecord, refused ones included, when the animation
    // system keeps call records (in tests); empty otherwise.
    std::vector<AnimatorCall> record() const;
    void clearRecord();

private:
    friend class AnimationSystem;
    static constexpr int kScriptedLayers = 32;

    struct Scripted {
        PlayingState state;
        uint64_t entries;  // the layer's entries() when it was scripted
    };

    void advance(float frameSeconds);
    float playbackSpeed();
    void moveRoot(const LayerOutput& out);
    void deliver(const AnimatorController::Event& event);

    // The controller the play state was built for, rebuilt (rewound) when the field changes.
    const AnimatorController* bound() const;
    bool stillBound() const;
    void rewind() const;
    int parameterFor(std::string_view name, ParameterType type) const;
    void setParameter(std::string_view name, ParameterType type, double value);
    bool validLayer(int layer) const;
    int layerWith(std::string_view stateName, int layer) const;
    PlayingState stateInfo(int layer, int state, double normalizedTime) const;

    mutable const AnimatorController* boundController_ = nullptr;
    mutable EntityId boundId_;
    mutable bool isBound_ = false;
    mutable std::vector<LayerPlayback> layers_;
    mutable ParameterSet parameters_;
    mutable std::vector<std::optional<Scripted>> scripted_;
    void note(AnimatorCallKind kind, std::string_view name, double value);

    std::unique_ptr<AnimatorCallRecord> record_;  // in tests only
    LayerOutput output_;
    // The receivers of the event being delivered, kept so that a steady delivery makes no list; a
    // delivery within one (a receiver that drives the animator) takes a list of its own.
    std::vector<Ref<Component>> receivers_;
    Vec3 deltaPosition_;
    Quat deltaRotation_;
    bool registered_ = false;
    bool speedWarned_ = false;
};

}  // namespace engine
