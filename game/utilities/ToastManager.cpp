/*
 * Builds a toast from code: a holder with background and CanvasGroup, a label inside it, and a
 * Toast component that then runs by itself. NewToast loads the settings first, so nothing is
 * created when they are missing. The toasts share one canvas, found by name.
 */
#include "game/utilities/ToastManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/utilities/Toast.h"
#include "game/utilities/ToastData.h"

namespace OrvanePackages::Tech {

namespace {

engine::GameObject& UiObject(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::Create(name, std::make_unique<engine::ui::RectTransform>(), parent);
}

// The sorting order is applied only when the canvas is made; one that already exists keeps its
// own.
engine::GameObject& ToastCanvas(const ToastData& data) {
    if (engine::GameObject* found = engine::GameObject::Find(ToastManager::c_CanvasName))
        return *found;
    engine::GameObject& canvas = UiObject(ToastManager::c_CanvasName, nullptr);
    canvas.AddComponent<engine::ui::Canvas>().sortingOrder = data.m_OrderInLayer;
    return canvas;
}

} // namespace

Toast* ToastManager::NewToast(const std::string& _Message) {
    auto data = engine::Resources::Load<ToastData>(ToastData::c_AssetPath);
    if (!data) {
        engine::Log::Error("ToastData is missing, generate a new one here : "
                           "OrvanePackages/ToastManager/CreateToastData");
        return nullptr;
    }
    engine::GameObject& canvas = ToastCanvas(*data);
    engine::GameObject& holder = UiObject("Toast | " + _Message, &canvas.transform());
    auto& rect = static_cast<engine::ui::RectTransform&>(holder.transform());
    // A band across the lower part of the reference screen.
    rect.SetAnchors(engine::Vector2(0.1f, 0.12f), engine::Vector2(0.9f, 0.2f));
    // With no size delta the anchors alone set the size: 0.8 of the canvas width and 0.08 of its
    // height.
    rect.SetSizeDelta(engine::Vector2::zero());
    auto& background = holder.AddComponent<engine::ui::Image>();
    background.sprite = data->m_BackgroundImage;
    background.color = data->m_BackgroundColor;
    // Neither the background nor the text takes pointer input, so what lies beneath stays usable.
    background.raycastTarget = false;
    auto& group = holder.AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible, matching the alpha of 0 from which Toast::Show fades in.
    group.SetAlpha(0.0f);

    engine::GameObject& label = UiObject("Message", &holder.transform());
    auto& labelRect = static_cast<engine::ui::RectTransform&>(label.transform());
    // Stretches the label over the whole holder.
    labelRect.SetAnchors(engine::Vector2::zero(), engine::Vector2::one());
    labelRect.SetSizeDelta(engine::Vector2::zero());
    auto& text = label.AddComponent<engine::ui::Text>();
    text.font = data->m_FontAsset;
    text.color = data->m_FontColor;
    text.alignment = engine::ui::TextAlign::MiddleCenter;
    text.raycastTarget = false;
    text.SetText(_Message);

    auto& toast = holder.AddComponent<Toast>();
    // Show works through these references and reads m_Duration once the fade-in is over.
    toast.m_MessageTxt = &text;
    toast.m_CanvasGroup = &group;
    toast.m_Duration = data->m_Duration;
    return &toast;
}

} // namespace OrvanePackages::Tech
