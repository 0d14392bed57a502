/*
 * Turns a side into a starting offset along one axis and lists the enumerators by name for
 * reflection.
 */
#include "game/track/ComingFrom.h"

engine::Vector3 ComingFromOffset(ComingFrom side) {
    constexpr float d = 20.0f;
    switch (side) {
    case ComingFrom::TOP:
        return {0.0f, d, 0.0f};
    case ComingFrom::BOTTOM:
        return {0.0f, -d, 0.0f};
    case ComingFrom::RIGHT:
        return {d, 0.0f, 0.0f};
    case ComingFrom::LEFT:
        return {-d, 0.0f, 0.0f};
    case ComingFrom::FRONT:
        return {0.0f, 0.0f, d};
    case ComingFrom::BACK:
        return {0.0f, 0.0f, -d};
    }
    return engine::Vector3::zero();
}

const engine::EnumTable& engine::EnumTraits<ComingFrom>::Table() {
    // Built on the first call and shared afterwards; the numbers must match the enumerator values
    // in the header.
    static const engine::EnumTable table{
        {{"TOP", 0}, {"BOTTOM", 1}, {"RIGHT", 2}, {"LEFT", 3}, {"FRONT", 4}, {"BACK", 5}}};
    return table;
}
