// A text table file, read and then used: every text of it looked up with a token replaced.
#include "engine/assets/Localization.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    std::map<std::string, std::string> table;
    std::string error;
    if (!engine::Localization::ParseTable(
            std::string_view(reinterpret_cast<const char*>(data), size), "FuzzInput", table, error))
        return 0;
    for (const auto& [key, text] : table)
        (void)engine::Localization::ReplaceTokens(text, {{"value", "12"}, {key, "{value}"}});
    return 0;
}
