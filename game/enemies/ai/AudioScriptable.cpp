/*
 * Loads a sound table from JSON and hands out its clips by situation. fromFile walks the
 * document's keys, finds each key's row in kLists and fills the list member that row points to;
 * OnEnable then enters the address of every list in audios under its type number. Both GetAudio
 * overloads go through GetAudios, which looks only in audios, so a lookup finds nothing until
 * OnEnable has run. The map points into the table itself, so its entries are valid only while that
 * table lives.
 */
#include "game/enemies/ai/AudioScriptable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Failure.h"
#include "engine/core/JsonInput.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"

namespace VigilAISpace {

namespace {

constexpr const char* kFormat = "vaultmere-sounds-1";

// Ties a JSON key, a type number and a list member together, so that loading and lookup work from
// the same rows. A new list needs its row in kLists, or its key is refused as unknown and
// GetAudios cannot find it.
struct ListEntry {
    const char* field;
    AudioScriptable::AudioType type;
    AudioScriptable::Clips AudioScriptable::*list;
};

using T = AudioScriptable::AudioType;
using A = AudioScriptable;

// In declaration order.
constexpr ListEntry kLists[] = {
    {"normalState", T::NormalState, &A::normalState},
    {"alertState", T::AlertState, &A::alertState},
    {"returningToNormalState", T::ReturningToNormalState, &A::returningToNormalState},
    {"surprisedState", T::SurprisedState, &A::surprisedState},
    {"attacks", T::Attacks, &A::attacks},
    {"attackIdle", T::AttackIdle, &A::attackIdle},
    {"moveToAttack", T::MoveToAttack, &A::moveToAttack},
    {"chase", T::Chase, &A::chase},
    {"returnPatrol", T::ReturnPatrol, &A::returnPatrol},
    {"duringShooting", T::DuringShooting, &A::duringShooting},
    {"moveToShoot", T::MoveToShoot, &A::moveToShoot},
    {"goingToCover", T::GoingToCover, &A::goingToCover},
    {"distracted", T::Distracted, &A::distracted},
    {"distractionCheckLocation", T::DistractionCheckLocation, &A::distractionCheckLocation},
    {"searchStart", T::SearchStart, &A::searchStart},
    {"searchEnd", T::SearchEnd, &A::searchEnd},
    {"hit", T::Hit, &A::hit},
    {"death", T::Death, &A::death},
    {"alertTags", T::AlertTags, &A::alertTags},
    {"fleeing", T::Fleeing, &A::fleeing},
    {"companionIdleAndWander", T::CompanionIdleAndWander, &A::companionIdleAndWander},
    {"companionOnFollow", T::CompanionOnFollow, &A::companionOnFollow},
    {"companionOnStop", T::CompanionOnStop, &A::companionOnStop},
};

// Exact, case-sensitive match. The result points into the static kLists and so stays valid;
// nullptr marks a key that fromFile must refuse.
const ListEntry* entryFor(const std::string& field) {
    for (const ListEntry& entry : kLists) {
        if (field == entry.field) return &entry;
    }
    return nullptr;
}

// A sound by its resource path; only sound files, so a table never names itself.
engine::Ref<engine::AudioClip> clipAt(const nlohmann::json& value, const std::string& where) {
    // A null entry still takes its place in the list, so later indexes do not shift: in ["a",
    // null, "b"] index 2 stays b.
    if (value.is_null()) return {};
    if (!value.is_string()) throw engine::Failure(where + ": a resource path or null, not " + engine::shownValue(value));
    const std::string path = value.get<std::string>();
    const auto file = engine::resources().fileFor(path, ".wav");
    engine::AudioClip* clip =
        file && std::filesystem::exists(*file) ? engine::resources().load<engine::AudioClip>(path) : nullptr;
    if (!clip) throw engine::Failure(where + ": no sound at " + engine::shownText(path));
    return engine::Ref<engine::AudioClip>(clip);
}

}  // namespace

AudioScriptable::AudioScriptable(std::string path) : Asset(std::move(path)) {}

void AudioScriptable::OnEnable() {
    audios.clear();
    // The key is the enum's number, not the row's position: returningToNormalState is the third
    // row but is entered under 10.
    for (const ListEntry& entry : kLists) audios[static_cast<int>(entry.type)] = &(this->*entry.list);
}

const AudioScriptable::Clips* AudioScriptable::GetAudios(AudioType type) const {
    const auto found = audios.find(static_cast<int>(type));
    // An empty list counts as absent, so a result other than nullptr has at least one entry.
    return found == audios.end() || found->second->empty() ? nullptr : found->second;
}

engine::Ref<engine::AudioClip> AudioScriptable::GetAudio(AudioType type) const {
    const Clips* clips = GetAudios(type);
    if (!clips) return {};
    // Relies on range leaving out its upper bound: three clips give range(0, 3), which must yield
    // 0, 1 or 2.
    return (*clips)[static_cast<size_t>(engine::randomSource().range(0, static_cast<int>(clips->size())))];
}

engine::Ref<engine::AudioClip> AudioScriptable::GetAudio(AudioType type, int index) const {
    const Clips* clips = GetAudios(type);
    if (!clips || index < 0 || static_cast<size_t>(index) >= clips->size()) return {};
    return (*clips)[static_cast<size_t>(index)];
}

std::unique_ptr<AudioScriptable> AudioScriptable::fromFile(const std::string& path, const std::filesystem::path& file) {
    const std::string fileName = path + kExtension;
    nlohmann::json document;
    try {
        document = engine::parseJsonText(engine::readWholeFile(file));
    } catch (const engine::Failure& e) {
        throw engine::Failure(fileName + ": " + e.what());
    }
    if (!document.is_object()) throw engine::Failure(fileName + " does not describe a sound table");
    // A Failure thrown below destroys the half-filled table with its owner, so a caller gets a
    // whole table or none.
    auto table = std::make_unique<AudioScriptable>(path);
    for (const auto& [key, value] : document.items()) {
        // Handled before the row lookup, since "format" names no list and would be refused as
        // unknown.
        if (key == "format") {
            if (value != kFormat) throw engine::Failure(fileName + ": \"format\" must be \"" + kFormat + "\"");
            continue;
        }
        const ListEntry* entry = entryFor(key);
        if (!entry) throw engine::Failure(fileName + ": unknown key " + engine::shownText(key));
        if (!value.is_array()) throw engine::Failure(fileName + ": \"" + key + "\" must be a list");
        Clips& clips = table.get()->*entry->list;
        for (size_t i = 0; i < value.size(); ++i) {
            // The position counts from 0, so a bad second attack sound is reported at
            // "attacks"[1].
            clips.push_back(clipAt(value[i], fileName + ": \"" + key + "\"[" + std::to_string(i) + "]"));
        }
    }
    table->OnEnable();
    return table;
}

}  // namespace VigilAISpace
