#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Instantiate.h"
#include "game/flow/GameState.h"
#include "game/flow/SingletonMB.h"
#include "game/ui/View.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::ui {
class Canvas;
}

// The screen manager: one live view per view class, created from the templates of the folder
// "Views" on first use, and the view of each game state shown when the state changes.
class UIManager : public SingletonMB<UIManager> {
public:
    void Init();

    template <class T> T* GetView() {
        if (T* live = LiveView<T>()) return live;
        T* prefab = GetPrefab<T>();
        engine::ui::Canvas* canvas = m_Canvas.get();
        if (!prefab || !canvas) return nullptr;
        T& view = engine::Instantiate(*prefab, &CanvasTransform());
        m_Views[typeid(T)] = &view;
        return &view;
    }

    template <class T> T* LiveView() const {
        auto found = m_Views.find(typeid(T));
        return found != m_Views.end() ? static_cast<T*>(found->second.get()) : nullptr;
    }

    View* CurrentView() const { return m_CurrentView.get(); }
    // The view of a game state (created if needed); null for a state without one.
    View* GetViewForState(GameState _NewState);

    // The shop's screen is the costliest to make (a millisecond: its pages, tiles and icons), and
    // it is opened from the menu: it is made, hidden, this many frames after the menu comes up,
    // while the menu waits for a tap, so that its first opening only shows it. A count of frames,
    // so a run on a fixed frame time makes it in the same frame on any machine; a tap on the shop
    // button before then makes it at once, as before.
    static constexpr int64_t kShopPrebuildDelay = 30;

protected:
    void Update() override;
    void OnDestroySpecific() override;

private:
    template <class T> T* GetPrefab() const {
        for (const engine::Ref<View>& prefab : m_ViewPrefabs)
            if (auto* found = dynamic_cast<T*>(prefab.get())) return found;
        return nullptr;
    }
    engine::Transform& CanvasTransform() const;
    void GameStateChanged(GameState _NewState);
    void OnBeforeShow(View* _NewCurrentView);

    std::vector<engine::Ref<View>> m_ViewPrefabs;
    engine::Ref<engine::ui::Canvas> m_Canvas;
    std::unordered_map<std::type_index, engine::Ref<View>> m_Views;
    engine::Ref<View> m_CurrentView;
    int64_t m_ShopPrebuildFrame = -1; // the menu's frame that makes the shop's screen, or -1
    engine::Ref<View> m_PrebuiltShop; // made ahead, hidden until first shown
};
