/*
 * Turns the toast settings file into a ToastData, refusing the whole file at the first field it
 * can't use, and hooks that reading into asset loading and the asset check. Read takes the text
 * through JSON parsing to one branch per key, where ReadColour and ReadAsset handle the values
 * that come in more than one form. A field left out of the file keeps its default from the struct.
 * RegisterLoader has to run before toasts ask Resources for their settings.
 */
#include "game/utilities/ToastData.h"

#include "engine/assets/AssetValidator.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonReader.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace OrvanePackages::Tech {

namespace {

// Writes out only on success; on failure problem says why and the colour already there stays.
bool ReadColour(const nlohmann::json& v, engine::Color& out, std::string& problem) {
    if (v.is_string()) {
        auto c = engine::Color::FromHex(v.get<std::string>(), problem);
        if (!c) return false;
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] gives the opaque red (1, 0, 0, 1).
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                problem = "expected numbers";
                return false;
            }
            f[i] = v[i].get<float>();
        }
        out = engine::Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    problem = "expected \"#RRGGBB[AA]\" or [r, g, b(, a)]";
    return false;
}

template <class A>
bool ReadAsset(const nlohmann::json& v, std::shared_ptr<A>& out, std::string& problem) {
    // Null is a valid choice of no asset, unlike a failed load, which is an error.
    if (v.is_null()) {
        out.reset();
        return true;
    }
    // rfind with position 0 tests just the first character: "@fonts/Title" passes and is loaded
    // below as "fonts/Title".
    if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0) {
        problem = "expected an asset path \"@...\" or null";
        return false;
    }
    std::string error;
    auto asset = engine::Resources::LoadAsset(typeid(A), v.get<std::string>().substr(1), error);
    if (!asset) {
        problem = "cannot load " + v.get<std::string>() + ": " + error;
        return false;
    }
    // The cast checks nothing; it relies on LoadAsset having been asked for exactly typeid(A).
    out = std::static_pointer_cast<A>(asset);
    return true;
}

} // namespace

std::shared_ptr<ToastData> ToastData::Read(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::string readError;
    auto text = engine::AtomicFile::Read(file, &readError, 64 * 1024);
    if (!text) {
        error = readError;
        return nullptr;
    }
    std::string parseError;
    auto parsed = engine::JsonReader::Parse(*text, parseError);
    if (!parsed) {
        error = name + ": " + parseError;
        return nullptr;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = name + ": expected a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<ToastData>();
    for (auto& [key, value] : doc.items()) {
        std::string problem;
        bool ok = true;
        if (key == "m_Duration") {
            // The type is tested first because get throws on a value that isn't a number.
            ok = value.is_number() && value.get<double>() >= 0.0;
            if (ok)
                data->m_Duration = value.get<float>();
            else
                problem = "expected a number of seconds, 0 or more";
        } else if (key == "m_OrderInLayer") {
            // Compared as 64 bits before narrowing, so 3000000000 is refused instead of wrapping
            // to -1294967296.
            ok = value.is_number_integer() &&
                 value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (ok)
                data->m_OrderInLayer = value.get<int32_t>();
            else
                problem = "expected a 32-bit integer";
        } else if (key == "m_BackgroundColor") {
            ok = ReadColour(value, data->m_BackgroundColor, problem);
        } else if (key == "m_FontColor") {
            ok = ReadColour(value, data->m_FontColor, problem);
        } else if (key == "m_BackgroundImage") {
            ok = ReadAsset(value, data->m_BackgroundImage, problem);
        } else if (key == "m_FontAsset") {
            ok = ReadAsset(value, data->m_FontAsset, problem);
        } else if (key.rfind("//", 0) != 0) {
            // Keys beginning with "//" pass as remarks, whatever their value. A misspelt field
            // such as "m_Duraton" fails the file rather than silently leaving the default in
            // force.
            ok = false;
            problem = "unknown field";
        }
        if (!ok) {
            error = name + ": field \"" + key + "\": " + problem;
            return nullptr;
        }
    }
    return data;
}

void ToastData::RegisterLoader() {
    engine::Resources::RegisterLoader<ToastData>(
        {".json"}, [](const std::filesystem::path& file, std::string& error) {
            // The void pointer still shares ownership and destroys the object as a ToastData.
            return std::static_pointer_cast<void>(Read(file, error));
        });
    // The asset check reads the settings file as settings, not as a template.
    static const bool rule = [] {
        // Runs once per process through the static initialiser, so calling RegisterLoader again
        // adds no second rule.
        engine::AssetValidator::AddRule(c_AssetPath,
                                        [](const std::filesystem::path& file, const std::string&,
                                           std::vector<engine::LoadError>& problems) {
                                            std::string error;
                                            // Only the message matters here; the settings read for
                                            // the check are dropped.
                                            if (!Read(file, error))
                                                problems.push_back({file.string(), "", error});
                                        });
        return true;
    }();
    (void)rule;
}

} // namespace OrvanePackages::Tech
