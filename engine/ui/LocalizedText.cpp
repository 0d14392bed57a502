/*
 * Looks up the key with its token values in Localization and writes the result into the sibling
 * Text: on enable, after each SetToken() and, while enabled, on each language change.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/ui/Text.h"

namespace engine::ui {

// Overwrites the tokens of that name or appends one if none matches, and refreshes either way.
void LocalizedText::SetToken(const std::string& name, const std::string& value) {
    bool found = false;
    for (LocalizedToken& t : tokens)
        if (t.name == name) {
            t.value = value;
            found = true;
        }
    if (!found) tokens.push_back({name, value});
    Refresh();
}

void LocalizedText::Refresh() {
    if (key.empty()) return;
    Text* text = GetComponent<Text>();
    if (!text) return;
    Localization::Tokens pairs;
    pairs.reserve(tokens.size());
    for (const LocalizedToken& t : tokens)
        pairs.emplace_back(t.name, t.value);
    text->SetText(Localization::Get(key, pairs));
}

void LocalizedText::OnEnable() {
    Localization::onLanguageChanged.Add(this, [this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::onLanguageChanged.Remove(this);
}

} // namespace engine::ui
