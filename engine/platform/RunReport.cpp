/*
 * Collects named values during a run and writes them as one JSON object. Set stores values at
 * once, while providers are kept by name and called by ToJson, so late values are fresh when the
 * fields are read. Both collections are shared by the whole program until Clear empties them.
 */
#include "engine/platform/RunReport.h"

#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {

namespace {
// A local static is built on first use, so registering during static initialisation works in
// whatever order files start up.
std::vector<std::pair<std::string, std::function<void()>>>& Providers() {
    static std::vector<std::pair<std::string, std::function<void()>>> providers;
    return providers;
}
} // namespace

std::map<std::string, RunReport::Value>& RunReport::Fields() {
    static std::map<std::string, Value> fields;
    return fields;
}

const RunReport::Value* RunReport::Get(const std::string& key) {
    auto it = Fields().find(key);
    return it == Fields().end() ? nullptr : &it->second;
}

void RunReport::AddProvider(std::string name, std::function<void()> provider) {
    // A repeated name replaces the earlier provider in its place, so it does not run twice.
    for (auto& p : Providers())
        if (p.first == name) {
            p.second = std::move(provider);
            return;
        }
    Providers().emplace_back(std::move(name), std::move(provider));
}

void RunReport::Clear() {
    Fields().clear();
    Providers().clear();
}

std::string RunReport::ToJson() {
    // Must come before Fields is walked, as providers add to it. A provider must not register a
    // new one, since that could reallocate the vector being looped over.
    for (auto& [name, provider] : Providers())
        provider();
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : Fields())
        std::visit(
            [&, k = key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Records>) {
                    nlohmann::json list = nlohmann::json::array();
                    for (const Record& record : v) {
                        nlohmann::json object = nlohmann::json::object();
                        for (const auto& [field, fieldValue] : record)
                            std::visit([&, f = field](const auto& x) { object[f] = x; },
                                       fieldValue);
                        list.push_back(std::move(object));
                    }
                    out[k] = std::move(list);
                } else {
                    out[k] = v;
                }
            },
            value);
    return out.dump(2) + "\n";
}

bool RunReport::Write(const std::filesystem::path& file, std::string* error) {
    return AtomicFile::Write(file, ToJson(), error);
}

} // namespace engine
