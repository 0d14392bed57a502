/*
 * Turns the roulette's JSON settings into a ShopPurchaseData and falls back to built-in values
 * when that fails. Load finds and reads the asset, passes its text to Read, logs the problems and
 * returns non-null data either way. Read goes on after a bad field so that one pass can list
 * several problems, and gives back data only if it added none.
 */
#include "game/shop/ShopPurchaseData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/ValueType.h"
#include "engine/storage/AtomicFile.h"
#include "engine/tween/Ease.h"
#include "game/shop/DatabaseReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace OrvanePackages::Meta::Shop {

using nlohmann::json;

std::shared_ptr<ShopPurchaseData> ShopPurchaseData::Read(std::string_view text,
                                                         const std::string& file,
                                                         std::vector<engine::LoadError>& problems) {
    // The caller's list may already hold problems; comparing sizes at the end makes only those
    // added here count. With 2 on entry, data is returned only if there are still 2 at the end.
    const size_t before = problems.size();
    std::optional<json> doc =
        OrvanePackages::Tool::Data::DatabaseReader::ParseObject(text, file, problems);
    if (!doc) return nullptr;
    auto data = std::make_shared<ShopPurchaseData>();
    const engine::EnumTable& eases = engine::EnumTraits<engine::Ease>::Table();
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string path = "/" + it.key();
        const json& v = it.value();
        if (it.key() == "ease") {
            // Stays empty for an unknown name, an integer the easing table has no name for, or
            // another JSON type; each ends in the same problem.
            std::optional<int64_t> value;
            if (v.is_string())
                value = eases.ValueOf(v.get<std::string>());
            else if (v.is_number_integer() && eases.NameOf(v.get<int64_t>()))
                value = v.get<int64_t>();
            if (!value)
                problems.push_back(
                    {file, path, "must name an easing (\"Linear\", \"OutQuad\"...)"});
            else
                data->ease = static_cast<int32_t>(*value);
        } else if (it.key() == "duration") {
            if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 60)
                problems.push_back({file, path, "must be a number of seconds above 0, at most 60"});
            else
                data->duration = v.get<float>();
        } else if (it.key() == "tickRateCurve") {
            if (!v.is_array() || v.empty() || v.size() > 64) {
                problems.push_back({file, path, "must be a list of 1 to 64 [time, interval] keys"});
                continue;
            }
            engine::AnimationCurve curve;
            // Lies below every valid time, so a first key at 0 passes the rising test.
            float lastTime = -std::numeric_limits<float>::infinity();
            for (size_t i = 0; i < v.size(); ++i) {
                const json& key = v[i];
                const std::string keyPath = path + "/" + std::to_string(i);
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
                    !key[1].is_number()) {
                    problems.push_back({file, keyPath, "must be [time, interval]"});
                    continue;
                }
                const double time = key[0].get<double>(), interval = key[1].get<double>();
                if (!(time >= 0 && time <= 1) || !(time > lastTime))
                    problems.push_back(
                        {file, keyPath + "/0", "times must rise from 0 to 1 (normalised time)"});
                else if (!(interval > 0) || interval > 60)
                    problems.push_back({file, keyPath + "/1",
                                        "a tick interval must be above 0 seconds, at most 60"});
                else
                    curve.AddKey(static_cast<float>(time), static_cast<float>(interval));
                // Kept even when the key was refused, so the next key is compared with it: after
                // times 0 and 0.5, a second 0.5 is reported at /tickRateCurve/2/0. Malformed keys
                // never get this far.
                lastTime = static_cast<float>(time);
            }
            data->tickRateCurve = curve;
        } else if (it.key().rfind("//", 0) != 0) {
            // Keys that start with // are passed over as notes; any other unknown name, such as a
            // misspelt field, makes Read return null.
            problems.push_back({file, path, "unknown field"});
        }
    }
    if (problems.size() != before) return nullptr;
    return data;
}

std::shared_ptr<ShopPurchaseData> ShopPurchaseData::Load() {
    std::vector<engine::LoadError> problems;
    std::shared_ptr<ShopPurchaseData> data;
    if (auto file = engine::Resources::Resolve(c_AssetPath, {".json"})) {
        std::string error;
        if (auto text = engine::AtomicFile::Read(*file, &error, size_t{1} << 20))
            data = Read(*text, file->string(), problems);
        else
            problems.push_back({file->string(), "", error});
    } else {
        problems.push_back({std::string(c_AssetPath) + ".json", "", "missing"});
    }
    for (const auto& p : problems)
        engine::Log::Error("Shop data: ", p.ToString());
    if (!data) {
        data = std::make_shared<ShopPurchaseData>();
        // Ease 0 and 3 seconds come from the struct, so only the curve needs filling. The interval
        // grows from 0.05 to 0.4 seconds, so the ticks slow down towards the end.
        data->tickRateCurve.AddKey(0.0f, 0.05f);
        data->tickRateCurve.AddKey(1.0f, 0.4f);
    }
    return data;
}

} // namespace OrvanePackages::Meta::Shop
