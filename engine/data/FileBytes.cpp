#include "engine/data/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "engine/core/Failure.h"

namespace engine {

namespace {

[[noreturn]] void cannotRead(const std::filesystem::path& file, const std::string& why) {
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::absolute(file, ignored);
    throw Failure("cannot read " + (shown.empty() ? file : shown).string() + ": " + why);
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannotRead(file, reason(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* open) { ::close(*open); });
    struct stat status {};
    if (::fstat(fd, &status) != 0) cannotRead(file, reason(errno));
    if (S_ISDIR(status.st_mode)) cannotRead(file, "it is a directory");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0 && errno != EINTR) cannotRead(file, reason(errno));
        if (got > 0) bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace engine
