/*
 * Describes the reward components to the type registry: for each class its name, the members that
 * can be reached by name, the ranges some of them carry and the methods that can be called by
 * name. One function does it all, as a row of independent statements with one chain for each
 * class. The strings and the member pointers are separate, and the compiler checks just the
 * pointers. After a C++ member is renamed, its string still holds the old name, and data written
 * with that name keeps depending on it.
 */
#include "game/rewards/RewardsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldRange.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/obstacles/BreakableObstacle.h"
#include "game/rewards/AddPointScript.h"
#include "game/rewards/AddToCounterWithDelay.h"
#include "game/rewards/BalanceScript.h"
#include "game/rewards/BonusPlateScript.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/CircleExplosionScript.h"
#include "game/rewards/CircleScript.h"
#include "game/rewards/CoinExplosion.h"
#include "game/rewards/CoinScript.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/rewards/FinishLineScript.h"
#include "game/rewards/LootBoxPatternScript.h"
#include "game/rewards/LootBoxScript.h"
#include "game/rewards/MiniLootBoxCreatorScript.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/rewards/PassiveBoxScript.h"
#include "game/rewards/SkullBox.h"
#include "game/track/PathObjectScript.h"

// To expose another member, add a Field or Method to the chain of its class, before the closing
// semicolon. The range is an optional third argument of Field and concerns that one field; where
// it is left out, the registration sets no limit.
void RegisterRewardsTypes(engine::TypeRegistry& registry) {
    // The lowest Multiplicator is 1, the same value from which RewardsStats::maxMultiplicator
    // starts, so 0 is out of range.
    registry.AddComponent<MultiplicatorScript>("MultiplicatorScript")
        .Field("MultiplicatorText", &MultiplicatorScript::MultiplicatorText)
        .Field("Multiplicator", &MultiplicatorScript::Multiplicator,
               engine::FieldRange::AtLeast(1));
    // The string follows the member's lower-case spelling, unlike the capitalised names in the
    // other chains.
    registry.AddComponent<CurrencyHelper>("CurrencyHelper").Field("id", &CurrencyHelper::id);
    // CoinsRate and RecoveryTime have to be above zero, MaxCoins, MinCoins and ExtraCoins may also
    // be zero, and CoinsForSpiralPlateFull begins at 1. As a range looks at one field, the order
    // between MinCoins and MaxCoins, or between the two score fields, is not expressed here and
    // has to be kept by whoever sets them.
    registry.AddComponent<BalanceScript>("BalanceScript")
        .Field("CoinRef", &BalanceScript::CoinRef)
        .Field("PlateWood", &BalanceScript::PlateWood)
        .Field("PlateGold", &BalanceScript::PlateGold)
        .Field("SpiralsParent", &BalanceScript::SpiralsParent)
        .Field("CounterText", &BalanceScript::CounterText)
        .Field("CounterLight", &BalanceScript::CounterLight)
        .Field("CoinsRate", &BalanceScript::CoinsRate, engine::FieldRange::Positive())
        .Field("SpawnHeight", &BalanceScript::SpawnHeight)
        .Field("RandomPositionFactor", &BalanceScript::RandomPositionFactor)
        .Field("RandomOrientationFactor", &BalanceScript::RandomOrientationFactor)
        .Field("RecoveryTime", &BalanceScript::RecoveryTime, engine::FieldRange::Positive())
        .Field("SpawnVelocity", &BalanceScript::SpawnVelocity)
        .Field("ScoreForMaxCoins", &BalanceScript::ScoreForMaxCoins)
        .Field("ScoreForMinCoins", &BalanceScript::ScoreForMinCoins)
        .Field("MaxCoins", &BalanceScript::MaxCoins, engine::FieldRange::NonNegative())
        .Field("MinCoins", &BalanceScript::MinCoins, engine::FieldRange::NonNegative())
        .Field("CoinsForSpiralPlateFull", &BalanceScript::CoinsForSpiralPlateFull,
               engine::FieldRange::AtLeast(1))
        .Field("ExtraCoins", &BalanceScript::ExtraCoins, engine::FieldRange::NonNegative())
        .Method("RecoverCoins", &BalanceScript::RecoverCoins)
        .Method("StartCreateCoins", &BalanceScript::StartCreateCoins)
        .Method("StopCreateCoins", &BalanceScript::StopCreateCoins);
    // The second type argument names the base class, PathObjectScript; the fields listed are those
    // registered for the coin itself.
    registry.AddComponent<CoinScript, PathObjectScript>("CoinScript")
        .Field("RotationSpeed", &CoinScript::RotationSpeed)
        .Field("CoinExplosionRef", &CoinScript::CoinExplosionRef)
        .Field("CoinMeshRenderer", &CoinScript::CoinMeshRenderer);
    // There are no fields or methods to expose, but the entry is still needed for the class to be
    // known by its name.
    registry.AddComponent<CoinExplosion>("CoinExplosion");
    // VitesseMontee has no range, so the registration accepts zero and negative values too.
    registry.AddComponent<AddPointScript>("AddPointScript")
        .Field("VitesseMontee", &AddPointScript::VitesseMontee);
    // Registered by name alone, like CoinExplosion.
    registry.AddComponent<AddToCounterWithDelay>("AddToCounterWithDelay");
    // A Delay of 0 is in range, a negative one is not. Fire and InstantFire are separate entries,
    // so the name used decides which of them runs.
    registry.AddComponent<ConfettiCanonScript>("ConfettiCanonScript")
        .Field("Delay", &ConfettiCanonScript::Delay, engine::FieldRange::NonNegative())
        .Method("Fire", &ConfettiCanonScript::Fire)
        .Method("InstantFire", &ConfettiCanonScript::InstantFire);
    // Lenght, CenterOcupation and SquareLineFrequence are the registered spellings, to be matched
    // exactly by data that sets them. CenterOcupation lies strictly between 0 and 1: 0.5 is in
    // range, 0 and 1 are not. Lenght and SquareLineFrequence must be above zero.
    // MinTimeBetweenCalls may be zero, and its relation to MaxTimeBetweenCalls is not expressed
    // here.
    registry.AddComponent<BonusPlateScript>("BonusPlateScript")
        .Field("StartMR", &BonusPlateScript::StartMR)
        .Field("CenterMR", &BonusPlateScript::CenterMR)
        .Field("EndMR", &BonusPlateScript::EndMR)
        .Field("PerfectText", &BonusPlateScript::PerfectText)
        .Field("Canon1", &BonusPlateScript::Canon1)
        .Field("Canon2", &BonusPlateScript::Canon2)
        .Field("SquareLineRef", &BonusPlateScript::SquareLineRef)
        .Field("MinTimeBetweenCalls", &BonusPlateScript::MinTimeBetweenCalls,
               engine::FieldRange::NonNegative())
        .Field("MaxTimeBetweenCalls", &BonusPlateScript::MaxTimeBetweenCalls)
        .Field("Width", &BonusPlateScript::Width)
        .Field("Lenght", &BonusPlateScript::Lenght, engine::FieldRange::Positive())
        .Field("Thickness", &BonusPlateScript::Thickness)
        .Field("CenterOcupation", &BonusPlateScript::CenterOcupation,
               engine::FieldRange::Open(0, 1))
        .Field("SquareLineFrequence", &BonusPlateScript::SquareLineFrequence,
               engine::FieldRange::Positive());
    // None of the three fields has a range, so the registration does not hold Transparency to any
    // bounds.
    registry.AddComponent<CircleScript>("CircleScript")
        .Field("Radius", &CircleScript::Radius)
        .Field("Width", &CircleScript::Width)
        .Field("Transparency", &CircleScript::Transparency);
    // The start and end values are free of ranges, so a start may be larger or smaller than its
    // end.
    registry.AddComponent<CircleExplosionScript>("CircleExplosionScript")
        .Field("Circle", &CircleExplosionScript::Circle)
        .Field("StartWidth", &CircleExplosionScript::StartWidth)
        .Field("StartRadius", &CircleExplosionScript::StartRadius)
        .Field("EndWidth", &CircleExplosionScript::EndWidth)
        .Field("EndRadius", &CircleExplosionScript::EndRadius)
        .Field("SmoothTime", &CircleExplosionScript::SmoothTime);
    // TESTINGLootBoxPatterns is registered in the same way as the other three pattern fields, so
    // it can be set from data just like them.
    registry.AddComponent<FinishLineScript>("FinishLineScript")
        .Field("LootBoxPatterns", &FinishLineScript::LootBoxPatterns)
        .Field("GoldLootBoxPatterns", &FinishLineScript::GoldLootBoxPatterns)
        .Field("DeadlyLootBoxPatterns", &FinishLineScript::DeadlyLootBoxPatterns)
        .Field("TESTINGLootBoxPatterns", &FinishLineScript::TESTINGLootBoxPatterns)
        .Method("DisableFinishLine", &FinishLineScript::DisableFinishLine)
        .Method("EnableFinishLine", &FinishLineScript::EnableFinishLine)
        .Method("FireConfettis", &FinishLineScript::FireConfettis);
    // RewardBoxHelpers::WinAfter looks for this component on the parent of a box to learn the
    // box's index. Note the capital L in the registered name UnLockAllBoxes.
    registry.AddComponent<LootBoxPatternScript>("LootBoxPatternScript")
        .Field("FinishLinePattern", &LootBoxPatternScript::FinishLinePattern)
        .Method("LockAllBoxes", &LootBoxPatternScript::LockAllBoxes)
        .Method("UnLockAllBoxes", &LootBoxPatternScript::UnLockAllBoxes);
    // OneRaw and ThreeRaw each have a Patterns field with a matching name, while
    // PatternsOneLargeRawRef has no such partner.
    registry.AddComponent<MiniLootBoxCreatorScript>("MiniLootBoxCreatorScript")
        .Field("OneRaw", &MiniLootBoxCreatorScript::OneRaw)
        .Field("ThreeRaw", &MiniLootBoxCreatorScript::ThreeRaw)
        .Field("PatternsOneRawRef", &MiniLootBoxCreatorScript::PatternsOneRawRef)
        .Field("PatternsThreeRawRef", &MiniLootBoxCreatorScript::PatternsThreeRawRef)
        .Field("PatternsOneLargeRawRef", &MiniLootBoxCreatorScript::PatternsOneLargeRawRef);
    // Text and LootText are two different fields. Many names here, such as IsOpenable, IsJackpot,
    // IsDeadly and BoxDepth, return in PassiveBoxScript, but the two chains are independent: a
    // member meant for both boxes has to be added to both. BoxDepth must be above zero, while
    // CoinsInside may be zero for an empty box.
    registry.AddComponent<LootBoxScript>("LootBoxScript")
        .Field("IsOpenable", &LootBoxScript::IsOpenable)
        .Field("IsJackpot", &LootBoxScript::IsJackpot)
        .Field("IsDeadly", &LootBoxScript::IsDeadly)
        .Field("Box", &LootBoxScript::Box)
        .Field("Frame", &LootBoxScript::Frame)
        .Field("LootText", &LootBoxScript::LootText)
        .Field("BoxLight", &LootBoxScript::BoxLight)
        .Field("BoxDepth", &LootBoxScript::BoxDepth, engine::FieldRange::Positive())
        .Field("BoxMaterial", &LootBoxScript::BoxMaterial)
        .Field("BoxColor", &LootBoxScript::BoxColor)
        .Field("TextColor", &LootBoxScript::TextColor)
        .Field("CoinRef", &LootBoxScript::CoinRef)
        .Field("CoinMaterialFadeRef", &LootBoxScript::CoinMaterialFadeRef)
        .Field("CreateCoinsWidth", &LootBoxScript::CreateCoinsWidth)
        .Field("Text", &LootBoxScript::Text)
        .Field("CoinsInside", &LootBoxScript::CoinsInside, engine::FieldRange::NonNegative())
        .Field("Center", &LootBoxScript::Center)
        .Method("PlayOpenable", &LootBoxScript::PlayOpenable)
        .Method("PlayUnopenable", &LootBoxScript::PlayUnopenable);
    // IsAnimable, ActionOpenable, ActionUnopenable and UpdateText are exposed for this box and not
    // for LootBoxScript. PlayOpenable and PlayUnopenable carry the same names in both, so a caller
    // that goes by name can treat the two kinds alike.
    registry.AddComponent<PassiveBoxScript>("PassiveBoxScript")
        .Field("IsOpenable", &PassiveBoxScript::IsOpenable)
        .Field("IsAnimable", &PassiveBoxScript::IsAnimable)
        .Field("IsJackpot", &PassiveBoxScript::IsJackpot)
        .Field("IsDeadly", &PassiveBoxScript::IsDeadly)
        .Field("Frame", &PassiveBoxScript::Frame)
        .Field("CenterHolder", &PassiveBoxScript::CenterHolder)
        .Field("BoxText", &PassiveBoxScript::BoxText)
        .Field("BoxDepth", &PassiveBoxScript::BoxDepth, engine::FieldRange::Positive())
        .Field("BoxMaterial", &PassiveBoxScript::BoxMaterial)
        .Field("BoxColor", &PassiveBoxScript::BoxColor)
        .Field("Text", &PassiveBoxScript::Text)
        .Field("TextColor", &PassiveBoxScript::TextColor)
        .Field("ActionOpenable", &PassiveBoxScript::ActionOpenable)
        .Field("ActionUnopenable", &PassiveBoxScript::ActionUnopenable)
        .Method("PlayOpenable", &PassiveBoxScript::PlayOpenable)
        .Method("PlayUnopenable", &PassiveBoxScript::PlayUnopenable)
        .Method("UpdateText", &PassiveBoxScript::UpdateText);
    // The coroutine handles are public members but hold run-time state, so they are not
    // registered. The two delayed steps are left out as well: by name the whole sequence can be
    // started, with the delays fixed in KillChisel.
    registry.AddComponent<SkullBox>("SkullBox").Method("KillChisel", &SkullBox::KillChisel);
    // BreakableObstacle is given as the base class. CoinsTogive, with its small g, is the
    // registered spelling, and zero coins are in range.
    registry.AddComponent<ChestScript, BreakableObstacle>("ChestScript")
        .Field("AssociateBox", &ChestScript::AssociateBox)
        .Field("CoinsTogive", &ChestScript::CoinsTogive, engine::FieldRange::NonNegative())
        .Field("ObjectsToRemove", &ChestScript::ObjectsToRemove);
}
