/*
 * Enters the UI's component classes in the engine's type registry, each under a string name, with
 * its base class where one is declared and the fields and methods that are to be reachable by
 * name. RegisterUiTypes does it all in one pass over the registry it is given and keeps no state
 * of its own. Base classes come before the classes that name them. Member pointers need complete
 * types, which is why the headers of the registered classes are included here.
 */
#include "game/ui/UiTypes.h"

#include "engine/reflect/FieldRange.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AddGraphPointWithDelay.h"
#include "game/ui/ButtonPressed.h"
#include "game/ui/ButtonScript.h"
#include "game/ui/DefeatView.h"
#include "game/ui/ExitView.h"
#include "game/ui/GameView.h"
#include "game/ui/GraphPointComponent.h"
#include "game/ui/GraphScript.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MegaReviveButton.h"
#include "game/ui/MessageSize.h"
#include "game/ui/MyMenu.h"
#include "game/ui/MyMenuShowcase.h"
#include "game/ui/NewScoreMessageView.h"
#include "game/ui/NoThanks.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/ProgressUnit.h"
#include "game/ui/ProgressionGraphManagerScript.h"
#include "game/ui/ReviveButton.h"
#include "game/ui/ScrapeAgainButton.h"
#include "game/ui/ScrapeAgainView.h"
#include "game/ui/ScreenRatioFitter.h"
#include "game/ui/ShopHolderView.h"
#include "game/ui/TextDisplayManager.h"
#include "game/ui/TextPlaceHolder.h"
#include "game/ui/Turntable.h"
#include "game/ui/TurntablePointer.h"
#include "game/ui/TurntableViewScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewBackground.h"
#include "game/ui/ViewBestScore.h"
#include "game/ui/ViewCurrency.h"
#include "game/ui/ViewCurrencyCounter.h"
#include "game/ui/ViewCurrentLevel.h"
#include "game/ui/ViewGDPRButton.h"
#include "game/ui/ViewHistoricalHigh.h"
#include "game/ui/ViewMegaRevive.h"
#include "game/ui/ViewNextButton.h"
#include "game/ui/ViewNoThanksButton.h"
#include "game/ui/ViewProgressBar.h"
#include "game/ui/ViewProgressGraph.h"
#include "game/ui/ViewQuitButton.h"
#include "game/ui/ViewRank.h"
#include "game/ui/ViewRestartButton.h"
#include "game/ui/ViewReviveButton.h"
#include "game/ui/ViewScore.h"
#include "game/ui/ViewScrapeAgainButton.h"
#include "game/ui/ViewSettings.h"
#include "game/ui/ViewShopButton.h"
#include "game/ui/ViewSoundButton.h"
#include "game/ui/ViewStartGameButton.h"
#include "game/ui/ViewSubSettings.h"
#include "game/ui/ViewSwitchGameStateButton.h"
#include "game/ui/ViewTapToPlay.h"
#include "game/ui/ViewTitle.h"
#include "game/ui/ViewVibrationButton.h"
#include "game/ui/ViewVictoryAd.h"
#include "game/ui/ViewZoningProgress.h"

using engine::FieldRange;

namespace {

// Registers a button that sits under ViewButtonBase and binds its click handler as "OnClick". T
// must have an accessible OnClick, its own or inherited, or the instantiation does not compile.
// The handler is named through T, so a class with its own version gets that one bound.
template <class T> void AddButton(engine::TypeRegistry& registry, const char* name) {
    registry.AddComponent<T, ViewButtonBase>(name).Method("OnClick", &T::OnClick);
}

} // namespace

// AddComponent returns an object that takes chained Field and Method calls, so a member belongs to
// the component whose statement it stands in. The strings are independent of the C++ identifiers:
// renaming a class or member leaves its registered name as it was, and whatever looks it up by the
// old string keeps matching only while the string stays.
void RegisterUiTypes(engine::TypeRegistry& registry) {
    // With a single template argument no base is declared to the registry; here that leaves out
    // SingletonMB<UIManager>, from which the class derives in C++.
    registry.AddComponent<UIManager>("UIManager");
    // Six methods can be reached by name. ShowAllButton, HideAllButton, TurntableStopAction and
    // OnRewardedVideoCompleted are public too but are not listed, so they stay plain C++ calls. No
    // field is listed either, so this entry offers no way to fill m_Turntable, m_Pointer or
    // buttons by name.
    registry.AddComponent<TurntableViewScript>("TurntableViewScript")
        .Method("Show", &TurntableViewScript::Show)
        .Method("Hide", &TurntableViewScript::Hide)
        .Method("UseImmediatelyAction", &TurntableViewScript::UseImmediatelyAction)
        .Method("NoThanks", &TurntableViewScript::NoThanks)
        .Method("TurntableStart", &TurntableViewScript::TurntableStart)
        .Method("TurntableStop", &TurntableViewScript::TurntableStop);
    registry.AddComponent<Turntable>("Turntable");
    registry.AddComponent<TurntablePointer>("TurntablePointer");
    registry.AddComponent<ExitView>("ExitView")
        .Method("ShowExitView", &ExitView::ShowExitView)
        .Method("HideExitView", &ExitView::HideExitView)
        .Method("ExitYES", &ExitView::ExitYES)
        .Method("ExitNO", &ExitView::ExitNO);

    // The view framework and its screens.
    registry.AddComponent<ViewGroup>("ViewGroup");
    // The second template argument is the base class. ViewGroup is the root for both branches,
    // ViewComponent for widgets and View for screens. Further down, for example, ViewSoundButton
    // leads to ViewSettingToggle, then ViewComponent, then ViewGroup. A new base has to keep this
    // order and go in above its first derived class.
    registry.AddComponent<ViewComponent, ViewGroup>("ViewComponent");
    registry.AddComponent<View, ViewGroup>("View");
    // These six screens are the ones UIManager::GetViewForState chooses from, so a screen for a
    // new game state concerns both places: a case there and an entry here.
    registry.AddComponent<MainMenuView, View>("MainMenuView");
    registry.AddComponent<GameView, View>("GameView");
    registry.AddComponent<VictoryView, View>("VictoryView");
    registry.AddComponent<DefeatView, View>("DefeatView");
    registry.AddComponent<ScrapeAgainView, View>("ScrapeAgainView");
    registry.AddComponent<ShopHolderView, View>("ShopHolderView");
    // Neither a screen nor a widget of the view framework, so it has no base here. VictoryView
    // reads its rectangle through MessageSize::Instance to place the advertisement.
    registry.AddComponent<MessageSize>("MessageSize");
    registry.AddComponent<ScreenRatioFitter>("ScreenRatioFitter");

    // Widgets.
    registry.AddComponent<ViewScore, ViewComponent>("ViewScore");
    registry.AddComponent<ViewBestScore, ViewComponent>("ViewBestScore");
    registry.AddComponent<ViewCurrency, ViewComponent>("ViewCurrency");
    registry.AddComponent<ViewCurrentLevel, ViewComponent>("ViewCurrentLevel");
    registry.AddComponent<ViewRank, ViewComponent>("ViewRank");
    registry.AddComponent<ViewHistoricalHigh, ViewComponent>("ViewHistoricalHigh");
    registry.AddComponent<ViewBackground, ViewComponent>("ViewBackground");
    registry.AddComponent<ViewTitle, ViewComponent>("ViewTitle");
    registry.AddComponent<ViewTapToPlay, ViewComponent>("ViewTapToPlay");
    registry.AddComponent<ViewCurrencyCounter, ViewComponent>("ViewCurrencyCounter");
    registry.AddComponent<ViewVictoryAd, ViewComponent>("ViewVictoryAd");
    // Declared directly under ViewComponent, so unlike the AddButton classes it gets no "OnClick"
    // entry. ReviveButton, registered further down, is a separate component with its own callback.
    registry.AddComponent<ViewReviveButton, ViewComponent>("ViewReviveButton");
    registry.AddComponent<ViewMegaRevive, ViewComponent>("ViewMegaRevive");
    registry.AddComponent<NewScoreMessageView, ViewComponent>("NewScoreMessageView");
    // Taking a member's address follows normal access rules, so a field listed here must be public
    // in its class or the class must befriend this function.
    registry.AddComponent<ViewProgressBar, ViewComponent>("ViewProgressBar")
        .Field("m_ProgressImage", &ViewProgressBar::m_ProgressImage);
    registry.AddComponent<ViewZoningProgress, ViewComponent>("ViewZoningProgress")
        .Field("m_ProgressContainer", &ViewZoningProgress::m_ProgressContainer)
        .Field("m_ProgressUnitPrefab", &ViewZoningProgress::m_ProgressUnitPrefab)
        .Field("m_CurrentPreview", &ViewZoningProgress::m_CurrentPreview)
        .Field("m_NextPreview", &ViewZoningProgress::m_NextPreview);
    registry.AddComponent<ViewProgressGraph, ViewComponent>("ViewProgressGraph");

    // Progress displays.
    registry.AddComponent<GraphScript>("GraphScript")
        .Field("Width", &GraphScript::Width, FieldRange::NonNegative())
        .Field("PointSize", &GraphScript::PointSize, FieldRange::NonNegative())
        .Field("SmoothTime", &GraphScript::SmoothTime, FieldRange::Positive())
        .Field("PointsColor", &GraphScript::PointsColor)
        .Field("LinesColor", &GraphScript::LinesColor)
        .Field("OffsetX", &GraphScript::OffsetX)
        .Field("OffsetY", &GraphScript::OffsetY)
        .Field("ArrowSize", &GraphScript::ArrowSize, FieldRange::NonNegative())
        .Field("AxisWidth", &GraphScript::AxisWidth, FieldRange::NonNegative())
        .Field("AxisColor", &GraphScript::AxisColor)
        .Field("SpriteLine", &GraphScript::SpriteLine)
        .Field("SpritePoint", &GraphScript::SpritePoint)
        .Field("SpriteArrow", &GraphScript::SpriteArrow);
    registry.AddComponent<GraphPointComponent>("GraphPointComponent");
    registry.AddComponent<AddGraphPointWithDelay>("AddGraphPointWithDelay");
    // The ranges differ at their lower end: AtLeast(2) admits 2 but not 1, Positive shuts out 0,
    // and NonNegative, used for GraphScript's sizes, lets 0 through. SmoothTime carries the
    // Positive limit in three components, GraphScript, this one and ProgressBarScript, so a change
    // to that rule concerns all three. Fields without a range, such as GraphScript's OffsetX, may
    // be negative as far as this table goes.
    registry.AddComponent<ProgressionGraphManagerScript>("ProgressionGraphManagerScript")
        .Field("NbrDeScore", &ProgressionGraphManagerScript::NbrDeScore, FieldRange::AtLeast(2))
        .Field("SmoothTime", &ProgressionGraphManagerScript::SmoothTime, FieldRange::Positive())
        .Field("Graph", &ProgressionGraphManagerScript::Graph);
    registry.AddComponent<ProgressUnit>("ProgressUnit")
        .Field("m_ProgressVisual", &ProgressUnit::m_ProgressVisual);
    registry.AddComponent<ProgressBarScript>("ProgressBarScript")
        .Field("ProgressBar", &ProgressBarScript::ProgressBar)
        .Field("SmoothTime", &ProgressBarScript::SmoothTime, FieldRange::Positive());
    // The shop, start and scrape-again buttons are registered as ViewComponents, not under
    // ViewButtonBase, and so have no click method by name.
    registry.AddComponent<ViewShopButton, ViewComponent>("ViewShopButton");
    registry.AddComponent<ViewStartGameButton, ViewComponent>("ViewStartGameButton");
    registry.AddComponent<ViewScrapeAgainButton, ViewComponent>("ViewScrapeAgainButton")
        .Field("Rewind_fill", &ViewScrapeAgainButton::Rewind_fill);
    // Has to be known before the six AddButton calls that name it as their base. It lists no
    // "OnClick" itself; each of the six binds its own.
    registry.AddComponent<ViewButtonBase, ViewComponent>("ViewButtonBase");
    AddButton<ViewNextButton>(registry, "ViewNextButton");
    AddButton<ViewNoThanksButton>(registry, "ViewNoThanksButton");
    AddButton<ViewRestartButton>(registry, "ViewRestartButton");
    AddButton<ViewQuitButton>(registry, "ViewQuitButton");
    AddButton<ViewSwitchGameStateButton>(registry, "ViewSwitchGameStateButton");
    AddButton<ViewGDPRButton>(registry, "ViewGDPRButton");

    // Scene button behaviours and input aids.
    registry.AddComponent<ReviveButton>("ReviveButton")
        .Method("CALLBACK_buttonClicked", &ReviveButton::CALLBACK_buttonClicked);
    // The base already registers this method name. Binding it again through MegaReviveButton ties
    // the name to whichever version that class has, its own or the inherited one.
    registry.AddComponent<MegaReviveButton, ReviveButton>("MegaReviveButton")
        .Method("CALLBACK_buttonClicked", &MegaReviveButton::CALLBACK_buttonClicked);
    // "CALLBACK_buttonClicked" occurs in four components, so a method name means something only
    // together with its component. "NoThanks" is likewise used twice: as this component and as a
    // method of TurntableViewScript.
    registry.AddComponent<NoThanks>("NoThanks")
        .Method("CALLBACK_buttonClicked", &NoThanks::CALLBACK_buttonClicked);
    registry.AddComponent<ScrapeAgainButton>("ScrapeAgainButton")
        .Method("CALLBACK_buttonClicked", &ScrapeAgainButton::CALLBACK_buttonClicked);
    registry.AddComponent<TextPlaceHolder>("TextPlaceHolder");
    // ButtonClickEvent is entered as a field, not a method: it is a value held by each button, not
    // a function to be called by name.
    registry.AddComponent<ButtonScript>("ButtonScript")
        .Field("Background", &ButtonScript::Background)
        .Field("Shadow", &ButtonScript::Shadow)
        .Field("Icon", &ButtonScript::Icon)
        .Field("ButtonClickEvent", &ButtonScript::ButtonClickEvent);
    registry.AddComponent<ButtonPressed>("ButtonPressed");
    registry.AddComponent<TextDisplayManager>("TextDisplayManager")
        .Field("TextObjectRef", &TextDisplayManager::TextObjectRef);

    // Settings.
    registry.AddComponent<ViewSettings, ViewComponent>("ViewSettings")
        .Field("SoundButton", &ViewSettings::SoundButton)
        .Field("m_Icon", &ViewSettings::m_Icon)
        .Field("m_SettingsIcon", &ViewSettings::m_SettingsIcon)
        .Field("m_ReturnIcon", &ViewSettings::m_ReturnIcon)
        .Method("OnButtonClicked", &ViewSettings::OnButtonClicked);
    registry.AddComponent<ViewSubSettings, ViewComponent>("ViewSubSettings");
    // The icon fields are listed once, on the shared base. The sound and vibration toggles below
    // add none and only name this class as their base, so a field meant for both belongs here.
    registry.AddComponent<ViewSettingToggle, ViewComponent>("ViewSettingToggle")
        .Field("m_Icon", &ViewSettingToggle::m_Icon)
        .Field("m_ActiveIcon", &ViewSettingToggle::m_ActiveIcon)
        .Field("m_NotActiveIcon", &ViewSettingToggle::m_NotActiveIcon);
    registry.AddComponent<ViewSoundButton, ViewSettingToggle>("ViewSoundButton");
    registry.AddComponent<ViewVibrationButton, ViewSettingToggle>("ViewVibrationButton");
    // MyMenu enters its own types in the same registry, so additions to that menu are made there
    // and not in this list.
    MyMenu::RegisterTypes(registry);
    // StateSeconds may be 0 but not negative; EarlierRuns has no limit.
    registry.AddComponent<MyMenuShowcase>("MyMenuShowcase")
        .Field("StateSeconds", &MyMenuShowcase::StateSeconds, engine::FieldRange::NonNegative())
        .Field("EarlierRuns", &MyMenuShowcase::EarlierRuns);
}
