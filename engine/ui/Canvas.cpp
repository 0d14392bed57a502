/*
 * Keeps root canvases fitted to the screen and lists them in drawing order. Enabled canvases
 * register in the static s_Canvases, and enabling one also hooks ForceUpdateCanvases into the
 * current world's before-LateUpdate event. That pass refreshes the canvases first, then applies
 * safe areas and rebuilds pending grids, so both see the new root rectangles.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>

namespace engine::ui {

namespace {
const int kOwner = 0;
} // namespace

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// Looks only at ancestors, passing over plain Transforms: one RectTransform with a canvas anywhere
// above makes this canvas nested.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            if (rt->canvasComponent()) return false;
    return true;
}

void Canvas::Awake() {
    if (!rectTransform())
        Log::Warning("Canvas on ", gameObject().name,
                     " needs a RectTransform (\"type\": \"RectTransform\")");
}

// Hooks the refresh once per world, however many canvases are enabled; s_World remembers which
// world already has it.
void Canvas::Bind() {
    if (!World::HasCurrent()) return;
    World& world = World::Current();
    if (s_World == &world) return;
    s_World = &world;
    world.onBeforeLateUpdate.Add(&kOwner, [] { ForceUpdateCanvases(); });
    // Registered once per process. Forgetting a dying world lets a later one be hooked even if it
    // is allocated at the same address.
    static const bool hooked = [] {
        World::onWorldDestroying.Add(&kOwner, [](World& w) {
            if (s_World == &w) s_World = nullptr;
        });
        return true;
    }();
    (void)hooked;
}

void Canvas::OnEnable() {
    Bind();
    if (RectTransform* rt = rectTransform()) rt->m_Canvas = this;
    m_Order = s_NextOrder++;
    s_Canvases.push_back(this);
    m_ScreenWidth = m_ScreenHeight = -1;
    Refresh();
}

void Canvas::OnDisable() {
    if (RectTransform* rt = rectTransform(); rt && rt->m_Canvas == this) rt->m_Canvas = nullptr;
    std::erase(s_Canvases, this);
    m_Driven = false;
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!isRootCanvas()) {
        m_Driven = false;
        if (Canvas* parent = rt->parent() ? rt->parent()->GetComponentInParent<Canvas>() : nullptr)
            m_ScaleFactor = parent->m_ScaleFactor;
        return;
    }
    const auto* scaler = GetComponent<CanvasScaler>();
    const Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    const float scale = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // A root is laid out again only when the screen size or scale changes. Disabling or nesting
    // clears m_Driven, which forces a new layout once the canvas is a root again.
    if (m_Driven && Screen::width == m_ScreenWidth && Screen::height == m_ScreenHeight &&
        scale == m_ScaleFactor)
        return;
    m_Driven = true;
    m_ScreenWidth = Screen::width;
    m_ScreenHeight = Screen::height;
    m_ScaleFactor = scale;
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetLocalScale(Vector3(scale, scale, scale));
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // A 1440 x 2560 screen at scale 4/3 gives a 1080 x 1920 rectangle; the local scale turns that
    // back into pixels, and the centre at (720, 1280) puts its lower corner at the origin.
    rt->SetSizeDelta(screen / scale);
    rt->SetLocalPosition(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f));
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : s_Canvases)
        c->Refresh();
    SafeAreaFitter::ApplyAll();
    GridLayoutGroup::RebuildPending();
}

// Refills and returns one shared vector, so a later call overwrites the list an earlier caller
// still holds.
const std::vector<Canvas*>& Canvas::RootCanvasesInOrder() {
    s_Sorted.clear();
    for (Canvas* c : s_Canvases)
        if (c->isRootCanvas()) s_Sorted.push_back(c);
    // Insertion sort: the list is short and already nearly in order, and this keeps ties in
    // enable order without allocating.
    for (size_t i = 1; i < s_Sorted.size(); ++i) {
        Canvas* c = s_Sorted[i];
        size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->m_Order < b->m_Order;
        };
        while (j > 0 && before(c, s_Sorted[j - 1])) {
            s_Sorted[j] = s_Sorted[j - 1];
            --j;
        }
        s_Sorted[j] = c;
    }
    return s_Sorted;
}

} // namespace engine::ui
