/*
 * Keeps process-wide run counters and a capped log of screens, and reads peak memory from the
 * Linux proc file system.
 */
#include "game/flow/RunStats.h"

#include "engine/core/Time.h"

#include <cstdio>
#include <cstring>

int64_t RunStats::PeakRssKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    int64_t kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long long value = 0;
        // Skips the six characters of the label; %lld then passes over the blanks before the
        // number.
        if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%lld", &value) == 1) {
            kb = value;
            break;
        }
    }
    std::fclose(status);
    return kb;
}

void RunStats::ScreenShown(const std::string& name) {
    if (screens.size() >= kMaxScreens) {
        ++screensDropped;
        return;
    }
    screens.push_back({name, engine::Time::frameCount});
}

// Peak memory is not reset, since it is read from the system on demand.
void RunStats::Reset() {
    trackElementsCreated = 0;
    trackElementsDestroyed = 0;
    levelsPlayed = levelsWon = levelsLost = revives = trySkinsWorn = 0;
    screens.clear();
    screensDropped = 0;
}
