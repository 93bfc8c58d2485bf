// libFuzzer entry: any bytes given to the scene loader give a result or a clear error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/World.h"
#include "engine/data/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SceneFile::Result result = engine::SceneFile::read(text, "fuzz.scene.json");
    if (result.ok()) engine::SceneFile::addToActiveScene(result.roots);
    engine::resetEngine();
    return 0;
}
