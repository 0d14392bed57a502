/*
 * Runs the coin reward in two phases. Start() turns the level score into a number of coins and
 * thins out the spiral pieces to match; Update() then spawns coins while the press lasts, until
 * CreateCoin() finds the quota met, sets StopCreate and brings up the claim button. RecoverCoins()
 * starts the second phase, in which RecoverCoin() empties Coins one at a time, credits each and
 * finally calls GameWon(). StopCreate and StopRecover are set here but not cleared, so each phase
 * ends once per component.
 */
#include "game/rewards/BalanceScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/environment/VibrationsScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/rewards/AddToCounterWithDelay.h"
#include "game/rewards/CoinScript.h"
#include "game/rewards/RewardsStats.h"
#include "game/utilities/MyLib.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Vector3;

// Values of t outside the range give a or b, not an extrapolation; t1 and t2 must differ, as their
// difference is the divisor.
float BalanceScript::Lerp(float a, float b, float t1, float t2, float t) {
    return a + (b - a) * engine::Mathf::Clamp01((t - t1) / (t2 - t1));
}

void BalanceScript::Start() {
    CoinsTarget = engine::GameObject::Find("CoinsTarget");
    Spirals.clear();
    if (SpiralsParent)
        for (engine::Transform* child : SpiralsParent->transform().children())
            if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>())
                Spirals.push_back(body);
    GameScript* game = GameScript::Instance();
    LevelManagerScript* levels = LevelManagerScript::Instance();
    const int32_t level = levels ? levels->CurrentLevel() : 1;
    // The score is weighed against the level, taken as at least 1: 1650 points on level 3 count as
    // 550.
    const int32_t s = (game ? game->GetLevelScore() : 0) / std::max(1, level);
    // With the default fields, 550 gives 5 + 45 * (450 / 900) = 27.5, rounded to 28 coins; 100 or
    // less gives 5, and 1000 or more gives 50.
    CoinsToCreate =
        int32_t(std::nearbyint(Lerp(float(MinCoins), float(MaxCoins), float(ScoreForMinCoins),
                                    float(ScoreForMaxCoins), float(s))));
    RemoveSomeSpiral(1.0f - float(CoinsToCreate) / float(CoinsForSpiralPlateFull));
    if (SpiralsParent)
        SpiralsParent->transform().SetLocalEulerAngles(
            Vector3(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
    // Measured after the removal, so that only the pieces left on the plate count.
    SpiralsMass = GetSpiralMass();
}

// Value is the share to remove, rounded down: 28 coins of 50 give 0.44, which takes 8 of 20
// pieces. A share of zero or less, when the coins reach CoinsForSpiralPlateFull, removes nothing.
void BalanceScript::RemoveSomeSpiral(float Value) {
    const int n = int(std::floor(float(Spirals.size()) * Value));
    for (int i = 0; i < n && !Spirals.empty(); ++i) {
        const int index = engine::Random::Range(0, int32_t(Spirals.size()));
        // A piece that is already gone still uses up one removal, and its entry is dropped as
        // well.
        if (engine::Rigidbody* body = Spirals[size_t(index)].get())
            engine::Destroy(body->gameObject());
        Spirals.erase(Spirals.begin() + index);
    }
}

float BalanceScript::GetSpiralMass() const {
    float mass = 0.0f;
    for (const engine::Ref<engine::Rigidbody>& body : Spirals)
        if (body) mass += body->mass();
    return mass;
}

void BalanceScript::Update() {
    // The first coin falls on the press itself; the timer only paces those that follow.
    if (engine::Input::GetMouseButtonDown(0) && !StopCreate) {
        MustCreateCoins = true;
        CreateCoin();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // Dropping the time gathered so far makes the next hold wait a full period after its first
        // coin.
        TimerSpawn = 0.0f;
        MustCreateCoins = false;
    }
    const float dt = engine::Time::deltaTime;
    // Recovery comes first: while it runs, the timed spawning stands still.
    if (MustRecoverCoins) {
        TimerRecovery += dt;
        const float period = 1.0f / RecoveryRate;
        if (TimerRecovery >= period) {
            RecoverCoin();
            TimerRecovery -= period;
        }
    } else if (MustCreateCoins) {
        TimerSpawn += dt;
        const float period = 1.0f / CoinsRate;
        if (TimerSpawn >= period) {
            CreateCoin();
            // Subtracting the period instead of zeroing the timer keeps the remainder: at 10 coins
            // a second, 0.116 s leaves 0.016 s for the next coin. At most one coin is made here
            // per update.
            TimerSpawn -= period;
        }
    }
}

void BalanceScript::StartCreateCoins() {
    MustCreateCoins = true;
}

void BalanceScript::StopCreateCoins() {
    MustCreateCoins = false;
}

void BalanceScript::CreateCoin() {
    if (StopCreate) return;
    // The quota is noticed on the attempt after the last coin: with 28 coins and no extras, the
    // 29th call creates nothing and ends the phase.
    if (int32_t(Coins.size()) >= CoinsToCreate + ExtraCoins) {
        MustCreateCoins = false;
        StopCreate = true;
        TimerSpawn = 0.0f;
        if (GameScript* game = GameScript::Instance()) {
            game->HideGetGoldText(0.0f);
            game->ShowClaimButton(2.0f);
        }
        ExposeCounter(1.0f);
        return;
    }
    if (!CoinRef) return;
    engine::GameObject& coin = engine::Instantiate(*CoinRef, &transform(), false);
    Coins.push_back(&coin);
    engine::Transform& t = coin.transform();
    const Vector3 base = PlateGold ? PlateGold->transform().position() : transform().position();
    t.SetPosition(
        base + Vector3::up() * SpawnHeight +
        Vector3(engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f)) *
            RandomPositionFactor);
    t.SetEulerAngles(t.eulerAngles() + Vector3(engine::Random::Range(-1.0f, 1.0f),
                                               engine::Random::Range(-1.0f, 1.0f),
                                               engine::Random::Range(-1.0f, 1.0f)) *
                                           RandomOrientationFactor);
    // The instantiated scale is saved before it is zeroed, as it is the size the coin grows back
    // to.
    const Vector3 scale = t.localScale();
    t.SetLocalScale(Vector3::zero());
    MyLib::ScaleObject(coin, scale, 0.15f, 0.0f);
    coin.layer = gameObject().layer;
    if (auto* body = coin.GetComponent<engine::Rigidbody>()) {
        body->AddForce(Vector3::down() * SpawnVelocity, engine::ForceMode::VelocityChange);
        // Each coin gets an equal share of the spirals' mass, so CoinsToCreate coins together
        // weigh as much as the pieces: 5.6 over 28 coins is 0.2 each. ExtraCoins are not in the
        // divisor and come on top.
        if (CoinsToCreate > 0 && SpiralsMass > 0.0f) body->SetMass(SpiralsMass / CoinsToCreate);
    }
    // The counter follows one second behind the spawn.
    AddToCounter(1, 1.0f);
}

// Every call adds a component of its own, so overlapping delays run side by side without
// disturbing each other.
void BalanceScript::AddToCounter(int32_t Value, float Delay) {
    auto& delayed = gameObject().AddComponent<AddToCounterWithDelay>();
    delayed.Balance = this;
    delayed.ValueToAdd = Value;
    delayed.Delay = Delay;
}

void BalanceScript::AddToCounter(int32_t Value) {
    SetCounter(CoinCounter + Value);
    // Only a step of exactly 1, as each spawned coin adds, is felt; larger or negative changes
    // stay silent.
    if (Value == 1) VibrationsScript::Vibrate(HapticTypes::LightImpact);
}

void BalanceScript::SetCounter(int32_t Value) {
    // Stops at zero, so the -1 of RecoverCoin() cannot show a negative count.
    CoinCounter = std::max(Value, 0);
    if (CounterText) CounterText->text = "<sprite=0>" + std::to_string(CoinCounter);
}

void BalanceScript::ExposeCounter(float Delay) {
    // The holder is reached as the light's parent, so without the light the counter is not moved
    // or enlarged either.
    if (!CounterLight) return;
    if (engine::Transform* holder = CounterLight->transform().parent()) {
        MyLib::MoveObjectFrom(holder->gameObject(), Vector3(0.0f, 2.0f, 0.0f), &transform(), 0.25f,
                              Delay);
        MyLib::ScaleObject(holder->gameObject(), Vector3::one() * 1.5f, 0.5f, Delay);
    }
    MyLib::ChangeTransparency(*CounterLight, 0.9f, 0.2f, Delay);
    MyLib::StartConstantRotation(CounterLight->gameObject(), Vector3(0.0f, 0.0f, 90.0f));
}

void BalanceScript::RecoverCoins() {
    if (StopRecover) return;
    // Set before RecoverCoin(), which clears it again when no coin is left; with no coins at all
    // RecoveryRate is 0, and this order keeps Update() from dividing by it.
    MustRecoverCoins = true;
    // Spreads the pile over about RecoveryTime whatever its size: 28 coins in 2 s make 14 a
    // second, one every 0.07 s.
    RecoveryRate = float(Coins.size()) / RecoveryTime;
    RecoverCoin();
}

void BalanceScript::RecoverCoin() {
    if (StopRecover) return;
    if (!Coins.empty()) {
        engine::Ref<engine::GameObject> coinRef = Coins.back();
        // The entry leaves the list before the object is checked, so a coin that no longer exists
        // is still credited and counted down.
        Coins.pop_back();
        if (engine::GameObject* coin = coinRef.get()) {
            // Kinematic and without its collider, the coin is left to the scripted flight and
            // pushes no other coin on its way.
            if (auto* body = coin->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
            if (auto* collider = coin->GetComponentInChildren<engine::Collider>(true))
                collider->SetEnabled(false);
            const engine::Transform* parent = coin->transform().parent();
            MyLib::MoveObject(*coin, CoinScript::CoinsTargetPoint(CoinsTarget.get(), parent),
                              parent, 0.25f, 0.0f);
            MyLib::RotateObjet(*coin, Vector3(0.0f, 90.0f, 0.0f), MainCameraTransform(), 0.2f,
                               0.0f);
            MyLib::ScaleObject(*coin, Vector3::zero(), 0.25f, 0.3f);
            // Shrinking starts after 0.3 s and lasts 0.25 s, so the coin has vanished well before
            // it is destroyed.
            engine::Destroy(*coin, 2.0f);
        }
        if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + 1);
        ++RewardsStats::coinsBalance;
        SetCounter(CoinCounter - 1);
    }
    // Tested in the same call that took the last coin, so the win does not wait another period;
    // StopRecover then keeps GameWon() from being called twice.
    if (Coins.empty()) {
        TimerRecovery = 0.0f;
        MustRecoverCoins = false;
        StopRecover = true;
        if (GameScript* game = GameScript::Instance()) game->GameWon();
    }
}
