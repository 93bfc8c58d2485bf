/*
 * Builds a PNG in memory and optionally writes it to disk. encode puts a filter byte before each
 * row, wraps the rows in a zlib stream and packs that into chunks; writeFile checks the sizes,
 * calls encode and saves the bytes. The two checksums serve different layers: crc32 closes each
 * chunk, adler32 closes the zlib stream inside IDAT.
 */
#include "frontend/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace frontend {

namespace {

// A stored block gives its length in 16 bits, so longer data must be split.
constexpr size_t kStoredBlockLimit = 65535;

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, hence typeStart is
// taken after the length. type must have at least four characters.
void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, PngWriter::crc32(out.data() + typeStart, out.size() - typeStart));
}

// A zlib stream of stored blocks around the raw bytes.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    size_t offset = 0;
    // 70000 bytes become a block of 65535 with flag 0 and one of 4465 with flag 1. The test comes
    // at the end so that empty input still gets its one final block, without which the stream
    // would be invalid.
    do {
        const size_t length = std::min(kStoredBlockLimit, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        const auto len = static_cast<uint16_t>(length);
        // The complement of the length follows it as the format's own check. Both go low byte
        // first, unlike the big-endian numbers elsewhere in a PNG.
        const auto nlen = static_cast<uint16_t>(~len);
        out.push_back(static_cast<uint8_t>(len & 0xFF));
        out.push_back(static_cast<uint8_t>(len >> 8));
        out.push_back(static_cast<uint8_t>(nlen & 0xFF));
        out.push_back(static_cast<uint8_t>(nlen >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    appendBigEndian(out, PngWriter::adler32(raw.data(), raw.size()));
    return out;
}

// Each entry is the CRC step for one byte value, eight shifts done in advance, with the polynomial
// in its bit-reversed form because the bits are taken lowest first.
std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

// Passing an earlier result as crc continues it over more data: the first inversion undoes the
// last one of the call before.
uint32_t PngWriter::crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t PngWriter::adler32(const uint8_t* data, size_t size) {
    constexpr uint32_t kModulus = 65521;
    uint32_t a = 1;
    uint32_t b = 0;
    // Reducing at each step keeps both sums below 65521, so neither overflows and each fits its
    // 16-bit half. The single byte 1 gives a = 2 and b = 2, so 0x00020002.
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

// Negative sizes count as zero. rgba must hold at least width * height * 4 bytes, which is not
// checked here but in writeFile.
std::vector<uint8_t> PngWriter::encode(int width, int height, const std::vector<uint8_t>& rgba) {
    const auto w = static_cast<size_t>(std::max(width, 0));
    const auto h = static_cast<size_t>(std::max(height, 0));
    const size_t rowBytes = w * 4;
    std::vector<uint8_t> raw;
    // One extra byte a row for the filter type: a 2x2 picture takes 2 * (8 + 1) = 18 bytes.
    raw.reserve(h * (rowBytes + 1));
    for (size_t y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(w));
    appendBigEndian(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", storedZlib(raw));
    appendChunk(out, "IEND", {});
    return out;
}

std::string PngWriter::writeFile(const std::filesystem::path& file, int width, int height,
                                 const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return "an image of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
               "width x height x 4 bytes";
    }
    const std::vector<uint8_t> bytes = encode(width, height, rgba);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test after it catches a failed open,
    // write or flush.
    out.close();
    if (!out) return "cannot write " + file.string();
    return {};
}

}  // namespace frontend
