/*
 * Tells the type registry which obstacle components exist, under which names, and which of their
 * fields and methods it can reach. One function does it all, as a list of chains: AddComponent
 * names the class, and where given its base, then Field and Method attach members to that entry.
 * Members that the classes work out for themselves during play are left off the list. Names are
 * plain strings beside the member pointers, so the compiler does not notice when the two drift
 * apart.
 */
#include "game/obstacles/ObstaclesTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Animator.h"
#include "game/obstacles/BasketBallHoop.h"
#include "game/obstacles/Brick.h"
#include "game/obstacles/ButtonDoorScript.h"
#include "game/obstacles/ForceAreaEffector.h"
#include "game/obstacles/GateScript.h"
#include "game/obstacles/GlassScript.h"
#include "game/obstacles/GlassVisual.h"
#include "game/obstacles/IronObstacle.h"
#include "game/obstacles/NailsScript.h"
#include "game/obstacles/Pinata.h"
#include "game/obstacles/Ramp.h"
#include "game/obstacles/SawScript.h"
#include "game/obstacles/ScaleScript.h"
#include "game/obstacles/StopCollisionVelocity.h"
#include "game/obstacles/TreeObstacleScript.h"
#include "game/obstacles/WallBroken.h"
#include "game/obstacles/WallScript.h"
#include "game/obstacles/WoodHoopScript.h"
#include "game/track/PathObjectScript.h"

void RegisterObstaclesTypes(engine::TypeRegistry& registry) {
    // The second template argument is the base class. This type leaves Break unimplemented and so
    // cannot be created itself; it is entered ahead of the obstacles that name it as their base.
    registry.AddComponent<BreakableObstacle, PathObjectScript>("BreakableObstacle");
    // Amplitude and Frequence shape the swing and are listed. Dephasage, Speed, PreviousPos and
    // IsBroke are not, since Start, Update and Break set them.
    registry.AddComponent<SawScript, BreakableObstacle>("SawScript")
        .Field("SawExplosionRef", &SawScript::SawExplosionRef)
        .Field("BrokenSawRef", &SawScript::BrokenSawRef)
        .Field("AddPointsTextRef", &SawScript::AddPointsTextRef)
        .Field("Amplitude", &SawScript::Amplitude)
        .Field("Frequence", &SawScript::Frequence);
    registry.AddComponent<WallScript, BreakableObstacle>("WallScript")
        .Field("BrokenWallRef", &WallScript::BrokenWallRef)
        .Field("UnbrokenWall", &WallScript::UnbrokenWall)
        .Field("AddPointsTextRef", &WallScript::AddPointsTextRef)
        .Field("Friends", &WallScript::Friends)
        .Field("ResetDelay", &WallScript::ResetDelay)
        .Field("Trigger", &WallScript::Trigger);
    // BrokenParts is absent because Awake fills it from the children.
    registry.AddComponent<GlassVisual>("GlassVisual")
        .Field("m_IntactObject", &GlassVisual::m_IntactObject)
        .Field("m_BrokenObject", &GlassVisual::m_BrokenObject);
    // m_IsIce is absent because Start derives it from the player's cohort.
    registry.AddComponent<GlassScript, BreakableObstacle>("GlassScript")
        .Field("m_Glass", &GlassScript::m_Glass)
        .Field("m_Ice", &GlassScript::m_Ice)
        .Field("m_Collider", &GlassScript::m_Collider);
    // Only the root of the broken ramp is listed; Awake collects the rigid bodies under it into
    // m_RigidbodiesBroken.
    registry.AddComponent<Ramp, BreakableObstacle>("Ramp")
        .Field("m_RampToDestroy", &Ramp::m_RampToDestroy)
        .Field("m_Trigger", &Ramp::m_Trigger)
        .Field("m_RampBroken", &Ramp::m_RampBroken);
    // As with the ramp, the pieces are found from m_BrokenPinata in Awake and need no entry.
    registry.AddComponent<Pinata, BreakableObstacle>("Pinata")
        .Field("m_ConteffiExplosion", &Pinata::m_ConteffiExplosion)
        .Field("m_PinataToDestroy", &Pinata::m_PinataToDestroy)
        .Field("m_Trigger", &Pinata::m_Trigger)
        .Field("m_BrokenPinata", &Pinata::m_BrokenPinata);
    registry.AddComponent<TreeObstacleScript, BreakableObstacle>("TreeObstacleScript");
    // Resistance is not a registered field: each constructor passes its own, such as 1 for glass,
    // 2 for the saw, 10 for iron and 100 for the ramp.
    registry.AddComponent<IronObstacle, BreakableObstacle>("IronObstacle");
    registry.AddComponent<ScaleScript, BreakableObstacle>("ScaleScript");
    // Awake looks up the brick's rigid body on its own object, so there is no field to list.
    registry.AddComponent<Brick>("Brick");
    registry.AddComponent<WallBroken>("WallBroken")
        .Field("_Bricks", &WallBroken::_Bricks)
        .Method("Break", &WallBroken::Break)
        .Method("ResetWallBroken", &WallBroken::ResetWallBroken);
    // Open is listed by name as well, although ButtonDoorScript calls it directly.
    registry.AddComponent<GateScript>("GateScript")
        .Field("Door1", &GateScript::Door1)
        .Field("Door2", &GateScript::Door2)
        .Method("Open", &GateScript::Open);
    // PushButton is a way in besides the trigger, with the same effect.
    registry.AddComponent<ButtonDoorScript>("ButtonDoorScript")
        .Field("Gate", &ButtonDoorScript::Gate)
        .Field("ExplosionRef", &ButtonDoorScript::ExplosionRef)
        .Method("PushButton", &ButtonDoorScript::PushButton);
    registry.AddComponent<BasketBallHoop>("BasketBallHoop")
        .Field("SignText", &BasketBallHoop::SignText)
        .Field("CoinsInside", &BasketBallHoop::CoinsInside)
        .Method("StartAllAnimations", &BasketBallHoop::StartAllAnimations)
        .Method("StopAllAnimations", &BasketBallHoop::StopAllAnimations);
    // This type has no data; its presence on an object is all it says.
    registry.AddComponent<NailsScript>("NailsScript");
    registry.AddComponent<WoodHoopScript>("WoodHoopScript");
    // m_TouchedSpiral is a record that Redirect builds up during play, so it is not listed.
    registry.AddComponent<ForceAreaEffector>("ForceAreaEffector");
    registry.AddComponent<StopCollisionVelocity>("StopCollisionVelocity")
        .Field("StopFactors", &StopCollisionVelocity::StopFactors);
}
