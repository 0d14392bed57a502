/*
 * Drives a play from the menu to victory or defeat by way of the shared game state. Start opens
 * the menu; MainMenu and StartGame request states from GameStateManager, whose event comes back to
 * GameStateChanged for the work that IDLE, LOSE and WIN need. Carved length enters through
 * AddPoints and becomes score, and InitScore separates the current level's share from the total.
 * Coins and settings live in PlayerPrefs with members beside them. Awake initialises the managers,
 * which has to happen before Start asks for the menu.
 */
#include "game/flow/GameScript.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/Instantiate.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/chisel/CameraScript.h"
#include "game/chisel/ChiselScript.h"
#include "game/chisel/HelpScript.h"
#include "game/environment/FxManager.h"
#include "game/environment/ThemeManagerScript.h"
#include "game/environment/VibrationsScript.h"
#include "game/fever/FeverScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/flow/RunStats.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/Kestrix.h"
#include "game/publisher/KestrixSdk.h"
#include "game/publisher/PayManager.h"
#include "game/publisher/TjManager.h"
#include "game/rewards/BalanceScript.h"
#include "game/rewards/CurrencyHelper.h"
#include "game/rewards/FinishLineScript.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/shop/TrySkinController.h"
#include "game/track/PathObjectScript.h"
#include "game/track/PathScript.h"
#include "game/ui/ExitView.h"
#include "game/ui/TurntableViewScript.h"
#include "game/ui/UIManager.h"
#include "game/utilities/MyLib.h"
#include "game/utilities/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Level name for the TjManager calls: level 12 gives "L_12". Start, fail and finish all use it, so
// the three events of a level carry the same tag.
std::string LevelTag(int32_t level) {
    return "L_" + std::to_string(level);
}

int32_t TotalScore() {
    ScoreManager* score = ScoreManager::Instance();
    return score ? score->CurrentScore() : 0;
}

} // namespace

// ---------------------------------------------------------------- settings of the player

int32_t GameScript::Credits() {
    // A negative member means that no balance has been read yet. With no stored key it stays at -1
    // and the caller gets 0.
    if (m_Credits < 0 && engine::PlayerPrefs::HasKey(c_CreditsKey))
        m_Credits = engine::PlayerPrefs::GetInt(c_CreditsKey);
    return std::max(0, m_Credits);
}

void GameScript::SetCredits(int32_t value) {
    const int32_t balance = Credits();
    // The difference is taken against the old balance, so this must come before the assignment.
    // Going from 50 to 80 passes 30 to the helper; going from 80 to 50 passes nothing.
    if (value > balance)
        if (CurrencyHelper* helper = m_CurrencyHelper.get()) helper->AddMoney(value - balance);
    // Clamped before it is announced and stored, so listeners and PlayerPrefs get the same value:
    // -5 becomes 0 in both.
    m_Credits = std::max(0, value);
    OnCreditsChanged.Invoke(m_Credits);
    engine::PlayerPrefs::SetInt(c_CreditsKey, m_Credits);
}

bool GameScript::Sound() {
    // The stored value wins on every call, unlike the balance, which is cached. The member
    // supplies the answer only while the key does not exist.
    if (engine::PlayerPrefs::HasKey(c_SoundKey))
        m_Sound = engine::PlayerPrefs::GetInt(c_SoundKey) != 0;
    return m_Sound;
}

void GameScript::SetSound(bool value) {
    m_Sound = value;
    engine::PlayerPrefs::SetInt(c_SoundKey, value ? 1 : 0);
}

bool GameScript::Vibration() {
    if (engine::PlayerPrefs::HasKey(c_VibrationKey))
        m_Vibration = engine::PlayerPrefs::GetInt(c_VibrationKey) != 0;
    return m_Vibration;
}

void GameScript::SetVibration(bool value) {
    m_Vibration = value;
    OnVibrationChanged.Invoke(value);
    engine::PlayerPrefs::SetInt(c_VibrationKey, value ? 1 : 0);
}

engine::Vector3 GameScript::InitCameraAngle() {
    // Only the second angle depends on the level: -20 up to level 7, -15 from level 8.
    return CurrentLevel() < 8 ? engine::Vector3(25.0f, -20.0f, 0.0f)
                              : engine::Vector3(25.0f, -15.0f, 0.0f);
}

int32_t GameScript::CurrentLevel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->CurrentLevel() : 1;
}

void GameScript::ChangeState(GameState state) {
    if (GameStateManager* states = GameStateManager::Instance()) states->ChangeState(state);
}

// ---------------------------------------------------------------- lifecycle

void GameScript::Awake() {
    if (!engine::GameObject::Find(KestrixSdk::c_ObjectName)) {
        // Started without the boot scene (a direct start of this scene): go through it, which
        // creates the SDK object and comes back here.
        engine::SceneManager::LoadScene(0);
    }
    m_CurrencyHelper = GetComponent<CurrencyHelper>();

    // Each manager may be absent. LevelManagerScript::Init creates the chisel that MainMenu shows
    // and protects, so it has to run here, ahead of Start.
    if (TimeManager* time = TimeManager::Instance()) time->Init();
    if (LevelManagerScript* levels = LevelManagerScript::Instance()) levels->Init();
    if (ThemeManagerScript* themes = ThemeManagerScript::Instance()) themes->Init();
    if (CameraScript* camera = CameraScript::Instance()) camera->Init();
    if (UIManager* ui = UIManager::Instance()) ui->Init();
    if (FxManager* fx = FxManager::Instance()) fx->Init();
}

void GameScript::OnEnable() {
    // The handlers capture a bare pointer and the events are static, so OnDisable must remove
    // both; otherwise an event could call into a destroyed object.
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
    FinishLineScript::OnFinishLine.Add(this, [this] { FinishLineMode(); });
}

void GameScript::OnDisable() {
    GameStateManager::OnGameStateChanged.Remove(this);
    FinishLineScript::OnFinishLine.Remove(this);
}

void GameScript::Start() {
    MainMenu();
    const int32_t level = CurrentLevel();
    // The first two levels skip the wait at the menu. MainMenu still has to run first: its change
    // to IDLE makes LevelManagerScript lay the track and reset the chisel that StartGame then
    // plays with.
    if (level == 1 || level == 2) {
        StartGame();
        if (FeverScript* fever = FeverScript::Instance.get()) fever->HideFever();
    }
    Kestrix::ShowBanner(nullptr);
}

void GameScript::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // While StartTurntable is set, the back key is ignored entirely, including the interstitial.
    if (TurntableViewScript* wheel = TurntableViewScript::Instance.get();
        wheel && wheel->StartTurntable)
        return;
    Qz::PayManager* pay = Qz::PayManager::Instance();
    // Both ways out request the interstitial first. They differ in what opens next: the pay
    // manager's own exit if it supports one, otherwise the game's exit view.
    if (pay && pay->IsSupportExit()) {
        Kestrix::ShowInterstitial([] {}, false, std::string("exit_game"));
        pay->OpenExitGame();
        return;
    }
    Kestrix::ShowInterstitial([] {}, false, std::string("exit_game"));
    if (::ExitView* exitView = ExitView.get()) exitView->ShowExitView();
}

// GameStateManager updates both states before raising the event, so PreviousState is the state
// just left. A revive goes from LOSE to PLAY and therefore does not count as a lost level.
void GameScript::GameStateChanged(GameState state) {
    if (state == GameState::IDLE) {
        // A level ends lost when the defeat screen gives way to the menu (no revive taken).
        if (GameStateManager* states = GameStateManager::Instance();
            states && states->PreviousState() == GameState::LOSE)
            ++RunStats::levelsLost;
        // The cross promotion appears only at the menu, and only from level 2; the states handled
        // below hide it.
        if (CurrentLevel() < 2)
            Kestrix::HideCrossPromo();
        else
            Kestrix::ShowCrossPromo(nullptr, nullptr);
        return;
    }
    Kestrix::HideCrossPromo();
    if (state == GameState::LOSE) GameOver();
    if (state == GameState::WIN) GameWon();
}

// ---------------------------------------------------------------- the road of a level

void GameScript::MainMenu() {
    FinishMode = false;
    engine::Transform* camera = MainCameraTransform();
    if (engine::Transform* rig = MainCameraRigRoot())
        MyLib::RotateObjet(rig->gameObject(), InitCameraAngle(), nullptr, 1.0f, 0.0f);
    // FinishLineMode sends the camera to z -30 and the menu brings it back to -20. For the
    // "MoveCameraBack" cohort this move is skipped.
    if (camera && Kestrix::GetPlayerCohort() != "MoveCameraBack")
        MyLib::MoveObject(camera->gameObject(), engine::Vector3(0.0f, 0.0f, -20.0f),
                          camera->parent(), 1.0f, 0.0f);
    if (ThemeManagerScript* themes = ThemeManagerScript::Instance()) themes->ChangeTheme();
    LevelManagerScript* levels = LevelManagerScript::Instance();
    if (ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr) {
        chisel->ShowChisel(0.5f);
        chisel->StartInvincibility(1.0f);
    }
    GameStateManager* states = GameStateManager::Instance();
    if (!states) return;
    // Must precede the PreviousState test: coming from SHOP, the change records SHOP as the
    // previous state, and the branch below then leads on to PLAY. Coming from LOSE, the game stays
    // at the menu.
    states->ChangeState(GameState::IDLE);
    // Closing the shop from the menu goes straight back into play (without StartGame).
    if (states->PreviousState() == GameState::SHOP) {
        // StartGame does this count itself, so this path needs its own. InitScore, _didRevive and
        // the analytics start are not touched here.
        CountLevelStart();
        states->ChangeState(GameState::PLAY);
    }
}

void GameScript::CountLevelStart() {
    ++RunStats::levelsPlayed;
    // Read at the start of play, because GameStateManager clears the flag on WIN and when PLAY or
    // LOSE gives way to IDLE.
    if (const TrySkinController* tries = TrySkinController::Instance(); tries && tries->IsTrySkin)
        ++RunStats::trySkinsWorn;
}

void GameScript::StartGame() {
    CountLevelStart();
    ChangeState(GameState::PLAY);
    // Baseline for GetLevelScore: with 300 points now and 420 later, the level has earned 120.
    InitScore = TotalScore();
    const int32_t level = CurrentLevel();
    Kestrix::OnGameStarted(std::to_string(level));
    if (Qz::TjManager* tj = Qz::TjManager::Instance()) tj->StartLevel(LevelTag(level));
    _didRevive = false;
    if (level == 2)
        if (HelpScript* help = HelpScript::Instance.get()) {
            help->ResetHelp();
            help->HoldAnimation();
        }
}

void GameScript::GameOver() {
    // With a video ready the defeat screen offers the revive; the level ends only if it is
    // declined or not watched.
    if (Kestrix::IsRewardedVideoAvailable("revive_video")) return;
    RealGameOver();
}

void GameScript::RealGameOver() {
    const int32_t score = TotalScore();
    if (Qz::TjManager* tj = Qz::TjManager::Instance())
        tj->FailLevel(LevelTag(CurrentLevel()), std::to_string(score));
    // Only a higher score replaces the best: 500 against 400 is stored, 400 against 400 is not.
    if (ScoreManager* scores = ScoreManager::Instance())
        if (scores->BestScore() < score) scores->SetBestScore(score);
}

void GameScript::Revive() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    if (ChiselScript* chisel = levels ? levels->ChiselGroup() : nullptr) {
        chisel->ShowChisel(0.5f);
        chisel->StartInvincibility(3.0f);
    }
    // FinishMode is still set if the defeat came after the finish line, in which case the revived
    // player is given a finish line again.
    if (FinishMode)
        if (PathScript* path = levels ? levels->CurrentPath.get() : nullptr)
            path->AddFinishLine(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    _didRevive = true;
    ++RunStats::revives;
    // Raised last, so listeners already see DidRevive() as true. LevelManagerScript answers by
    // reviving the chisel at the last obstacle position and changing the state to PLAY.
    OnPlayerRevive.Invoke();
}

void GameScript::GameWon() {
    ++RunStats::levelsWon;
    HelpScript* help = HelpScript::Instance.get();
    if (help) help->StopReleaseHelp();
    // Taken before the level advances, so the analytics and the tutorial check refer to the level
    // just won. Winning level 3 reports "L_3" and then stores 4.
    const int32_t level = CurrentLevel();
    if (Qz::TjManager* tj = Qz::TjManager::Instance())
        tj->FinishLevel(LevelTag(level), std::to_string(TotalScore()));
    if (help && level >= 1 && level <= 3) help->HideTutoText();
    if (LevelManagerScript* levels = LevelManagerScript::Instance())
        levels->SetCurrentLevel(level + 1);
}

void GameScript::FinishLineMode() {
    if (FeverScript* fever = FeverScript::Instance.get()) fever->HideFever();
    if (engine::Transform* camera = MainCameraTransform())
        MyLib::MoveObject(camera->gameObject(), engine::Vector3(0.0f, 0.0f, -30.0f),
                          camera->parent(), 1.0f, 0.0f);
    // Stays set until MainMenu or LevelManagerScript::ReplayFinishLine clears it; Revive relies on
    // it in between.
    FinishMode = true;
}

void GameScript::AddPoints(float Lenght) {
    LenghtPoint += Lenght;
    // Whole steps of 1 from PreviousLenghtPoint up to (at least) LenghtPoint: a point as soon
    // as a unit of length is begun.
    int32_t n = 0;
    // PreviousLenghtPoint is the length already paid for and may run ahead. With 3 paid and a
    // length of 3.3, one point is due and 4 becomes paid; growing to 3.8 then earns nothing.
    if (PreviousLenghtPoint < LenghtPoint) {
        n = static_cast<int32_t>(std::ceil(LenghtPoint - PreviousLenghtPoint));
        // The two loops correct float rounding in the subtraction, so that n is the smallest count
        // of whole steps that reaches LenghtPoint.
        while (n > 0 && PreviousLenghtPoint + static_cast<float>(n - 1) >= LenghtPoint)
            --n;
        while (PreviousLenghtPoint + static_cast<float>(n) < LenghtPoint)
            ++n;
        PreviousLenghtPoint += static_cast<float>(n);
    }
    if (n <= 0) return;
    const MultiplicatorScript* multiplicator = MultiplicatorScript::Instance.get();
    const int32_t factor = multiplicator ? multiplicator->GetMultiplicator() : 1;
    // Each point is worth the level times the multiplier: 2 points at level 5 with a factor of 3
    // add 30.
    if (ScoreManager* scores = ScoreManager::Instance())
        scores->SetCurrentScore(scores->CurrentScore() + n * CurrentLevel() * factor);
}

int32_t GameScript::GetLevelScore() {
    return TotalScore() - InitScore;
}

// ---------------------------------------------------------------- claim button and caption

void GameScript::ShowClaimButton(float Delay) {
    // One button at a time: a second call does nothing until HideClaimButton has reset the
    // reference.
    if (CurrentClaimeButton || !ClaimButtonRef) return;
    engine::GameObject& button = engine::Instantiate(*ClaimButtonRef, &transform());
    CurrentClaimeButton = &button;
    if (auto* click = button.GetComponentInChildren<engine::ui::Button>(true)) {
        // The listener holds a Ref and checks it at the click instead of relying on a bare
        // pointer.
        engine::Ref<GameScript> self = this;
        click->onClick.AddListener(this, [self] {
            if (GameScript* game = self.get()) game->ClaimCoins();
        });
    }
    MyLib::MoveObjectFrom(button, engine::Vector3(0.0f, 1000.0f, 0.0f), &transform(), 0.15f, Delay);
    MyLib::StartSizeOscillations(button, 1.0f, 0.04f, 0.0f);
}

void GameScript::HideClaimButton() {
    engine::GameObject* button = CurrentClaimeButton.get();
    if (!button) return;
    MyLib::MoveObjectFrom(*button, engine::Vector3(0.0f, -1000.0f, 0.0f), &transform(), 0.15f,
                          0.0f);
    MyLib::StopSizeOscillations(*button);
    // The object outlives its 0.15 glide, but the reference is dropped at once, so a new button
    // can be shown while the old one leaves.
    engine::Destroy(button, 2.0f);
    CurrentClaimeButton.Reset();
}

void GameScript::ClaimCoins() {
    BalanceScript* balance = CurrentBalance.get();
    // Without a balance nothing is claimed and the button stays.
    if (!balance) return;
    balance->RecoverCoins();
    HideClaimButton();
    VibrationsScript::Vibrate(HapticTypes::MediumImpact);
}

void GameScript::ShowGetGoldText(float Delay) {
    if (CurrentGetGoldText || !GetGoldTextRef) return;
    engine::GameObject& text = engine::Instantiate(*GetGoldTextRef, &transform());
    CurrentGetGoldText = &text;
    // Lowered by 1000 first, so that the upward glide of 1000 ends at the template's own height.
    text.transform().SetLocalPosition(text.transform().localPosition() -
                                      engine::Vector3(0.0f, 1000.0f, 0.0f));
    MyLib::MoveObjectFrom(text, engine::Vector3(0.0f, 1000.0f, 0.0f), &transform(), 0.25f, Delay);
    MyLib::StartSizeOscillations(text, 1.0f, 0.04f, 0.0f);
}

void GameScript::HideGetGoldText(float Delay) {
    engine::GameObject* text = CurrentGetGoldText.get();
    if (!text) return;
    MyLib::MoveObjectFrom(*text, engine::Vector3(0.0f, -1000.0f, 0.0f), &transform(), 0.25f, Delay);
    // The delay is added to the lifetime so the glide can finish: with 0.5 the text moves until
    // 0.75 and is destroyed at 1.5.
    engine::Destroy(text, Delay + 1.0f);
    CurrentGetGoldText.Reset();
}

void GameScript::DisableObstacle(PathScript& Path) {
    // Disables the components only; their objects remain in the track.
    for (PathObjectScript* object : Path.GetComponentsInChildren<PathObjectScript>())
        object->SetEnabled(false);
}
