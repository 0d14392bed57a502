/*
 * Declares a menu component that game code steers through a static instance pointer and one setter
 * per state. Settings blocks hold what is authored, while private arrays indexed by Element hold
 * the templates and the live objects, so the enum ties the two sides together. A run begins by
 * clearing the score and progress before the in-game state is set, because the score is static and
 * outlasts any one component. Level, progress and coins belong to the instance, and their step
 * methods go through the matching setter.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/ui/EventHandlers.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
// Declarations are enough here, even for the sprites: a shared_ptr takes its deleter when it is
// created, so a holder may be destroyed where Sprite is still incomplete. A unique_ptr would not
// allow that.
class GameObject;
class TypeRegistry;
class Sprite;
namespace ui {
class Text;
}
} // namespace engine

// An older, self-contained four-state menu (main, in game, game over, game won). It builds its
// elements from the templates under "MyMenu/Prefabs/" when a state shows them, animates them in
// and out, and keeps level, score, coins, score history and three option switches in the player
// preferences. Its looks and texts are the settings blocks below, all authored on the component.
class MyMenu : public engine::Component {
public:
    // On the background button's object: the button reports clicks, this the press itself.
    class BackgroundButtonPress : public engine::Component, public engine::ui::IPointerDownHandler {
    public:
        // Inside this class the name hides MyMenu's own enum Menu.
        engine::Ref<MyMenu> Menu;
        void OnPointerDown(engine::ui::PointerEventData& eventData) override;

    protected:
        bool ReceivesUpdates() const override { return false; }
    };

    // Each pair of delays goes with the event below it: the Ma pair with MainMenuEvent, and so on
    // down to GW with GameWonMenuEvent.
    struct MenusTransitionsHolder {
        float ShowDelayMa = 0, HideDelayMa = 0;
        engine::PersistentEvent MainMenuEvent;
        float ShowDelayGa = 0, HideDelayGa = 0;
        engine::PersistentEvent GameMenuEvent;
        float ShowDelayGO = 0, HideDelayGO = 0;
        engine::PersistentEvent GameOverMenuEvent;
        float ShowDelayGW = 0, HideDelayGW = 0;
        engine::PersistentEvent GameWonMenuEvent;
    };
    // As in the other blocks, the switch is negative and starts false, so a block that sets
    // nothing leaves its element enabled, with zero sizes and positions.
    struct TitleHolder {
        bool Disable = false;
        std::string GameName;
        int FontSize = 0;
        float Position = 0;
    };
    struct ButtonBarHolder {
        bool Disable = false;
        engine::Color IconColor, BackgroundColor, ShadowColor;
        // These work per button, beside the switch for the whole bar above. Vibration, sound and
        // high performance have a stored status in the menu; GDPR and exit have none.
        bool Disable_Vibration_Button = false, Disable_Sound_Button = false,
             Disable_HighPerformance_Button = false, Disable_GDPR_Button = false,
             Disable_Exit_Button = false;
        engine::PersistentEvent VibrationButtonClickedEvent, SoundButtonClickedEvent,
            HighPerformanceButtonClickedEvent, GDPRButtonClickedEvent, ExitButtonClickedEvent;
    };
    struct ProgressBarHolder {
        bool Disable = false;
        float SmoothTime = 0;
        int FontSize = 0;
        engine::Color BarColor, BackroundColor;
    };
    struct CreditsHolder {
        bool Disable = false;
        // Two independent flags, so both, one or neither can be set; the type does not make them
        // exclude each other.
        bool Right = false, Left = false;
    };
    // Score and BestScore: a place per menu (position as a share of half the menu's height).
    struct ScoreHolder {
        bool Disable = false;
        int FontSize = 0;
        std::string NewRecordText; // BestScore only
        // With a menu 1920 high, a position of 0.5 means 0.5 * 960 = 480. Scales start at 1
        // because 0 would shrink the text to nothing.
        float PositionMa = 0, ScaleMa = 1, PositionGa = 0, ScaleGa = 1, PositionGO = 0, ScaleGO = 1,
              PositionGW = 0, ScaleGW = 1;
        bool EnableShaking = false;
        float AmplitudePos = 0, SmoothTimePos = 0, AmplitudeScale = 1, SmoothTimeScale = 0;
    };
    struct GameOverMessageHolder {
        bool Disable = false;
        int FontSize = 0;
        float Position = 0;
        // Empty unless authored, so a reader can't assume a first entry.
        std::vector<std::string> Messages;
    };
    struct GameWonMessageHolder {
        bool Disable = false;
        int FontSize = 0;
        float Position = 0;
        std::string TextBefore, TextAfter;
    };
    struct ButtonHolder {
        bool Disable = false;
        engine::Vector2 Size;
        float Position = 0;
        bool RestartTheScene = false;
        engine::PersistentEvent ButtonClickedEvent;
    };
    // The chart of the last scores; PointColor and LineColor mark the run just ended.
    struct ProgressGraphHolder {
        bool Disable = false;
        int NombreDePointsMin = 0, NombreDePointsMax = 0;
        // Both use flags start false, unlike Disable, where false means enabled: the chart has to
        // be asked for in each of the two end menus.
        bool UseInGO = false;
        float PositionGO = 0, ScaleGO = 1;
        bool UseInGW = false;
        float PositionGW = 0, ScaleGW = 1;
        float SmoothTime = 0, Delay = 0;
        engine::Color PointColor, LineColor;
        float Width = 0, PointSize = 0;
        // One letter apart from PointColor and LineColor, which are for the newest run alone;
        // mixing them up still compiles.
        engine::Color PointsColor, LinesColor;
        engine::Vector2 Size;
        float OffsetX = 0, OffsetY = 0, ArrowSize = 0, AxisWidth = 0;
        engine::Color AxisColor;
        std::shared_ptr<engine::Sprite> SpriteLine, SpritePoint, SpriteArrow;
    };
    struct BackgroundHolder {
        bool Disable = false;
        engine::Color DarkColor;
    };
    struct BackgroundButtonHolder {
        bool Disable = false;
        engine::PersistentEvent OnClickMainMenuEvent, OnPointerDownMainMenuEvent;
    };

    // The elements, in the order of their templates; their objects are named after them.
    enum Element {
        // Starts at 0 and serves as an array index, so a new element needs its template in the
        // same position.
        Title,
        ProgressBar,
        OptionButton,
        ButtonBar,
        Credits,
        Score,
        BestScore,
        GameOverMessage,
        GameWonMessage,
        RestartButton,
        NextLevelButton,
        ProgressGraph,
        Background,
        BackgroundButton,
        // Must stay last: it is 14 here and sizes both element arrays, so it is not itself a valid
        // index.
        ElementCount
    };
    static const char* ElementName(Element element);

    // Saved data is found by these strings. Changing one leaves the player's old value behind
    // under the old key.
    static constexpr const char* c_LevelKey = "Level";
    static constexpr const char* c_FirstLaunchKey = "FirstLaunch";
    static constexpr const char* c_VibrationsKey = "VibrationsStatus";
    static constexpr const char* c_SoundsKey = "SoundsStatus";
    static constexpr const char* c_HighPerformanceKey = "HighPerformanceStatus";
    static constexpr const char* c_CreditsKey = "Credits";
    static constexpr const char* c_BestScoreKey = "BestScore";
    static constexpr const char* c_ScoreHistoryKey = "ScoreHistory";
    static constexpr float c_ElementSmoothTime = 0.2f;

    // Null while no menu is registered, so callers test it first, as MyMenuShowcase does.
    static MyMenu* Instance() { return s_Instance; }
    // The component and its settings blocks, under their content names.
    static void RegisterTypes(engine::TypeRegistry& registry);

    engine::Ref<engine::GameObject> ReviveButtonPrefab;
    engine::Ref<engine::GameObject> NoThanksButton;

    MenusTransitionsHolder MenusTransitions;
    TitleHolder TitleSettings;
    ButtonBarHolder ButtonBarSettings;
    ProgressBarHolder ProgressBarSettings;
    CreditsHolder CreditsSettings;
    ScoreHolder ScoreSettings;
    ScoreHolder BestScoreSettings;
    GameOverMessageHolder GameOverMessageSettings;
    GameWonMessageHolder GameWonMessageSettings;
    ButtonHolder RestartButtonSettings;
    ButtonHolder NextLevelButtonSettings;
    ProgressGraphHolder ProgressGraphSettings;
    BackgroundHolder BackgroundSettings;
    BackgroundButtonHolder BackgroundButtonSettings;

    // ---- menu states
    void SetMainMenu();
    void SetGameMenu();
    void SetGameOverMenu();
    // The showcase calls this before LevelUp, so at level 4 the won menu is entered with 4 and the
    // level becomes 5 afterwards.
    void SetGameWonMenu();
    bool GetMainMenu() const { return MainMenu; }
    bool GetGameMenu() const { return GameMenu; }
    bool GetGameOverMenu() const { return GameOverMenu; }
    bool GetGameWonMenu() const { return GameWonMenu; }

    // ---- level, score, progress, coins
    void SetLevel(int NewLevel);
    void LevelUp() { SetLevel(LevelValue + 1); }
    void LevelDown() { SetLevel(LevelValue - 1); }
    int GetLevel() const { return LevelValue; }
    void AddToScore(int Value);
    void SetScore(int NewScore);
    void ResetScore() { SetScore(0); }
    static int GetScore() { return ScoreValue; }
    int GetBestScore() const;
    void AddInScoreHistory(int Value);
    // Returns a copy; changing it leaves the stored history alone. The showcase adds its earlier
    // runs only when this is empty.
    std::vector<int> GetScoreHistory() const;
    void SetProgression(float NewProgression);
    float GetProgression() const { return ProgressionValue; }
    // A negative value takes coins away, and no lower bound is applied here.
    void AddToCredits(int Value) { SetCredits(CreditsValue + Value); }
    void SetCredits(int NewCredits);
    int GetCredits() const { return CreditsValue; }

    // ---- options
    void SetVibrationsStatus(bool on);
    void SetSoundsStatus(bool on);
    void SetHighPerformancesStatus(bool on);
    bool GetVibrationsStatus() const { return VibrationsStatus; }
    bool GetSoundsStatus() const { return SoundsStatus; }
    bool GetHighPerformancesStatus() const { return HighPerformancesStatus; }
    void ChangeVibrationsStatus();
    void ChangeSoundsStatus();
    void ChangeHighPerformancesStatus();

    // ---- actions
    void RestartGame();
    void ReloadScene();
    void ExitGame();
    void RestartButtonFS();
    void NextLevelFS();
    void OptionButtonClickedActions();
    void BackgroundButtonClickedActions();
    void BackgroundButtonPointerDownActions();
    void CALLBACK_GDPRButtonClicked();
    // Appends the score to the history and, with enough points, draws the older scores at once
    // and the new one gliding in after the block's delay plus `ShowDelay`.
    void AddPointToGraph(float ShowDelay);

    // ---- elements
    void Show(Element element, float SmoothTime, float Delay);
    // As with Show, the smoothing time comes before the delay. Both are floats, so swapped
    // arguments compile without complaint.
    void Hide(Element element, float SmoothTime, float Delay);
    // The live object of an element, or null.
    engine::GameObject* ElementObject(Element element) const;
    bool NewRecord() const { return m_NewRecord; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    enum Menu { Ma, Ga, GO, GW };
    void EnterMenu(Menu menu);
    bool IsDisabled(Element element) const;
    float MenuHeight() const;
    float MenuWidth() const;
    void PlaceScores(Menu menu, float delay);
    void RefreshTexts(Element element);
    void RefreshButtonBar();
    void ShowRestartOrRevive(float delay);
    void StoreBest();
    engine::ui::Text* TextOf(Element element) const;
    void DrawGraph(engine::GameObject& frame, const std::vector<int>& history, float ShowDelay);

    static inline MyMenu* s_Instance = nullptr;
    // Static, so it survives a scene reload that destroys the component; a new run has to call
    // ResetScore.
    static inline int ScoreValue = 0;

    // The revive pair has no Element value, so Show, Hide and ElementObject can't address it.
    engine::Ref<engine::GameObject> _reviveButton;
    engine::Ref<engine::GameObject> _noThanksButton;

    // All four start false although m_Menu starts at Ma, so m_Menu alone doesn't tell whether a
    // menu has been entered.
    bool MainMenu = false, GameMenu = false, GameOverMenu = false, GameWonMenu = false;
    bool VibrationsStatus = true, SoundsStatus = true, HighPerformancesStatus = false;
    // Plain pointers that own nothing, all null at first; the slot for an element is its enum
    // value, as in m_Objects.
    std::array<engine::GameObject*, ElementCount> m_Templates{};
    std::array<engine::Ref<engine::GameObject>, ElementCount> m_Objects{};
    // Holding the shared pointers keeps these sprites alive at least as long as the component.
    std::vector<std::shared_ptr<engine::Sprite>> m_Sprites;
    int LevelValue = 1;
    float ProgressionValue = 0;
    int CreditsValue = 0;
    bool m_NewRecord = false;
    bool m_ShowingButtonBar = false;
    Menu m_Menu = Ma;
};
