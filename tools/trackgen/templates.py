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

def element(name, end, sections, levels, infinite=True, first=False, once=False, note=""):
    comp = {"type": "PathElementScript", "Levels": levels, "Infinite": infinite}
    if first: comp["UseAtFirst"] = True
    if once: comp["UseOnlyOnce"] = True
    children = [{"name": "MarkerStart", "transform": {"localPosition": [0, 0, 0]}},
                {"name": "MarkerEnd", "transform": {"localPosition": [0, 0, end]}}]
    for i, (x, z, pieces) in enumerate(sections):
        children.append({"name": "Section%d" % (i + 1),
                         "transform": {"localPosition": [x, 0, z], "localScale": [1, 1, pieces * L]},
                         "components": [{"type": "SectionMarkerScript", "Lenght": pieces}]})
    children.append({"name": "Obstacles",
                     "//": "Obstacles of this element go here (saws, walls, gates...)."})
    return {"name": name, "//": note, "components": [comp], "children": children}

R = lambda a, b: list(range(a, b + 1))
ELEMENTS = [
    # name, end marker z, sections (x, z, pieces), levels, infinite, UseAtFirst, UseOnlyOnce, note
    ("Straight2", 24, [(0, 0, 2)], R(1, 10), True, False, False,
     "Catalogue element 0: the plain run the fever inserts; flush with its markers so it joins its neighbours."),
    ("Opening", 40, [(0, 0, 3)], R(1, 10), False, True, False, "Opens every level: one long centre section."),
    ("Straight1Gap", 17, [(0, 0, 1)], R(1, 10), True, False, False, "A short section and a gap of 5."),
    ("Straight4", 52, [(0, 0, 4)], R(1, 10), True, False, False, "A long centre section and a gap of 4."),
    ("TwoShortGap", 34, [(0, 0, 1), (0, 18, 1)], R(1, 10), True, False, False, "Two short sections, lift over the gap of 6."),
    ("ShortHops", 48, [(0, 0, 1), (0, 16, 1), (0, 32, 1)], R(2, 10), True, False, False, "Three short hops, gaps of 4."),
    ("LaneRight", 52, [(0, 0, 2), (3, 24, 2)], R(2, 10), True, False, False, "Move to the right lane half way."),
    ("LaneLeft", 52, [(0, 0, 2), (-3, 24, 2)], R(2, 10), True, False, False, "Move to the left lane half way."),
    ("ThreeLanes", 28, [(-3, 0, 2), (0, 0, 2), (3, 0, 2)], R(3, 10), True, False, False, "Three parallel lanes: pick one."),
    ("SideLanes", 40, [(-3, 0, 3), (3, 0, 3)], R(3, 10), True, False, False, "No centre lane: steer to a side."),
    ("RightRun", 40, [(3, 0, 3)], R(3, 10), True, False, False, "A long run in the right lane."),
    ("LeftRun", 40, [(-3, 0, 3)], R(3, 10), True, False, False, "A long run in the left lane."),
    ("LongRun", 60, [(0, 0, 5)], R(2, 10), True, False, True, "The longest centre run, once per track; flush with both markers."),
    ("Zigzag", 60, [(0, 0, 1), (-3, 12, 1), (0, 24, 1), (3, 36, 1), (0, 48, 1)], R(4, 10), True, False, False,
     "Lane changes every piece: left, centre, right, centre."),
    ("WideGap", 50, [(0, 0, 1), (0, 22, 2)], R(4, 10), True, False, False, "A gap of 10 between two centre sections."),
    ("Fork", 40, [(0, 0, 1), (-3, 12, 2), (3, 12, 2)], R(5, 10), True, False, False, "The centre splits into two side lanes."),
    ("Staggered", 40, [(-3, 0, 2), (3, 12, 2)], R(6, 10), True, False, False, "Left then right, overlapping."),
    ("Staircase", 44, [(-3, 0, 1), (0, 14, 1), (3, 28, 1)], R(7, 10), True, False, False, "Left, centre, right with short gaps."),
    ("BridgeGap", 56, [(0, 0, 1), (3, 20, 1), (-3, 40, 1)], [], True, False, False,
     "Infinite levels only: short sections across lanes with gaps of 8."),
]
for name, end, secs, levels, inf, first, once, note in ELEMENTS:
    write("templates/track/elements/%s.json" % name, element(name, end, secs, levels, inf, first, once, note))

finish = element("FinishLine", 60, [(0, 0, 3)], [], False,
                 note="The finish-line element (laid by AddFinishLine with the finish section): room for the gate at z 36 and the reward boxes after it.")
finish["children"].insert(-1, {"name": "Gate", "transform": {"localPosition": [0, 0, 36]},
                               "//": "The finish gate comes here."})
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
simpler = ["Straight2", "Opening", "Straight1Gap", "Straight4", "TwoShortGap", "LongRun",
           "LaneRight", "LaneLeft", "RightRun", "LeftRun", "ThreeLanes"]
write("LevelSections/LevelSections.json", {
    "name": "LevelSections",
    "//": "The ordinary catalogue. Level manager LenghtToDig: [[1, 150], [2, 120], [5, 220], [10, 400], [20, 650], [40, 900]].",
    "components": [{"type": "LevelSections", "PathElements": [ref(n) for n in ordinary]}]})
write("LevelSections/LevelSectionsSimplerLevel.json", {
    "name": "LevelSectionsSimplerLevel",
    "//": "Cohort SimplerLevel: no zigzags, forks or wide gaps. LenghtToDigSimplerLevelABtest: [[1, 110], [2, 90], [5, 165], [10, 300], [20, 490], [40, 680]].",
    "components": [{"type": "LevelSections", "PathElements": [ref(n) for n in simpler]}]})
