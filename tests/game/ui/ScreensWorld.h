#pragma once

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/ScoreManager.h"
#include "game/publisher/KestrixSdk.h"
#include "game/support/GameTestSupport.h"
#include "game/ui/UIManager.h"
#include "game/ui/View.h"

#include <string>

namespace screentest {

// The real main scene with its screens, opened as after the boot, on a chosen level; the
// screen size and safe area as given (the whole 540 x 960 screen by default).
class ScreensWorld : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(7);
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::Screen::Reset();
    }

    void OpenMain(int32_t level = 3) {
        if (level != 1) engine::PlayerPrefs::SetInt("Level", level);
        auto& sdk = engine::GameObject::Create(KestrixSdk::c_ObjectName);
        sdk.AddComponent<KestrixSdk>();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        m_Game = GameScript::Instance();
        m_States = GameStateManager::Instance();
        m_Ui = UIManager::Instance();
        ASSERT_TRUE(m_Game && m_States && m_Ui);
    }
    // Opens the main scene and lets the menu (or, on levels 1 and 2, the level) settle.
    void OpenAndSettle(int32_t level = 3) {
        OpenMain(level);
        Seconds(2.0f);
    }
    GameState State() const { return m_States->CurrentState(); }
    void Change(GameState state) { m_States->ChangeState(state); }
    View* Current() const { return m_Ui->CurrentView(); }

    // The views living under the canvas.
    int ViewCount() const {
        int n = 0;
        for (engine::ui::Canvas* canvas : engine::FindObjectsOfType<engine::ui::Canvas>())
            for (View* v : canvas->GetComponentsInChildren<View>(true))
                if (v->transform().parent() == &canvas->transform()) ++n;
        return n;
    }

    // A widget's box on screen in pixels.
    template <class T> engine::Rect Box(const View& view) const {
        T* widget = view.GetViewComponent<T>();
        EXPECT_NE(widget, nullptr);
        return widget ? widget->Rect()->worldRect() : engine::Rect{};
    }

    // Taps the screen at a point: a press and, a frame later, the release.
    void Tap(engine::Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at);
        m_World->Frame(kDt);
        engine::Input::BeginFrame();
        engine::Input::PointerUp(at);
        m_World->Frame(kDt);
    }
    template <class T> void TapWidget(const View& view) {
        const engine::Rect box = Box<T>(view);
        Tap(engine::Vector2(box.x + box.width * 0.5f, box.y + box.height * 0.5f));
    }

    GameScript* m_Game = nullptr;
    GameStateManager* m_States = nullptr;
    UIManager* m_Ui = nullptr;
};

} // namespace screentest
