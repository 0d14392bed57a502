#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine::ui {

class Graphic;

// What the pointer hit: the top-most graphic first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0; // of the canvas
    int depth = 0;        // drawing order on its canvas: higher is on top (counted down from 0)
};

// The state of the pointer handed to every UI event handler. Positions are screen pixels,
// origin bottom-left.
class PointerEventData {
public:
    Vector2 position;      // now
    Vector2 delta;         // since the previous frame
    Vector2 pressPosition; // where the press began
    int button = 0;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object hovered (the hit object), the handler that took the press, the hit object of
    // the press, and the drag handler of the press.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // Objects the pointer is over, deepest first.
    std::vector<Ref<GameObject>> hovered;

    bool dragging = false;
    bool eligibleForClick = false;
    // A drag begins once the pointer has moved the event system's threshold from the press.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0; // real time of the last press

    bool used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

private:
    bool m_Used = false;
};

} // namespace engine::ui
