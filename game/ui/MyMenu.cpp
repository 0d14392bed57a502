/*
 * Builds and removes the elements of a menu with four states: main, game, game over and game won.
 * A state setter calls EnterMenu, which reads one column of kStates, shows or hides the elements,
 * and lets the setter fire the state's event. m_Objects holds the current instance of an element,
 * or null once it is hidden, while score, credits and progress are kept apart and written into an
 * element when it appears. Awake has to run first, because Show needs the templates and sprites it
 * loads. Level, credits, best score and options are kept in PlayerPrefs.
 */
#include "game/ui/MyMenu.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameScript.h"
#include "game/publisher/Kestrix.h"
#include "game/ui/AddGraphPointWithDelay.h"
#include "game/ui/GraphScript.h"
#include "game/utilities/MyLib.h"

#include <algorithm>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

// Indexed by MyMenu::Element, so the order has to follow that enum. A name serves both as the
// prefab's name under MyMenu/Prefabs/ and as the name of the instance.
constexpr std::array<const char*, MyMenu::ElementCount> kNames = {
    "Title",           "ProgressBar",   "OptionButton",    "ButtonBar",       "Credits",
    "Score",           "BestScore",     "GameOverMessage", "GameWonMessage",  "RestartButton",
    "NextLevelButton", "ProgressGraph", "Background",      "BackgroundButton"};

// The sprites in load order; the option sprites pair ON and OFF.
enum SpriteId {
    // These values index both kSpriteNames and m_Sprites, and SpriteCount gives their size, so it
    // has to stay last.
    Option_Sprite,
    Return_Sprite,
    VibrationsON_Sprite,
    VibrationsOFF_Sprite,
    SoundsON_Sprite,
    SoundsOFF_Sprite,
    HighPerformancesON_Sprite,
    HighPerformancesOFF_Sprite,
    GDPR_Sprite,
    Exit_Sprite,
    RestartButton_Sprite,
    NextLevelButton_Sprite,
    SpriteCount
};
// Same order as SpriteId: entry 2 is loaded from sprites/MyMenu/Sprites/VibrationsON_Sprite. A new
// id needs its name at the same place, since an entry left out would shift the later pictures or
// leave a null at the end.
constexpr std::array<const char*, SpriteCount> kSpriteNames = {"Option_Sprite",
                                                               "Return_Sprite",
                                                               "VibrationsON_Sprite",
                                                               "VibrationsOFF_Sprite",
                                                               "SoundsON_Sprite",
                                                               "SoundsOFF_Sprite",
                                                               "HighPerformancesON_Sprite",
                                                               "HighPerformancesOFF_Sprite",
                                                               "GDPR_Sprite",
                                                               "Exit_Sprite",
                                                               "RestartButton_Sprite",
                                                               "NextLevelButton_Sprite"};

// Rows: elements; columns: main, game, game over, game won; 1 show, 0 hide, -1 left alone.
constexpr int kStates[MyMenu::ElementCount][4] = {
    {1, 0, 0, 0},  // Title
    {0, 1, 0, 0},  // ProgressBar
    {1, 0, 0, 0},  // OptionButton
    {0, 0, 0, 0},  // ButtonBar
    {1, 1, 0, 0},  // Credits
    {1, 1, 1, 1},  // Score
    {1, 0, 1, 1},  // BestScore
    {0, 0, 1, 0},  // GameOverMessage
    {0, 0, 0, 1},  // GameWonMessage
    {0, 0, 1, 0},  // RestartButton
    {0, 0, 0, 1},  // NextLevelButton
    {0, 0, 1, 1},  // ProgressGraph
    {0, 0, 1, 1},  // Background
    {1, 0, -1, -1} // BackgroundButton
};

void ReloadActiveScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

std::string Formatted(int value) {
    return MyLib::NormalizeNumber(static_cast<float>(value), 0, ".", " ");
}

// Buttons carry their picture on an "Icon" child over their own background.
void SetImageSprite(GameObject& object, const std::shared_ptr<engine::Sprite>& sprite) {
    // Without an "Icon" child the object's own image is used. If the chosen target has no Image,
    // nothing changes.
    engine::Transform* icon = object.transform().Find("Icon");
    GameObject& target = icon ? icon->gameObject() : object;
    if (auto* image = target.GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

} // namespace

// There is no range check, so the element has to be below ElementCount.
const char* MyMenu::ElementName(Element element) {
    return kNames[element];
}

// Stored values are repaired and given defaults first, then read into the members, and the assets
// are loaded last.
void MyMenu::Awake() {
    s_Instance = this;
    const int level = PlayerPrefs::GetInt(c_LevelKey, 0);
    if (level <= 0) PlayerPrefs::SetInt(c_LevelKey, 1);
    // The option defaults are written once, while the first-launch key is not yet 1. Later
    // launches skip this block and keep what the player chose.
    if (PlayerPrefs::GetInt(c_FirstLaunchKey, 0) != 1) {
        PlayerPrefs::SetInt(c_FirstLaunchKey, 1);
        PlayerPrefs::SetInt(c_VibrationsKey, 1);
        PlayerPrefs::SetInt(c_SoundsKey, 1);
        PlayerPrefs::SetInt(c_HighPerformanceKey, 0);
    }
    // The limits apply to the members: a stored credit count of -5 is read as 0, but the stored
    // number itself stays until SetCredits writes a new one.
    LevelValue = std::max(1, PlayerPrefs::GetInt(c_LevelKey, 1));
    CreditsValue = std::max(0, PlayerPrefs::GetInt(c_CreditsKey, 0));
    VibrationsStatus = PlayerPrefs::GetInt(c_VibrationsKey, 1) != 0;
    SoundsStatus = PlayerPrefs::GetInt(c_SoundsKey, 1) != 0;
    HighPerformancesStatus = PlayerPrefs::GetInt(c_HighPerformanceKey, 0) != 0;
    // A template that fails to load leaves a null entry, and Show then skips that element.
    for (int e = 0; e < ElementCount; ++e)
        m_Templates[e] =
            engine::Resources::LoadTemplate(std::string("MyMenu/Prefabs/") + kNames[e]);
    // Sized up front so that a SpriteId is a valid index even when its sprite is missing; such an
    // entry stays null and is only logged.
    m_Sprites.resize(SpriteCount);
    for (int s = 0; s < SpriteCount; ++s) {
        // Sprites are cut from the generated atlases, all under the sprites folder.
        const std::string path = std::string("sprites/MyMenu/Sprites/") + kSpriteNames[s];
        m_Sprites[s] = engine::Resources::Load<engine::Sprite>(path);
        if (!m_Sprites[s]) engine::Log::Warning("MyMenu: missing sprite ", path);
    }
}

// Another menu may have registered itself before this one is destroyed, for example across a scene
// load. The test keeps that newer registration.
void MyMenu::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

// ---- states

void MyMenu::SetMainMenu() {
    // Asking for the menu that is already up does nothing, so its event does not fire again.
    // Otherwise the elements and flags are changed before the event, and a listener sees the new
    // state.
    if (MainMenu) return;
    EnterMenu(Ma);
    MenusTransitions.MainMenuEvent.Invoke();
}

void MyMenu::SetGameMenu() {
    if (GameMenu) return;
    EnterMenu(Ga);
    MenusTransitions.GameMenuEvent.Invoke();
}

// The guard matters for the chart as well: entering this menu can add the score to the history,
// and a repeated call would record the same game twice.
void MyMenu::SetGameOverMenu() {
    if (GameOverMenu) return;
    EnterMenu(GO);
    MenusTransitions.GameOverMenuEvent.Invoke();
}

void MyMenu::SetGameWonMenu() {
    if (GameWonMenu) return;
    EnterMenu(GW);
    MenusTransitions.GameWonMenuEvent.Invoke();
}

// Leaves exactly one of the four menu flags true, then applies that menu's column of kStates to
// the elements. Calling it again for the current menu would repeat its side effects, so the
// setters check their flag first.
void MyMenu::EnterMenu(Menu menu) {
    MainMenu = menu == Ma;
    GameMenu = menu == Ga;
    GameOverMenu = menu == GO;
    GameWonMenu = menu == GW;
    // Has to be set before the loop, because Show reads it to choose the position and scale of the
    // scores and the chart.
    m_Menu = menu;
    const MenusTransitionsHolder& t = MenusTransitions;
    // Both arrays are indexed by Menu and have to keep the column order of kStates. Entering the
    // game menu, for instance, hides BestScore after HideDelayGa and shows ProgressBar after
    // ShowDelayGa.
    const float show[4] = {t.ShowDelayMa, t.ShowDelayGa, t.ShowDelayGO, t.ShowDelayGW};
    const float hide[4] = {t.HideDelayMa, t.HideDelayGa, t.HideDelayGO, t.HideDelayGW};
    // The ButtonBar row is 0 in all four columns, so a change of menu closes the bar and the flag
    // has to follow. Otherwise the next tap on the option button would try to close a bar that is
    // gone.
    m_ShowingButtonBar = false;
    for (int e = 0; e < ElementCount; ++e) {
        const int act = kStates[e][menu];
        // The background button has -1 for game over and game won, so it keeps whatever state it
        // had.
        if (act < 0) continue;
        // A revive offer may take the place of the restart button, so the choice is left to
        // ShowRestartOrRevive.
        if (e == RestartButton && act == 1) {
            ShowRestartOrRevive(show[menu]);
            continue;
        }
        // The chart is not shown directly: AddPointToGraph first records the score and checks that
        // there is enough history to draw.
        if (e == ProgressGraph && act == 1) {
            const ProgressGraphHolder& g = ProgressGraphSettings;
            const bool use = menu == GO ? g.UseInGO : g.UseInGW;
            if (use) AddPointToGraph(show[menu]);
            continue;
        }
        if (act == 1)
            Show(static_cast<Element>(e), c_ElementSmoothTime, show[menu]);
        else
            Hide(static_cast<Element>(e), c_ElementSmoothTime, hide[menu]);
    }
    if (menu != GO) {
        // The revive offer belongs to the game-over menu only.
        for (engine::Ref<GameObject>* offer : {&_reviveButton, &_noThanksButton})
            if (GameObject* o = offer->get()) {
                // Clearing the reference as well lets a later game over build a new offer, since
                // ShowRestartOrRevive returns early while the old one is still set.
                engine::Destroy(o);
                *offer = nullptr;
            }
    }
    // Needed for scores that are already up: Show ignores them, so this call is what moves them to
    // the new menu's place.
    PlaceScores(menu, show[menu]);
}

// Glides the two score labels to the position and scale of the given menu. Score is shown in all
// four menus, so from main to game the same object moves from PositionMa to PositionGa.
void MyMenu::PlaceScores(Menu menu, float delay) {
    for (Element e : {Score, BestScore}) {
        GameObject* object = m_Objects[e].get();
        // A label that was just hidden has an empty slot here, so its shrinking object is not
        // pulled back.
        if (!object) continue;
        const ScoreHolder& s = e == Score ? ScoreSettings : BestScoreSettings;
        const float position[4] = {s.PositionMa, s.PositionGa, s.PositionGO, s.PositionGW};
        const float scale[4] = {s.ScaleMa, s.ScaleGa, s.ScaleGO, s.ScaleGW};
        // Positions are fractions of half the menu's height: 0.5 in a menu 1920 high gives 1920 *
        // 0.5 * 0.5 = 480.
        MyLib::MoveObject(*object, {0, MenuHeight() * position[menu] * 0.5f, 0}, &transform(),
                          c_ElementSmoothTime, delay);
        MyLib::ScaleObject(*object, Vector3(1, 1, 1) * scale[menu], c_ElementSmoothTime, delay);
    }
}

// ---- elements

bool MyMenu::IsDisabled(Element element) const {
    // The option button and the button bar share one switch. An unlisted value counts as disabled,
    // so Show builds nothing for it. Hide does not ask, so an element disabled while visible can
    // still be removed.
    switch (element) {
    case Title:
        return TitleSettings.Disable;
    case ProgressBar:
        return ProgressBarSettings.Disable;
    case OptionButton:
    case ButtonBar:
        return ButtonBarSettings.Disable;
    case Credits:
        return CreditsSettings.Disable;
    case Score:
        return ScoreSettings.Disable;
    case BestScore:
        return BestScoreSettings.Disable;
    case GameOverMessage:
        return GameOverMessageSettings.Disable;
    case GameWonMessage:
        return GameWonMessageSettings.Disable;
    case RestartButton:
        return RestartButtonSettings.Disable;
    case NextLevelButton:
        return NextLevelButtonSettings.Disable;
    case ProgressGraph:
        return ProgressGraphSettings.Disable;
    case Background:
        return BackgroundSettings.Disable;
    case BackgroundButton:
        return BackgroundButtonSettings.Disable;
    default:
        return true;
    }
}

// Without a RectTransform the height is 0, which puts the elements placed by a fraction of it at y
// 0.
float MyMenu::MenuHeight() const {
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&transform()))
        return rect->rect().height;
    return 0;
}

float MyMenu::MenuWidth() const {
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&transform()))
        return rect->rect().width;
    return 0;
}

// Null as soon as Hide is called, even though the old object may still be playing its exit.
GameObject* MyMenu::ElementObject(Element element) const {
    return m_Objects[element].get();
}

// Null when the element is hidden or has no Text in its hierarchy; callers have to check.
engine::ui::Text* MyMenu::TextOf(Element element) const {
    GameObject* object = m_Objects[element].get();
    return object ? object->GetComponentInChildren<engine::ui::Text>() : nullptr;
}

// Creates the element from its template, puts it in a starting pose and animates it to its resting
// pose. An element that is disabled or already up is left alone, so a repeated call makes no
// duplicate and restarts no animation.
void MyMenu::Show(Element element, float SmoothTime, float Delay) {
    if (IsDisabled(element) || m_Objects[element].get()) return;
    if (!m_Templates[element]) return; // already reported when loading
    GameObject& object = engine::Instantiate(*m_Templates[element], &transform());
    object.name = kNames[element];
    // Recorded before the rest of the setup, because RefreshButtonBar and RefreshTexts find the
    // object through this slot.
    m_Objects[element] = &object;
    engine::Transform& t = object.transform();
    // The prefab's own position: the resting place of the sliding elements, and the source of x
    // and z for the ones placed by height.
    const Vector3 place = t.localPosition();
    // Places the element at its final height at scale 0 and lets it grow. A title with position
    // 0.6 in a menu 1000 high grows at y 300.
    auto growAt = [&](float position, float scale) {
        t.SetLocalPosition({place.x, MenuHeight() * position * 0.5f, place.z});
        t.SetLocalScale({0, 0, 0});
        MyLib::ScaleObject(object, Vector3(1, 1, 1) * scale, SmoothTime, Delay);
    };
    // The object is moved off its place first and then animated back to it, so the prefab decides
    // where it ends.
    auto slideFrom = [&](Vector3 offset) {
        t.SetLocalPosition(place + offset);
        MyLib::MoveObject(object, place, &transform(), SmoothTime, Delay);
    };
    switch (element) {
    case Title:
        growAt(TitleSettings.Position, 1);
        break;
    case Score:
    case BestScore: {
        const ScoreHolder& s = element == Score ? ScoreSettings : BestScoreSettings;
        const float position[4] = {s.PositionMa, s.PositionGa, s.PositionGO, s.PositionGW};
        const float scale[4] = {s.ScaleMa, s.ScaleGa, s.ScaleGO, s.ScaleGW};
        growAt(position[m_Menu], scale[m_Menu]);
        break;
    }
    case ProgressGraph: {
        // A menu other than game over takes the game-won values; the chart's row in kStates has a
        // 1 for these two only.
        const bool over = m_Menu == GO;
        growAt(over ? ProgressGraphSettings.PositionGO : ProgressGraphSettings.PositionGW,
               over ? ProgressGraphSettings.ScaleGO : ProgressGraphSettings.ScaleGW);
        break;
    }
    case ProgressBar:
        slideFrom({0, 200, 0});
        break;
    case ButtonBar:
        slideFrom({0, 400, 0});
        break;
    case OptionButton:
        slideFrom({-200, 0, 0});
        break;
    case Credits:
        slideFrom({300, 0, 0});
        break;
    case GameOverMessage:
    case GameWonMessage: {
        const float position = element == GameOverMessage ? GameOverMessageSettings.Position
                                                          : GameWonMessageSettings.Position;
        // The message enters from one menu width to the left and, in Hide, leaves to the right.
        // With a resting x of 0 and a width of 1080 it runs from -1080 to 0, and later to 1080.
        const Vector3 target{place.x, MenuHeight() * position * 0.5f, place.z};
        t.SetLocalPosition(target + Vector3(-MenuWidth(), 0, 0));
        MyLib::MoveObject(object, target, &transform(), SmoothTime, Delay);
        break;
    }
    case RestartButton:
    case NextLevelButton: {
        const ButtonHolder& b =
            element == RestartButton ? RestartButtonSettings : NextLevelButtonSettings;
        t.SetLocalPosition({place.x, MenuHeight() * b.Position * 0.5f, place.z});
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&t)) rect->SetSizeDelta(b.Size);
        SetImageSprite(
            object,
            m_Sprites[element == RestartButton ? RestartButton_Sprite : NextLevelButton_Sprite]);
        t.SetLocalScale({0, 0, 0});
        MyLib::ScaleObject(object, {1, 1, 1}, SmoothTime, Delay);
        // The fade works on the button's own image, while SetImageSprite prefers the "Icon" child.
        // Alpha starts at 0 so that fading and growing run together.
        if (auto* image = object.GetComponent<engine::ui::Image>()) {
            image->color.a = 0;
            MyLib::ChangeTransparency(*image, 1, SmoothTime, Delay);
        }
        if (auto* button = object.GetComponent<engine::ui::Button>()) {
            // Both buttons use the same settings type, but RestartTheScene is read for the restart
            // button only; the next-level button just runs NextLevelFS.
            if (element == RestartButton)
                button->onClick.AddListener(this, [this] {
                    RestartButtonFS();
                    if (RestartButtonSettings.RestartTheScene) RestartGame();
                });
            else
                button->onClick.AddListener(this, [this] { NextLevelFS(); });
        }
        break;
    }
    case Background:
        // Behind the elements it darkens, and above the background button only.
        t.SetSiblingIndex(m_Objects[BackgroundButton].get() ? 1 : 0);
        // Starts from the dark colour itself with alpha 0, so only the opacity changes and no
        // other tint shows on the way.
        if (auto* image = object.GetComponent<engine::ui::Image>()) {
            engine::Color clear = BackgroundSettings.DarkColor;
            clear.a = 0;
            image->color = clear;
            MyLib::ChangeColor(*image, BackgroundSettings.DarkColor, SmoothTime, Delay);
        }
        break;
    case BackgroundButton:
        // Under every other element, so that it only takes the taps that miss them.
        t.SetAsFirstSibling();
        if (auto* button = object.GetComponent<engine::ui::Button>())
            button->onClick.AddListener(this, [this] { BackgroundButtonClickedActions(); });
        // The Button reports clicks; the press itself needs this extra component, which calls back
        // through its Menu reference.
        object.AddComponent<BackgroundButtonPress>().Menu = this;
        break;
    default:
        break;
    }
    // The option button starts with the closed icon, matching m_ShowingButtonBar, which EnterMenu
    // has just set to false.
    if (element == OptionButton) {
        SetImageSprite(object, m_Sprites[Option_Sprite]);
        if (auto* button = object.GetComponent<engine::ui::Button>())
            button->onClick.AddListener(this, [this] { OptionButtonClickedActions(); });
    }
    // A new instance carries the prefab's contents, so the bar gets its icons and listeners here
    // and the texts get the current values.
    if (element == ButtonBar) RefreshButtonBar();
    RefreshTexts(element);
}

// Starts the exit animation and schedules the destruction. An element that is not up is ignored.
void MyMenu::Hide(Element element, float SmoothTime, float Delay) {
    GameObject* object = m_Objects[element].get();
    if (!object) return;
    // The slot is freed at once rather than at the end of the animation, so a Show during the exit
    // builds a new instance and the old one finishes on its own.
    m_Objects[element] = nullptr;
    // Has no exit animation and goes without a delay, so it does not linger to take taps meant for
    // the next menu.
    if (element == BackgroundButton) {
        engine::Destroy(object);
        return;
    }
    const Vector3 place = object->transform().localPosition();
    auto slideBy = [&](Vector3 offset) {
        MyLib::MoveObject(*object, place + offset, &transform(), SmoothTime, Delay);
    };
    // Bars, option button and credits leave by the offset they came in from, so these numbers have
    // to match those in Show. The titles, scores and chart shrink back to 0.
    switch (element) {
    case ProgressBar:
        slideBy({0, 200, 0});
        break;
    case ButtonBar:
        slideBy({0, 400, 0});
        break;
    case OptionButton:
        slideBy({-200, 0, 0});
        break;
    case Credits:
        slideBy({300, 0, 0});
        break;
    case GameOverMessage:
    case GameWonMessage:
        slideBy({MenuWidth(), 0, 0});
        break;
    case Title:
    case Score:
    case BestScore:
    case ProgressGraph:
        MyLib::ScaleObject(*object, {0, 0, 0}, SmoothTime, Delay);
        break;
    case RestartButton:
    case NextLevelButton:
        MyLib::ScaleObject(*object, {0, 0, 0}, SmoothTime, Delay);
        if (auto* image = object->GetComponent<engine::ui::Image>())
            MyLib::ChangeTransparency(*image, 0, SmoothTime, Delay);
        break;
    case Background:
        if (auto* image = object->GetComponent<engine::ui::Image>())
            MyLib::ChangeTransparency(*image, 0, SmoothTime, Delay);
        break;
    default:
        break;
    }
    // The extra second leaves time for the animation after its delay: a delay of 0.5 destroys the
    // object after 1.5. A longer SmoothTime may need more, or the exit is cut short.
    engine::Destroy(object, Delay + 1.0f);
}

// Writes the current value into an element's label. It may be called while the element is hidden,
// since the text is then null and the write is skipped.
void MyMenu::RefreshTexts(Element element) {
    engine::ui::Text* text = TextOf(element);
    switch (element) {
    case Title:
        if (text) text->SetText(TitleSettings.GameName);
        break;
    case ProgressBar:
        if (text) text->SetText("Level " + std::to_string(LevelValue));
        // A new bar has the prefab's fill, so the stored progress is applied again, even if the
        // bar has no text.
        SetProgression(ProgressionValue);
        break;
    case Credits:
        if (text)
            text->SetText(CreditsSettings.Left ? "<sprite=0>" + Formatted(CreditsValue)
                                               : Formatted(CreditsValue) + "<sprite=0>");
        break;
    case Score:
        if (text) text->SetText(Formatted(ScoreValue));
        break;
    case BestScore:
        if (!text) break;
        // The record text is shown once and the flag then cleared; the next refresh gives the
        // usual "Best" line. A record made while the label is hidden, as during play, waits until
        // the label appears at the end of the game.
        if (m_NewRecord && !BestScoreSettings.NewRecordText.empty()) {
            text->SetText(BestScoreSettings.NewRecordText);
            m_NewRecord = false;
        } else {
            text->SetText("Best : " + Formatted(GetBestScore()));
        }
        break;
    case GameOverMessage:
        // The list is tested first because an empty one has no index to draw. A message is picked
        // anew each time the element is shown.
        if (text && !GameOverMessageSettings.Messages.empty()) {
            const auto& messages = GameOverMessageSettings.Messages;
            text->SetText(messages[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int32_t>(messages.size())))]);
        }
        break;
    case GameWonMessage:
        if (text)
            text->SetText(GameWonMessageSettings.TextBefore + " " + std::to_string(LevelValue) +
                          " " + GameWonMessageSettings.TextAfter);
        break;
    default:
        break;
    }
}

// Offers a revive when a rewarded video is available and the game has not been revived yet;
// otherwise the plain restart button is shown. The delay applies to the restart button only, as
// the offer appears at once.
void MyMenu::ShowRestartOrRevive(float delay) {
    const GameScript* game = GameScript::Instance();
    if (!Kestrix::IsRewardedVideoAvailable("revive_video") || (game && game->DidRevive())) {
        Show(RestartButton, c_ElementSmoothTime, delay);
        return;
    }
    // An offer that is still up is kept, so no second pair of buttons is stacked on it.
    if (_reviveButton.get()) return;
    if (GameObject* revive = ReviveButtonPrefab.get()) {
        _reviveButton = &engine::Instantiate(*revive, &transform());
    }
    // The refusal is held back: it starts at scale 0 and begins to grow after a delay of 3, so the
    // revive button stands alone at first.
    if (GameObject* noThanks = NoThanksButton.get()) {
        GameObject& made = engine::Instantiate(*noThanks, &transform());
        _noThanksButton = &made;
        made.transform().SetLocalScale({0, 0, 0});
        MyLib::ScaleObject(made, {1, 1, 1}, 0.3f, 3.0f);
    }
}

// ---- values

void MyMenu::SetLevel(int NewLevel) {
    // Updates the member, the stored value and a visible progress bar. The game-won message reads
    // the level only when it is shown, so the level has to be set before that menu opens.
    LevelValue = NewLevel;
    PlayerPrefs::SetInt(c_LevelKey, LevelValue);
    if (engine::ui::Text* text = TextOf(ProgressBar))
        text->SetText("Level " + std::to_string(LevelValue));
}

// Read from PlayerPrefs on each call rather than cached; a missing or negative value counts as 0.
int MyMenu::GetBestScore() const {
    return std::max(0, PlayerPrefs::GetInt(c_BestScoreKey, 0));
}

// Only a strictly higher score is a record: with a best of 50, a score of 50 changes nothing,
// while 51 is stored and raises m_NewRecord for the label.
void MyMenu::StoreBest() {
    if (ScoreValue > GetBestScore()) {
        PlayerPrefs::SetInt(c_BestScoreKey, ScoreValue);
        m_NewRecord = true;
    }
}

// The best score is stored even when the Score element is hidden; only the shake needs the object
// on screen.
void MyMenu::AddToScore(int Value) {
    ScoreValue += Value;
    StoreBest();
    RefreshTexts(Score);
    GameObject* object = m_Objects[Score].get();
    if (!object || !ScoreSettings.EnableShaking) return;
    const ScoreHolder& s = ScoreSettings;
    const float position[4] = {s.PositionMa, s.PositionGa, s.PositionGO, s.PositionGW};
    const float scale[4] = {s.ScaleMa, s.ScaleGa, s.ScaleGO, s.ScaleGW};
    // Has to be the same place that PlaceScores uses, or the label would settle somewhere else
    // after each shake.
    const Vector3 home{0, MenuHeight() * position[m_Menu] * 0.5f, 0};
    const Vector3 jolt{engine::Random::Range(-s.AmplitudePos, s.AmplitudePos),
                       engine::Random::Range(-s.AmplitudePos, s.AmplitudePos), 0};
    // Jumps to the jolted pose and then eases home. With AmplitudePos 10 each axis is off by at
    // most 10; with AmplitudeScale 1.2 and a menu scale of 2 the label starts at 2.4 and returns
    // to 2.
    object->transform().SetLocalPosition(home + jolt);
    object->transform().SetLocalScale(Vector3(1, 1, 1) * (s.AmplitudeScale * scale[m_Menu]));
    MyLib::MoveObject(*object, home, &transform(), s.SmoothTimePos, 0);
    MyLib::ScaleObject(*object, Vector3(1, 1, 1) * scale[m_Menu], s.SmoothTimeScale, 0);
}

// Replaces the score without a shake. A higher value still counts as a record.
void MyMenu::SetScore(int NewScore) {
    ScoreValue = NewScore;
    StoreBest();
    RefreshTexts(Score);
}

void MyMenu::AddInScoreHistory(int Value) {
    MyLib::AddInScoreHistory(Value, ProgressGraphSettings.NombreDePointsMax);
}

std::vector<int> MyMenu::GetScoreHistory() const {
    return MyLib::GetStoredList(c_ScoreHistoryKey);
}

// Records the finished game's score and shows the chart if the history is long enough.
void MyMenu::AddPointToGraph(float ShowDelay) {
    const ProgressGraphHolder& g = ProgressGraphSettings;
    // The minimum has to be below the maximum: 5 and 5 is refused. This is tested before the score
    // is recorded, so a bad setting leaves the history untouched.
    if (g.NombreDePointsMin >= g.NombreDePointsMax) {
        engine::Log::Error(
            "ProgressGraph Points Min Value can't be superior or equal to Max Value");
        return;
    }
    AddInScoreHistory(ScoreValue);
    const std::vector<int> history = GetScoreHistory();
    // The score has already been saved at this point. With a minimum of 3 and an empty history at
    // the start, the first two games only fill the list and the third brings up the chart.
    if (history.empty() || static_cast<int>(history.size()) < g.NombreDePointsMin) return;
    Show(ProgressGraph, c_ElementSmoothTime, ShowDelay);
    // From game over straight to game won the chart is already up: it is drawn again.
    if (GameObject* frame = m_Objects[ProgressGraph].get()) DrawGraph(*frame, history, ShowDelay);
}

// Draws all scores but the last at once and leaves the last to a delayed component, so the newest
// result is seen to arrive. The history must not be empty, since its last entry is read;
// AddPointToGraph makes sure of that.
void MyMenu::DrawGraph(GameObject& frame, const std::vector<int>& history, float ShowDelay) {
    const ProgressGraphHolder& g = ProgressGraphSettings;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&frame.transform()))
        if (g.Size.x > 0 && g.Size.y > 0) rect->SetSizeDelta(g.Size);
    // A card keeps its chart on a "Graph" child, clear of its rounded edge.
    GraphScript* graph = frame.GetComponentInChildren<GraphScript>(true);
    // An existing GraphScript is reused. Otherwise one is added to the "Graph" child, or to the
    // frame itself if there is no such child.
    if (!graph) {
        engine::Transform* inset = frame.transform().Find("Graph");
        graph = &(inset ? inset->gameObject() : frame).AddComponent<GraphScript>();
    }
    GameObject& chart = graph->gameObject();
    // The settings are copied on every draw and before Init and Refresh, so a reused chart also
    // follows changed values.
    graph->Width = g.Width;
    graph->PointSize = g.PointSize;
    graph->SmoothTime = g.SmoothTime;
    graph->PointsColor = g.PointsColor;
    graph->LinesColor = g.LinesColor;
    graph->OffsetX = g.OffsetX;
    graph->OffsetY = g.OffsetY;
    graph->ArrowSize = g.ArrowSize;
    graph->AxisWidth = g.AxisWidth;
    graph->AxisColor = g.AxisColor;
    graph->SpriteLine = g.SpriteLine;
    graph->SpritePoint = g.SpritePoint;
    graph->SpriteArrow = g.SpriteArrow;
    // A reused chart still holds the previous points, so its drawing and all three lists are
    // emptied before the new data goes in.
    graph->ClearGraph();
    graph->Curve.clear();
    graph->DisplayCurve.clear();
    graph->Velocitys.clear();
    graph->Init();
    // Written as i + 1 < size so that nothing is subtracted from an unsigned size. A history of 3,
    // 7, 5 puts (0, 3) and (1, 7) in the curve here; (2, 5) follows below.
    for (size_t i = 0; i + 1 < history.size(); ++i)
        graph->Curve.emplace_back(static_cast<float>(i), static_cast<float>(history[i]));
    graph->Refresh();
    // A delayed point may still be waiting from an earlier draw. It is switched off and then
    // destroyed, so that it cannot add an old score to the new curve.
    for (AddGraphPointWithDelay* pending : chart.GetComponents<AddGraphPointWithDelay>()) {
        pending->Start = false;
        engine::Destroy(pending);
    }
    // ShowDelay is added to the chart's own delay because the frame itself only starts to appear
    // after ShowDelay.
    chart.AddComponent<AddGraphPointWithDelay>().SetPoint(
        engine::Vector2(static_cast<float>(history.size() - 1), static_cast<float>(history.back())),
        g.PointColor, g.LineColor, g.SmoothTime, g.Delay + ShowDelay);
}

// Keeps the value within 0 to 1, so 1.4 fills the bar completely. It is stored even when no bar is
// up, and RefreshTexts applies it to the next one.
void MyMenu::SetProgression(float NewProgression) {
    ProgressionValue = std::clamp(NewProgression, 0.0f, 1.0f);
    if (GameObject* bar = m_Objects[ProgressBar].get())
        if (engine::Transform* fill = bar->transform().Find("Bar/Fill")) {
            // Only x is changed, so the fill keeps the prefab's height and depth.
            Vector3 scale = fill->localScale();
            scale.x = ProgressionValue;
            fill->SetLocalScale(scale);
        }
}

// Saved at once. If the credits are hidden, the new amount is written when they next appear.
void MyMenu::SetCredits(int NewCredits) {
    CreditsValue = NewCredits;
    PlayerPrefs::SetInt(c_CreditsKey, CreditsValue);
    RefreshTexts(Credits);
}

// ---- options

void MyMenu::SetVibrationsStatus(bool on) {
    // The three status setters store the value but leave the icons alone and fire no event; the
    // Change methods do both.
    VibrationsStatus = on;
    PlayerPrefs::SetInt(c_VibrationsKey, on ? 1 : 0);
}

void MyMenu::SetSoundsStatus(bool on) {
    SoundsStatus = on;
    PlayerPrefs::SetInt(c_SoundsKey, on ? 1 : 0);
}

void MyMenu::SetHighPerformancesStatus(bool on) {
    HighPerformancesStatus = on;
    PlayerPrefs::SetInt(c_HighPerformanceKey, on ? 1 : 0);
}

// The order matters to listeners: the new status is stored and the icon redrawn before the event
// fires, so they read the new value.
void MyMenu::ChangeVibrationsStatus() {
    SetVibrationsStatus(!VibrationsStatus);
    RefreshButtonBar();
    ButtonBarSettings.VibrationButtonClickedEvent.Invoke();
}

void MyMenu::ChangeSoundsStatus() {
    SetSoundsStatus(!SoundsStatus);
    RefreshButtonBar();
    ButtonBarSettings.SoundButtonClickedEvent.Invoke();
}

void MyMenu::ChangeHighPerformancesStatus() {
    SetHighPerformancesStatus(!HighPerformancesStatus);
    RefreshButtonBar();
    ButtonBarSettings.HighPerformanceButtonClickedEvent.Invoke();
}

// Sets icon, visibility and click action of the bar's buttons from the current options. It runs
// when the bar is built and again after each toggle.
void MyMenu::RefreshButtonBar() {
    GameObject* bar = m_Objects[ButtonBar].get();
    // The children are addressed by position: vibration, sound, high performance, GDPR, exit. A
    // bar with fewer than five is left untouched, as GetChild would run past its end.
    if (!bar || bar->transform().childCount() < 5) return;
    const ButtonBarHolder& b = ButtonBarSettings;
    const bool disabled[5] = {b.Disable_Vibration_Button, b.Disable_Sound_Button,
                              b.Disable_HighPerformance_Button, b.Disable_GDPR_Button,
                              b.Disable_Exit_Button};
    // Same order as the children and the disabled list. With sound off, index 1 gives
    // SoundsOFF_Sprite; the last two have no on or off form.
    const int sprite[5] = {VibrationsStatus ? VibrationsON_Sprite : VibrationsOFF_Sprite,
                           SoundsStatus ? SoundsON_Sprite : SoundsOFF_Sprite,
                           HighPerformancesStatus ? HighPerformancesON_Sprite
                                                  : HighPerformancesOFF_Sprite,
                           GDPR_Sprite, Exit_Sprite};
    for (int i = 0; i < 5; ++i) {
        GameObject& child = bar->transform().GetChild(i)->gameObject();
        child.SetActive(!disabled[i]);
        // A disabled button is only switched off; its icon and listener are not refreshed.
        if (disabled[i]) continue;
        SetImageSprite(child, m_Sprites[sprite[i]]);
        if (auto* button = child.GetComponent<engine::ui::Button>()) {
            // The old listener has to go first because this method runs after every toggle.
            // Without the removal a second tap would call the toggle twice and leave the option
            // unchanged.
            button->onClick.RemoveListener(this);
            switch (i) {
            case 0:
                button->onClick.AddListener(this, [this] { ChangeVibrationsStatus(); });
                break;
            case 1:
                button->onClick.AddListener(this, [this] { ChangeSoundsStatus(); });
                break;
            case 2:
                button->onClick.AddListener(this, [this] { ChangeHighPerformancesStatus(); });
                break;
            case 3:
                button->onClick.AddListener(this, [this] { CALLBACK_GDPRButtonClicked(); });
                break;
            default:
                // The event comes before the exit, so listeners can still act before the
                // application is told to quit.
                button->onClick.AddListener(this, [this] {
                    ButtonBarSettings.ExitButtonClickedEvent.Invoke();
                    ExitGame();
                });
                break;
            }
        }
    }
}

// ---- actions

void MyMenu::OptionButtonClickedActions() {
    // Opens or closes the button bar and swaps the option button's icon between return and option.
    m_ShowingButtonBar = !m_ShowingButtonBar;
    const std::shared_ptr<engine::Sprite>& icon =
        m_Sprites[m_ShowingButtonBar ? Return_Sprite : Option_Sprite];
    if (GameObject* option = m_Objects[OptionButton].get()) SetImageSprite(*option, icon);
    // The bar takes the place of the credits while it is open. Closing brings back the credits but
    // not the progress bar, which has no place in the main menu where this button is shown.
    if (m_ShowingButtonBar) {
        Show(ButtonBar, c_ElementSmoothTime, 0);
        Hide(ProgressBar, c_ElementSmoothTime, 0);
        Hide(Credits, c_ElementSmoothTime, 0);
    } else {
        Hide(ButtonBar, c_ElementSmoothTime, 0);
        Show(Credits, c_ElementSmoothTime, 0);
    }
}

void MyMenu::CALLBACK_GDPRButtonClicked() {
    Kestrix::ShowGDPRSettings();
    ButtonBarSettings.GDPRButtonClickedEvent.Invoke();
}

// The background button belongs to the main menu: a press that reaches it while another menu
// builds its elements over it is not the main menu's.
void MyMenu::BackgroundButtonClickedActions() {
    if (MainMenu) BackgroundButtonSettings.OnClickMainMenuEvent.Invoke();
}

void MyMenu::BackgroundButtonPointerDownActions() {
    if (MainMenu) BackgroundButtonSettings.OnPointerDownMainMenuEvent.Invoke();
}

void MyMenu::BackgroundButtonPress::OnPointerDown(engine::ui::PointerEventData&) {
    // The reference is checked because this component sits on the element's object, not on the
    // menu.
    if (MyMenu* menu = Menu.get()) menu->BackgroundButtonPointerDownActions();
}

void MyMenu::RestartButtonFS() {
    // The event fires from the interstitial's callback, not directly from the tap. The callback
    // captures this, so it relies on the menu still existing then.
    Kestrix::ShowInterstitial([this] { RestartButtonSettings.ButtonClickedEvent.Invoke(); }, false);
}

void MyMenu::NextLevelFS() {
    Kestrix::ShowInterstitial([this] { NextLevelButtonSettings.ButtonClickedEvent.Invoke(); },
                              false);
}

void MyMenu::RestartGame() {
    // This callback captures nothing, so the reload does not depend on the menu object.
    Kestrix::ShowInterstitial([] { ReloadActiveScene(); }, false);
}

void MyMenu::ReloadScene() {
    ReloadActiveScene();
}

void MyMenu::ExitGame() {
    engine::App::Quit();
}

// Gives the registry the settings records first and then the component whose fields use them. The
// strings are separate from the member names, so a renamed member can keep its registered name.
void MyMenu::RegisterTypes(engine::TypeRegistry& registry) {
    using M = MenusTransitionsHolder;
    registry.AddRecord<M>("MyMenu.MenusTransitions")
        .Field("ShowDelayMa", &M::ShowDelayMa)
        .Field("HideDelayMa", &M::HideDelayMa)
        .Field("MainMenuEvent", &M::MainMenuEvent)
        .Field("ShowDelayGa", &M::ShowDelayGa)
        .Field("HideDelayGa", &M::HideDelayGa)
        .Field("GameMenuEvent", &M::GameMenuEvent)
        .Field("ShowDelayGO", &M::ShowDelayGO)
        .Field("HideDelayGO", &M::HideDelayGO)
        .Field("GameOverMenuEvent", &M::GameOverMenuEvent)
        .Field("ShowDelayGW", &M::ShowDelayGW)
        .Field("HideDelayGW", &M::HideDelayGW)
        .Field("GameWonMenuEvent", &M::GameWonMenuEvent);
    registry.AddRecord<TitleHolder>("MyMenu.Title")
        .Field("Disable", &TitleHolder::Disable)
        .Field("GameName", &TitleHolder::GameName)
        .Field("FontSize", &TitleHolder::FontSize)
        .Field("Position", &TitleHolder::Position);
    using B = ButtonBarHolder;
    registry.AddRecord<B>("MyMenu.ButtonBar")
        .Field("Disable", &B::Disable)
        .Field("IconColor", &B::IconColor)
        .Field("BackgroundColor", &B::BackgroundColor)
        .Field("ShadowColor", &B::ShadowColor)
        .Field("Disable_Vibration_Button", &B::Disable_Vibration_Button)
        .Field("Disable_Sound_Button", &B::Disable_Sound_Button)
        .Field("Disable_HighPerformance_Button", &B::Disable_HighPerformance_Button)
        .Field("Disable_GDPR_Button", &B::Disable_GDPR_Button)
        .Field("Disable_Exit_Button", &B::Disable_Exit_Button)
        .Field("VibrationButtonClickedEvent", &B::VibrationButtonClickedEvent)
        .Field("SoundButtonClickedEvent", &B::SoundButtonClickedEvent)
        .Field("HighPerformanceButtonClickedEvent", &B::HighPerformanceButtonClickedEvent)
        .Field("GDPRButtonClickedEvent", &B::GDPRButtonClickedEvent)
        .Field("ExitButtonClickedEvent", &B::ExitButtonClickedEvent);
    using P = ProgressBarHolder;
    registry.AddRecord<P>("MyMenu.ProgressBar")
        .Field("Disable", &P::Disable)
        .Field("SmoothTime", &P::SmoothTime)
        .Field("FontSize", &P::FontSize)
        .Field("BarColor", &P::BarColor)
        .Field("BackroundColor", &P::BackroundColor);
    registry.AddRecord<CreditsHolder>("MyMenu.Credits")
        .Field("Disable", &CreditsHolder::Disable)
        .Field("Right", &CreditsHolder::Right)
        .Field("Left", &CreditsHolder::Left);
    using S = ScoreHolder;
    // One record serves both the Score and BestScore settings, so a field added here appears in
    // both, even if only one reads it, as with NewRecordText.
    registry.AddRecord<S>("MyMenu.Score")
        .Field("Disable", &S::Disable)
        .Field("FontSize", &S::FontSize)
        .Field("NewRecordText", &S::NewRecordText)
        .Field("PositionMa", &S::PositionMa)
        .Field("ScaleMa", &S::ScaleMa)
        .Field("PositionGa", &S::PositionGa)
        .Field("ScaleGa", &S::ScaleGa)
        .Field("PositionGO", &S::PositionGO)
        .Field("ScaleGO", &S::ScaleGO)
        .Field("PositionGW", &S::PositionGW)
        .Field("ScaleGW", &S::ScaleGW)
        .Field("EnableShaking", &S::EnableShaking)
        .Field("AmplitudePos", &S::AmplitudePos)
        .Field("SmoothTimePos", &S::SmoothTimePos)
        .Field("AmplitudeScale", &S::AmplitudeScale)
        .Field("SmoothTimeScale", &S::SmoothTimeScale);
    using O = GameOverMessageHolder;
    registry.AddRecord<O>("MyMenu.GameOverMessage")
        .Field("Disable", &O::Disable)
        .Field("FontSize", &O::FontSize)
        .Field("Position", &O::Position)
        .Field("Messages", &O::Messages);
    using W = GameWonMessageHolder;
    registry.AddRecord<W>("MyMenu.GameWonMessage")
        .Field("Disable", &W::Disable)
        .Field("FontSize", &W::FontSize)
        .Field("Position", &W::Position)
        .Field("TextBefore", &W::TextBefore)
        .Field("TextAfter", &W::TextAfter);
    // Shared by the restart and next-level buttons.
    registry.AddRecord<ButtonHolder>("MyMenu.Button")
        .Field("Disable", &ButtonHolder::Disable)
        .Field("Size", &ButtonHolder::Size)
        .Field("Position", &ButtonHolder::Position)
        .Field("RestartTheScene", &ButtonHolder::RestartTheScene)
        .Field("ButtonClickedEvent", &ButtonHolder::ButtonClickedEvent);
    using G = ProgressGraphHolder;
    // Line width, point size, arrow size and axis width are registered with a non-negative range;
    // offsets and positions may go below zero.
    registry.AddRecord<G>("MyMenu.ProgressGraph")
        .Field("Disable", &G::Disable)
        .Field("NombreDePointsMin", &G::NombreDePointsMin)
        .Field("NombreDePointsMax", &G::NombreDePointsMax)
        .Field("UseInGO", &G::UseInGO)
        .Field("PositionGO", &G::PositionGO)
        .Field("ScaleGO", &G::ScaleGO)
        .Field("UseInGW", &G::UseInGW)
        .Field("PositionGW", &G::PositionGW)
        .Field("ScaleGW", &G::ScaleGW)
        .Field("SmoothTime", &G::SmoothTime)
        .Field("Delay", &G::Delay)
        .Field("PointColor", &G::PointColor)
        .Field("LineColor", &G::LineColor)
        .Field("Width", &G::Width, engine::FieldRange::NonNegative())
        .Field("PointSize", &G::PointSize, engine::FieldRange::NonNegative())
        .Field("PointsColor", &G::PointsColor)
        .Field("LinesColor", &G::LinesColor)
        .Field("Size", &G::Size)
        .Field("OffsetX", &G::OffsetX)
        .Field("OffsetY", &G::OffsetY)
        .Field("ArrowSize", &G::ArrowSize, engine::FieldRange::NonNegative())
        .Field("AxisWidth", &G::AxisWidth, engine::FieldRange::NonNegative())
        .Field("AxisColor", &G::AxisColor)
        .Field("SpriteLine", &G::SpriteLine)
        .Field("SpritePoint", &G::SpritePoint)
        .Field("SpriteArrow", &G::SpriteArrow);
    registry.AddRecord<BackgroundHolder>("MyMenu.Background")
        .Field("Disable", &BackgroundHolder::Disable)
        .Field("DarkColor", &BackgroundHolder::DarkColor);
    using K = BackgroundButtonHolder;
    registry.AddRecord<K>("MyMenu.BackgroundButton")
        .Field("Disable", &K::Disable)
        .Field("OnClickMainMenuEvent", &K::OnClickMainMenuEvent)
        .Field("OnPointerDownMainMenuEvent", &K::OnPointerDownMainMenuEvent);
    // The registered names drop the "Settings" ending of the members, which is there because names
    // such as Title and Score already belong to the Element enum.
    registry.AddComponent<MyMenu>("MyMenu")
        .Field("ReviveButtonPrefab", &MyMenu::ReviveButtonPrefab)
        .Field("NoThanksButton", &MyMenu::NoThanksButton)
        .Field("MenusTransitions", &MyMenu::MenusTransitions)
        .Field("Title", &MyMenu::TitleSettings)
        .Field("ButtonBar", &MyMenu::ButtonBarSettings)
        .Field("ProgressBar", &MyMenu::ProgressBarSettings)
        .Field("Credits", &MyMenu::CreditsSettings)
        .Field("Score", &MyMenu::ScoreSettings)
        .Field("BestScore", &MyMenu::BestScoreSettings)
        .Field("GameOverMessage", &MyMenu::GameOverMessageSettings)
        .Field("GameWonMessage", &MyMenu::GameWonMessageSettings)
        .Field("RestartButton", &MyMenu::RestartButtonSettings)
        .Field("NextLevelButton", &MyMenu::NextLevelButtonSettings)
        .Field("ProgressGraph", &MyMenu::ProgressGraphSettings)
        .Field("Background", &MyMenu::BackgroundSettings)
        .Field("BackgroundButton", &MyMenu::BackgroundButtonSettings)
        .Method("SetMainMenu", &MyMenu::SetMainMenu)
        .Method("SetGameMenu", &MyMenu::SetGameMenu)
        .Method("SetGameOverMenu", &MyMenu::SetGameOverMenu)
        .Method("SetGameWonMenu", &MyMenu::SetGameWonMenu)
        .Method("LevelUp", &MyMenu::LevelUp)
        .Method("ResetScore", &MyMenu::ResetScore)
        .Method("RestartGame", &MyMenu::RestartGame)
        .Method("ReloadScene", &MyMenu::ReloadScene)
        .Method("ExitGame", &MyMenu::ExitGame);
}
