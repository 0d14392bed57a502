// Saved records (the shop's and the like) read from a file as one record and as an array. A
// record that was read must also survive being saved and read back: the game saves what it
// loaded, and a save it cannot read again loses the player's data.
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/utilities/JsonHelper.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class Rarity : int32_t { Common = 0, Rare = 1 };

struct Price {
    int32_t coins = 0;
    float discount = 0.0f;
};

// Fields of every kind a saved record holds.
struct SavedRecord {
    int32_t id = 0;
    std::string name;
    float price = 0.0f;
    double seconds = 0.0;
    bool owned = false;
    Rarity rarity = Rarity::Common;
    engine::Color tint = engine::Color::white();
    engine::Vector3 offset;
    Price cost;
    std::vector<int32_t> levels;
    std::vector<std::string> tags;
};

} // namespace

template <> struct engine::EnumTraits<Rarity> {
    static const engine::EnumTable& Table() {
        static const engine::EnumTable table{{{"Common", 0}, {"Rare", 1}}};
        return table;
    }
};

using OrvanePackages::Tech::JsonHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    auto& r = engine::TypeRegistry::Instance();
    r.AddRecord<Price>("Price").Field("coins", &Price::coins).Field("discount", &Price::discount);
    r.AddRecord<SavedRecord>("SavedRecord")
        .Field("id", &SavedRecord::id)
        .Field("name", &SavedRecord::name)
        .Field("price", &SavedRecord::price)
        .Field("seconds", &SavedRecord::seconds)
        .Field("owned", &SavedRecord::owned)
        .Field("rarity", &SavedRecord::rarity)
        .Field("tint", &SavedRecord::tint)
        .Field("offset", &SavedRecord::offset)
        .Field("cost", &SavedRecord::cost)
        .Field("levels", &SavedRecord::levels)
        .Field("tags", &SavedRecord::tags);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::FuzzScratch::Write("records/record.json", data, size);
    if (auto record = JsonHelper::Load<SavedRecord>(file)) {
        const std::string saved = JsonHelper::ToJson(*record);
        auto back = JsonHelper::FromJson<SavedRecord>(saved);
        if (!back || JsonHelper::ToJson(*back) != saved) {
            std::fprintf(stderr, "a record read from the file does not read back once saved:\n%s\n",
                         saved.c_str());
            std::abort();
        }
    }
    const auto records = JsonHelper::LoadArray<SavedRecord>(file);
    if (!records.empty()) {
        const std::string saved = JsonHelper::ToJsonArray(records);
        if (JsonHelper::FromJsonArrayWithWrapper<SavedRecord>(saved).size() != records.size()) {
            std::fprintf(stderr, "records read from the file do not read back once saved:\n%s\n",
                         saved.c_str());
            std::abort();
        }
    }
    return 0;
}
