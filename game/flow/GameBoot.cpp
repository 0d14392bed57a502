/*
 * Prepares the game at start-up and describes it in the run report. Install registers the game's
 * types, passes the data folder's path and the overrides to the publisher settings, then adds the
 * report providers. The "game" provider is a callback that reads its values when it runs, not when
 * it is added: from the live managers if they exist, otherwise from stored preferences or fixed
 * defaults, with the RunStats counters reported either way.
 */
#include "game/flow/GameBoot.h"

#include "engine/core/World.h"
#include "engine/platform/RunReport.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTypes.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/RunStats.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/Kestrix.h"
#include "game/shop/ShopStats.h"

void GameBoot::Install(const PublisherSettings::Overrides& overrides) {
    RegisterGameTypes(engine::TypeRegistry::Instance());
    PublisherSettings::Setup(engine::DataFolder::Path(), overrides);
    AddReportProviders();
}

std::vector<std::string> GameBoot::BuildList() {
    // GameScript::Awake loads index 0 and ForcePreload loads "Preload" by name, so both the order
    // and the spelling matter.
    return {"Boot", "Preload", "Main"};
}

void GameBoot::AddReportProviders() {
    OrvanePackages::Meta::Shop::ShopStats::AddReportProvider();
    engine::RunReport::AddProvider("game", [] {
        using engine::RunReport;
        // Without a current world no Instance() is called: the four pointers stay null and the
        // fallbacks below apply.
        const bool live = engine::World::HasCurrent();
        // Outside the main scene the stored values stand in for the managers'.
        GameStateManager* states = live ? GameStateManager::Instance() : nullptr;
        LevelManagerScript* levels = live ? LevelManagerScript::Instance() : nullptr;
        ScoreManager* scores = live ? ScoreManager::Instance() : nullptr;
        GameScript* game = live ? GameScript::Instance() : nullptr;
        RunReport::Set("state", states ? GameStateName(states->CurrentState()) : "none");
        RunReport::Set("previous_state", states ? GameStateName(states->PreviousState()) : "none");
        // Keeps the floor of LevelManagerScript::CurrentLevel: a missing key gives 1, and a stored
        // 0 is reported as 1 too.
        RunReport::Set("level", levels
                                    ? levels->CurrentLevel()
                                    : std::max(1, engine::PlayerPrefs::GetInt(
                                                      LevelManagerScript::c_CurrentLevelKey, 1)));
        RunReport::Set("score", scores ? scores->CurrentScore() : 0);
        RunReport::Set("best_score", scores ? scores->BestScore()
                                            : std::max(0, engine::PlayerPrefs::GetInt(
                                                              ScoreManager::c_BestScoreKey)));
        // Both paths clamp at zero, so a stored -5 is reported as 0 whether or not a GameScript
        // exists.
        RunReport::Set("credits",
                       game ? game->Credits()
                            : std::max(0, engine::PlayerPrefs::GetInt(GameScript::c_CreditsKey)));
        RunReport::Set("cohort", Kestrix::GetPlayerCohort());
        RunReport::Set("track_elements_created", RunReport::Value(RunStats::trackElementsCreated));
        RunReport::Set("track_elements_destroyed",
                       RunReport::Value(RunStats::trackElementsDestroyed));
        RunReport::Set("peak_rss_kb", RunReport::Value(RunStats::PeakRssKb()));
        RunReport::Set("levels_played", RunReport::Value(RunStats::levelsPlayed));
        RunReport::Set("levels_won", RunReport::Value(RunStats::levelsWon));
        RunReport::Set("levels_lost", RunReport::Value(RunStats::levelsLost));
        RunReport::Set("revives", RunReport::Value(RunStats::revives));
        RunReport::Set("try_skins_worn", RunReport::Value(RunStats::trySkinsWorn));
        RunReport::Records screens;
        screens.reserve(RunStats::screens.size());
        // Copies each screen into a record of its own, leaving RunStats::screens unchanged for a
        // later report.
        for (const RunStats::Screen& shown : RunStats::screens)
            screens.push_back({{"screen", shown.name}, {"frame", shown.frame}});
        RunReport::Set("screens", RunReport::Value(std::move(screens)));
        RunReport::Set("screens_dropped", RunReport::Value(RunStats::screensDropped));
    });
}
