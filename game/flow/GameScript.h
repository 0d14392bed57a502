#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>

class BalanceScript;
class CurrencyHelper;
class ExitView;
class PathScript;

// Runs the life of a play: starts the scene managers in their fixed order, opens the main menu,
// starts a level, reacts to victory and defeat, revives the player, owns the player's coin
// balance and sound / vibration settings, handles the back key and sends the level analytics.
class GameScript : public SingletonMB<GameScript> {
public:
    static inline engine::Event<int32_t> OnCreditsChanged;
    static inline engine::Event<bool> OnVibrationChanged;
    static inline engine::Event<> OnPlayerRevive;

    engine::Ref<engine::GameObject> ClaimButtonRef; // template
    engine::Ref<engine::GameObject> GetGoldTextRef; // template
    engine::Ref<BalanceScript> CurrentBalance;
    bool FinishMode = false;
    static constexpr const char* c_VibrationKey = "VibrationsStatus";
    engine::Ref<::ExitView> ExitView;
    static constexpr const char* c_SoundKey = "SoundsStatus";
    static constexpr const char* c_CreditsKey = "Credits";
    float LenghtPoint = 0.0f;
    float PreviousLenghtPoint = 0.0f;
    int32_t InitScore = 0;
    engine::Ref<engine::GameObject> CurrentClaimeButton;
    engine::Ref<engine::GameObject> CurrentGetGoldText;

    // The coin balance, never below 0; a rise is reported to the CurrencyHelper.
    int32_t Credits();
    void SetCredits(int32_t value);
    bool Sound();
    void SetSound(bool value);
    bool Vibration();
    void SetVibration(bool value);
    // Euler angles of the camera rig at the menu.
    engine::Vector3 InitCameraAngle();
    bool DidRevive() const { return _didRevive; }

    void StartGame();
    void MainMenu();
    void GameOver();
    void RealGameOver();
    void Revive();
    void GameWon();
    void FinishLineMode();
    // Converts carved length to score: a point per unit of length as soon as it is begun.
    void AddPoints(float Lenght);
    int32_t GetLevelScore();

    void ShowClaimButton(float Delay);
    void HideClaimButton();
    void ClaimCoins();
    void ShowGetGoldText(float Delay);
    void HideGetGoldText(float Delay);

    void DisableObstacle(PathScript& Path);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The run report's count of levels played (and of those played in a try skin).
    static void CountLevelStart();
    void GameStateChanged(GameState state);
    int32_t CurrentLevel();
    void ChangeState(GameState state);

    bool m_Vibration = true;
    engine::Ref<CurrencyHelper> m_CurrencyHelper;
    bool m_Sound = true;
    int32_t m_Credits = -1;
    bool _didRevive = false;
};
