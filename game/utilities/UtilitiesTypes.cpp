/*
 * Makes the utility components known to the type registry by name, together with their registered
 * fields and the limits on some of them. The one function is a flat list: a type with a registered
 * base names it as the second template argument and lists just its own fields, and each base named
 * here is registered before the types built on it. The last step adds the loader for the toast
 * settings, which are an asset and not a component.
 */
#include "game/utilities/UtilitiesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/utilities/ChangeCameraColorComponent.h"
#include "game/utilities/ChangeColorComponent.h"
#include "game/utilities/ChangeImageColorComponent.h"
#include "game/utilities/ChangeMeshColorComponent.h"
#include "game/utilities/ChangeSizeComponent.h"
#include "game/utilities/ChangeSpriteRendererColorComponent.h"
#include "game/utilities/ChangeTextColorComponent.h"
#include "game/utilities/ConstantRotationComponent.h"
#include "game/utilities/CountDown.h"
#include "game/utilities/Delay.h"
#include "game/utilities/DelayAction.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/PoolGenerator.h"
#include "game/utilities/PoolManager.h"
#include "game/utilities/PressedClickedComponent.h"
#include "game/utilities/RotateObjectComponent.h"
#include "game/utilities/ScaleObjectComponent.h"
#include "game/utilities/StartSizeOscillationsComponent.h"
#include "game/utilities/TimeManager.h"
#include "game/utilities/Toast.h"
#include "game/utilities/ToastData.h"
#include "game/utilities/Toast_DemoScript.h"

// The strings are the names that content uses, as a scene does with "type", and
// TypeExtension::FriendlyName returns the type names for logs. Renaming a class doesn't change
// them; changing a string breaks content that still uses the old one.
void RegisterUtilitiesTypes(engine::TypeRegistry& registry) {
    using namespace OrvanePackages::Tech;
    // No fields are listed, so a slow motion under way is not among the registered values.
    // initFixedDeltaTime is filled by Init or by the first SetTimeScale.
    registry.AddComponent<TimeManager>("TimeManager");

    // The animation components are added by code; their values are registered so that a copy
    // of an object in mid-animation carries on the same way.
    registry.AddComponent<TimedAnimationComponent>("TimedAnimationComponent")
        .Field("SmoothTime", &TimedAnimationComponent::SmoothTime,
               engine::FieldRange::NonNegative())
        .Field("Delay", &TimedAnimationComponent::Delay, engine::FieldRange::NonNegative())
        .Field("Temps", &TimedAnimationComponent::Temps, engine::FieldRange::NonNegative())
        .Field("Running", &TimedAnimationComponent::Running);
    // velocity is the state that smooth-damp carries from one step to the next; without it a copy
    // made in mid-move would start again from rest.
    registry.AddComponent<MoveObjectComponent, TimedAnimationComponent>("MoveObjectComponent")
        .Field("Destination", &MoveObjectComponent::Destination)
        .Field("velocity", &MoveObjectComponent::velocity);
    // Angles and velocities are held apart for each axis, so all three pairs are needed for a copy
    // to go on turning as its source does.
    registry.AddComponent<RotateObjectComponent, TimedAnimationComponent>("RotateObjectComponent")
        .Field("Orientation", &RotateObjectComponent::Orientation)
        .Field("AngleX", &RotateObjectComponent::AngleX)
        .Field("AngleY", &RotateObjectComponent::AngleY)
        .Field("AngleZ", &RotateObjectComponent::AngleZ)
        .Field("velocityX", &RotateObjectComponent::velocityX)
        .Field("velocityY", &RotateObjectComponent::velocityY)
        .Field("velocityZ", &RotateObjectComponent::velocityZ);
    registry.AddComponent<ScaleObjectComponent, TimedAnimationComponent>("ScaleObjectComponent")
        .Field("NewScale", &ScaleObjectComponent::NewScale)
        .Field("velocity", &ScaleObjectComponent::velocity);
    registry.AddComponent<ChangeSizeComponent, TimedAnimationComponent>("ChangeSizeComponent")
        .Field("RectT", &ChangeSizeComponent::RectT)
        .Field("NewSize", &ChangeSizeComponent::NewSize)
        .Field("velocity", &ChangeSizeComponent::velocity);
    // Common base of the five colour animations below. What they share is listed once here, so a
    // new shared value needs registering only in this place.
    registry.AddComponent<ChangeColorComponent, TimedAnimationComponent>("ChangeColorComponent")
        .Field("NewColor", &ChangeColorComponent::NewColor)
        .Field("R", &ChangeColorComponent::R)
        .Field("G", &ChangeColorComponent::G)
        .Field("B", &ChangeColorComponent::B)
        .Field("A", &ChangeColorComponent::A)
        .Field("VelocityR", &ChangeColorComponent::VelocityR)
        .Field("VelocityG", &ChangeColorComponent::VelocityG)
        .Field("VelocityB", &ChangeColorComponent::VelocityB)
        .Field("VelocityA", &ChangeColorComponent::VelocityA);
    // Three levels deep: this type, ChangeColorComponent, TimedAnimationComponent. Delay and
    // SmoothTime therefore aren't listed again.
    registry
        .AddComponent<ChangeImageColorComponent, ChangeColorComponent>("ChangeImageColorComponent")
        .Field("ImageComponent", &ChangeImageColorComponent::ImageComponent);
    registry
        .AddComponent<ChangeTextColorComponent, ChangeColorComponent>("ChangeTextColorComponent")
        .Field("TextComponent", &ChangeTextColorComponent::TextComponent);
    registry
        .AddComponent<ChangeSpriteRendererColorComponent, ChangeColorComponent>(
            "ChangeSpriteRendererColorComponent")
        .Field("SpriteRendererComponent",
               &ChangeSpriteRendererColorComponent::SpriteRendererComponent);
    registry
        .AddComponent<ChangeMeshColorComponent, ChangeColorComponent>("ChangeMeshColorComponent")
        .Field("MeshRendererComponent", &ChangeMeshColorComponent::MeshRendererComponent);
    // The one colour animation here that registers a setting, ChangeFog, beside the reference to
    // its component.
    registry
        .AddComponent<ChangeCameraColorComponent, ChangeColorComponent>(
            "ChangeCameraColorComponent")
        .Field("CameraComponent", &ChangeCameraColorComponent::CameraComponent)
        .Field("ChangeFog", &ChangeCameraColorComponent::ChangeFog);
    // Not built on TimedAnimationComponent, so it registers a Temps of its own. Frequence alone is
    // limited to zero or more; Amplitude and DephasageDegres are given no range.
    registry.AddComponent<StartSizeOscillationsComponent>("StartSizeOscillationsComponent")
        .Field("Frequence", &StartSizeOscillationsComponent::Frequence,
               engine::FieldRange::NonNegative())
        .Field("Amplitude", &StartSizeOscillationsComponent::Amplitude)
        .Field("DephasageDegres", &StartSizeOscillationsComponent::DephasageDegres)
        .Field("InitScale", &StartSizeOscillationsComponent::InitScale)
        .Field("Temps", &StartSizeOscillationsComponent::Temps)
        .Field("Scale", &StartSizeOscillationsComponent::Scale);
    registry.AddComponent<ConstantRotationComponent>("ConstantRotationComponent")
        .Field("Speed", &ConstantRotationComponent::Speed);

    // Registered by name alone, with no fields for content to set.
    registry.AddComponent<PressedClickedComponent>("PressedClickedComponent");

    registry.AddComponent<Delay>("Delay");
    // Delay is registered just above because this type names it as its base.
    registry.AddComponent<DelayAction, Delay>("DelayAction");
    registry.AddComponent<PoolManager>("PoolManager");
    registry.AddComponent<PoolGenerator>("PoolGenerator")
        .Field("m_PoolObject", &PoolGenerator::m_PoolObject)
        .Field("m_isLimited", &PoolGenerator::m_isLimited);
    registry.AddComponent<CountDown>("CountDown").Field("m_Text", &CountDown::m_Text);
    // The limit on m_Duration matches the one ToastData::Read puts on the same setting.
    // OnToastHide is not registered here.
    registry.AddComponent<Toast>("Toast")
        .Field("m_MessageTxt", &Toast::m_MessageTxt)
        .Field("m_CanvasGroup", &Toast::m_CanvasGroup)
        .Field("m_Duration", &Toast::m_Duration, engine::FieldRange::NonNegative());
    // ShowToast is registered as a method so that a button can be wired to it by name. m_Message
    // counts only while m_Label is empty.
    registry.AddComponent<Toast_DemoScript>("Toast_DemoScript")
        .Field("m_Message", &Toast_DemoScript::m_Message)
        .Field("m_Label", &Toast_DemoScript::m_Label)
        .Method("ShowToast", &Toast_DemoScript::ShowToast);
    // NewToast depends on this loader when it asks Resources for the settings.
    ToastData::RegisterLoader();
}
