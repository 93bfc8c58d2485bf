/*
 * Gives two ways to make a controller, both ending in ControllerCompiler::compile, and lookups
 * from a name to its index. A file is parsed, read into a description and compiled, and a Failure
 * is thrown on with the file's name in front. A description made in code is compiled directly, and
 * a Failure becomes a log line and a null result.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/animation/ControllerCompiler.h"
#include "engine/animation/ControllerFileReader.h"
#include "engine/core/Failure.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Runtime.h"
#include "engine/data/FileBytes.h"

namespace engine {

// Scans in order, so the index is the position in states, the same number that defaultState and a
// transition's target hold.
int AnimatorController::Layer::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::fromFile(const std::string& path,
                                                                 const std::filesystem::path& file) {
    const std::string fileName = path + ".controller.json";
    try {
        const nlohmann::json document = parseJsonText(readWholeFile(file));
        return ControllerCompiler::compile(path, ControllerFileReader::read(document));
    } catch (const Failure& e) {
        throw Failure(fileName + ": " + e.what());
    }
}

std::unique_ptr<AnimatorController> AnimatorController::build(std::string name,
                                                              const ControllerDescription& description) {
    try {
        // The name is copied, not moved, because the handler below still needs it for the log
        // line.
        return ControllerCompiler::compile(name, description);
    } catch (const Failure& e) {
        runtime().log.error("controller \"" + name + "\": " + e.what());
        return nullptr;
    }
}

}  // namespace engine
