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
        auto found = m_Views.find(typeid(T));
        if (found != m_Views.end())
            if (View* live = found->second.get()) return static_cast<T*>(live);
        T* prefab = GetPrefab<T>();
        engine::ui::Canvas* canvas = m_Canvas.get();
        if (!prefab || !canvas) return nullptr;
        T& view = engine::Instantiate(*prefab, &CanvasTransform());
        m_Views[typeid(T)] = &view;
        return &view;
    }

    View* CurrentView() const { return m_CurrentView.get(); }
    // The view of a game state (created if needed); null for a state without one.
    View* GetViewForState(GameState _NewState);

protected:
    bool ReceivesUpdates() const override { return false; }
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
};
