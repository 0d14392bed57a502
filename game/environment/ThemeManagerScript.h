#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Material;
}
class ColorTheme;

// The colour theme of each level: picked when the main menu is shown (the same level always
// gets the same theme), applied to the sky, the obstacles' shared material and the bricks'
// line colour. The shared materials are given back their colours when the manager goes.
class ThemeManagerScript : public SingletonMB<ThemeManagerScript> {
public:
    static constexpr const char* c_BrickLineProperty = "_ColorLine";

    std::shared_ptr<engine::Material> SawMaterial;
    std::shared_ptr<engine::Material> BrickMaterial;
    std::vector<engine::Ref<ColorTheme>> ColorThemes;
    float SmoothTime = 0.5f;
    float Delay = 0.0f;

    engine::Ref<ColorTheme> CurrentTheme;
    engine::Ref<ColorTheme> PreviousCurrentTheme;
    int32_t ThemeID = 0;
    engine::Color InitSawColor;
    engine::Color InitBrickColor;

    // After a theme is drawn the generator is reseeded from this clock's milliseconds (0..999),
    // so later draws are not tied to the level; unset, the game clock's (never the wall clock's,
    // so that a seeded run and a replay draw the same). Tests set it.
    static inline std::function<int32_t()> ReseedMilliseconds;

    void Init();
    void ChangeTheme();
    void RefreshTheme();
    void NextTheme();
    void PreviousTheme();

protected:
    void Update() override;
    void OnDestroySpecific() override;

private:
    bool m_Initialised = false;
};
