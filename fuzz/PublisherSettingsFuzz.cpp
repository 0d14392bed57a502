// The publisher settings file of a data folder, read as the game reads it at start.
#include "engine/core/Log.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/publisher/PublisherSettings.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    const auto file =
        fuzz::FuzzScratch::Write(std::string("data/") + PublisherSettings::c_FileName, data, size);
    std::string error;
    PublisherSettings::Setup(file.parent_path(), {}, &error);
    (void)PublisherSettings::AdsModeName(PublisherSettings::Current().ads);
    return 0;
}
