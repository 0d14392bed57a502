#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace OrvanePackages::Tech {

// A ten-second countdown shown in a text: one tick a second with the seconds left and
// "tap to skip"; a press of the pointer skips it (the text turns yellow); at the end the text
// reads "TIME'S UP".
class CountDown : public engine::Component {
public:
    static constexpr float c_Duration = 10.0f;

    engine::Ref<engine::ui::Text> m_Text;

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void Show(const std::string& text);
};

} // namespace OrvanePackages::Tech
