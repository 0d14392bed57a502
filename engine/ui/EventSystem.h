#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

// Turns the pointer of engine::Input (mouse or first touch; scripted input goes through the
// same calls) into UI events, once per frame in its Update. One per scene.
//
// The pointer hits the top-most graphic under it that is a raycast target, inside every
// RectMask2D above it and under no CanvasGroup that stops raycasts; canvases with a higher
// sorting order come first, and within a canvas later-drawn graphics are on top.
// Down, up, click and the drag events go to the nearest handler from the hit object upwards
// (see ExecuteEvents). A drag begins once the pointer moves pixelDragThreshold pixels from the
// press; a press handler other than the drag handler then gets its up at once and no click.
class EventSystem : public Component {
public:
    int32_t pixelDragThreshold = 10;

    static EventSystem* current();

    // The pointer is over a UI raycast target (as of this frame's processing).
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return m_Pointer; }

    // Every graphic under the point, top-most first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Only the top-most one; false when nothing is hit.
    static bool Raycast(Vector2 screenPoint, RaycastResult& result);
    // A press there lands on a control (a down or click handler): the UI takes the gesture and
    // the game's pointer queries do not see it (Input::SetPressClaim).
    static bool ClaimsPress(Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);
    void Hover(GameObject* hit);

    PointerEventData m_Pointer;
    Vector2 m_LastPosition;
    bool m_HasLast = false;
    bool m_Pressed = false;
    bool m_OverUi = false;

    static inline std::vector<EventSystem*> s_Systems;
};

} // namespace engine::ui
