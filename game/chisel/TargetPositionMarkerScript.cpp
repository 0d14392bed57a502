/*
 * Shows and hides the marker by animating its scale between zero and the size recorded in Awake,
 * so Awake has to run first. The first child, when there is one, is scaled on its own, and
 * CenterHidden keeps a repeated centre call from starting another animation.
 */
#include "game/chisel/TargetPositionMarkerScript.h"

#include "engine/core/GameObject.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

void TargetPositionMarkerScript::Awake() {
    Instance = this;
    Center = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    CenterInitScale = Center ? Center->localScale() : Vector3::one();
    // Has to be read before the scale is zeroed below, or Show would grow the marker to nothing.
    InitScale = transform().localScale();
    SetCenterScale(0.0f);
    transform().SetLocalScale(Vector3::zero());
}

void TargetPositionMarkerScript::SetCenterScale(float Scale) {
    if (Center) MyLib::ScaleObject(Center->gameObject(), CenterInitScale * Scale, 0.1f, 0.0f);
}

void TargetPositionMarkerScript::Show() {
    MyLib::ScaleObject(gameObject(), InitScale, 0.2f, 0.0f);
}

void TargetPositionMarkerScript::Hide() {
    MyLib::ScaleObject(gameObject(), InitScale * 0.0f, 0.2f, 0.0f);
}

void TargetPositionMarkerScript::ShowCenter() {
    if (!CenterHidden) return;
    SetCenterScale(1.0f);
    CenterHidden = false;
}

void TargetPositionMarkerScript::HideCenter() {
    if (CenterHidden) return;
    SetCenterScale(0.0f);
    CenterHidden = true;
}
