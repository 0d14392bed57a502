/*
 * Builds the run's settings in layers. Setup() starts from the defaults, lets ReadFile() lay the
 * JSON file over them, puts the command-line overrides on top and only then assigns the result to
 * the shared Current() object. ReadFile() works on a copy in the same way, so a file that fails
 * half-way leaves no trace in the settings.
 */
#include "game/publisher/PublisherSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace {

// A settings file is a few lines; anything bigger is not one.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

} // namespace

PublisherSettings& PublisherSettings::Current() {
    static PublisherSettings settings;
    return settings;
}

// The match is exact and case-sensitive: "Complete" or an empty text gives nullopt, which
// ReadFile() turns into an error.
std::optional<AdsMode> PublisherSettings::ParseAdsMode(std::string_view text) {
    if (text == "none") return AdsMode::None;
    if (text == "complete") return AdsMode::Complete;
    if (text == "decline") return AdsMode::Decline;
    return std::nullopt;
}

const char* PublisherSettings::AdsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::None:
        return "none";
    case AdsMode::Complete:
        return "complete";
    case AdsMode::Decline:
        return "decline";
    }
    return "none";
}

bool PublisherSettings::ReadFile(const std::filesystem::path& file, PublisherSettings& settings,
                                 std::string* error) {
    const std::string name = file.string();
    std::string readError;
    auto text = engine::AtomicFile::Read(file, &readError, kMaxSettingsBytes);
    if (!text) return Fail(error, readError);
    std::string parseError;
    auto parsed = engine::JsonReader::Parse(*text, parseError);
    if (!parsed) return Fail(error, name + ": " + parseError);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return Fail(error, name + ": expected an object");

    // Starting from the caller's values keeps those fields that the file does not mention.
    PublisherSettings read = settings;
    for (auto& [key, value] : doc.items()) {
        if (key == "cohort") {
            if (!value.is_string())
                return Fail(error, name + ": field \"cohort\" must be a string");
            read.cohort = value.get<std::string>();
        } else if (key == "ads") {
            // A value that is not a string becomes nullopt too, so 3 and "sometimes" end in the
            // same message.
            auto mode = value.is_string() ? ParseAdsMode(value.get<std::string>()) : std::nullopt;
            if (!mode)
                return Fail(error,
                            name + ": field \"ads\" must be \"none\", \"complete\" or \"decline\"");
            read.ads = *mode;
        } else {
            // One unknown key rejects the whole file, so a misspelt "cohorts" is reported rather
            // than ignored.
            return Fail(error, name + ": unknown field \"" + key + "\"");
        }
    }
    settings = read;
    return true;
}

bool PublisherSettings::Setup(const std::filesystem::path& dataFolder, const Overrides& overrides,
                              std::string* error) {
    PublisherSettings settings;
    settings.dataFolder = dataFolder;
    bool ok = true;
    if (!dataFolder.empty()) {
        const std::filesystem::path file = dataFolder / c_FileName;
        // A name that cannot even be looked at (a symlink loop, no permission) is read too, so
        // that the reason is reported rather than the file silently passed over.
        std::error_code ec;
        // A file that is simply missing gives false with `ec` clear; that is no error, and Setup()
        // still returns true.
        if (std::filesystem::exists(file, ec) || ec) {
            std::string message;
            if (!ReadFile(file, settings, &message)) {
                engine::Log::Warning("Publisher settings ignored: ", message);
                if (error) *error = message;
                ok = false;
            }
        }
    }
    // Presence decides, not content: an empty cohort given as an override still replaces the
    // file's.
    if (overrides.cohort) settings.cohort = *overrides.cohort;
    if (overrides.ads) settings.ads = *overrides.ads;
    Current() = settings;
    return ok;
}
