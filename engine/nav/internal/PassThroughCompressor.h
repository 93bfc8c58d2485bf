#pragma once

#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine::nav {

// Keeps tile cache layers as they are: levels are small, and copying beats compressing them.
class PassThroughCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine::nav
