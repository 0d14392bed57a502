#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names (from the project settings; a few are built in).
class LayerMask {
public:
    static constexpr int Count = 32;

    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetNames();

private:
    static std::array<std::string, Count>& Names();
};

} // namespace engine
