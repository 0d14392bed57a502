/*
 * Feeds the carving counters to the run report through a provider named "chisel".
 */
#include "game/chisel/CarvingStats.h"

#include "engine/platform/RunReport.h"

void CarvingStats::Install() {
    // The lambda captures nothing and reads the static counters when called, so later changes
    // show.
    engine::RunReport::AddProvider("chisel", [] {
        engine::RunReport::Set("carved_length", engine::RunReport::Value(double(carvedLength)));
        engine::RunReport::Set("spirals_created", engine::RunReport::Value(spiralsCreated));
        engine::RunReport::Set("spirals_released", engine::RunReport::Value(spiralsReleased));
    });
}

void CarvingStats::Reset() {
    carvedLength = 0.0f;
    spiralsCreated = 0;
    spiralsReleased = 0;
}
