#pragma once

#include "engine/assets/Localization.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::ui {

// One "{name}" of a localized text and what replaces it.
struct LocalizedToken {
    std::string name;
    std::string value;
};

// Shows the localized text of `key` in the Text beside it, with its tokens replaced, and
// follows language changes.
class LocalizedText : public Component {
public:
    std::string key;
    std::vector<LocalizedToken> tokens;

    void SetToken(const std::string& name, const std::string& value);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }
};

} // namespace engine::ui
