#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// A small marker that shows or hides itself and its centre with short scale animations. It
// starts hidden.
class TargetPositionMarkerScript : public engine::Component {
public:
    static inline engine::Ref<TargetPositionMarkerScript> Instance;

    engine::Ref<engine::Transform> Center;
    engine::Vector3 CenterInitScale;
    engine::Vector3 InitScale;
    bool CenterHidden = false;

    void Show();
    void Hide();
    void ShowCenter();
    void HideCenter();
    void SetCenterScale(float Scale);

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
