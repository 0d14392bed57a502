/*
 * Turns JSON text into the settings of a particle collect effect. Read parses the document and
 * sends each top-level key through a table to a Reader helper, which either stores the value or
 * adds a problem with its JSON path. Keys left out keep the defaults of the structs, and keys that
 * start with "//" are skipped as remarks. A single problem makes the whole result null, so
 * half-read settings are not handed out. RegisterLoader connects the same reading code to
 * Resources and to the asset check.
 */
#include "game/shop/CollectParticleFxSO.h"

#include "engine/assets/AssetValidator.h"
#include "engine/assets/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "game/shop/DatabaseReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace OrvanePackages::Tool::Collectible {

using nlohmann::json;

namespace {

// 1,048,576 bytes, the limit passed to the file read.
constexpr size_t kMaxFileBytes = size_t{1} << 20;
constexpr double kMaxSeconds = 10.0;
constexpr double kMaxLength = 10000.0; // canvas units

// Holds references to the caller's file name and problem list, so it must not outlive the Read
// call that makes it. Number, Bool and Vector leave their output untouched when the value is
// refused.
struct Reader {
    const std::string& file;
    std::vector<engine::LoadError>& problems;

    void Problem(const std::string& path, const std::string& message) {
        problems.push_back({file, path, message});
    }

    // lowOpen shuts out the lower bound itself: with bounds 0 and 10, a 0 is refused when it is
    // true and accepted when it is false. The type test must come first, because get<double>()
    // throws on a value that is not a number.
    bool Number(const json& v, const std::string& path, double low, double high, bool lowOpen,
                float& out) {
        const bool ok = v.is_number() && std::isfinite(v.get<double>()) &&
                        (lowOpen ? v.get<double>() > low : v.get<double>() >= low) &&
                        v.get<double>() <= high;
        if (!ok) {
            Problem(path, "must be a number " + std::string(lowOpen ? "above " : "from ") +
                              Text(low) + (lowOpen ? ", at most " : " to ") + Text(high));
            return false;
        }
        out = v.get<float>();
        return true;
    }
    // Trims what std::to_string pads: 10.0 becomes "10.000000", then "10.", then "10". The zeros
    // of a whole number survive because trimming stops at the point.
    static std::string Text(double x) {
        std::string s = std::to_string(x);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    void Bool(const json& v, const std::string& path, bool& out) {
        if (!v.is_boolean())
            Problem(path, "must be true or false");
        else
            out = v.get<bool>();
    }

    void Vector(const json& v, const std::string& path, engine::Vector3& out) {
        if (!v.is_array() || v.size() != 3) {
            Problem(path, "must be [x, y, z]");
            return;
        }
        // Filled aside first, so a bad component cannot leave the output with a mix of new and old
        // values.
        float xyz[3];
        for (size_t i = 0; i < 3; ++i)
            if (!Number(v[i], path + "/" + std::to_string(i), -kMaxLength, kMaxLength, false,
                        xyz[i]))
                return;
        out = engine::Vector3(xyz[0], xyz[1], xyz[2]);
    }

    // {"useCurve": false, "reversed": false, "curve": [[0, 0], [1, 1]], "curveTypeIndex": 0}
    void ReadCurve(const json& v, const std::string& path, Curve& out) {
        if (!v.is_object()) {
            Problem(path, "must be an object {\"useCurve\", \"reversed\", \"curve\", "
                          "\"curveTypeIndex\"}");
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string p = path + "/" + it.key();
            const json& x = it.value();
            if (it.key() == "useCurve") {
                Bool(x, p, out.useCurve);
            } else if (it.key() == "reversed") {
                Bool(x, p, out.reversed);
            } else if (it.key() == "curveTypeIndex") {
                // A value written as 2.0 is refused too, since the JSON library stores it as a
                // floating-point number.
                if (!x.is_number_integer() || x.get<int64_t>() < 0 || x.get<int64_t>() > 1000)
                    Problem(p, "must be a whole number from 0 to 1000");
                else
                    out.curveTypeIndex = static_cast<int32_t>(x.get<int64_t>());
            } else if (it.key() == "curve") {
                if (!x.is_array() || x.size() > 64) {
                    Problem(p, "must be a list of at most 64 [time, value] keys");
                    continue;
                }
                engine::AnimationCurve curve;
                // Minus infinity lets the first key have any time in range, 0 included.
                float lastTime = -std::numeric_limits<float>::infinity();
                for (size_t i = 0; i < x.size(); ++i) {
                    const std::string keyPath = p + "/" + std::to_string(i);
                    const json& key = x[i];
                    float time = 0.0f, value = 0.0f;
                    if (!key.is_array() || key.size() != 2) {
                        Problem(keyPath, "must be [time, value]");
                        continue;
                    }
                    if (!Number(key[0], keyPath + "/0", 0.0, 1.0, false, time) ||
                        !Number(key[1], keyPath + "/1", -kMaxLength, kMaxLength, false, value))
                        continue;
                    // Times must rise strictly, so two keys at the same time are refused. lastTime
                    // moves only on an accepted key: with times 0, 0.5, 0.3, 0.4 both 0.3 and 0.4
                    // are reported, as each is compared with 0.5.
                    if (!(time > lastTime)) {
                        Problem(keyPath + "/0", "times must rise");
                        continue;
                    }
                    lastTime = time;
                    curve.AddKey(time, value);
                }
                // Replaces the former curve as a whole; keys are not merged with it.
                out.curve = curve;
            } else if (it.key().rfind("//", 0) != 0) {
                Problem(p, "unknown field");
            }
        }
    }

    void ReadDisc(const json& v, const std::string& path, Disc& out) {
        if (!v.is_object()) {
            Problem(path, "must be an object {\"center\", \"normal\", \"range\", \"radiusMin\", "
                          "\"radiusMax\", \"radiusFactor\"}");
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string p = path + "/" + it.key();
            const json& x = it.value();
            if (it.key() == "center")
                Vector(x, p, out.center);
            else if (it.key() == "normal")
                Vector(x, p, out.normal);
            else if (it.key() == "range")
                Number(x, p, 0.0, 360.0, false, out.range);
            else if (it.key() == "radiusMin")
                Number(x, p, 0.0, kMaxLength, false, out.radiusMin);
            else if (it.key() == "radiusMax")
                Number(x, p, 0.0, kMaxLength, false, out.radiusMax);
            else if (it.key() == "radiusFactor")
                Number(x, p, 0.0, 100.0, false, out.radiusFactor);
            else if (it.key().rfind("//", 0) != 0)
                Problem(p, "unknown field");
        }
        // Checked after the loop because either radius may come first or be missing. A file that
        // gives only radiusMin is compared with the default radiusMax.
        if (out.radiusMax < out.radiusMin)
            Problem(path + "/radiusMax", "must not be below radiusMin");
    }
};

} // namespace

std::shared_ptr<CollectParticleFxSO>
CollectParticleFxSO::Read(std::string_view text, const std::string& file,
                          std::vector<engine::LoadError>& problems) {
    // The list may already hold problems of other files, so success is judged by whether this call
    // added any, not by whether the list is empty.
    const size_t before = problems.size();
    std::optional<json> doc =
        OrvanePackages::Tool::Data::DatabaseReader::ParseObject(text, file, problems);
    if (!doc) return nullptr;
    auto so = std::make_shared<CollectParticleFxSO>();
    Reader r{file, problems};
    using Field = std::function<void(const json&, const std::string&)>;
    // The entries capture the settings and the reader by reference; the table is used only within
    // this call.
    const std::map<std::string, Field> fields = {
        {"disc", [&](const json& v, const std::string& p) { r.ReadDisc(v, p, so->disc); }},
        {"spreadDuration",
         [&](const json& v, const std::string& p) {
             // The duration must be above 0 here and for gatherDuration, while transitionDuration
             // may be 0 for no wait.
             r.Number(v, p, 0.0, kMaxSeconds, true, so->spreadDuration);
         }},
        {"spreadScaleOverTime",
         [&](const json& v, const std::string& p) { r.ReadCurve(v, p, so->spreadScaleOverTime); }},
        {"sreadStartScale",
         [&](const json& v, const std::string& p) { r.Vector(v, p, so->sreadStartScale); }},
        {"spreadEndScale",
         [&](const json& v, const std::string& p) { r.Vector(v, p, so->spreadEndScale); }},
        {"spreadProgressOverTime",
         [&](const json& v, const std::string& p) {
             r.ReadCurve(v, p, so->spreadProgressOverTime);
         }},
        {"transitionDuration",
         [&](const json& v, const std::string& p) {
             r.Number(v, p, 0.0, kMaxSeconds, false, so->transitionDuration);
         }},
        {"gatherDuration",
         [&](const json& v, const std::string& p) {
             r.Number(v, p, 0.0, kMaxSeconds, true, so->gatherDuration);
         }},
        {"allTogether",
         [&](const json& v, const std::string& p) { r.Bool(v, p, so->allTogether); }},
        {"gatherScaleOverTime",
         [&](const json& v, const std::string& p) { r.ReadCurve(v, p, so->gatherScaleOverTime); }},
        {"gatherEndScale",
         [&](const json& v, const std::string& p) { r.Vector(v, p, so->gatherEndScale); }},
        {"gatherProgressOverTime",
         [&](const json& v, const std::string& p) {
             r.ReadCurve(v, p, so->gatherProgressOverTime);
         }},
        {"waveMovement",
         [&](const json& v, const std::string& p) { r.Bool(v, p, so->waveMovement); }},
        {"waveAxis", [&](const json& v, const std::string& p) { r.Vector(v, p, so->waveAxis); }},
    };
    // Goes on after a bad field, so one pass lists the problems of all the fields.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string path = "/" + it.key();
        if (auto field = fields.find(it.key()); field != fields.end())
            field->second(it.value(), path);
        else if (it.key().rfind("//", 0) != 0)
            problems.push_back({file, path, "unknown field"});
    }
    if (problems.size() != before) return nullptr;
    return so;
}

void CollectParticleFxSO::RegisterLoader() {
    // Shared by the loader and the asset rule below. The failure path returns a typed empty
    // pointer, because both returns must have the same type for the lambda's result to be deduced.
    auto read = [](const std::filesystem::path& file, std::vector<engine::LoadError>& problems) {
        std::string error;
        std::optional<std::string> text = engine::AtomicFile::Read(file, &error, kMaxFileBytes);
        if (!text) {
            problems.push_back({file.string(), "", error});
            return std::shared_ptr<CollectParticleFxSO>();
        }
        return Read(*text, file.string(), problems);
    };
    engine::Resources::RegisterLoader<CollectParticleFxSO>(
        {".json"}, [read](const std::filesystem::path& file, std::string& error) {
            // The loader can pass back only one error string, so it gives the first problem; the
            // asset rule receives the full list.
            std::vector<engine::LoadError> problems;
            std::shared_ptr<CollectParticleFxSO> so = read(file, problems);
            if (!so && !problems.empty()) error = problems.front().ToString();
            return std::static_pointer_cast<void>(so);
        });
    // The asset check reads the folder's files as these settings, not as templates.
    static const bool rule = [read] {
        // Runs once per process as the initialiser of a static, so calling RegisterLoader again
        // does not add a second rule.
        engine::AssetValidator::AddRule(
            c_Folder, [read](const std::filesystem::path& file, const std::string&,
                             std::vector<engine::LoadError>& problems) { read(file, problems); });
        return true;
    }();
    (void)rule;
}

} // namespace OrvanePackages::Tool::Collectible
