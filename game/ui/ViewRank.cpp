#include "game/ui/ViewRank.h"

#include "engine/assets/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/ui/ViewProgressBar.h"
#include "game/utilities/MyLib.h"

void ViewRank::Awake() {
    ViewComponent::Awake();
    m_Text = GetComponentInChildren<engine::ui::Text>(true);
}

float ViewRank::Share(float p) {
    // 0.1 and 0.8 are compared in double precision, 0.5 in single precision, so a float just
    // above 0.1 (0.1f) falls in the second band while 0.5f stays in it.
    const double d = p;
    if (d < 0.1) return engine::Random::Range(0.09f, 0.1f);
    if (p <= 0.5f) return 0.4f + engine::Random::Range(0.0f, 0.19f);
    if (d <= 0.8) return 0.7f + engine::Random::Range(0.0f, 0.19f);
    return 0.9f + engine::Random::Range(0.0f, 0.09f);
}

std::string ViewRank::Caption(float share) {
    return engine::Localization::Get(
        "RANK", {{"PERCENT", MyLib::NormalizeNumber(share * 100.0f, 0, ".", " ")}});
}

void ViewRank::UpdateRank() {
    const float p = ViewProgressBar::ProgressValue;
    engine::Log::Info("ProgressValue", p);
    if (engine::ui::Text* text = m_Text.get()) text->SetText(Caption(Share(p)));
}
