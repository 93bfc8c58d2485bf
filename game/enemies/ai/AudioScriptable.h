#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/AudioClip.h"

namespace VigilAISpace {

// The NPC-AI's sound table, a data asset shared by every creature that names it: lists of clips by
// the situation they are played in. A file of this kind (".sounds.json") gives each list by its
// field name as the resource paths of its sounds, null for an entry that holds none:
//
//     { "format": "vaultmere-sounds-1", "attacks": ["Placeholder/Sounds/Growl", null] }
class AudioScriptable : public engine::Asset {
public:
    static constexpr const char* kExtension = ".sounds.json";

    enum class AudioType {
        NormalState = 0, AlertState = 1, SurprisedState = 2, Attacks = 3, AttackIdle = 4, MoveToAttack = 5,
        Chase = 6, DuringShooting = 7, MoveToShoot = 8, GoingToCover = 9, ReturningToNormalState = 10,
        Distracted = 11, DistractionCheckLocation = 12, SearchStart = 13, SearchEnd = 14, ReturnPatrol = 15,
        Hit = 16, Death = 17, AlertTags = 18, Fleeing = 19, CompanionIdleAndWander = 20, CompanionOnFollow = 21,
        CompanionOnStop = 22
    };
    using Clips = std::vector<engine::Ref<engine::AudioClip>>;

    Clips normalState;
    Clips alertState;
    Clips returningToNormalState;
    Clips surprisedState;
    Clips attacks;
    Clips attackIdle;
    Clips moveToAttack;
    Clips chase;
    Clips returnPatrol;
    Clips duringShooting;
    Clips moveToShoot;
    Clips goingToCover;
    Clips distracted;
    Clips distractionCheckLocation;
    Clips searchStart;
    Clips searchEnd;
    Clips hit;
    Clips death;
    Clips alertTags;
    Clips fleeing;
    Clips companionIdleAndWander;
    Clips companionOnFollow;
    Clips companionOnStop;
    std::map<int, Clips*> audios;  // the lists by type number

    explicit AudioScriptable(std::string path);
    AudioScriptable(const AudioScriptable&) = delete;
    AudioScriptable& operator=(const AudioScriptable&) = delete;

    // The asset being loaded: every list entered in audios under its type number.
    void OnEnable();
    // A clip of that type drawn uniformly; none from an empty list or an entry without a clip.
    engine::Ref<engine::AudioClip> GetAudio(AudioType type) const;
    // The clip at that index; none outside the list or for an entry without a clip.
    engine::Ref<engine::AudioClip> GetAudio(AudioType type, int index) const;
    // All clips of that type; nullptr when there are none.
    const Clips* GetAudios(AudioType type) const;

    // Reads a sounds file; a Failure naming the file and the key when anything in it is wrong.
    static std::unique_ptr<AudioScriptable> fromFile(const std::string& path, const std::filesystem::path& file);
};

}  // namespace VigilAISpace
