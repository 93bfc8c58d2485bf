/*
 * Stores a bake as one file and gives it back only when the head matches and the body parses to
 * its last byte. write packs the body in memory, then puts a head of magic, layout stamp, key and
 * checksum before it; read checks that head before it parses. The order of puts in write and of
 * gets in readTiles is the format, so the two change together. A file that cannot be used gives
 * null, while a failed write gives a text.
 */
#include "engine/nav/internal/BakeFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/data/Data.h"
#include "engine/data/DataFolders.h"
#include "engine/data/FileBytes.h"

namespace engine::nav {

namespace {

constexpr uint32_t kMagic = 0x31424e56u;  // "VNB1"
// Stands in place of the layer count for a tile whose pointer is null, which keeps it apart from a
// tile with zero layers.
constexpr uint32_t kNoLayers = 0xFFFFFFFFu;
constexpr size_t kMaxTiles = 4096;

uint64_t checksum(std::string_view bytes) {
    // 64-bit FNV-1a. The cast below keeps the result the same whether char is signed or not.
    uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::filesystem::path fileOf(const std::filesystem::path& folder, uint64_t key) {
    char name[32];
    // Sixteen hex digits with leading zeros: key 255 gives 00000000000000ff.navbake. With the
    // terminator that is 25 characters, within the buffer.
    std::snprintf(name, sizeof name, "%016llx.navbake", static_cast<unsigned long long>(key));
    return folder / name;
}

class Writer {
public:
    template <typename T>
    void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putBlob(const std::vector<unsigned char>& blob) {
        // The length goes first, as getBlob needs it to know where the blob ends.
        put(static_cast<uint32_t>(blob.size()));
        bytes_.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads within the bytes only; once a read would run past their end every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T>
    bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        // at_ stays within the bytes, so this subtraction cannot wrap, while a sum of at_ and a
        // large size could.
        if (!ok_ || bytes_.size() - at_ < sizeof value) return ok_ = false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool getBlob(std::vector<unsigned char>& blob) {
        uint32_t size = 0;
        // The length is held against the bytes left before the blob is allocated, so a damaged one
        // reserves nothing.
        if (!get(size) || bytes_.size() - at_ < size) return ok_ = false;
        blob.assign(bytes_.data() + at_, bytes_.data() + at_ + size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

// The layout of the records written raw: a build whose records differ reads its own files only.
uint32_t layoutStamp() {
    // Tells sizes apart, not the order or meaning of fields: a change that keeps the three sizes
    // needs a new kMagic.
    return static_cast<uint32_t>(sizeof(BakeConfig) * 65536 + sizeof(dtTileCacheParams) * 256 + sizeof(dtNavMeshParams));
}

bool readTiles(Reader& in, BakedTiles& tiles) {
    if (!in.get(tiles.config) || !in.get(tiles.cacheParams) || !in.get(tiles.meshParams) ||
        !in.get(tiles.gridMin) || !in.get(tiles.gridMax) || !in.get(tiles.tilesX) || !in.get(tiles.tilesZ)) {
        return false;
    }
    // Both counts come from the file, so they are bounded before the lists are sized by them.
    if (tiles.tilesX <= 0 || tiles.tilesZ <= 0 ||
        static_cast<size_t>(tiles.tilesX) * static_cast<size_t>(tiles.tilesZ) > kMaxTiles) {
        return false;
    }
    const size_t count = static_cast<size_t>(tiles.tilesX) * static_cast<size_t>(tiles.tilesZ);
    tiles.tiles.resize(count);
    tiles.tileHashes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t layers = 0;
        if (!in.get(tiles.tileHashes[i]) || !in.get(layers)) return false;
        if (layers == kNoLayers) continue;
        if (layers > 255) return false;
        auto blobs = std::make_shared<BakedTiles::Layers>(layers);
        for (std::vector<unsigned char>& blob : *blobs) {
            if (!in.getBlob(blob)) return false;
        }
        tiles.tiles[i] = std::move(blobs);
    }
    // Bytes left over mean that the file does not have the expected form, so it is refused as
    // well.
    return in.atEnd();
}

// Leaves the newest files of the folder, the one just written among them.
void keepNewest(const std::filesystem::path& folder) {
    // Errors from listing and removing are swallowed, as the bake itself is already written by
    // then.
    std::error_code ec;
    std::vector<std::filesystem::directory_entry> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".navbake") files.push_back(*it);
    }
    if (files.size() <= BakeFile::kKeptFiles) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        return a.last_write_time(ignored) > b.last_write_time(ignored);
    });
    // Sorted newest first, so with ten files the two oldest go.
    for (size_t i = BakeFile::kKeptFiles; i < files.size(); ++i) std::filesystem::remove(files[i].path(), ec);
}

}  // namespace

std::filesystem::path BakeFile::folder() {
    const std::filesystem::path& data = dataFolders().persistentData;
    return data.empty() ? data : data / "NavCache";
}

std::shared_ptr<const BakedTiles> BakeFile::read(const std::filesystem::path& folder, uint64_t key) {
    if (folder.empty()) return nullptr;
    const std::filesystem::path file = fileOf(folder, key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::string bytes;
    try {
        // A file that vanished or cannot be read counts as no bake, and the caller gets null.
        bytes = readWholeFile(file);
    } catch (const Failure&) {
        return nullptr;
    }
    // 4 + 4 + 8 + 8 = 24 bytes. The fields are written one by one, so there is no padding between
    // them.
    constexpr size_t kHead = sizeof(uint32_t) * 2 + sizeof(uint64_t) * 2;
    if (bytes.size() < kHead) return nullptr;
    Reader head(std::string_view(bytes).substr(0, kHead));
    uint32_t magic = 0;
    uint32_t layout = 0;
    uint64_t storedKey = 0;
    uint64_t sum = 0;
    head.get(magic);
    head.get(layout);
    head.get(storedKey);
    head.get(sum);
    const std::string_view body = std::string_view(bytes).substr(kHead);
    // The key is compared too, so a renamed file does not pass for another bake.
    if (magic != kMagic || layout != layoutStamp() || storedKey != key || sum != checksum(body)) return nullptr;
    auto tiles = std::make_shared<BakedTiles>();
    Reader in(body);
    if (!readTiles(in, *tiles)) return nullptr;
    return tiles;
}

std::string BakeFile::write(const std::filesystem::path& folder, uint64_t key, const BakedTiles& tiles) {
    // Without a folder nothing is kept, and that counts as success.
    if (folder.empty()) return {};
    Writer body;
    body.put(tiles.config);
    body.put(tiles.cacheParams);
    body.put(tiles.meshParams);
    body.put(tiles.gridMin);
    body.put(tiles.gridMax);
    body.put(tiles.tilesX);
    body.put(tiles.tilesZ);
    // tileHashes must be as long as tiles, and both must hold tilesX * tilesZ entries, the number
    // that readTiles expects.
    for (size_t i = 0; i < tiles.tiles.size(); ++i) {
        body.put(tiles.tileHashes[i]);
        if (!tiles.tiles[i]) {
            body.put(kNoLayers);
            continue;
        }
        body.put(static_cast<uint32_t>(tiles.tiles[i]->size()));
        for (const std::vector<unsigned char>& blob : *tiles.tiles[i]) body.putBlob(blob);
    }
    Writer whole;
    whole.put(kMagic);
    whole.put(layoutStamp());
    whole.put(key);
    whole.put(checksum(body.bytes()));
    whole.bytes() += body.bytes();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make " + folder.string() + ": " + ec.message();
    std::string failure = writeWholeFile(fileOf(folder, key), whole.bytes());
    // Only after a good write, so that a failed one does not cost older bakes.
    if (failure.empty()) keepNewest(folder);
    return failure;
}

}  // namespace engine::nav
