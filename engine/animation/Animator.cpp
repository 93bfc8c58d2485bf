/*
 * Plays an animator controller on a scene object: it keeps the parameters and one playback per
 * layer, steps them each frame, then calls event methods on the object's components and applies or
 * announces root motion. The play state belongs to one controller and is rebuilt lazily: nearly
 * every access goes through bound(), which rewinds when the controller field has changed.
 * Parameter setters only store values, which the layers read at the next advance. Bad names,
 * layers or numbers are logged and ignored instead of thrown.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/NumberText.h"
#include "engine/core/ObjectMessages.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

const char* typeName(ParameterType type) {
    switch (type) {
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "";
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void Animator::describe(ClassBuilder& b) {
    b.field("controller", &Animator::controller);
    b.field("applyRootMotion", &Animator::applyRootMotion);
    b.field("speed", &Animator::speed);
}

namespace {

// Asked once, at construction: changing the system's setting later neither starts nor stops the
// record of an existing animator.
std::unique_ptr<AnimatorCallRecord> recordIfKept() {
    return runtime().service<AnimationSystem>().keepsCallRecords() ? std::make_unique<AnimatorCallRecord>() : nullptr;
}

}  // namespace

Animator::Animator() : record_(recordIfKept()) {}

Animator::~Animator() = default;

std::vector<AnimatorCall> Animator::record() const { return record_ ? record_->calls() : std::vector<AnimatorCall>{}; }

void Animator::clearRecord() {
    if (record_) record_->clear();
}

// The setters call this before they validate, so the record also holds calls that were then
// refused, such as one naming an unknown parameter.
void Animator::note(AnimatorCallKind kind, std::string_view name, double value) {
    if (record_) record_->add(kind, name, value);
}

// Enabling restarts the controller from scratch, parameters included. The system clears
// registered_ only in its sweep at the end of a frame's loop, so an animator disabled and enabled
// again before that is still listed and must not be added twice.
void Animator::onEnabled() {
    rewind();
    deltaPosition_ = Vec3::zero();
    deltaRotation_ = Quat::identity();
    if (!registered_) {
        runtime().service<AnimationSystem>().add(*this);
        registered_ = true;
    }
}

// ---- the controller the play state belongs to

bool Animator::stillBound() const {
    // The id is compared as well as the pointer because a new controller can be allocated at the
    // address of a destroyed one. isBound_ tells an animator never bound from one bound to no
    // controller.
    return isBound_ && controller.get() == boundController_ && controller.entityId() == boundId_;
}

// Callers may use boundController_ and layers_ directly only after this has run, since it may
// replace both. It returns null when no controller is set.
const AnimatorController* Animator::bound() const {
    if (!stillBound()) rewind();
    return boundController_;
}

// Const so that getters can rebind too; the play state it changes is a cache of the controller
// field. Without a controller it still marks the animator bound, with no layers, so the next
// access does not rewind again.
void Animator::rewind() const {
    boundController_ = controller.get();
    boundId_ = controller.entityId();
    isBound_ = true;
    layers_.clear();
    if (boundController_) {
        for (const AnimatorController::Layer& layer : boundController_->layers()) layers_.emplace_back(layer);
    }
    parameters_.reset(boundController_);
    scripted_.clear();
}

// ---- parameters

int Animator::parameterFor(std::string_view name, ParameterType type) const {
    // Both name and type must match: asking for a float under the name of an int parameter warns
    // and gives -1, just as an unknown name does. Getters then return zero or false and setters do
    // nothing.
    const AnimatorController* c = bound();
    const int index = c ? c->findParameter(name) : -1;
    if (index >= 0 && c->parameters()[index].type == type) return index;
    runtime().log.warning("Animator on " + inQuotes(object().name()) + ": no " + typeName(type) + " parameter " +
                          inQuotes(name));
    return -1;
}

void Animator::setParameter(std::string_view name, ParameterType type, double value) {
    const int index = parameterFor(name, type);
    if (index >= 0) parameters_.set(index, value);
}

void Animator::setInt(std::string_view name, int value) {
    note(AnimatorCallKind::SetInt, name, value);
    setParameter(name, ParameterType::Int, value);
}

int Animator::getInt(std::string_view name) const {
    const int index = parameterFor(name, ParameterType::Int);
    return index >= 0 ? static_cast<int>(parameters_.value(index)) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    note(AnimatorCallKind::SetFloat, name, value);
    // Checked before storing, so a NaN or infinity never reaches the parameters the layers read.
    if (!std::isfinite(value)) {
        runtime().log.warning("Animator on " + inQuotes(object().name()) + ": refused a value that is not finite for " +
                              inQuotes(name));
        return;
    }
    setParameter(name, ParameterType::Float, value);
}

float Animator::getFloat(std::string_view name) const {
    const int index = parameterFor(name, ParameterType::Float);
    return index >= 0 ? static_cast<float>(parameters_.value(index)) : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    note(AnimatorCallKind::SetBool, name, value ? 1.0 : 0.0);
    setParameter(name, ParameterType::Bool, value ? 1.0 : 0.0);
}

bool Animator::getBool(std::string_view name) const {
    const int index = parameterFor(name, ParameterType::Bool);
    return index >= 0 && parameters_.value(index) != 0.0;
}

void Animator::setTrigger(std::string_view name) {
    note(AnimatorCallKind::SetTrigger, name, 1.0);
    setParameter(name, ParameterType::Trigger, 1.0);
}

void Animator::resetTrigger(std::string_view name) {
    note(AnimatorCallKind::ResetTrigger, name, 0.0);
    setParameter(name, ParameterType::Trigger, 0.0);
}

bool Animator::getTrigger(std::string_view name) const {
    const int index = parameterFor(name, ParameterType::Trigger);
    return index >= 0 && parameters_.value(index) != 0.0;
}

// ---- layers and states

int Animator::layerCount() const {
    // Binding first makes the count belong to the current controller. validLayer and layerWith
    // rely on this before they or their callers index layers_.
    bound();
    return static_cast<int>(layers_.size());
}

bool Animator::validLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    runtime().log.warning("Animator on " + inQuotes(object().name()) + ": no layer " + std::to_string(layer));
    return false;
}

// With layer -1 the lowest-numbered layer holding the state wins; otherwise only the given layer
// is searched. Without a controller there are no layers, so the result is -1.
int Animator::layerWith(std::string_view stateName, int layer) const {
    if (layer != -1 && !validLayer(layer)) return -1;
    for (int i = 0; i < layerCount(); ++i) {
        if ((layer == -1 || layer == i) && boundController_->layers()[i].findState(stateName) >= 0) return i;
    }
    runtime().log.warning("Animator on " + inQuotes(object().name()) + ": no state " + inQuotes(stateName) +
                          (layer == -1 ? "" : " in layer " + std::to_string(layer)));
    return -1;
}

PlayingState Animator::stateInfo(int layer, int state, double normalizedTime) const {
    const AnimatorController::State& s = boundController_->layers()[layer].states[state];
    const double rate = LayerPlayback::rateOf(s, parameters_);
    // The reported length is in seconds at the current rate: a 2 s state at rate 0.5 reports 4 s.
    // At rate 0 the unscaled length is given, which avoids dividing by zero.
    const double length = rate > 0.0 ? s.length / rate : s.length;
    return {s.name, static_cast<float>(normalizedTime), static_cast<float>(length), static_cast<float>(rate)};
}

PlayingState Animator::currentState(int layer) const {
    bound();
    // A scripted state hides the real one until the layer's entries value differs from the one
    // stored with it. This comes before validLayer because a scripted state may sit on a layer the
    // controller lacks, where entries counts as 0.
    if (layer >= 0 && layer < static_cast<int>(scripted_.size()) && scripted_[layer]) {
        const uint64_t entries = layer < layerCount() ? layers_[layer].entries() : 0;
        if (scripted_[layer]->entries == entries) return scripted_[layer]->state;
    }
    if (!validLayer(layer)) return {};
    const LayerPlayback& playback = layers_[layer];
    return stateInfo(layer, playback.currentState(), playback.currentTime());
}

PlayingState Animator::nextState(int layer) const {
    if (!validLayer(layer) || !layers_[layer].inTransition()) return {};
    const LayerPlayback& playback = layers_[layer];
    return stateInfo(layer, playback.nextState(), playback.nextTime());
}

bool Animator::isInTransition(int layer) const { return validLayer(layer) && layers_[layer].inTransition(); }

void Animator::crossFade(std::string_view stateName, float durationSeconds, int layer, float normalizedTimeOffset) {
    // The finiteness tests are needed beside the sign tests, because NaN compares false with
    // everything and would pass "< 0".
    if (!std::isfinite(durationSeconds) || durationSeconds < 0.0f || !std::isfinite(normalizedTimeOffset) ||
        normalizedTimeOffset < 0.0f) {
        runtime().log.warning("Animator on " + inQuotes(object().name()) + ": refused a cross-fade to " +
                              inQuotes(stateName) + " with a duration or offset that is negative or not finite");
        return;
    }
    const int target = layerWith(stateName, layer);
    if (target < 0) return;
    // layerWith has bound the controller and found the state in this layer, so the lookup cannot
    // give -1 here.
    const int state = boundController_->layers()[target].findState(stateName);
    layers_[target].enter(state, durationSeconds, normalizedTimeOffset);
}

// A cross-fade of zero seconds, so it shares that method's checks and its layer search.
void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    crossFade(stateName, 0.0f, layer, normalizedTime);
}

void Animator::setLayerWeight(int layer, float weight) {
    if (!std::isfinite(weight)) {
        runtime().log.warning("Animator on " + inQuotes(object().name()) +
                              ": refused a layer weight that is not finite");
        return;
    }
    if (validLayer(layer)) layers_[layer].setWeight(mathf::clamp01(weight));
}

float Animator::layerWeight(int layer) const { return validLayer(layer) ? layers_[layer].weight() : 0.0f; }

void Animator::setScriptedState(int layer, std::string stateName, float normalizedTime, float length) {
    if (layer < 0 || layer >= kScriptedLayers || !std::isfinite(normalizedTime) || !std::isfinite(length) ||
        length < 0.0f) {
        runtime().log.warning("Animator on " + inQuotes(object().name()) + ": refused a scripted state on layer " +
                              std::to_string(layer));
        return;
    }
    // Binding must come first: a rewind clears scripted_, so a later one would drop the state
    // being set.
    bound();
    if (static_cast<int>(scripted_.size()) <= layer) scripted_.resize(layer + 1);
    const uint64_t entries = layer < layerCount() ? layers_[layer].entries() : 0;
    scripted_[layer] = Scripted{PlayingState(std::move(stateName), normalizedTime, length, 1.0f), entries};
}

// ---- the frame

float Animator::playbackSpeed() {
    // Zero is a valid speed and gives no warning. A bad speed is logged once per animator, not
    // every frame, and counts as zero.
    if (std::isfinite(speed) && speed >= 0.0f) return speed;
    if (!speedWarned_) {
        runtime().log.warning("Animator on " + inQuotes(object().name()) + ": speed " + numberText(speed) +
                              " is negative or not finite; it stands still");
        speedWarned_ = true;
    }
    return 0.0f;
}

void Animator::advance(float frameSeconds) {
    // Cleared before any early return, so a frame without a controller or root motion reports no
    // movement instead of the last frame's.
    deltaPosition_ = Vec3::zero();
    deltaRotation_ = Quat::identity();
    const AnimatorController* c = bound();
    if (!c) return;
    const float seconds = frameSeconds * playbackSpeed();
    output_.clear();
    // Every layer is stepped before any event is delivered, so receivers see all layers at this
    // frame's state, and parameters they set take effect in the next step.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].advance(c->layers()[i], parameters_, seconds, output_);
    // Game code called from here may disable this animator or change its controller: the events
    // still due and the root motion then belong to a play state that is gone.
    for (size_t i = 0; i < output_.events.size() && activeAndEnabled() && stillBound(); ++i) {
        deliver(*output_.events[i]);
    }
    if (activeAndEnabled() && stillBound()) moveRoot(output_);
}

void Animator::moveRoot(const LayerOutput& out) {
    if (!out.rootMotion) return;
    Transform& t = transform();
    // Turns the motion from the object's own axes into world axes, using the rotation before this
    // frame's turn: on an object turned 180 degrees about its up axis, (0, 0, 1) becomes (0, 0,
    // -1).
    deltaPosition_ = t.rotation() * out.localMotion;
    deltaRotation_ = Quat::fromAxisAngle(t.up(), out.turnDegrees);
    // With applyRootMotion off the transform is left alone; the deltas are already set, so
    // components can use them in onRootMotion.
    if (!applyRootMotion) {
        sendToObject(object(), kRootMotion, "root motion", [](Component& c) { c.onRootMotion(); });
        return;
    }
    t.setPosition(t.position() + deltaPosition_);
    // Multiplying from the left applies the turn in world space, matching the world up axis it was
    // built from.
    if (out.turnDegrees != 0.0f) t.setRotation(deltaRotation_ * t.rotation());
}

void Animator::deliver(const AnimatorController::Event& event) {
    // Copies: a receiver may drop the controller that holds the event.
    const std::string method = event.method;
    const MethodArgument argument = event.argument;
    // The variant's index is used as the kind, so ArgumentKind must list its values in the order
    // of MethodArgument's alternatives.
    const auto kind = static_cast<ArgumentKind>(argument.index());
    // The member list is borrowed to reuse its memory. A receiver that causes another delivery on
    // this animator finds the member moved from and fills its own list, leaving this loop's
    // intact; giveBack returns the list on every way out.
    std::vector<Ref<Component>> receivers = std::move(receivers_);
    receivers.clear();
    struct GiveBack {
        std::vector<Ref<Component>>& list;
        std::vector<Ref<Component>>& keeper;
        ~GiveBack() { keeper = std::move(list); }
    } giveBack{receivers, receivers_};
    // Receivers are gathered before any is called, since a called method may add or remove
    // components and upset this loop.
    for (const auto& c : object().components()) {
        if (c->created() && c->classInfo().findMethod(method, kind)) receivers.emplace_back(*c);
    }
    if (receivers.empty()) {
        if (runtime().service<AnimationSystem>().firstUnanswered(*boundController_, method)) {
            runtime().log.warning("animation event " + inQuotes(method) + " of controller " +
                                  inQuotes(boundController_->name()) + " on " + inQuotes(object().name()) +
                                  " reached no component");
        }
        return;
    }
    for (const Ref<Component>& ref : receivers) {
        Component* receiver = ref.get();
        // An earlier receiver may have destroyed this one; its Ref then gives null.
        if (!receiver) continue;
        const Method* m = receiver->classInfo().findMethod(method, kind);
        // The method found may take another kind of argument than the event carries; it is then
        // called with a default argument instead of one it cannot read.
        guarded(receiver, method, [&] { m->call(*receiver, m->argument == kind ? argument : MethodArgument{}); });
    }
}

}  // namespace engine
