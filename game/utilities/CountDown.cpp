/*
 * Sets up one delay at start and turns its events into text and colour. The handlers are attached
 * before Begin so that the first tick is not missed.
 */
#include "game/utilities/CountDown.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/utilities/DelayAction.h"
#include "game/utilities/DelayManager.h"

#include <cstdio>

namespace OrvanePackages::Tech {

void CountDown::Start() {
    // The handlers hold this reference and test it, since the component may be gone when the delay
    // fires.
    engine::Ref<CountDown> self = this;
    DelayAction& delay = DelayManager::CreateDelayer(
        [self] {
            if (CountDown* countDown = self.get()) countDown->Show("TIME'S UP");
        },
        c_Duration);
    delay.OnDelayRunning.Add(this, [self](float remaining) {
        char seconds[32];
        // Rounds to whole seconds: 8.6 left shows as 9.
        std::snprintf(seconds, sizeof seconds, "%.0f", remaining);
        if (CountDown* countDown = self.get())
            countDown->Show(std::string(seconds) + "\ntap to skip");
    });
    delay.OnDelaySkipped.Add(this, [self] {
        if (CountDown* countDown = self.get())
            if (engine::ui::Text* text = countDown->m_Text.get())
                text->color = engine::Color::yellow();
    });
    // Begin comes last because the time scale can't be changed once the delay runs.
    delay.Timescale(TimeScale::Scaled)
        .Frequency(1.0f)
        .SkipIf([] { return engine::Input::GetMouseButtonDown(0); })
        .Begin();
}

void CountDown::Show(const std::string& text) {
    if (engine::ui::Text* label = m_Text.get()) label->SetText(text);
}

} // namespace OrvanePackages::Tech
