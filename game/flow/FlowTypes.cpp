/*
 * Registers the game-flow components with the type registry, each under a string equal to its
 * class name. Settings and references are tied to member pointers, and GameScript also lists
 * methods that can then be found by name. A member added to one of these classes stays unknown to
 * the registry until it gets its own entry here.
 */
#include "game/flow/FlowTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/chisel/ChiselScript.h"
#include "game/flow/FPSscript.h"
#include "game/flow/ForcePreload.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/LoadingCustomSlider.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/LockOrientation.h"
#include "game/flow/NeverSleep.h"
#include "game/flow/Preload.h"
#include "game/flow/PrintFPSscript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/PushItem.h"
#include "game/rewards/BalanceScript.h"
#include "game/track/LevelSections.h"
#include "game/track/PathScript.h"
#include "game/ui/ExitView.h"

void RegisterFlowTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<GameStateManager>("GameStateManager")
        .Field("PushIconItem", &GameStateManager::PushIconItem);
    // The strings are separate from the C++ names: renaming a member needs only its pointer
    // changed here, while changing the string changes the name under which it is registered.
    // ExitView is also the name of an included view header, but the qualified pointer picks the
    // member of GameScript.
    registry.AddComponent<GameScript>("GameScript")
        .Field("ClaimButtonRef", &GameScript::ClaimButtonRef)
        .Field("GetGoldTextRef", &GameScript::GetGoldTextRef)
        .Field("CurrentBalance", &GameScript::CurrentBalance)
        .Field("ExitView", &GameScript::ExitView)
        .Method("StartGame", &GameScript::StartGame)
        .Method("MainMenu", &GameScript::MainMenu)
        .Method("GameOver", &GameScript::GameOver)
        .Method("RealGameOver", &GameScript::RealGameOver)
        .Method("Revive", &GameScript::Revive)
        .Method("GameWon", &GameScript::GameWon)
        .Method("FinishLineMode", &GameScript::FinishLineMode)
        .Method("ClaimCoins", &GameScript::ClaimCoins)
        .Method("HideClaimButton", &GameScript::HideClaimButton);
    // The spelling Lenght is part of the registered names, so correcting it in a string would
    // break whatever refers to the field by that name. The bonus level numbers and both dig
    // lengths accept zero but no negative value; the section references and lists carry no range.
    registry.AddComponent<LevelManagerScript>("LevelManagerScript")
        .Field("PathRef", &LevelManagerScript::PathRef)
        .Field("ChiselRef", &LevelManagerScript::ChiselRef)
        .Field("FirstBonusLevel", &LevelManagerScript::FirstBonusLevel,
               engine::FieldRange::NonNegative())
        .Field("IntervalBonusLevel", &LevelManagerScript::IntervalBonusLevel,
               engine::FieldRange::NonNegative())
        .Field("BonusSectionRef", &LevelManagerScript::BonusSectionRef)
        .Field("TrunkSectionRef", &LevelManagerScript::TrunkSectionRef)
        .Field("FinishSectionRef", &LevelManagerScript::FinishSectionRef)
        .Field("LenghtToDig", &LevelManagerScript::LenghtToDig, engine::FieldRange::NonNegative())
        .Field("LevelSections", &LevelManagerScript::LevelSections)
        .Field("LenghtToDigSimplerLevelABtest", &LevelManagerScript::LenghtToDigSimplerLevelABtest,
               engine::FieldRange::NonNegative())
        .Field("LevelSectionsSimplerLevelABtest",
               &LevelManagerScript::LevelSectionsSimplerLevelABtest);
    // Registered with no fields: only the type itself becomes known by name.
    registry.AddComponent<ScoreManager>("ScoreManager");
    registry.AddComponent<LoadingScene>("LoadingScene");
    registry.AddComponent<LoadingCustomSlider>("LoadingCustomSlider")
        .Field("m_LoadingRight", &LoadingCustomSlider::m_LoadingRight)
        .Field("m_LoadingLeft", &LoadingCustomSlider::m_LoadingLeft)
        .Field("m_LoadingCenter", &LoadingCustomSlider::m_LoadingCenter);
    registry.AddComponent<Preload>("Preload");
    registry.AddComponent<NeverSleep>("NeverSleep").Field("RB", &NeverSleep::RB);
    // FPSscript::Awake hands FPS to the frame limiter unchecked, so the lower bound of 1 is what
    // rules out a zero or negative target here. Both fields are read only in Awake and must hold
    // their values before it runs.
    registry.AddComponent<FPSscript>("FPSscript")
        .Field("FPS", &FPSscript::FPS, engine::FieldRange::Closed(1, 1000))
        .Field("PrintFPS", &FPSscript::PrintFPS);
    // FPSscript adds this component from code when PrintFPS is set; that path does not use the
    // name registered here.
    registry.AddComponent<PrintFPSscript>("PrintFPSscript");
    registry.AddComponent<LockOrientation>("LockOrientation")
        .Field("InitEulerAngles", &LockOrientation::InitEulerAngles);
    registry.AddComponent<ForcePreload>("ForcePreload");
}
