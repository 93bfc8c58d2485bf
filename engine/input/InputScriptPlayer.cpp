/*
 * Plays a parsed script into the input frames it is polled with. When a section starts, its lines
 * are spread over two timelines, for events and hold releases, and two lists, for aims and
 * commands, which are worked out or run only when due. A trace watcher notes the awaited event,
 * and the next poll starts the section anchored to it. Each poll handles commands, then releases,
 * aims and lines, and actions pass through a record of held values that gives them their phases.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/ScriptCommands.h"
#include "engine/input/TrackedPoseDriver.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

bool atRest(const ActionValue& value) { return value.scalar == 0.0f && value.vector == Vec2{}; }

bool same(const ActionValue& a, const ActionValue& b) { return a.scalar == b.scalar && a.vector == b.vector; }

// The object at a path of names below a root object.
SceneObject* childAt(SceneObject* object, const std::string& path, size_t start) {
    while (object && start <= path.size()) {
        const size_t slash = path.find('/', start);
        // After the last slash find gives npos, and the huge length this makes has substr take the
        // rest of the path.
        Transform* child = object->transform().findChild(path.substr(start, slash - start));
        object = child ? &child->object() : nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return object;
}

// The object at a path of names from a root: "Zombie C/head". A root's own name may hold slashes
// (a pooled creature is named by its resource path), so the longest leading part that names an
// active object is the root.
SceneObject* objectAt(const std::string& path) {
    // For "a/b/c" this tries the root a/b/c, then a/b with child c, then a with child b/c. The end
    // > 0 test keeps end - 1 from wrapping and skips an empty root name when the path starts with
    // a slash.
    for (size_t end = path.size(); end != std::string::npos && end > 0; end = path.rfind('/', end - 1)) {
        SceneObject* root = findObject(path.substr(0, end));
        if (!root) continue;
        if (end == path.size()) return root;
        // A root without the rest of the path does not end the search, as a shorter name may still
        // fit.
        if (SceneObject* found = childAt(root, path, end + 1)) return found;
    }
    return nullptr;
}

// The node's pose where its driven object stands now, turned to face the target.
std::optional<PoseEvent> poseFacing(HandNode node, const std::string& target) {
    const TrackedPoseDriver* driven = nullptr;
    for (const TrackedPoseDriver* driver : findComponents<TrackedPoseDriver>()) {
        // The first driver found for the node is the one used.
        if (driver->node == node) driven = driver;
        if (driven) break;
    }
    const SceneObject* object = objectAt(target);
    if (!driven) {
        log().warning("input script: no object follows the tracked device to aim at \"" + target + "\"");
        return std::nullopt;
    }
    if (!object) {
        log().warning("input script: no object \"" + target + "\" to aim at");
        return std::nullopt;
    }
    const Transform& from = driven->transform();
    const Vec3 world = object->transform().position() - from.position();
    // The pose is local to the driven object's parent, so the world direction is turned into the
    // parent's space. The position is the present local one: an aim turns the node without moving
    // it.
    const Vec3 local = from.parent() ? from.parent()->inverseTransformDirection(world) : world;
    return PoseEvent{node, from.localPosition(), Quat::facing(local), true};
}

// The touch where the main camera sees the object now.
std::optional<TouchEvent> touchOn(TouchEvent touch, const std::string& target) {
    const SceneObject* object = objectAt(target);
    const Camera* camera = Camera::main();
    if (!object || !camera) {
        log().warning("input script: no object \"" + target + "\" before a main camera to touch");
        return std::nullopt;
    }
    const Vec3 screen = camera->worldToScreenPoint(object->transform().position());
    // Finger and phase come from the script; only the place is filled in.
    touch.position = {screen.x, screen.y};
    return touch;
}

}  // namespace

// The watcher captures this, so the player must stay where it was made. The empty anchor is frame
// 0 and time 0, so the first section counts from the start of the run, not from when the player
// was made.
InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)), trace_(trace()) {
    watcher_ = trace_.watch([this](const TraceEvent& event) { heard(event); });
    if (!script_.sections().empty()) start(0, {});
}

InputScriptPlayer::~InputScriptPlayer() { trace_.unwatch(watcher_); }

bool InputScriptPlayer::finished() const {
    return next_ >= script_.sections().size() && lines_.pendingCount() == 0 && releases_.pendingCount() == 0 &&
           aims_.empty() && commands_.empty();
}

// Pending releases are left out, so a hold may last into the next section. Once heard_ is set this
// turns false, which keeps a second matching event from moving the anchor.
bool InputScriptPlayer::waiting() const {
    return next_ < script_.sections().size() && lines_.pendingCount() == 0 && aims_.empty() && commands_.empty() &&
           !heard_;
}

void InputScriptPlayer::heard(const TraceEvent& event) {
    // Events that come while lines are still pending are not remembered.
    if (!waiting()) return;
    // The constructor has started section 0, so next_ is at least 1 here, and parse gives the
    // sections after the first a wait.
    const ScriptWait& wait = *script_.sections()[next_].wait;
    if (event.kind != wait.event) return;
    for (const auto& [name, value] : wait.fields) {
        const TraceValue* field = event.field(name);
        if (!field || !field->matches(value)) return;
    }
    // Only noted here, since a command run from inside poll may trace the event; the next poll
    // starts the section.
    heard_ = Anchor{event.frame, event.unscaledTime};
}

void InputScriptPlayer::start(size_t section, Anchor anchor) {
    next_ = section + 1;
    for (const ScriptLine& line : script_.sections()[section].lines) {
        if (!line.command.empty()) {
            commands_.push_back({DueTime(anchor, line.due), line.command, line.numbers});
            continue;
        }
        if (!line.aimAt.empty()) {
            aims_.push_back({DueTime(anchor, line.due), line.event, line.aimAt});
            continue;
        }
        schedule(lines_, anchor, line.due, line.event);
        if (line.holdFrames == 0) continue;
        // Both units are moved on and schedule uses the one the line is in: a hold of 32 frames at
        // 1.0s is released at 1.5s.
        ScriptTime release = line.due;
        release.frames += line.holdFrames;
        release.seconds += static_cast<double>(line.holdFrames) / ScriptTime::kFramesPerSecond;
        // Only a hold sets holdFrames, and its event is an ActionEvent, so this get finds one.
        const ActionEvent& press = std::get<ActionEvent>(line.event);
        schedule(releases_, anchor, release, ActionEvent{press.action, ActionPhase::Performed, ActionValue()});
    }
}

InputScriptPlayer::DueTime::DueTime(Anchor anchor, const ScriptTime& due)
    : inFrames(due.inFrames), frame(anchor.frame + due.frames), unscaledTime(anchor.unscaledTime + due.seconds) {}

// At or past the time, not exactly on it: a section starts in a poll after its event, so a line at
// 0f may already be late.
bool InputScriptPlayer::DueTime::reached(const InputFrame& now) const {
    return inFrames ? now.frameNumber >= frame : now.unscaledTime >= unscaledTime;
}

void InputScriptPlayer::schedule(ScriptedInputBackend& timeline, Anchor anchor, const ScriptTime& due,
                                 InputEvent event) {
    if (due.inFrames) {
        timeline.atFrame(anchor.frame + due.frames, std::move(event));
    } else {
        timeline.atTime(anchor.unscaledTime + due.seconds, std::move(event));
    }
}

void InputScriptPlayer::poll(InputFrame& frame) {
    if (heard_) {
        const Anchor anchor = *heard_;
        // Cleared before the start, so that waiting() can become true again for the section after
        // this one.
        heard_.reset();
        start(next_, anchor);
    }
    // The timelines are polled into a separate frame because their action events still need phases
    // from deliver before they join the caller's events.
    InputFrame due;
    due.frameNumber = frame.frameNumber;
    due.unscaledTime = frame.unscaledTime;
    runDueCommands(frame);
    // Releases go before lines: when a hold ends in the frame that presses the same action again,
    // the action is canceled, then started, and ends up held. The other order would leave it at
    // rest.
    releases_.poll(due);
    deliverDueAims(frame);
    lines_.poll(due);
    for (InputEvent& event : due.events) deliver(std::move(event), frame);
}

void InputScriptPlayer::deliverDueAims(InputFrame& frame) {
    const auto isDue = [&frame](const PendingAim& aim) { return aim.due.reached(frame); };
    for (const PendingAim& aim : aims_) {
        if (!isDue(aim)) continue;
        if (const auto* touch = std::get_if<TouchEvent>(&aim.event)) {
            if (const std::optional<TouchEvent> placed = touchOn(*touch, aim.target)) frame.events.emplace_back(*placed);
        } else if (const std::optional<PoseEvent> pose = poseFacing(std::get<PoseEvent>(aim.event).node, aim.target)) {
            frame.events.emplace_back(*pose);
        }
    }
    // An aim that found no object goes as well, so it is not tried again.
    std::erase_if(aims_, isDue);
}

void InputScriptPlayer::runDueCommands(const InputFrame& frame) {
    const auto isDue = [&frame](const PendingCommand& command) { return command.due.reached(frame); };
    // Taken off the list first: a command may end the run or load a scene.
    const auto firstLater = std::stable_partition(commands_.begin(), commands_.end(), isDue);
    const std::vector<PendingCommand> due(std::make_move_iterator(commands_.begin()),
                                          std::make_move_iterator(firstLater));
    // With the list already shortened, an event traced by the last command itself can meet the
    // next wait, provided no lines or aims are pending.
    commands_.erase(commands_.begin(), firstLater);
    for (const PendingCommand& command : due) {
        if (const ScriptCommands::Command* offered = ScriptCommands::find(command.name)) {
            offered->run(command.numbers);
        } else {
            log().warning("input script: the command \"" + command.name + "\" is not offered here");
        }
    }
}

void InputScriptPlayer::deliver(InputEvent event, InputFrame& frame) {
    const auto* action = std::get_if<ActionEvent>(&event);
    if (!action) {
        frame.events.push_back(std::move(event));
        return;
    }
    // An action not seen before gets a default value here, which stands for rest.
    ActionValue& held = actions_[action->action];
    const ActionValue wanted = action->value;
    // Pressing what is already held, or releasing what is at rest, sends nothing.
    if (same(held, wanted)) return;
    // Going from 0 to 1 sends Started and Performed, from 1 to 0.5 Performed alone, and from 0.5
    // to 0 Canceled.
    if (atRest(wanted)) {
        frame.events.emplace_back(ActionEvent{action->action, ActionPhase::Canceled, ActionValue()});
    } else {
        if (atRest(held)) frame.events.emplace_back(ActionEvent{action->action, ActionPhase::Started, wanted});
        frame.events.emplace_back(ActionEvent{action->action, ActionPhase::Performed, wanted});
    }
    // Stored last, because the phase choice above needs the old value.
    held = wanted;
}

}  // namespace engine
