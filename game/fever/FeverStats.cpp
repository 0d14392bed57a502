/*
 * Exposes the run's fever counters to the report; the provider reads them when called, so later
 * changes are included.
 */
#include "game/fever/FeverStats.h"

#include "engine/platform/RunReport.h"

void FeverStats::Install() {
    engine::RunReport::AddProvider("fever", [] {
        engine::RunReport::Set("fever_count", engine::RunReport::Value(feverCount));
        engine::RunReport::Set("fever_seconds", engine::RunReport::Value(feverSeconds));
    });
}

void FeverStats::Reset() {
    feverCount = 0;
    feverSeconds = 0.0;
}
