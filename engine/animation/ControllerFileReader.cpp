/*
 * Turns a parsed JSON document into a ControllerDescription by walking it from the top down:
 * parameters first, then each layer with its states and transitions, and within those the events,
 * root motion and conditions. The readers for JSON objects build a place text, check the entry's
 * keys, then fill a plain struct whose defaults stand for absent optional keys. That place text is
 * handed down, so a message names the whole route to the fault. The first fault throws a Failure
 * and ends the read, so no partly filled description is returned.
 */
#include "engine/animation/ControllerFileReader.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string_view>

#include "engine/core/Failure.h"
#include "engine/core/JsonInput.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "vaultmere-controller-1";

// Being noreturn lets parameterType and conditionTest end in a call to this without a return
// value. An empty place, used for the document itself, leaves out the "place: " prefix.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw Failure(where.empty() ? what : where + ": " + what);
}

std::string inQuotes(std::string_view text) { return shownText(text); }

// Places grow from the outside in: "layer A" and "state B" give "layer A: state B".
std::string inside(const std::string& where, const std::string& part) {
    return where.empty() ? part : where + ": " + part;
}

// Each caller's list must match the keys it reads: a key missing from the list is refused even if
// code below reads it, and one listed but not read is silently ignored. Running this first also
// means the later lookups work on an object.
void checkObject(const json& entry, std::initializer_list<std::string_view> allowed, const std::string& where) {
    if (!entry.is_object()) fail(where, "must be a JSON object");
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (std::string_view k : allowed) known = known || k == key;
        if (!known) fail(where, "unknown key " + inQuotes(key));
    }
}

// Null means the key is absent. A key written with a JSON null still gives a pointer, so it goes
// on to the caller's type check and is refused there rather than taken as absent. The pointer
// refers into entry and lasts no longer than it.
const json* member(const json& entry, const char* key) {
    const auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// For required strings; an optional one needs a member test before the call. An empty string is
// accepted here.
std::string readName(const json& entry, const char* key, const std::string& where) {
    const json* value = member(entry, key);
    if (!value) fail(where, inQuotes(key) + " is missing");
    if (!value->is_string()) fail(where, inQuotes(key) + " must be a string");
    return value->get<std::string>();
}

float asFloat(const json& value, const std::string& what, const std::string& where) {
    if (!value.is_number()) fail(where, what + " must be a number");
    const std::optional<float> number = floatNumber(value);
    if (!number) fail(where, what + " is out of range");
    return *number;
}

// An absent key leaves out untouched, so the default from the description struct stands. Callers
// that require the number test for the key themselves.
void readNumber(const json& entry, const char* key, float& out, const std::string& where) {
    if (const json* value = member(entry, key)) out = asFloat(*value, inQuotes(key), where);
}

void readBool(const json& entry, const char* key, bool& out, const std::string& where) {
    const json* value = member(entry, key);
    if (!value) return;
    if (!value->is_boolean()) fail(where, inQuotes(key) + " must be true or false");
    out = value->get<bool>();
}

// Returns a reference into entry, or to one shared empty array when the key is absent, so callers
// can loop without a null test. The empty array is static because the reference must outlive this
// call.
const json& readList(const json& entry, const char* key, const std::string& where) {
    static const json kEmpty = json::array();
    const json* value = member(entry, key);
    if (!value) return kEmpty;
    if (!value->is_array()) fail(where, inQuotes(key) + " must be a list");
    return *value;
}

// Runs before checkObject, since its result is the place checkObject reports. It therefore accepts
// an entry of any JSON type and falls back to "a state" or the like when there is no usable name.
std::string nameFor(const json& entry, const char* kind) {
    const json* name = entry.is_object() ? member(entry, "name") : nullptr;
    return name && name->is_string() ? std::string(kind) + " " + inQuotes(name->get<std::string>())
                                     : std::string("a ") + kind;
}

// Judges how the number is written, not just its value: 2 is accepted, while 2.0 is parsed as
// floating point and refused.
int readWhole(const json& value, const std::string& what, const std::string& where) {
    if (!value.is_number_integer()) fail(where, what + " must be a whole number");
    const std::optional<int64_t> whole = wholeNumberIn(value, INT32_MIN, INT32_MAX);
    if (!whole) fail(where, what + " must fit in 32 bits");
    return static_cast<int>(*whole);
}

ParameterType parameterType(const std::string& name, const std::string& where) {
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    if (name == "bool") return ParameterType::Bool;
    if (name == "trigger") return ParameterType::Trigger;
    fail(where, "\"type\" must be int, float, bool or trigger, not " + inQuotes(name));
}

// The type has to be read before the default, because it decides which JSON values the default may
// take. Without a default the value stays 0.
ParameterDescription readParameter(const json& entry) {
    const std::string where = nameFor(entry, "parameter");
    checkObject(entry, {"name", "type", "default"}, where);
    ParameterDescription parameter;
    parameter.name = readName(entry, "name", where);
    parameter.type = parameterType(readName(entry, "type", where), where);
    const json* value = member(entry, "default");
    if (!value) return parameter;
    switch (parameter.type) {
        case ParameterType::Int:
            parameter.defaultValue = readWhole(*value, "\"default\"", where);
            break;
        case ParameterType::Float:
            parameter.defaultValue = asFloat(*value, "\"default\"", where);
            break;
        case ParameterType::Bool:
            if (!value->is_boolean()) fail(where, "\"default\" must be true or false");
            // Bools share the double that holds every default, as 1 for true and 0 for false.
            parameter.defaultValue = value->get<bool>() ? 1.0 : 0.0;
            break;
        case ParameterType::Trigger:
            fail(where, "a trigger takes no \"default\"");
    }
    return parameter;
}

// The three argument keys write to the same field, so they are counted and more than one is
// refused at the end. With none of them the argument keeps its initial value.
EventDescription readEvent(const json& entry, const std::string& stateWhere) {
    const std::string where = inside(stateWhere, "an event");
    checkObject(entry, {"time", "method", "int", "float", "string"}, where);
    EventDescription event;
    // Tested apart because readNumber would accept an absent time and leave the event at 0.
    if (!member(entry, "time")) fail(where, "\"time\" is missing");
    readNumber(entry, "time", event.time, where);
    event.method = readName(entry, "method", where);
    int arguments = 0;
    if (const json* value = member(entry, "int")) {
        // The key picks the type, not the way the number is written: 3 is read as an int under
        // "int" and as a float under "float".
        event.argument = readWhole(*value, "\"int\"", where);
        ++arguments;
    }
    if (const json* value = member(entry, "float")) {
        event.argument = asFloat(*value, "\"float\"", where);
        ++arguments;
    }
    if (const json* value = member(entry, "string")) {
        if (!value->is_string()) fail(where, "\"string\" must be a string");
        event.argument = value->get<std::string>();
        ++arguments;
    }
    if (arguments > 1) fail(where, "it takes at most one of \"int\", \"float\" and \"string\"");
    return event;
}

// Both keys are optional and leave the state's zero motion when absent, but a velocity must give
// all three components.
void readRootMotion(const json& entry, StateDescription& state, const std::string& stateWhere) {
    const std::string where = inside(stateWhere, "\"rootMotion\"");
    checkObject(entry, {"velocity", "angularVelocity"}, where);
    if (const json* velocity = member(entry, "velocity")) {
        if (!velocity->is_array() || velocity->size() != 3) fail(where, "\"velocity\" must be [x, y, z]");
        float v[3];
        for (size_t i = 0; i < 3; ++i) {
            v[i] = asFloat((*velocity)[i], "\"velocity\"", where);
        }
        state.rootVelocity = {v[0], v[1], v[2]};
    }
    readNumber(entry, "angularVelocity", state.rootAngularVelocity, where);
}

StateDescription readState(const json& entry, const std::string& layerWhere) {
    const std::string where = inside(layerWhere, nameFor(entry, "state"));
    checkObject(entry, {"name", "length", "speed", "multiplier", "loop", "events", "rootMotion"}, where);
    StateDescription state;
    state.name = readName(entry, "name", where);
    // The struct's default length of 1 second serves descriptions written in code; a file has to
    // state its length.
    if (!member(entry, "length")) fail(where, "\"length\" is missing");
    readNumber(entry, "length", state.length, where);
    readNumber(entry, "speed", state.speed, where);
    // The name stays empty when the key is absent, which stands for no multiplier. Whether the
    // parameter exists is not checked here.
    if (member(entry, "multiplier")) state.multiplierParameter = readName(entry, "multiplier", where);
    readBool(entry, "loop", state.loop, where);
    for (const json& event : readList(entry, "events", where)) state.events.push_back(readEvent(event, where));
    if (const json* rootMotion = member(entry, "rootMotion")) readRootMotion(*rootMotion, state, where);
    return state;
}

ConditionTest conditionTest(const std::string& name, const std::string& where) {
    static const std::pair<const char*, ConditionTest> kTests[] = {
        {"greater", ConditionTest::Greater},   {"less", ConditionTest::Less}, {"equals", ConditionTest::Equals},
        {"notEqual", ConditionTest::NotEqual}, {"true", ConditionTest::True}, {"false", ConditionTest::False},
        {"set", ConditionTest::Set},
    };
    for (const auto& [text, test] : kTests) {
        if (name == text) return test;
    }
    fail(where, "\"test\" must be greater, less, equals, notEqual, true, false or set, not " + inQuotes(name));
}

// Whether a value belongs depends on the test, so the test is read first. The four comparisons
// require one, while true, false and set refuse it.
ConditionDescription readCondition(const json& entry, const std::string& transitionWhere) {
    const std::string where = inside(transitionWhere, "a condition");
    checkObject(entry, {"parameter", "test", "value"}, where);
    ConditionDescription condition;
    condition.parameter = readName(entry, "parameter", where);
    condition.test = conditionTest(readName(entry, "test", where), where);
    const bool numeric = condition.test == ConditionTest::Greater || condition.test == ConditionTest::Less ||
                         condition.test == ConditionTest::Equals || condition.test == ConditionTest::NotEqual;
    const json* value = member(entry, "value");
    if (numeric && !value) fail(where, "\"value\" is missing");
    if (!numeric && value) fail(where, "only greater, less, equals and notEqual take a \"value\"");
    if (value) {
        if (!value->is_number()) fail(where, "\"value\" must be a number");
        // Kept as a double instead of going through asFloat, so a large whole threshold stays
        // exact: 16777217 has no float of its own.
        condition.value = value->get<double>();
    }
    return condition;
}

// Transitions have no name, so messages identify them by their ends, as in: transition from "Run"
// to "Idle". Like nameFor it runs before the entry is checked, so it copes with missing or
// mistyped keys; without a string "from" it says "any state".
std::string transitionName(const json& entry) {
    if (!entry.is_object()) return "a transition";
    const json* from = member(entry, "from");
    const json* to = member(entry, "to");
    const std::string source = from && from->is_string() ? inQuotes(from->get<std::string>()) : "any state";
    return "transition from " + source + (to && to->is_string() ? " to " + inQuotes(to->get<std::string>()) : "");
}

TransitionDescription readTransition(const json& entry, const std::string& layerWhere) {
    const std::string where = inside(layerWhere, transitionName(entry));
    checkObject(entry, {"from", "fromAnyState", "to", "conditions", "exitTime", "duration", "allowSelf"}, where);
    TransitionDescription transition;
    readBool(entry, "fromAnyState", transition.fromAnyState, where);
    // Exactly one source must be given. The two sides are equal in both bad cases: true with a
    // "from" present, and false or absent without one. An explicit false beside a "from" is
    // accepted.
    if (transition.fromAnyState == (member(entry, "from") != nullptr)) {
        fail(where, "give either \"from\" or \"fromAnyState\": true");
    }
    if (!transition.fromAnyState) transition.from = readName(entry, "from", where);
    transition.to = readName(entry, "to", where);
    for (const json& condition : readList(entry, "conditions", where)) {
        transition.conditions.push_back(readCondition(condition, where));
    }
    // The presence of the key switches the exit time on, so "exitTime": 0 differs from leaving it
    // out even though the number is the same.
    transition.usesExitTime = member(entry, "exitTime") != nullptr;
    readNumber(entry, "exitTime", transition.exitTime, where);
    readNumber(entry, "duration", transition.duration, where);
    readBool(entry, "allowSelf", transition.allowSelf, where);
    return transition;
}

// Lists keep the order of the file, which matters for transitions: playback takes the first one
// that is ready. Absent "states" or "transitions" read as empty lists.
LayerDescription readLayer(const json& entry) {
    const std::string where = nameFor(entry, "layer");
    checkObject(entry, {"name", "weight", "defaultState", "states", "transitions"}, where);
    LayerDescription layer;
    layer.name = readName(entry, "name", where);
    readNumber(entry, "weight", layer.weight, where);
    layer.defaultState = readName(entry, "defaultState", where);
    for (const json& state : readList(entry, "states", where)) layer.states.push_back(readState(state, where));
    for (const json& transition : readList(entry, "transitions", where)) {
        layer.transitions.push_back(readTransition(transition, where));
    }
    return layer;
}

}  // namespace

ControllerDescription ControllerFileReader::read(const json& document) {
    checkObject(document, {"format", "parameters", "layers"}, "");
    // The key is optional, but when present it must equal this exact string; a value of another
    // JSON type compares unequal and is refused too.
    if (const json* format = member(document, "format"); format && *format != kFormat) {
        fail("", std::string("\"format\" must be \"") + kFormat + "\"");
    }
    // Only the absence of the key is a fault here; an empty list passes. "parameters" may be left
    // out altogether.
    if (!member(document, "layers")) fail("", "\"layers\" is missing");
    ControllerDescription description;
    for (const json& parameter : readList(document, "parameters", "")) {
        description.parameters.push_back(readParameter(parameter));
    }
    for (const json& layer : readList(document, "layers", "")) description.layers.push_back(readLayer(layer));
    return description;
}

}  // namespace engine
