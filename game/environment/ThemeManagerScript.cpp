#include "game/environment/ThemeManagerScript.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/environment/ColorTheme.h"
#include "game/flow/LevelManagerScript.h"
#include "game/utilities/MyLib.h"

#include <cmath>

namespace {

// The milliseconds of the game's clock rather than the wall clock's: as loose a tie to the level
// as the design asks for, and a seeded or recorded run still plays the same every time.
int32_t GameClockMilliseconds() {
    return static_cast<int32_t>(std::fmod(engine::Time::time * 1000.0, 1000.0));
}

} // namespace

void ThemeManagerScript::Init() {
    if (SawMaterial) InitSawColor = SawMaterial->color();
    if (BrickMaterial) InitBrickColor = BrickMaterial->GetColor(c_BrickLineProperty);
    m_Initialised = true;
}

void ThemeManagerScript::ChangeTheme() {
    if (ColorThemes.empty()) return;
    LevelManagerScript* levels = LevelManagerScript::Instance();
    engine::Random::InitState((levels ? levels->CurrentLevel() : 1) + 3);
    ThemeID = engine::Random::Range(0, static_cast<int32_t>(ColorThemes.size()));
    CurrentTheme = ColorThemes[ThemeID];
    engine::Random::InitState(ReseedMilliseconds ? ReseedMilliseconds() : GameClockMilliseconds());
}

void ThemeManagerScript::Update() {
    if (CurrentTheme.get() == PreviousCurrentTheme.get()) return;
    PreviousCurrentTheme = CurrentTheme;
    RefreshTheme();
}

void ThemeManagerScript::RefreshTheme() {
    const ColorTheme* theme = CurrentTheme.get();
    if (!theme) return;
    if (engine::Camera* camera = engine::Camera::main())
        MyLib::ChangeColor(*camera, theme->Background, SmoothTime, Delay, true);
    if (SawMaterial) SawMaterial->SetColor("_Color", theme->Obstacle);
    if (BrickMaterial) BrickMaterial->SetColor(c_BrickLineProperty, theme->Brick);
}

void ThemeManagerScript::NextTheme() {
    ++ThemeID;
    if (ThemeID >= 0 && ThemeID < static_cast<int32_t>(ColorThemes.size()))
        CurrentTheme = ColorThemes[ThemeID];
    else
        ThemeID = static_cast<int32_t>(ColorThemes.size()) - 1;
}

void ThemeManagerScript::PreviousTheme() {
    --ThemeID;
    if (ThemeID < 0)
        ThemeID = 0;
    else if (ThemeID < static_cast<int32_t>(ColorThemes.size()))
        CurrentTheme = ColorThemes[ThemeID];
}

void ThemeManagerScript::OnDestroySpecific() {
    // Shared materials are assets: they must leave this scene as they came into it.
    if (!m_Initialised) return;
    if (SawMaterial) SawMaterial->SetColor("_Color", InitSawColor);
    if (BrickMaterial) BrickMaterial->SetColor(c_BrickLineProperty, InitBrickColor);
}
