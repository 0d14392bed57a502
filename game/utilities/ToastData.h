#pragma once

#include "engine/math/Color.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Font;
class Sprite;
} // namespace engine

namespace OrvanePackages::Tech {

// The look and timing of toast messages: the asset "ToastData" (assets/ToastData.json):
// {"m_Duration": 2, "m_OrderInLayer": 100, "m_BackgroundImage": "@sprites/..." or null,
//  "m_BackgroundColor": "#RRGGBBAA", "m_FontAsset": "@fonts/..." or null, "m_FontColor": ...}
struct ToastData {
    float m_Duration = 2.0f; // seconds of real time on screen
    int32_t m_OrderInLayer = 100;
    std::shared_ptr<engine::Sprite> m_BackgroundImage;
    engine::Color m_BackgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.75f);
    std::shared_ptr<engine::Font> m_FontAsset;
    engine::Color m_FontColor = engine::Color::white();

    static constexpr const char* c_AssetPath = "ToastData";

    // Reads a ToastData file; null with a message naming the file and the field.
    static std::shared_ptr<ToastData> Read(const std::filesystem::path& file, std::string& error);
    // Lets Resources load "ToastData" (called by the utilities' registration).
    static void RegisterLoader();
};

} // namespace OrvanePackages::Tech
