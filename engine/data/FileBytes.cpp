/*
 * Reads and writes whole files through POSIX calls, so that a failure can be told with the
 * system's own reason. Reading throws a Failure, while writing returns the message and leaves the
 * caller to act on it.
 */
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

std::string fullPath(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(file, ignored);
    // If the absolute path cannot be worked out the result is empty, and the path is shown as it
    // was given.
    return (full.empty() ? file : full).string();
}

[[noreturn]] void cannotRead(const std::filesystem::path& file, const std::string& why) {
    throw Failure("cannot read " + fullPath(file) + ": " + why);
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string cannotWrite(const std::filesystem::path& file, int error) {
    return "cannot write " + fullPath(file) + ": " + reason(error);
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannotRead(file, reason(errno));
    // Closes the descriptor on every way out, the throwing ones included.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* open) { ::close(*open); });
    struct stat status {};
    if (::fstat(fd, &status) != 0) cannotRead(file, reason(errno));
    // Opening a directory read-only succeeds, so it has to be caught here to give a clear reason.
    if (S_ISDIR(status.st_mode)) cannotRead(file, "it is a directory");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // The end is found by reading and not from the reported size, which can be out of date or
        // zero for special files.
        if (got == 0) return bytes;
        if (got < 0 && errno != EINTR) cannotRead(file, reason(errno));
        if (got > 0) bytes.append(buffer, static_cast<size_t>(got));
    }
}

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return cannotWrite(file, errno);
    const bool written = writeAllBytes(fd, bytes);
    // Kept before close, which may overwrite errno.
    const int writeError = errno;
    // A failed close can be the first sign of a lost write; after a failed write the earlier error
    // is the one reported.
    if (::close(fd) != 0 && written) return cannotWrite(file, errno);
    return written ? std::string() : cannotWrite(file, writeError);
}

bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace engine
