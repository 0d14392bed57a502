/*
 * Loads layer names and ignored layer pairs from JSON in two phases. The first parses and checks
 * into local lists, and an error there returns false with the engine's tables untouched. The
 * second renames the layers, clears the matrix if the file has that section, and then ignores the
 * listed pairs. Names are read before pairs, so a pair can use a name that the same file
 * introduces.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Returns false so that a caller can report and leave in one statement. The warning is logged even
// when error is null.
bool Fail(const std::filesystem::path& file, const std::string& message, std::string* error) {
    const std::string text = file.string() + ": " + message;
    Log::Warning("Physics settings not loaded: ", text);
    if (error) *error = text;
    return false;
}

// The whole text must be a number: "8" gives 8, while "8x", "-1" and an empty key give nullopt.
std::optional<int> ParseLayerNumber(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0 || value >= LayerMask::Count)
        return std::nullopt;
    return value;
}

} // namespace

bool LoadPhysicsSettings(const std::filesystem::path& file, std::string* error) {
    std::string readError;
    const std::optional<std::string> text = AtomicFile::Read(file, &readError);
    if (!text) {
        Log::Warning("Physics settings not loaded: ", readError);
        if (error) *error = std::move(readError);
        return false;
    }
    JsonReader::Problem problem;
    auto parsed = JsonReader::Parse(*text, problem);
    if (!parsed)
        return Fail(file, problem.jsonPath.empty() ? "is " + problem.message : problem.ToString(),
                    error);
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) return Fail(file, "expected an object at the top", error);

    // Everything is checked before anything changes.
    std::array<std::string, LayerMask::Count> names;
    // This copy becomes the table as it will stand once the file is applied, so the checks and
    // lookups below see new names while LayerMask still holds the old ones.
    for (int i = 0; i < LayerMask::Count; ++i)
        names[i] = LayerMask::LayerToName(i);
    std::vector<std::pair<int, std::string>> renamed;
    if (auto layers = root.find("layers"); layers != root.end()) {
        if (!layers->is_object())
            return Fail(file, "\"layers\" must be an object of layer number to name", error);
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            const std::optional<int> layer = ParseLayerNumber(it.key());
            if (!layer)
                return Fail(file, "\"layers\": \"" + it.key() + "\" is not a layer number 0..31",
                            error);
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                return Fail(file, "\"layers/" + it.key() + "\" must be a non-empty name", error);
            const std::string name = it.value().get<std::string>();
            // Each entry is compared with the names left by the entries before it. Giving a layer
            // the name it already has passes, since the layer itself is skipped.
            for (int other = 0; other < LayerMask::Count; ++other)
                if (other != *layer && names[other] == name)
                    return Fail(file,
                                "\"layers/" + it.key() + "\": \"" + name +
                                    "\" already names layer " + std::to_string(other),
                                error);
            names[*layer] = name;
            renamed.emplace_back(*layer, name);
        }
    }

    // Turns a JSON number or name into a layer, or -1 if there is none. The range is tested on 64
    // bits before narrowing, so 4294967296 is refused instead of wrapping to layer 0. An empty
    // string matches nothing, even where a layer's name is empty.
    const auto layerOf = [&](const nlohmann::json& v) -> int {
        if (v.is_number_integer()) {
            const int64_t n = v.get<int64_t>();
            return n >= 0 && n < LayerMask::Count ? int(n) : -1;
        }
        if (!v.is_string()) return -1;
        const std::string name = v.get<std::string>();
        for (int i = 0; i < LayerMask::Count; ++i)
            if (!name.empty() && names[i] == name) return i;
        return -1;
    };
    std::vector<std::pair<int, int>> ignored;
    if (auto matrix = root.find("collisionMatrix"); matrix != root.end()) {
        if (!matrix->is_object()) return Fail(file, "\"collisionMatrix\" must be an object", error);
        if (auto ignore = matrix->find("ignore"); ignore != matrix->end()) {
            if (!ignore->is_array())
                return Fail(file, "\"collisionMatrix/ignore\" must be a list of pairs", error);
            for (size_t i = 0; i < ignore->size(); ++i) {
                const nlohmann::json& pair = (*ignore)[i];
                const std::string where = "\"collisionMatrix/ignore/" + std::to_string(i) + "\"";
                if (!pair.is_array() || pair.size() != 2)
                    return Fail(file, where + " must be a pair of layers", error);
                const int a = layerOf(pair[0]), b = layerOf(pair[1]);
                if (a < 0 || b < 0)
                    return Fail(file,
                                where + ": " + (a < 0 ? pair[0] : pair[1]).dump() +
                                    " is not a known layer",
                                error);
                // Both entries may be the same layer, which stops that layer from colliding with
                // itself.
                ignored.emplace_back(a, b);
            }
        }
    }

    for (auto& [layer, name] : renamed)
        LayerMask::SetLayerName(layer, name);
    // The section describes the whole matrix, so pairs ignored earlier and not listed now collide
    // again. An empty section therefore clears the matrix, while a file without the section leaves
    // it alone.
    if (root.contains("collisionMatrix")) Physics::ResetLayerCollisionMatrix();
    for (auto [a, b] : ignored)
        Physics::IgnoreLayerCollision(a, b, true);
    return true;
}

} // namespace engine
