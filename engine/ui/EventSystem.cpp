/*
 * Turns the state of one pointer into enter, exit, press, click and drag calls on UI objects. The
 * most recently enabled system raycasts the canvases from the top down in Update, then runs Hover,
 * Press, Drag and Release in that order, so a press and release seen in the same frame are both
 * handled. m_Pointer carries the hovered, pressed and dragged objects between frames. Input can
 * also ask, through ClaimsPress, whether the UI wants a press.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// State of one raycast. With `all` set it collects every hit, topmost first; with `first` set it
// stores the topmost hit and stops.
struct Walker {
    Vector2 point;
    std::vector<RaycastResult>* all;
    RaycastResult* first;
    int sortingOrder = 0;
    int counter = 0; // drawing order, counted backwards from the top
    bool done = false;

    // The graphic's own test comes first; the mask and group checks, which look at the hierarchy
    // around it, run only for graphics that pass.
    bool Hit(const RectTransform& rt, Graphic& g) const {
        return g.raycastTarget && g.Raycast(point) && RectMask2D::InsideMasks(rt, point) &&
               CanvasGroup::AllowsRaycasts(rt);
    }

    // The reverse of drawing order: later children first, a node after its children.
    void Visit(RectTransform& rt, int& depthFromTop) {
        if (done || !rt.gameObject().activeInHierarchy()) return;
        // Nothing below a mask is hit outside it.
        if (RectMask2D* mask = rt.rectMask()) {
            // Points on the edge count as inside. Returning here skips the mask's own graphic as
            // well as its whole subtree.
            const Rect r = mask->clipRect();
            if (point.x < r.xMin() || point.x > r.xMax() || point.y < r.yMin() ||
                point.y > r.yMax())
                return;
        }
        const auto& children = rt.children();
        // The index is tested before it is decremented, so the unsigned counter ends after child 0
        // without wrapping into the loop body.
        for (size_t i = children.size(); i-- > 0 && !done;)
            if (auto* c = dynamic_cast<RectTransform*>(children[i])) Visit(*c, depthFromTop);
        if (done) return;
        Graphic* g = rt.graphic();
        // Counts visited nodes even without a graphic: the first one finished gets -1, the next
        // -2, so a greater depth is nearer the top.
        --depthFromTop;
        if (!g || !Hit(rt, *g)) return;
        RaycastResult r;
        r.gameObject.Reset(&rt.gameObject());
        r.graphic.Reset(g);
        r.screenPosition = point;
        r.sortingOrder = sortingOrder;
        r.depth = depthFromTop;
        if (all) all->push_back(r);
        if (first) {
            *first = r;
            // Ends the recursion at every level and the loop over canvases in Walk.
            done = true;
        }
    }
};

// Layout is brought up to date first, so the hit test uses current rectangles. Canvases are taken
// from the back of the drawing order, highest first.
void Walk(Vector2 point, std::vector<RaycastResult>* all, RaycastResult* first) {
    Canvas::ForceUpdateCanvases();
    Walker w{point, all, first};
    const std::vector<Canvas*>& canvases = Canvas::RootCanvasesInOrder();
    for (size_t i = canvases.size(); i-- > 0 && !w.done;) {
        RectTransform* rt = canvases[i]->rectTransform();
        if (!rt) continue;
        w.sortingOrder = canvases[i]->sortingOrder;
        // Restarts for each canvas, so depths compare only within one canvas; sortingOrder
        // separates the canvases.
        int depth = 0;
        w.Visit(*rt, depth);
    }
}

} // namespace

// Systems form a stack: disabling the newest hands the pointer back to the one enabled before it.
EventSystem* EventSystem::current() {
    return s_Systems.empty() ? nullptr : s_Systems.back();
}

void EventSystem::OnEnable() {
    s_Systems.push_back(this);
    // Makes the next Update process the pointer even if it is still, with a zero delta instead of
    // a jump from an old position.
    m_HasLast = false;
    Input::SetPressClaim(&ClaimsPress);
}

void EventSystem::OnDisable() {
    std::erase(s_Systems, this);
    // The claim is a static function shared by all systems, so it stays until the last one is
    // disabled.
    if (s_Systems.empty()) Input::SetPressClaim(nullptr);
    // Leave nothing half-pressed behind.
    m_Pressed = false;
    m_Pointer = PointerEventData();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    Walk(screenPoint, &results, nullptr);
}

bool EventSystem::Raycast(Vector2 screenPoint, RaycastResult& result) {
    result = RaycastResult();
    Walk(screenPoint, nullptr, &result);
    return result.gameObject.get() != nullptr;
}

// A hit alone is not enough: a graphic with no down or click handler on it or above it leaves the
// press unclaimed.
bool EventSystem::ClaimsPress(Vector2 screenPoint) {
    RaycastResult hit;
    if (!Raycast(screenPoint, hit)) return false;
    GameObject* target = hit.gameObject.get();
    return ExecuteEvents::GetEventHandler<IPointerDownHandler>(target) ||
           ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
}

bool EventSystem::IsPointerOverGameObject() const {
    return m_OverUi;
}

void EventSystem::Update() {
    if (current() != this) return; // another system runs the pointer
    const Vector2 position = Input::mousePosition();
    const bool down = Input::RawPointerDown();
    const bool up = Input::RawPointerUp();
    const bool moved = !m_HasLast || position != m_LastPosition;
    // An idle pointer costs no raycast, and m_OverUi keeps its last answer. While pressed, the
    // work goes on even without movement, so hovering follows elements that move under a held
    // pointer.
    if (!moved && !down && !up && !m_Pressed) return;

    m_Pointer.Reset();
    m_Pointer.delta = m_HasLast ? position - m_LastPosition : Vector2::zero();
    m_Pointer.position = position;
    m_LastPosition = position;
    m_HasLast = true;

    RaycastResult hit;
    m_OverUi = Raycast(position, hit);
    m_Pointer.pointerCurrentRaycast = hit;
    GameObject* target = hit.gameObject.get();

    // Entering comes first: a finger lands on an element before it presses it.
    Hover(target);
    if (down) Press(target);
    // Including the press frame lets a drag begin at once when the threshold is 0 or the drag
    // target has switched it off.
    if (m_Pressed && (moved || down)) Drag();
    if (up && m_Pressed) Release(target);
}

void EventSystem::Press(GameObject* hit) {
    PointerEventData& p = m_Pointer;
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    m_Pressed = true;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, p, &IPointerDownHandler::OnPointerDown);
    // An object that only handles clicks still becomes the pressed object, which Release needs in
    // order to send the click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const double now = Time::unscaledTime;
    if (pressed && pressed == p.pointerPress.get() && now - p.clickTime < kDoubleClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress.Reset(pressed);
    p.rawPointerPress.Reset(hit);

    // Looked up apart from the pressed object: a press on a button inside a draggable parent can
    // later turn into a drag of that parent.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    p.pointerDrag.Reset(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag() {
    PointerEventData& p = m_Pointer;
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        const float threshold = float(std::max(pixelDragThreshold, 0));
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag; (6, 7) gives 85 and does not.
        if (p.useDragThreshold &&
            (p.position - p.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    // The press belongs to the drag now: whoever took the press lets go, without a click.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != drag) {
        // Clearing pointerPress afterwards means this release is sent once, not on each drag
        // frame.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    // Fetched again because the handlers called above may have destroyed or replaced the drag
    // target.
    if (GameObject* d = p.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, p, &IDragHandler::OnDrag);
}

void EventSystem::Release(GameObject* hit) {
    PointerEventData& p = m_Pointer;
    GameObject* pressed = p.pointerPress.get();
    // The pressed object hears the release wherever the pointer is now, and before any click.
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
    // The click handler is looked up from what lies under the pointer now. Sliding from a button's
    // label to its icon still clicks; sliding onto another button does not.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, p,
                                                     &IPointerClickHandler::OnPointerClick);
    // A press that never passed the threshold began no drag, so it gets no end either.
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, p, &IEndDragHandler::OnEndDrag);
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
    m_Pressed = false;
}

// Moves the hovered chain from the old target to the new one. Going from button A to button B in
// the same panel, A exits and B enters, while the panel and everything above it hear nothing.
void EventSystem::Hover(GameObject* hit) {
    PointerEventData& p = m_Pointer;
    GameObject* old = p.pointerEnter.get();
    if (old == hit) return;
    // The nearest object both chains share keeps being hovered.
    GameObject* common = nullptr;
    if (old && hit)
        for (Transform* t = &old->transform(); t && !common; t = t->parent())
            if (hit->transform().IsChildOf(*t)) common = &t->gameObject();
    // Leave from the deepest object up; a destroyed old target has nobody left to tell.
    std::vector<Ref<GameObject>> stillHovered;
    for (Ref<GameObject>& ref : p.hovered) {
        GameObject* go = ref.get();
        if (!go) continue;
        // The shared object and its ancestors stay hovered; they are kept aside to be joined to
        // the new chain.
        if (common && (go == common || common->transform().IsChildOf(go->transform()))) {
            stillHovered.push_back(ref);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(go, p, &IPointerExitHandler::OnPointerExit);
    }
    p.pointerEnter.Reset(hit);
    // The chain is collected before any handler runs, so handlers that change the hierarchy cannot
    // disturb the walk, and the references are checked again before each call.
    std::vector<Ref<GameObject>> entered;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = &t->gameObject();
        if (go == common) break;
        entered.emplace_back(go);
    }
    for (Ref<GameObject>& ref : entered)
        if (GameObject* go = ref.get())
            ExecuteEvents::Execute<IPointerEnterHandler>(go, p,
                                                         &IPointerEnterHandler::OnPointerEnter);
    // Deepest first, as the chain is walked.
    entered.insert(entered.end(), stillHovered.begin(), stillHovered.end());
    p.hovered = std::move(entered);
}

} // namespace engine::ui
