// Scripted input files (JSON lines), parsed and then fed frame by frame as a run would.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptedInput.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "FuzzInput", error))
        return 0;
    // Frames of the parsed events, bounded: a script may name frame 2^62.
    engine::Input::Reset();
    for (int64_t frame = 1; frame <= 64 && !script.Finished(); ++frame) {
        engine::Input::BeginFrame();
        script.Feed(frame);
    }
    return 0;
}
