// Every reader of the engine refuses a file that is not a regular file (a FIFO planted under
// the name, a device) at once, with a message naming it, instead of waiting for a writer or
// reading an endless device.
#include "ScratchDir.h"
#include "engine/assets/Localization.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/reflect/ContentLoader.h"
#include "engine/render/Font.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/KeyValueStore.h"

#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace engine;

// Each reader given `file`; the message it reports (empty when it read something).
struct Reader {
    const char* name;
    std::function<std::string(const std::filesystem::path& file)> read;
};

const Reader kReaders[] = {
    {"scripted input",
     [](const std::filesystem::path& file) {
         ScriptedInput script;
         std::string error;
         return script.Load(file, error) ? std::string() : error;
     }},
    {"localization table",
     [](const std::filesystem::path& file) {
         std::map<std::string, std::string> table;
         std::string error;
         return Localization::ReadTable(file, table, error) ? std::string() : error;
     }},
    {"physics settings",
     [](const std::filesystem::path& file) {
         std::string error;
         return LoadPhysicsSettings(file, &error) ? std::string() : error;
     }},
    {"sound",
     [](const std::filesystem::path& file) {
         std::string error;
         return AudioClip::LoadWav(file, &error) ? std::string() : error;
     }},
    {"font",
     [](const std::filesystem::path& file) {
         std::string error;
         return Font::Load(file.string(), 0, 32, &error) ? std::string() : error;
     }},
    {"texture",
     [](const std::filesystem::path& file) {
         std::string error;
         return Texture2D::LoadPng(file.string(), &error) ? std::string() : error;
     }},
    {"material",
     [](const std::filesystem::path& file) {
         std::string error;
         return RenderAssets::LoadMaterial(file, error) ? std::string() : error;
     }},
    {"mesh",
     [](const std::filesystem::path& file) {
         std::string error;
         return RenderAssets::LoadMesh(file, error) ? std::string() : error;
     }},
    {"sprite",
     [](const std::filesystem::path& file) {
         std::string error;
         return RenderAssets::LoadSprite(file, error) ? std::string() : error;
     }},
    {"template",
     [](const std::filesystem::path& file) {
         World world;
         std::vector<LoadError> errors;
         if (ContentLoader::LoadTemplate(file, "templates/Odd", errors)) return std::string();
         return errors.empty() ? std::string("no error") : errors.front().ToString();
     }},
    {"key-value store",
     [](const std::filesystem::path& file) {
         KeyValueStore store;
         std::string error;
         return store.Open(file, &error) ? std::string() : error;
     }},
};

TEST(OddFileReaders, EveryReaderRefusesAFifoOrADeviceAtOnce) {
    ScratchDir dir;
    const std::filesystem::path fifo = dir / "planted.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path paths[] = {fifo, "/dev/zero"};
    // A reader that waits is stopped by the alarm; one that reads an endless device runs out of
    // address space instead of the machine's memory.
    const int code = RunInChild([&] {
        ::alarm(20);
        // AddressSanitizer reserves terabytes of shadow memory; its own allocation cap stands in.
        if (!testsupport::kAddressSanitizer) {
            const rlimit limit{rlim_t{2} << 30, rlim_t{2} << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        int wrong = 0;
        for (const std::filesystem::path& path : paths) {
            for (const Reader& reader : kReaders) {
                const std::string error = reader.read(path);
                if (error.find(path.string()) == std::string::npos) {
                    std::fprintf(stderr, "%s reading %s: '%s'\n", reader.name, path.c_str(),
                                 error.c_str());
                    ++wrong;
                }
            }
        }
        return wrong;
    });
    EXPECT_EQ(code, 0) << "-14: a reader waited until the alarm; -6: one read without end; "
                          "n > 0: n readers did not refuse naming the file (listed above)";
}

} // namespace
