/*
 * Declares a View whose show and hide hooks work on child views found once in Awake.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

// Forward declarations suffice for naming the Ref types; code that calls into one of these views
// includes its header, as the source file does.
class ViewScore;
class ViewBestScore;
class ViewCurrency;
class ViewSettings;
class ViewTitle;
class ViewSwitchGameStateButton;
class ViewShopButton;
class ViewCurrencyCounter;
class ViewTapToPlay;

// The main menu (START, MAINMENU, IDLE): title, scores, coins, settings, shop and "tap to play".
class MainMenuView : public View {
public:
    void Show(View* _PreviousView) override;
    void Hide(View* _NextView) override;

protected:
    void Awake() override;
    void DefineShowAnim() override;
    void DefineHideAnim() override;

private:
    // Set in Awake. The source tests a reference for null before calling a method on it.
    engine::Ref<ViewScore> m_ViewScore;
    engine::Ref<ViewBestScore> m_BestScore;
    engine::Ref<ViewCurrency> m_ViewCurrency;
    engine::Ref<ViewSettings> m_ViewSettings;
    engine::Ref<ViewTitle> m_ViewTitle;
    engine::Ref<ViewSwitchGameStateButton> m_GameStateButton;
    engine::Ref<ViewShopButton> m_ViewShopButton;
    engine::Ref<ViewCurrencyCounter> m_ViewCurrencyCounter;
    engine::Ref<ViewTapToPlay> m_ViewTapToPlay;
};
