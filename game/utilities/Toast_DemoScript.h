#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace OrvanePackages::Tech {

// Shows its label's text (or, without a label, its message) as a toast; wired to a button.
class Toast_DemoScript : public engine::Component {
public:
    std::string m_Message;
    engine::Ref<engine::ui::Text> m_Label;

    void ShowToast();

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace OrvanePackages::Tech
