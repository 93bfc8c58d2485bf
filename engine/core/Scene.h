#pragma once

#include <string>

namespace engine {

// A loaded scene. Besides the active scene there is one scene holding the objects kept
// across scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool keptAcrossLoads)
        : name_(std::move(name)), buildIndex_(buildIndex), kept_(keptAcrossLoads) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 when not a registered scene
    bool holdsKeptObjects() const { return kept_; }

private:
    std::string name_;
    int buildIndex_;
    bool kept_;
};

}  // namespace engine
