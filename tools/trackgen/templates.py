#!/usr/bin/env python3
"""Writes the track's templates: pieces, sections, elements, the track and the catalogues."""
import json, os, sys

A = sys.argv[1]

def dumps(v, depth=0):
    """JSON with lists of plain values (vectors, level lists, asset lists) on one line."""
    pad, inner = '  ' * depth, '  ' * (depth + 1)
    if isinstance(v, dict):
        if not v:
            return '{}'
        items = [inner + json.dumps(k) + ': ' + dumps(x, depth + 1) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return '[' + ', '.join(json.dumps(x) for x in v) + ']'
        return '[\n' + ',\n'.join(inner + dumps(x, depth + 1) for x in v) + '\n' + pad + ']'
    return json.dumps(v)

def write(rel, data):
    path = os.path.join(A, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(dumps(data) + '\n')

# ---------------------------------------------------------------- pieces
def piece(name, mesh, materials, extra=None, rotation=None):
    node = {"name": name,
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "materials": materials}]}
    if rotation:
        node["transform"] = {"localRotation": rotation}
    if extra:
        node["components"] += extra
    return node

# The log's body for the spirals that roll on it: its top is the groove's surface.
LOG_BOX = [{"type": "BoxCollider", "center": [0, -0.44, 6], "size": [1.16, 0.88, 12]}]
write("templates/track/pieces/Trunk.json", dict(piece("Trunk", "@meshes/track/TrunkPiece", ["@materials/Bark", "@materials/FreshWood"], LOG_BOX), **{
    "//": "One log, 12 units along +z from its origin, top cut flat at y = 0 for a 1-wide groove; the section scales x and y by its Width."}))
write("templates/track/pieces/BirchTrunk.json", piece("BirchTrunk", "@meshes/track/TrunkPiece", ["@materials/BirchBark", "@materials/BirchWood"], LOG_BOX))
write("templates/track/pieces/FinishTrunk.json", piece("FinishTrunk", "@meshes/track/TrunkPiece", ["@materials/DarkBark", "@materials/CherryWood"], LOG_BOX))

write("templates/track/pieces/Branch.json", {
    "name": "Branch",
    "//": "A sawn-off branch stub; the section turns it about z and pushes it out along its up axis, so it grows from inside the log.",
    "children": [{"name": "Stub",
                  "transform": {"localPosition": [0, -0.45, 0], "localScale": [0.28, 0.55, 0.28]},
                  "components": [{"type": "MeshFilter", "mesh": "@meshes/track/Branch"},
                                 {"type": "MeshRenderer", "materials": ["@materials/Bark"]}]}]})

def cap(name, materials, rotation=None):
    extra = [{"type": "Extremity", "m_GoldMat": "@materials/Gold"}]
    if rotation:
        # End caps fly off when the chisel carves through the end of their section: a body
        # that rides along with the trunk (kinematic) until the section lets it go.
        extra += [{"type": "Rigidbody", "mass": 2, "isKinematic": True},
                  {"type": "BoxCollider", "center": [0, -0.45, -0.07], "size": [1.2, 0.9, 0.14]}]
    return piece(name, "@meshes/track/TrunkCap", materials, extra, rotation)

write("templates/track/pieces/StartCap.json", cap("StartCap", ["@materials/EndGrain", "@materials/Bark"]))
write("templates/track/pieces/EndCap.json", cap("EndCap", ["@materials/EndGrain", "@materials/Bark"], [0, 180, 0]))
write("templates/track/pieces/BirchStartCap.json", cap("BirchStartCap", ["@materials/EndGrain", "@materials/BirchBark"]))
write("templates/track/pieces/BirchEndCap.json", cap("BirchEndCap", ["@materials/EndGrain", "@materials/BirchBark"], [0, 180, 0]))
write("templates/track/pieces/FinishStartCap.json", cap("FinishStartCap", ["@materials/EndGrain", "@materials/DarkBark"]))
write("templates/track/pieces/FinishEndCap.json", cap("FinishEndCap", ["@materials/EndGrain", "@materials/DarkBark"], [0, 180, 0]))

# ---------------------------------------------------------------- sections
def section(name, inner, outer, trunk, branch, start, end, note):
    return {"name": name, "//": note,
            "components": [{"type": "SectionScript", "TrunkLenght": 12, "Width": 1.6,
                            "Material_IN": inner, "Material_OUT": outer,
                            "TrunkRef": trunk, "BranchRef": branch,
                            "StartExtremityRef": start, "EndExtremityRef": end,
                            "DugWave": "#Groove:DugWaveScript"}],
            "children": [{"name": "Groove",
                          "//": "DepthMax is a fraction of the section Width (0.25 x 1.6 = 0.4 units).",
                          "components": [{"type": "DugWaveScript", "DepthMax": 0.25},
                                         {"type": "MeshFilter"},
                                         {"type": "MeshRenderer"}]}]}

write("templates/track/sections/TrunkSection.json", section(
    "TrunkSection", "@materials/FreshWood", "@materials/Bark", "@templates/track/pieces/Trunk",
    "@templates/track/pieces/Branch", "@templates/track/pieces/StartCap", "@templates/track/pieces/EndCap",
    "The ordinary trunk section: bark outside, pale fresh wood under the chisel."))
write("templates/track/sections/BonusSection.json", section(
    "BonusSection", "@materials/BirchWood", "@materials/BirchBark", "@templates/track/pieces/BirchTrunk",
    None, "@templates/track/pieces/BirchStartCap", "@templates/track/pieces/BirchEndCap",
    "Bonus levels: smooth birch without branches."))
write("templates/track/sections/FinishSection.json", section(
    "FinishSection", "@materials/CherryWood", "@materials/DarkBark", "@templates/track/pieces/FinishTrunk",
    None, "@templates/track/pieces/FinishStartCap", "@templates/track/pieces/FinishEndCap",
    "The finish line's trunks: dark bark, warm cherry inside."))

# ---------------------------------------------------------------- elements
L = 12  # trunk piece length

def element(name, end, sections, levels, infinite=True, first=False, once=False, note="", obstacles=()):
    comp = {"type": "PathElementScript", "Levels": levels, "Infinite": infinite}
    if first: comp["UseAtFirst"] = True
    if once: comp["UseOnlyOnce"] = True
    children = [{"name": "MarkerStart", "transform": {"localPosition": [0, 0, 0]}},
                {"name": "MarkerEnd", "transform": {"localPosition": [0, 0, end]}}]
    for i, (x, z, pieces) in enumerate(sections):
        children.append({"name": "Section%d" % (i + 1),
                         "transform": {"localPosition": [x, 0, z], "localScale": [1, 1, pieces * L]},
                         "components": [{"type": "SectionMarkerScript", "Lenght": pieces}]})
    holder = {"name": "Obstacles",
              "//": "Obstacles of this element go here (saws, walls, gates...)."}
    if obstacles:
        holder["children"] = [obstacle(*o) for o in obstacles]
    children.append(holder)
    return {"name": name, "//": note, "components": [comp], "children": children}


def obstacle(kind, x, z, name=None, fields=None):
    """A nested obstacle template standing on the trunk at (x, 0, z) of its element."""
    n = {"template": "@templates/obstacles/%s" % kind, "name": name or kind,
         "transform": {"localPosition": [x, 0, z]}}
    if fields:
        n["components"] = [fields]
    return n


def walls(z, lanes, prefix="Wall"):
    """Walls standing together: breaking any of them knocks all of them down."""
    names = ["%s%d" % (prefix, i + 1) for i in range(len(lanes))]
    out = []
    for name, x in zip(names, lanes):
        friends = ["#Obstacles/%s:WallScript" % n for n in names if n != name]
        out.append(("Wall", x, z, name, {"type": "WallScript", "Friends": friends} if friends else None))
    return out


R = lambda a, b: list(range(a, b + 1))
LAST = 40  # the last designed level; the infinite levels follow
ELEMENTS = [
    # name, end marker z, sections (x, z, pieces), levels, infinite, UseAtFirst, UseOnlyOnce, note
    ("Straight2", 24, [(0, 0, 2)], R(1, LAST), True, False, False,
     "Catalogue element 0: the plain run the fever inserts; flush with its markers so it joins its neighbours."),
    # The first element of the level marked UseAtFirst in catalogue order opens it: the long one
    # from level 4, the ordinary one before.
    ("LongOpening", 76, [(0, 0, 6)], R(4, LAST), False, True, True,
     "Opens every level from 4, where a spiral long enough charges the fever: one centre section long enough to carve the charge through."),
    ("Opening", 40, [(0, 0, 3)], R(1, LAST), False, True, False, "Opens every level: one long centre section."),
    ("Straight1Gap", 17, [(0, 0, 1)], R(1, 20), True, False, False, "A short section and a gap of 5."),
    ("Straight4", 52, [(0, 0, 4)], R(1, LAST), True, False, False, "A long centre section and a gap of 4."),
    ("TwoShortGap", 34, [(0, 0, 1), (0, 18, 1)], R(1, 20), True, False, False, "Two short sections, lift over the gap of 6."),
    ("ShortHops", 48, [(0, 0, 1), (0, 16, 1), (0, 32, 1)], R(2, 20), True, False, False, "Three short hops, gaps of 4."),
    ("LaneRight", 52, [(0, 0, 2), (3, 24, 2)], R(2, LAST), True, False, False, "Move to the right lane half way."),
    ("LaneLeft", 52, [(0, 0, 2), (-3, 24, 2)], R(2, LAST), True, False, False, "Move to the left lane half way."),
    ("ThreeLanes", 28, [(-3, 0, 2), (0, 0, 2), (3, 0, 2)], R(3, LAST), True, False, False, "Three parallel lanes: pick one."),
    ("SideLanes", 40, [(-3, 0, 3), (3, 0, 3)], R(3, LAST), True, False, False, "No centre lane: steer to a side."),
    ("RightRun", 40, [(3, 0, 3)], R(3, 30), True, False, False, "A long run in the right lane."),
    ("LeftRun", 40, [(-3, 0, 3)], R(3, 30), True, False, False, "A long run in the left lane."),
    ("LongRun", 60, [(0, 0, 5)], R(2, LAST), True, False, True, "The longest centre run, once per track; flush with both markers."),
    ("Zigzag", 60, [(0, 0, 1), (-3, 12, 1), (0, 24, 1), (3, 36, 1), (0, 48, 1)], R(4, LAST), True, False, False,
     "Lane changes every piece: left, centre, right, centre."),
    ("WideGap", 50, [(0, 0, 1), (0, 22, 2)], R(4, LAST), True, False, False, "A gap of 10 between two centre sections."),
    ("Fork", 40, [(0, 0, 1), (-3, 12, 2), (3, 12, 2)], R(5, LAST), True, False, False, "The centre splits into two side lanes."),
    ("Staggered", 40, [(-3, 0, 2), (3, 12, 2)], R(6, LAST), True, False, False, "Left then right, overlapping."),
    ("Staircase", 44, [(-3, 0, 1), (0, 14, 1), (3, 28, 1)], R(7, LAST), True, False, False, "Left, centre, right with short gaps."),
    ("BridgeGap", 56, [(0, 0, 1), (3, 20, 1), (-3, 40, 1)], [], True, False, False,
     "Infinite levels only: short sections across lanes with gaps of 8."),
]

# Elements with obstacles, introduced a kind after another (docs/obstacles.md): none on level 1;
# glass and piñatas (their cohorts) and the hoops from 2-3; walls and saws, which need a big
# spiral, from 4; ramps, trees and iron, to steer around, from 8. A wall or saw stands at
# least 28 units into its section, so a spiral carved from the section's start is big (18)
# before it. The mechanisms stand in their cohorts' elements.
THREE = [(-3, 0, 4), (0, 0, 4), (3, 0, 4)]
OBSTACLE_ELEMENTS = [
    # name, end, sections, levels, infinite, obstacles (kind, x, z[, name, fields]), note
    ("GlassPane", 52, [(0, 0, 4)], R(2, LAST), True, [("Glass", 0, 30)],
     "A window across the centre lane: any spiral shatters it (cohort IceLevels: a block of ice)."),
    ("GlassLanes", 40, [(-3, 0, 3), (0, 0, 3), (3, 0, 3)], R(12, LAST), True, [("Glass", -3, 24, "GlassLeft"), ("Glass", 3, 24, "GlassRight"), ("Iron", 0, 28)],
     "Windows on the side lanes, iron in the middle: drop a spiral through a window."),
    ("PinataRun", 52, [(0, 0, 4)], R(2, LAST), True, [("Pinata", 0, 32)],
     "A piñata over the centre lane: any spiral bursts it for 10 coins."),
    ("PinataLanes", 40, [(-3, 0, 3), (3, 0, 3)], R(4, LAST), True, [("Pinata", -3, 26, "PinataLeft"), ("Pinata", 3, 26, "PinataRight")],
     "Two side lanes, a piñata on each."),
    ("WallRun", 56, [(0, 0, 4), ], R(4, LAST), True, [("Wall", 0, 38)],
     "A brick wall at the end of a long run: let a big spiral go at it."),
    ("WallSide", 52, [(0, 0, 4), (3, 0, 4)], R(5, LAST), True, [("Wall", 0, 36)],
     "A wall in the centre lane, the right lane free: break it or steer around it."),
    ("WallLine", 52, THREE, R(33, LAST), True, walls(36, (-3, 0, 3)),
     "Three walls standing together across the track: one big spiral knocks them all down."),
    ("SawRun", 56, [(0, 0, 4)], R(6, LAST), True, [("SawFrame", 0, 40), ("Saw", 0, 40)],
     "A saw swinging across the centre lane: let a big spiral go at it, or time the pass."),
    ("SawSweep", 52, THREE, R(21, LAST), True,
     [("SawFrame", 0, 38), ("Saw", 0, 38, "Saw", {"type": "SawScript", "Amplitude": 3.3, "Frequence": 0.22})],
     "A saw sweeping all three lanes."),
    ("RampRun", 52, [(0, 0, 4)], R(8, LAST), True, [("Ramp", 0, 26)],
     "A ramp on the trunk: spirals jump off it, the chisel smashes it for 10 coins (cohort RampObstacle)."),
    ("TreeCentre", 40, [(-3, 0, 3), (0, 0, 3), (3, 0, 3)], R(10, LAST), True, [("Tree", 0, 24)],
     "A tree in the centre lane: steer to a side."),
    ("TreeSlalom", 52, THREE, R(31, LAST), True, [("Tree", -3, 20, "TreeLeft"), ("Tree", 0, 33, "TreeCentre"), ("Tree", 3, 46, "TreeRight")],
     "Trees in every lane one after another, 13 apart: keep changing lanes."),
    ("IronBlock", 40, [(0, 0, 3), (-3, 0, 3)], R(12, LAST), True, [("Iron", 0, 26)],
     "An iron block in the centre lane, the left lane free."),
    ("IronGate", 52, THREE, R(31, LAST), True, [("Iron", -3, 20, "IronLeft"), ("Iron", 3, 20, "IronRight"), ("Wall", 0, 40)],
     "Iron on both sides, a wall behind in the centre: a big spiral opens the way."),
    ("MixedRun", 60, [(0, 0, 5), (3, 12, 3)], R(22, LAST), True, [("Glass", 0, 20), ("Tree", 3, 40), ("Wall", 0, 50)],
     "Glass, then a wall in the centre, a tree in the right lane."),
    ("GateRun", 52, [(0, 0, 4)], R(5, LAST), True, [("Gate", 0, 36)],
     "A gate whose doors open when the button before it is pressed (cohort ButtonGate)."),
    ("NailsRun", 52, [(0, 0, 4)], R(7, LAST), True, [("Nails", 0, 18, "Nails1"), ("Nails", 0, 36, "Nails2")],
     "Two beds of nails: lift the blade over them (cohort Nails)."),
    ("ScaleLanes", 40, [(-3, 0, 3), (0, 0, 3), (3, 0, 3)], R(9, LAST), True, [("Scale", 0, 24)],
     "A scale in the centre lane: steer around it (cohort ScaleObstacle)."),
    ("HoopRun", 52, [(0, 0, 4)], R(3, LAST), True, [("BasketBallHoop", 0, 36)],
     "A basketball hoop over the centre lane: a big spiral rolling through pays its coins (cohort BasketBallHoop)."),
    ("WoodHoopRun", 52, [(0, 0, 4)], R(3, LAST), True, [("WoodHoop", 0, 26, "WoodHoop1"), ("WoodHoop", 0, 40, "WoodHoop2")],
     "Wooden rings over the centre lane that spirals roll through (cohort WoodHoop)."),
    ("ForceLane", 56, [(3, 0, 2), (0, 30, 2)], R(6, LAST), True, [("ForceArea", 3, 18), ("HayBale", 0, 26, "HayBale", None)],
     "A force pad on the right lane throws spirals up and to the left; a bale in the gap catches what falls."),
]
for name, end, secs, levels, inf, obs, note in OBSTACLE_ELEMENTS:
    ELEMENTS.append((name, end, secs, levels, inf, False, False, note, obs))

for name, end, secs, levels, inf, first, once, note, *obs in ELEMENTS:
    write("templates/track/elements/%s.json" % name,
          element(name, end, secs, levels, inf, first, once, note, obs[0] if obs else ()))

finish = element("FinishLine", 60, [(0, 0, 3)], [], False,
                 note="The finish-line element (laid by AddFinishLine with the finish section): room for the gate at z 36 and the reward boxes after it.")
finish["children"].insert(-1, {"name": "Gate", "transform": {"localPosition": [0, 0, 36]},
                               "//": "The finish gate comes here."})
finish["children"].insert(-1, {"name": "EndOfTheRoad",
                               "//": "Reaching it wins the level (until the gate and its boxes take over, the chisel drives straight into it).",
                               "transform": {"localPosition": [0, 1, 36]},
                               "components": [{"type": "BoxCollider", "isTrigger": True, "size": [30, 4, 1]},
                                              {"type": "EndOfTheRoadScript"}]})
finish["children"].insert(-1, {"name": "Boxes", "transform": {"localPosition": [0, 0, 40]},
                               "//": "The reward boxes come here."})
write("templates/track/elements/FinishLine.json", finish)

write("templates/track/Path.json", {
    "name": "Path",
    "//": "The track object: PathLenght must exceed the longest element (60) so the end never shows.",
    "components": [{"type": "PathScript", "PathLenght": 150,
                    "FinishLineRef": "@templates/track/elements/FinishLine"}]})

# ---------------------------------------------------------------- catalogues
def ref(n):
    return "@templates/track/elements/%s" % n

ordinary = [e[0] for e in ELEMENTS]
simpler = ["Straight2", "LongOpening", "Opening", "Straight1Gap", "Straight4", "TwoShortGap", "LongRun",
           "LaneRight", "LaneLeft", "RightRun", "LeftRun", "ThreeLanes",
           "GlassPane", "PinataRun", "WallRun", "WallSide", "SawRun", "RampRun", "TreeCentre",
           "IronBlock", "GateRun", "NailsRun", "ScaleLanes", "HoopRun", "WoodHoopRun"]
write("LevelSections/LevelSections.json", {
    "name": "LevelSections",
    "//": "The ordinary catalogue. Level manager LenghtToDig: [[1, 150], [2, 120], [5, 210], [10, 360], [20, 560], [30, 680], [40, 760]].",
    "components": [{"type": "LevelSections", "PathElements": [ref(n) for n in ordinary]}]})
write("LevelSections/LevelSectionsSimplerLevel.json", {
    "name": "LevelSectionsSimplerLevel",
    "//": "Cohort SimplerLevel: no zigzags, forks or wide gaps. LenghtToDigSimplerLevelABtest: [[1, 110], [2, 90], [5, 160], [10, 270], [20, 435], [40, 615]].",
    "components": [{"type": "LevelSections", "PathElements": [ref(n) for n in simpler]}]})
