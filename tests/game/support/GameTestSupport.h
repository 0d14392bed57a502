#pragma once

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/environment/ThemeManagerScript.h"
#include "game/flow/ForcePreload.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/LocalPublisher.h"
#include "game/publisher/PublisherSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gametest {

// A fresh folder for one test, removed with its contents afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Runs `body` in a child process and returns its exit code (-signal when killed), so that a
// call that would wait for ever can be stopped by an alarm. The child never returns into the
// test framework.
template <class Body> int RunInChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// The records of an analytics file, in order.
inline std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) records.push_back(nlohmann::json::parse(line));
    return records;
}

// One test's world: engine and game types, preferences and analytics in a temporary data
// folder, the game's assets, publisher settings as given. Frames run with a fixed 1/60 s.
class GameWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     std::filesystem::path(WOODCURL_BIN_DIR) / "generated"});
        engine::SceneManager::SetBuildList({"Boot", "Preload", "Main"});
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Folder / "prefs.sqlite"));
        Configure({});
        engine::Input::Reset();
        engine::TweenManager::timeScale = 1.0f;
        // Tests open Main directly, as a program that has been through the boot would.
        ForcePreload::isForced = false;
        // The theme's reseed reads the game clock, so runs after the menu replay too.
        ThemeManagerScript::ReseedMilliseconds = [] {
            return static_cast<int32_t>(std::fmod(engine::Time::time * 1000.0, 1000.0));
        };
        m_World = std::make_unique<engine::World>();
    }

    void TearDown() override {
        m_World.reset();
        engine::Resources::Clear();
        // Lines still queued land before the folder goes, not in the next test's log.
        AnalyticsLog::Flush();
        engine::PlayerPrefs::Close();
        LocalPublisher::Reset();
        engine::Input::Reset();
        engine::TweenManager::timeScale = 1.0f;
        PublisherSettings::Current() = PublisherSettings{};
    }

    void Configure(const PublisherSettings::Overrides& overrides) {
        PublisherSettings::Setup(m_Folder.Path(), overrides);
    }
    void SetAds(AdsMode mode) { PublisherSettings::Current().ads = mode; }
    void SetCohort(const std::string& cohort) { PublisherSettings::Current().cohort = cohort; }

    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            m_World->Frame(dt);
        }
    }
    // Runs frames for `seconds` of (unscaled) frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    void PressKey(engine::KeyCode key) {
        engine::Input::BeginFrame();
        engine::Input::KeyDown(key);
        m_World->Frame(kDt);
        engine::Input::KeyUp(key);
    }

    std::vector<nlohmann::json> Analytics() const {
        // The records as they are on disk once every line handed to the writer is there.
        AnalyticsLog::Flush();
        return ReadAnalytics(m_Folder / "analytics.jsonl");
    }
    // The analytics records of one call ("StartLevel"), in order.
    std::vector<nlohmann::json> Calls(const std::string& call) const {
        std::vector<nlohmann::json> out;
        for (auto& r : Analytics())
            if (r.value("call", "") == call) out.push_back(r);
        return out;
    }

    TempFolder m_Folder;
    std::unique_ptr<engine::World> m_World;
};

} // namespace gametest
