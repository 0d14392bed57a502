/*
 * Makes the environment components known to the type registry, with the fields each is to expose.
 * One function does it in a chain per component: the component name first, then a name and a
 * member pointer for each listed field, and a value range where one applies. The engine headers
 * complete types such as Material and Rigidbody, which the component headers only forward-declare.
 * State that Floater, FxManager and MoveTextureScript work out at run time is left off the lists.
 */
#include "game/environment/EnvironmentTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RawImage.h"
#include "game/environment/BGMManager.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/ColorTheme.h"
#include "game/environment/ConstantAcceleration.h"
#include "game/environment/Floater.h"
#include "game/environment/FxManager.h"
#include "game/environment/LoopTile.h"
#include "game/environment/MoveTextureScript.h"
#include "game/environment/PostProcessManager.h"
#include "game/environment/Props.h"
#include "game/environment/PropsSpawnArea.h"
#include "game/environment/Rotate.h"
#include "game/environment/SoundManager.h"
#include "game/environment/SquareLineScript.h"
#include "game/environment/TextureAutoScroller.h"
#include "game/environment/ThemeManagerScript.h"
#include "game/environment/VibrationsInitialization.h"
#include "game/environment/Water.h"
#include "game/environment/ZoningData.h"

using engine::FieldRange;

// The compiler checks the member pointers but not the strings. Renaming a member breaks the build
// here while its string stays as it was, so the two have to be kept in step by hand.
void RegisterEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.AddComponent<ColorTheme>("ColorTheme")
        .Field("Background", &ColorTheme::Background)
        .Field("Obstacle", &ColorTheme::Obstacle)
        .Field("Brick", &ColorTheme::Brick);
    // Both times accept zero but nothing negative.
    registry.AddComponent<ThemeManagerScript>("ThemeManagerScript")
        .Field("SawMaterial", &ThemeManagerScript::SawMaterial)
        .Field("BrickMaterial", &ThemeManagerScript::BrickMaterial)
        .Field("ColorThemes", &ThemeManagerScript::ColorThemes)
        .Field("SmoothTime", &ThemeManagerScript::SmoothTime, FieldRange::NonNegative())
        .Field("Delay", &ThemeManagerScript::Delay, FieldRange::NonNegative());
    // The pool manager reference and the brick layout are not listed because FxManager::Init fills
    // them. Without m_BrokenWallRef the layout stays empty and BreakWall places no bricks.
    registry.AddComponent<FxManager>("FxManager")
        .Field("m_CoinCollectRef", &FxManager::m_CoinCollectRef)
        .Field("m_CoinGenerator", &FxManager::m_CoinGenerator)
        .Field("m_BrokenWallRef", &FxManager::m_BrokenWallRef)
        .Field("m_BrickRef", &FxManager::m_BrickRef)
        .Field("m_PerfectRef", &FxManager::m_PerfectRef)
        .Field("m_PerfectSignRef", &FxManager::m_PerfectSignRef);
    // The clips follow the order of the Sounds values. A new sound needs an enum value, a clip
    // member, a case in GetClip and a line here.
    registry.AddComponent<SoundManager>("SoundManager")
        .Field("FireWorkClip", &SoundManager::FireWorkClip)
        .Field("WallDestructionClip", &SoundManager::WallDestructionClip)
        .Field("SawDestructionClip", &SoundManager::SawDestructionClip)
        .Field("ChiselDestructionClip", &SoundManager::ChiselDestructionClip)
        .Field("VictoryClip", &SoundManager::VictoryClip)
        .Field("LootBoxClip", &SoundManager::LootBoxClip)
        .Field("LootBoxJackpotClip", &SoundManager::LootBoxJackpotClip)
        .Field("CoinClip", &SoundManager::CoinClip)
        .Field("LightWoodImpactClip", &SoundManager::LightWoodImpactClip)
        .Field("MediumWoodImpactClip", &SoundManager::MediumWoodImpactClip)
        .Field("HeavyWoodImpactClip", &SoundManager::HeavyWoodImpactClip);
    registry.AddComponent<BGMManager>("BGMManager").Field("BGM", &BGMManager::BGM);
    registry.AddComponent<VibrationsInitialization>("VibrationsInitialization");
    // Effect may stay unset: StartEffect and StopEffect test it and then do nothing.
    registry.AddComponent<PostProcessManager>("PostProcessManager")
        .Field("Effect", &PostProcessManager::Effect);

    registry.AddComponent<ZoningData>("ZoningData")
        .Field("m_ZoneName", &ZoningData::m_ZoneName)
        .Field("m_Tile", &ZoningData::m_Tile)
        .Field("m_PreviewImage", &ZoningData::m_PreviewImage);
    // m_PropsSpawnArea is not listed because Awake looks it up among the children. The size
    // excludes negative values, since GetZDistanceFrom averages two tile depths and a negative one
    // would pull neighbours into each other. The offset may point either way.
    registry.AddComponent<LoopTile>("LoopTile")
        .Field("m_TileSize", &LoopTile::m_TileSize, FieldRange::NonNegative())
        .Field("m_CenterOffset", &LoopTile::m_CenterOffset)
        .Field("m_PropsPrefab", &LoopTile::m_PropsPrefab)
        .Field("m_BasicTrunkPrefab", &LoopTile::m_BasicTrunkPrefab);
    // Speed has no range: a negative value makes the prop drift towards -z.
    registry.AddComponent<Props>("Props").Field("Speed", &Props::Speed);
    // There is nothing to list, as both width limits are read from the object's transform.
    registry.AddComponent<PropsSpawnArea>("PropsSpawnArea");
    // The lower bound of 1 puts zero out of range for m_ZoningMaxProgress.
    registry.AddComponent<BackgroundLoop>("BackgroundLoop")
        .Field("m_ZoningDatas", &BackgroundLoop::m_ZoningDatas)
        .Field("m_ZoningMaxProgress", &BackgroundLoop::m_ZoningMaxProgress, FieldRange::AtLeast(1))
        .Field("m_WithBackground", &BackgroundLoop::m_WithBackground)
        .Field("m_ForceZoningData", &BackgroundLoop::m_ForceZoningData);

    // The two fields are multiplied together, so a minus sign in one of them reverses the turn.
    registry.AddComponent<Rotate>("Rotate")
        .Field("speed", &Rotate::speed)
        .Field("eulerAngles", &Rotate::eulerAngles);
    // RB can be left empty, as FixedUpdate then looks for a Rigidbody itself.
    registry.AddComponent<ConstantAcceleration>("ConstantAcceleration")
        .Field("Acceleration", &ConstantAcceleration::Acceleration)
        .Field("RelativeAcceleration", &ConstantAcceleration::RelativeAcceleration)
        .Field("RB", &ConstantAcceleration::RB);
    registry.AddComponent<TextureAutoScroller>("TextureAutoScroller")
        .Field("m_Image", &TextureAutoScroller::m_Image)
        .Field("m_ScrollSpeed", &TextureAutoScroller::m_ScrollSpeed);
    // MaterialCopy and InitTiling are left out because Start derives them from the renderer's
    // shared material.
    registry.AddComponent<MoveTextureScript>("MoveTextureScript")
        .Field("Tiling", &MoveTextureScript::Tiling)
        .Field("ObjectMeshRenderer", &MoveTextureScript::ObjectMeshRenderer);
    // The two scales have no range because they are added to Shape: with a Shape.x of 2, a scale
    // of -0.5 puts the sides 1.5 from the centre. The transparencies are used as alpha, hence 0 to
    // 1.
    registry.AddComponent<SquareLineScript>("SquareLineScript")
        .Field("LineColor", &SquareLineScript::LineColor)
        .Field("Line", &SquareLineScript::Line)
        .Field("Retard", &SquareLineScript::Retard, FieldRange::NonNegative())
        .Field("Shape", &SquareLineScript::Shape, FieldRange::NonNegative())
        .Field("ScaleInit", &SquareLineScript::ScaleInit)
        .Field("ScaleCible", &SquareLineScript::ScaleCible)
        .Field("SmoothTimeScale", &SquareLineScript::SmoothTimeScale, FieldRange::NonNegative())
        .Field("WidthInit", &SquareLineScript::WidthInit, FieldRange::NonNegative())
        .Field("WidthCible", &SquareLineScript::WidthCible, FieldRange::NonNegative())
        .Field("SmoothTimeWidth", &SquareLineScript::SmoothTimeWidth, FieldRange::NonNegative())
        .Field("TransparencyRetard", &SquareLineScript::TransparencyRetard,
               FieldRange::NonNegative())
        .Field("TransparencyInit", &SquareLineScript::TransparencyInit, FieldRange::Closed(0, 1))
        .Field("TransparencyCible", &SquareLineScript::TransparencyCible, FieldRange::Closed(0, 1))
        .Field("SmoothTimeTransparency", &SquareLineScript::SmoothTimeTransparency,
               FieldRange::NonNegative());

    // The ranges keep the forces pointing the right way. With gravity pulling down, a negative
    // Density would turn the push downwards, and a negative viscosity would drive the body along
    // its motion instead of braking it. ImmersionControl ends at 1, a box fully under water, while
    // 0 leaves Density as set.
    registry.AddComponent<Floater>("Floater")
        .Field("Level", &Floater::Level)
        .Field("Density", &Floater::Density, FieldRange::NonNegative())
        .Field("LowViscosity", &Floater::LowViscosity, FieldRange::NonNegative())
        .Field("HighViscosity", &Floater::HighViscosity, FieldRange::NonNegative())
        .Field("ImmersionControl", &Floater::ImmersionControl, FieldRange::Closed(0, 1))
        .Field("MF", &Floater::MF)
        .Field("MR", &Floater::MR)
        .Field("RB", &Floater::RB);
    registry.AddComponent<Water>("Water").Field("m_WaterMatLowPerf", &Water::m_WaterMatLowPerf);
}
