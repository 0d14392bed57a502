#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::filesystem::path g_Path;

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Environment values that are unset and empty mean the same thing to the XDG rules.
std::optional<std::filesystem::path> EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

} // namespace

bool DataFolder::Init(std::string_view appName, std::optional<std::filesystem::path> overrideDir,
                      std::string* error) {
    std::filesystem::path folder;
    if (overrideDir && !overrideDir->empty()) {
        std::error_code ec;
        folder = std::filesystem::absolute(*overrideDir, ec);
        if (ec)
            return Fail(error, "data folder: cannot resolve '" + overrideDir->string() +
                                   "': " + ec.message());
    } else {
        // The name becomes one path component; anything else would escape the base folder.
        if (appName.empty() || appName == "." || appName == ".." ||
            appName.find('/') != std::string_view::npos)
            return Fail(error,
                        "data folder: invalid application name '" + std::string(appName) + "'");
        if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
            folder = *xdg / appName;
        } else if (auto home = EnvPath("HOME"); home && home->is_absolute()) {
            folder = *home / ".local" / "share" / appName;
        } else {
            return Fail(error, "data folder: neither XDG_DATA_HOME nor HOME is an absolute path; "
                               "pass a data folder explicitly");
        }
    }
    folder = folder.lexically_normal();

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A file already in the way is not reported the same by every standard library, so the
    // kind is checked on its own.
    if (ec)
        return Fail(error, "data folder: cannot create '" + folder.string() + "': " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
        return Fail(error, "data folder: '" + folder.string() + "' exists and is not a directory");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Fail(error, "data folder: '" + folder.string() + "' is not writable");

    g_Path = std::move(folder);
    Log::Info("data folder: ", g_Path.string());
    return true;
}

const std::filesystem::path& DataFolder::Path() {
    return g_Path;
}

} // namespace engine
