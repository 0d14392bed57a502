/*
 * Builds a row of segments by cloning a template and fills them to match a progress value. Awake
 * builds the row from the background loop's maximum; SetProgress then changes only the existing
 * segments and the two preview images. A missing background leaves the row unbuilt and the
 * previews as they were.
 */
#include "game/ui/ViewZoningProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/ZoningData.h"
#include "game/ui/ProgressUnit.h"

void ViewZoningProgress::Awake() {
    ViewComponent::Awake();
    m_BackgroundLoop = BackgroundLoop::Instance();
    // The template sits inside the container, switched off, so it never counts as a segment.
    if (engine::GameObject* prefab = m_ProgressUnitPrefab.get()) prefab->SetActive(false);
    if (BackgroundLoop* background = m_BackgroundLoop.get())
        GenerateProgressBar(background->ZoningMaxProgress());
}

void ViewZoningProgress::ClearProgressBar() {
    for (engine::Ref<ProgressUnit>& unit : m_ProgressUnits)
        if (ProgressUnit* u = unit.get()) engine::DestroyImmediate(&u->gameObject());
    m_ProgressUnits.clear();
}

void ViewZoningProgress::GenerateProgressBar(int count) {
    // Clearing first makes a second call replace the row rather than add to it. It also comes
    // before the check below, so a missing template or container leaves no segments.
    ClearProgressBar();
    engine::GameObject* prefab = m_ProgressUnitPrefab.get();
    engine::Transform* container = m_ProgressContainer.get();
    if (!prefab || !container) {
        engine::Log::Warning("ViewZoningProgress: no segment template or container");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(*prefab, container);
        copy.SetActive(true);
        if (ProgressUnit* unit = copy.GetComponent<ProgressUnit>())
            m_ProgressUnits.emplace_back(unit);
    }
}

// The value is the zero-based index of the segment to fill. With 5 segments and progress 2,
// segments 0 and 1 are full at once, 2 fills over 0.7 s, and 3 and 4 are empty. With progress 5
// the whole row is full at once.
void ViewZoningProgress::SetProgress(int progress) {
    if (BackgroundLoop* background = m_BackgroundLoop.get()) {
        ZoningData* current = background->CurrentZone();
        ZoningData* next = background->NextZone();
        if (engine::ui::Image* image = m_CurrentPreview.get())
            if (current) image->sprite = current->m_PreviewImage;
        if (engine::ui::Image* image = m_NextPreview.get())
            if (next) image->sprite = next->m_PreviewImage;
    }
    for (size_t i = 0; i < m_ProgressUnits.size(); ++i) {
        ProgressUnit* unit = m_ProgressUnits[i].get();
        if (!unit) continue;
        // Compared as signed numbers: against a size_t, a progress of -1 would become a huge value
        // and fill the row instead of emptying it.
        const int a = static_cast<int>(i);
        if (a < progress) {
            unit->SetProgressTo(1.0f, 0.0f);
        } else if (a > progress) {
            unit->SetProgressTo(0.0f, 0.0f);
        } else {
            // Emptied first so that the fill starts from zero, whatever the segment showed before.
            unit->SetProgressTo(0.0f, 0.0f);
            unit->SetProgressTo(1.0f, c_FillDuration);
        }
    }
}
