/*
 * Serves the game on a Linux desktop: local time from the system clock, language from the
 * environment, and web pages opened by a child process. openWebAddress resolves a setting name
 * through the table, spawns xdg-open and keeps its process id in openers_. reapOpeners later
 * collects the exit statuses. It runs at the start of an open request and in the destructor, so a
 * finished child stays a zombie until one of these comes round.
 */
#include "engine/device/SystemDevice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/World.h"

namespace engine {

namespace {

// Folds ASCII letters only, so the result does not depend on the C locale as tolower would.
std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// A variable set to nothing is passed over like an unset one. The returned pointer belongs to the
// environment, so use it before the environment changes.
const char* firstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return nullptr;
}

}  // namespace

SystemDevice::SystemDevice(WebAddressTable table) : table_(std::move(table)) {}

SystemDevice::~SystemDevice() { reapOpeners(); }

SystemLanguage SystemDevice::languageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", or BCP 47 "language[-script][-region]".
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // Without a separator split is npos and substr then takes the whole name, so "en" stays "en".
    const size_t split = name.find_first_of("_-");
    const std::string language = lowered(name.substr(0, split));
    if (language == "en") return SystemLanguage::English;
    if (language != "zh") return SystemLanguage::Other;
    if (split == std::string_view::npos) return SystemLanguage::Chinese;

    std::string_view rest = name.substr(split + 1);
    // The first deciding part wins: "zh-Hans-HK" is simplified, though "zh-HK" is traditional.
    // Parts that decide nothing are skipped.
    while (!rest.empty()) {
        const size_t next = rest.find_first_of("_-");
        const std::string part = lowered(rest.substr(0, next));
        if (part == "cn" || part == "sg" || part == "hans") return SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return SystemLanguage::ChineseTraditional;
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    return SystemLanguage::Chinese;
}

LocalDateTime SystemDevice::now() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        log().error("the local time is not available");
        return {};
    }
    // tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 is January 2000.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

SystemLanguage SystemDevice::language() const {
    const char* locale = firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    return locale == nullptr ? SystemLanguage::Other : languageFromLocale(locale);
}

bool SystemDevice::openWebAddress(std::string_view settingName) {
    reapOpeners();
    const std::optional<std::string> url = table_.find(settingName);
    if (!url || !WebAddressTable::isWebAddress(*url)) {
        log().error("web address refused: no setting \"" + std::string(settingName) + "\"");
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    // argv needs writable characters, hence the copies. The address travels as one argument with
    // no shell between, so "&" or ";" in it has no special meaning.
    std::string argument = *url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned, not left in errno. Zero means only that the child was created;
    // a failure of xdg-open itself shows up in reapOpeners.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        log().error("cannot open web address " + *url + ": xdg-open: " +
                    std::error_code(error, std::generic_category()).message());
        return false;
    }
    openers_.push_back(pid);
    log().info("opening web address " + *url);
    return true;
}

void SystemDevice::reapOpeners() {
    for (auto it = openers_.begin(); it != openers_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(*it, &status, WNOHANG);
        // Zero means the child is still running, so it stays listed for a later pass.
        if (done == 0) {
            ++it;
            continue;
        }
        // The logged number is the raw wait status, so exit code 1 appears as 256. When waitpid
        // itself fails, the entry is dropped without a warning.
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log().warning("xdg-open did not open a web address (status " + std::to_string(status) + ")");
        }
        it = openers_.erase(it);
    }
}

}  // namespace engine
