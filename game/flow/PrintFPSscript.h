#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

// A development read-out of the frame rate: a running average over about a hundred frames, in
// a text at the bottom of the first canvas.
class PrintFPSscript : public engine::Component {
public:
    engine::Ref<engine::GameObject> CanvasObject;
    engine::Ref<engine::ui::Text> FPS_Text;
    float AverageFPS = 0.0f;

    static std::string Caption(float averageFps);

protected:
    void Start() override;
    void Update() override;
};
