// One input read as each file of the shop's database: the index, every authored record kind
// (then checked together), the roulette settings, and the player's progress file joined to the
// shipped content. Progress that reads without problems must read back the same after a write.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/shop/Database.h"
#include "game/shop/DatabaseReader.h"
#include "game/shop/ShopPurchaseData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using OrvanePackages::Tool::Data::Database;
using OrvanePackages::Tool::Data::DatabaseReader;
using OrvanePackages::Tool::Data::DatabaseRecords;

namespace {
DatabaseRecords& Shipped() {
    static DatabaseRecords records;
    return records;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Resources::SetRoots({WOODCURL_SOURCE_DIR "/assets"});
    std::vector<engine::LoadError> problems;
    Database::ReadContent(Shipped(), problems);
    if (!problems.empty()) std::abort(); // the shipped content must be sound
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::LoadError> problems;

    DatabaseReader::ReadIndex(text, "DatabaseInfo.json", problems);
    DatabaseRecords authored;
    for (const std::string& kind : DatabaseReader::AuthoredKinds())
        DatabaseReader::ReadAuthored(kind, text, kind + ".json", authored, problems);
    DatabaseReader::CheckAuthored(authored, {}, problems);
    OrvanePackages::Meta::Shop::ShopPurchaseData::Read(text, "ShopPurchaseData.json", problems);

    Shipped().ClearProgress();
    std::vector<engine::LoadError> progressProblems;
    DatabaseReader::ReadProgress(text, "PlayerProgress.json", Shipped(), progressProblems);
    if (progressProblems.empty()) {
        const std::string written = DatabaseReader::WriteProgress(Shipped());
        Shipped().ClearProgress();
        DatabaseReader::ReadProgress(written, "PlayerProgress.json", Shipped(), progressProblems);
        if (!progressProblems.empty() || DatabaseReader::WriteProgress(Shipped()) != written)
            std::abort();
    }
    for (const engine::LoadError& e : problems)
        (void)e.ToString();
    return 0;
}
