#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace engine {
class Transform;
struct EnumTable;
template <class E> struct EnumTraits;
} // namespace engine

namespace engine::ui {

class Graphic;

// The tint a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of real time
};

enum class Transition : int32_t { None = 0, ColorTint = 1 };

// Base of the controls (Button, Toggle): pointer state, whether it may be used (its own flag
// and the CanvasGroups above), and the colour tint of its target graphic.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State : int32_t { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Its own flag, and every canvas group above allows interaction.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // The canvas groups above may have changed: every selectable under `root` re-reads them.
    static void RefreshUnder(Transform& root);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }
    // The state changed; the base tints the target graphic.
    virtual void DoStateTransition(State state, bool instant);
    void UpdateState(bool instant);

private:
    bool m_Interactable = true;
    bool m_GroupsAllow = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::Transition> { static const EnumTable& Table(); };
} // namespace engine
