/*
 * Fills the given type registry with the track's components, each under a string name, and
 * attaches member pointers for the fields and methods to be reached by name. Lengths, widths,
 * depths and levels also carry a non-negative range. The whole list runs in one pass or not at
 * all, decided by one lookup at the top.
 */
#include "game/track/TrackTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/DugWaveScript.h"
#include "game/track/Extremity.h"
#include "game/track/LevelSections.h"
#include "game/track/PathElementScript.h"
#include "game/track/PathObjectScript.h"
#include "game/track/PathScript.h"
#include "game/track/ScaleIndicatorScript.h"
#include "game/track/SectionMarkerScript.h"
#include "game/track/SectionScript.h"

// PathScript serves as the marker for the whole set because it is registered last: once it is
// present, everything before it has been registered too, so a second call returns without adding
// duplicates.
void RegisterTrackTypes(engine::TypeRegistry& r) {
    if (r.Has("PathScript")) return;
    // Each name is a literal separate from its member pointer, so renaming a C++ member leaves the
    // registered name as it was. The spelling "Lenght" is part of these names; code that looks a
    // field up must use the same letters.
    r.AddComponent<DugWaveScript>("DugWaveScript")
        .Field("DepthMax", &DugWaveScript::DepthMax, engine::FieldRange::NonNegative())
        .Field("Width", &DugWaveScript::Width, engine::FieldRange::NonNegative())
        .Field("LenghtMax", &DugWaveScript::LenghtMax, engine::FieldRange::NonNegative());
    r.AddComponent<Extremity>("Extremity")
        .Field("m_GoldMat", &Extremity::m_GoldMat)
        .Field("m_MeshRenderer", &Extremity::m_MeshRenderer);
    r.AddComponent<SectionScript>("SectionScript")
        .Field("TrunkLenght", &SectionScript::TrunkLenght, engine::FieldRange::NonNegative())
        .Field("Width", &SectionScript::Width, engine::FieldRange::NonNegative())
        .Field("Material_IN", &SectionScript::Material_IN)
        .Field("Material_OUT", &SectionScript::Material_OUT)
        .Field("NewMaterial_IN", &SectionScript::NewMaterial_IN)
        .Field("NewMaterial_OUT", &SectionScript::NewMaterial_OUT)
        .Field("TrunkRef", &SectionScript::TrunkRef)
        .Field("BranchRef", &SectionScript::BranchRef)
        .Field("StartExtremityRef", &SectionScript::StartExtremityRef)
        .Field("EndExtremityRef", &SectionScript::EndExtremityRef)
        .Field("DugWave", &SectionScript::DugWave);
    // Besides its fields, this type registers two methods, so they can be found by name as well.
    r.AddComponent<SectionMarkerScript>("SectionMarkerScript")
        .Field("Lenght", &SectionMarkerScript::Lenght, engine::FieldRange::NonNegative())
        .Field("ArrowMaterialRef", &SectionMarkerScript::ArrowMaterialRef)
        .Method("SetLenght", &SectionMarkerScript::SetLenght)
        .Method("IsolateMaterial", &SectionMarkerScript::IsolateMaterial);
    r.AddComponent<PathElementScript>("PathElementScript")
        .Field("Levels", &PathElementScript::Levels, engine::FieldRange::NonNegative())
        .Field("Infinite", &PathElementScript::Infinite)
        .Field("UseAtFirst", &PathElementScript::UseAtFirst)
        .Field("UseOnlyOnce", &PathElementScript::UseOnlyOnce);
    r.AddComponent<PathObjectScript>("PathObjectScript");
    // Factor is registered without a range, unlike the lengths and widths above.
    r.AddComponent<ScaleIndicatorScript>("ScaleIndicatorScript")
        .Field("Reference", &ScaleIndicatorScript::Reference)
        .Field("Factor", &ScaleIndicatorScript::Factor);
    r.AddComponent<LevelSections>("LevelSections")
        .Field("PathElements", &LevelSections::PathElements);
    // Keep this registration at the end, since the check at the top relies on it being the final
    // one.
    r.AddComponent<PathScript>("PathScript")
        .Field("PathLenght", &PathScript::PathLenght, engine::FieldRange::NonNegative())
        .Field("FinishLineRef", &PathScript::FinishLineRef);
}
