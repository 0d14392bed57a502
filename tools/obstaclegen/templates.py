#!/usr/bin/env python3
"""Writes the obstacle templates (assets/templates/obstacles/) from the meshes of gen.py.

Conventions: an obstacle's origin is the middle of its base on the trunk's top (y = 0), its
front faces -z. The obstacle script sits on the root with the trigger that the chisel's front
trigger and the spirals meet; the solid colliders that stop weak spirals sit on the intact look,
so they go with it when it breaks."""
import json, math, os, random, sys

A = sys.argv[1]
MESH = '@meshes/obstacles/'
PAINT, STEEL = '@materials/obstacles/Painted', '@materials/obstacles/Steel'


def dumps(v, depth=0):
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
    path = os.path.join(A, 'templates', 'obstacles', rel + '.json')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(dumps(data) + '\n')


def r3(v):
    return [round(x, 4) for x in v]


def tf(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None: t["localPosition"] = r3(pos)
    if rot is not None: t["localRotation"] = r3(rot)
    if scale is not None: t["localScale"] = r3(scale)
    return t


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, active=True, note=None):
    n = {"name": name}
    if note: n["//"] = note
    if not active: n["active"] = False
    t = tf(pos, rot, scale)
    if t: n["transform"] = t
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def look(mesh, material=PAINT):
    return [{"type": "MeshFilter", "mesh": MESH + mesh if not mesh.startswith('@') else mesh},
            {"type": "MeshRenderer", "materials": [material]}]


def box(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": r3(center), "size": r3(size)}
    if trigger: c["isTrigger"] = True
    return c


def body(mass, kinematic=False):
    b = {"type": "Rigidbody", "mass": mass}
    if kinematic: b["isKinematic"] = True
    return b


def burst(name, material, count, colors, speed, size, life, gravity, shape="Sphere", radius=0.3,
          pos=None, rot=None, angle=25, play=True):
    return node(name, pos, rot, comps=[{
        "type": "ParticleSystem", "materials": [material], "playOnAwake": play, "looping": False,
        "duration": 1, "rateOverTime": 0, "maxParticles": count,
        "bursts": [{"time": 0, "count": count, "cycleCount": 1, "repeatInterval": 0.01}],
        "startLifetime": {"constantMin": life[0], "constantMax": life[1]},
        "startSpeed": {"constantMin": speed[0], "constantMax": speed[1]},
        "startSize": {"constantMin": size[0], "constantMax": size[1]},
        "startRotation": {"constantMin": 0, "constantMax": 360},
        "startColor": {"colorMin": colors[0], "colorMax": colors[1]},
        "gravityModifier": gravity, "simulationSpace": "World",
        "shape": {"shapeType": shape, "angle": angle, "radius": radius}}])


# ---------------------------------------------------------------- saw
SAW_Y = 0.78  # the blade's centre: its lowest teeth bite into the groove
write("SawExplosion", {
    "name": "SawExplosion",
    "//": "Sparks and steel flakes where a saw breaks (destroyed by the saw after 2 s).",
    "children": [
        burst("Sparks", '@materials/obstacles/Sparks', 60, ["#FFE08A", "#FF9A2E"], (4, 11), (0.06, 0.16), (0.25, 0.6), 1.2),
        burst("Flakes", '@materials/obstacles/Confetti', 24, ["#F4F7FA", "#8D98A5"], (2, 6), (0.1, 0.22), (0.6, 1.1), 2.0)]})

pieces = []
for q in range(4):
    pieces.append(node("Piece%d" % (q + 1), comps=look("SawPiece%d" % (q + 1), STEEL) + [
        body(1.5), {"type": "MeshCollider", "sharedMesh": MESH + "SawPiece%d" % (q + 1), "convex": True}]))
write("BrokenSaw", {
    "name": "BrokenSaw",
    "//": "The blade in four quarters; the saw lays it where its blade was (same place, angles and scale) and lets every quarter fly with the saw's swing.",
    "children": pieces})

write("Saw", {
    "name": "Saw",
    "//": "A spinning, toothed steel disc hanging from a hanger; SawScript swings it across the lanes in world x (Amplitude around x = 0) and only a big spiral or the fever chisel breaks it. The first child is the blade (the broken saw copies its place). The beam it runs along is the separate SawFrame.",
    "components": [
        {"type": "SawScript", "SawExplosionRef": "@templates/obstacles/SawExplosion",
         "BrokenSawRef": "@templates/obstacles/BrokenSaw", "Amplitude": 1.4, "Frequence": 0.32},
        box([0, SAW_Y, 0], [1.9, 1.9, 0.5], trigger=True)],
    "children": [
        node("Blade", [0, SAW_Y, 0], comps=look("SawBlade", STEEL) + [
            {"type": "ConstantRotationComponent", "Speed": [0, 0, -420]}]),
        node("Hanger", comps=look("SawArm", STEEL)),
        node("Solid", note="Stops the spirals that do not break it.",
             comps=[box([0, SAW_Y, 0], [1.7, 1.7, 0.12])])]})

write("SawFrame", {
    "name": "SawFrame",
    "//": "The beam over the track that a saw runs along (scenery: it stands outside the lanes and above the chisel).",
    "components": look("SawFrame")})

# ---------------------------------------------------------------- wall and bricks
BRICK_W, BRICK_H, BRICK_D = 0.5, 0.25, 0.34
ROWS = 8


def brick_rows():
    for row in range(ROWS):
        n = 4 if row % 2 == 0 else 3
        for i in range(n):
            yield (-(n - 1) * BRICK_W / 2 + i * BRICK_W, BRICK_H * (row + 0.5))


write("Brick", {
    "name": "Brick",
    "//": "A brick of a broken wall, kept in the pool \"Brick\": it tumbles for 4 s and goes back.",
    "components": look("Brick") + [body(0.6), box([0, 0, 0], [0.46, 0.21, 0.34]),
                                   {"type": "Brick"}]})

rnd = random.Random(8)
layout = []
for i, (x, y) in enumerate(brick_rows()):
    # No force is given to the bricks of a broken wall: laid each row half a brick deep off the
    # one below and a little apart, the stack cannot stand and tumbles down by itself.
    row = int(y / BRICK_H)
    z = (0.16 if row % 2 else -0.16) + rnd.uniform(-0.05, 0.05)
    layout.append(node("Brick%d" % (i + 1), [x * 1.04 + rnd.uniform(-0.04, 0.04), y * 1.08 + 0.02, z],
                       comps=[body(0.6)]))
write("BrokenWallLayout", {
    "name": "BrokenWallLayout",
    "//": "Where the bricks of a broken wall appear, relative to the wall's base (the effects manager reads the children's places and takes the bricks from the pool).",
    "children": layout})

write("Wall", {
    "name": "Wall",
    "//": "A brick wall across one lane: a big spiral or the fever chisel knocks it down (its bricks come from the pool); its friends on the same element fall with it.",
    "components": [
        {"type": "WallScript", "UnbrokenWall": "#Bricks", "Trigger": "#:BoxCollider", "ResetDelay": 5},
        box([0, 1.0, 0], [2.1, 2.1, 0.9], trigger=True)],
    "children": [
        node("Bricks", comps=look("Wall") + [box([0, 1.0, 0], [1.96, 2.0, 0.3])]),
        node("TextPlaceHolder", [0, 2.6, 0])]})

# ---------------------------------------------------------------- glass and ice
GW, GH = 1.9, 2.1
panes = []
rows, cols = 4, 3
for r in range(rows):
    for c in range(cols):
        w, h = GW / cols, GH / rows
        panes.append(node("Pane%d" % (r * cols + c + 1), [-GW / 2 + w * (c + 0.5), h * (r + 0.5), 0], scale=[w - 0.02, h - 0.02, 0.05],
                          comps=look('@meshes/Cube', '@materials/obstacles/Glass') + [body(4), box([0, 0, 0], [1, 1, 1])]))
glass_look = node("GlassLook", comps=[{"type": "GlassVisual", "m_IntactObject": "#GlassLook/Intact", "m_BrokenObject": "#GlassLook/Broken"}], children=[
    node("Intact", children=[
        node("Frame", comps=look("GlassFrame")),
        node("Pane", [0, GH / 2, 0], scale=[GW, GH, 0.05], comps=look('@meshes/Cube', '@materials/obstacles/Glass')),
        node("Glint", comps=look("GlassGlint", '@materials/obstacles/Glass'))]),
    node("Broken", active=False, children=[node("Frame", comps=look("GlassFrame"))] + panes)])

chunks = []
rnd = random.Random(12)
for i in range(12):
    x, y = rnd.uniform(-0.7, 0.7), rnd.uniform(0.25, 1.75)
    s = rnd.uniform(0.8, 1.25)
    chunks.append(node("Chunk%d" % (i + 1), [x, y, rnd.uniform(-0.15, 0.15)], [rnd.uniform(0, 360), rnd.uniform(0, 360), 0], [s, s, s],
                       comps=look("IceChunk%d" % (i % 4 + 1), '@materials/obstacles/Ice') + [
                           body(4), {"type": "SphereCollider", "radius": 0.28}]))
ice_look = node("IceLook", comps=[{"type": "GlassVisual", "m_IntactObject": "#IceLook/Intact", "m_BrokenObject": "#IceLook/Broken"}], children=[
    node("Intact", active=False, comps=look("IceBlock", '@materials/obstacles/Ice')),
    node("Broken", active=False, children=chunks)])

write("Glass", {
    "name": "Glass",
    "//": "A window across one lane (a block of ice in the test cohorts): any spiral shatters it into panes or chunks; the chisel outside fever crashes on it.",
    "components": [
        {"type": "GlassScript", "m_Glass": "#GlassLook:GlassVisual", "m_Ice": "#IceLook:GlassVisual", "m_Collider": "#:BoxCollider"},
        box([0, 1.05, 0], [2.0, 2.2, 0.8], trigger=True)],
    "children": [glass_look, ice_look]})

# ---------------------------------------------------------------- ramp
RL, RW, RH = 3.6, 1.7, 1.1
planks = []
for i in range(6):
    t = (i + 0.46) / 6
    z, y = -RL / 2 + RL * t, RH * t + 0.04
    ang = -math.degrees(math.atan2(RH, RL))
    planks.append(node("Plank%d" % (i + 1), [0, y, z], [ang, 0, 0], comps=look("RampPiece%d" % (1 if i % 2 == 0 else 2)) + [
        body(0.8), box([0, 0, 0], [RW if i % 2 == 0 else RW * 0.6, 0.08, 0.6])]))
for s in (-1, 1):
    planks.append(node("Side%s" % ('Left' if s < 0 else 'Right'), [s * RW / 2, 0.3, 0.6], comps=look("RampPiece3") + [
        body(0.8), box([0, 0, 0], [0.08, 0.55, 1.6])]))

write("Ramp", {
    "name": "Ramp",
    "//": "A wooden ramp on the trunk: spirals roll up it and jump; the chisel smashes it into planks whatever its strength and earns 10 coins.",
    "components": [
        {"type": "Ramp", "m_RampToDestroy": "#Whole", "m_Trigger": "#:BoxCollider", "m_RampBroken": "#Broken"},
        box([0, 0.6, 0], [1.8, 1.2, RL + 0.2], trigger=True)],
    "children": [
        node("Whole", comps=look("Ramp") + [{"type": "MeshCollider", "sharedMesh": MESH + "Ramp", "convex": True}]),
        node("Broken", active=False, children=planks)]})

# ---------------------------------------------------------------- pinata
STAR_Y = 1.45
conf = []
for i, cols in enumerate((["#FF5FA2", "#FFD23F"], ["#3BCEAC", "#4CC9F0"], ["#8E6CFF", "#FF8C42"])):
    conf.append(burst("Confetti%d" % (i + 1), "@materials/obstacles/Confetti", 70, cols, (4, 10), (0.16, 0.3), (1.2, 2.0), 0.35))
write("Confetti", {
    "name": "Confetti",
    "//": "The piñata's burst of paper confetti in its six colours (destroyed by the piñata after 2 s).",
    "components": [{"type": "ParticleSystem", "materials": ['@materials/obstacles/Confetti'], "playOnAwake": True, "looping": False,
                    "duration": 1, "rateOverTime": 0, "maxParticles": 40,
                    "bursts": [{"time": 0, "count": 40, "cycleCount": 1, "repeatInterval": 0.01}],
                    "startLifetime": {"constantMin": 1.2, "constantMax": 2.0}, "startSpeed": {"constantMin": 3, "constantMax": 8},
                    "startSize": {"constantMin": 0.1, "constantMax": 0.2}, "startRotation": {"constantMin": 0, "constantMax": 360},
                    "startColor": {"colorMin": "#FFFFFF", "colorMax": "#FFE27A"}, "gravityModifier": 0.35,
                    "simulationSpace": "World", "shape": {"shapeType": "Sphere", "radius": 0.4}}],
    "children": conf})

ppieces = []
ro, ri = 0.8, 0.38
for i in range(5):
    a_tip = math.pi / 2 + 2 * math.pi * i / 5
    a_l, a_r = a_tip - math.pi / 5, a_tip + math.pi / 5
    cx = (ro * math.cos(a_tip) + ri * math.cos(a_l) + ri * math.cos(a_r)) / 3
    cy = (ro * math.sin(a_tip) + ri * math.sin(a_l) + ri * math.sin(a_r)) / 3
    ppieces.append(node("Point%d" % (i + 1), [cx, STAR_Y + cy, 0], comps=look("PinataPiece%d" % (i + 1)) + [
        body(0.4), box([0, 0, 0], [0.3, 0.3, 0.5])]))
ppieces.append(node("Middle", [0, STAR_Y, 0], comps=look("PinataPiece6") + [body(0.5), box([0, 0, 0], [0.55, 0.55, 0.5])]))
sweets = ["#FF3B3B", "#FFD23F", "#3BCEAC", "#8E6CFF", "#FF5FA2", "#4CC9F0"]
mats = {}
for i in range(8):
    a = 2 * math.pi * i / 8
    ppieces.append(node("Sweet%d" % (i + 1), [0.25 * math.cos(a), STAR_Y + 0.25 * math.sin(a), 0], scale=[0.16, 0.16, 0.16],
                        comps=[{"type": "MeshFilter", "mesh": "@meshes/Sphere"}, {"type": "MeshRenderer", "materials": ['@materials/obstacles/Sweet%d' % (i % 6 + 1)]},
                               body(0.1), {"type": "SphereCollider", "radius": 0.5}]))
    mats['Sweet%d' % (i % 6 + 1)] = sweets[i % 6]
for name, col in mats.items():
    path = os.path.join(A, 'materials', 'obstacles', name + '.json')
    with open(path, 'w') as f:
        f.write(dumps({"//": "A sweet from the piñata.", "shader": "Lit",
                       "properties": {"_Color": col, "_EmissionColor": "#202020"}}) + '\n')

write("Pinata", {
    "name": "Pinata",
    "//": "A star piñata hanging over one lane: any spiral bursts it into pieces, sweets and confetti (10 coins); the chisel outside fever crashes on it.",
    "components": [
        {"type": "Pinata", "m_ConteffiExplosion": "@templates/obstacles/Confetti:ParticleSystem",
         "m_PinataToDestroy": "#Hanging", "m_Trigger": "#:BoxCollider", "m_BrokenPinata": "#Broken"},
        box([0, STAR_Y - 0.1, 0], [1.7, 1.8, 0.8], trigger=True)],
    "children": [
        node("Stand", comps=look("PinataStand")),
        node("Hanging", children=[
            node("Rope", [0, 2.45, 0], scale=[1, 0.5, 1], comps=look("Rope")),
            node("Star", [0, STAR_Y, 0], [0, 0, 8], comps=look("PinataStar"))]),
        node("Broken", active=False, children=ppieces)]})

# ---------------------------------------------------------------- tree and iron
write("Tree", {
    "name": "Tree",
    "//": "A pine grown out of the trunk: no spiral breaks it and the chisel crashes on it (the fever chisel passes it). Steer around it.",
    "components": [{"type": "TreeObstacleScript"}, box([0, 1.6, 0], [1.2, 3.2, 1.2], trigger=True)],
    "children": [node("Pine", [0, 0, 0], [0, 17, 0], comps=look("Tree") + [box([0, 1.5, 0], [0.9, 3.0, 0.9])]),
                 node("Roots", comps=look("TreeRoots"))]})

write("Iron", {
    "name": "Iron",
    "//": "A riveted iron block with hazard stripes: nothing breaks it, the chisel crashes on it (the fever chisel passes it). Steer around it.",
    "components": [{"type": "IronObstacle"}, box([0, 0.7, 0], [1.7, 1.45, 1.2], trigger=True)],
    "children": [node("Block", comps=look("IronBlock", STEEL) + [box([0, 0.675, 0], [1.6, 1.35, 1.1])])]})

# ---------------------------------------------------------------- gate and button
write("ButtonPuff", {
    "name": "ButtonPuff",
    "//": "The puff of a pressed button.",
    "children": [burst("Puff", '@materials/obstacles/Sparks', 30, ["#FFFFFF", "#FFB3B3"], (2, 5), (0.12, 0.25), (0.3, 0.6), 0.2, radius=0.4)]})

write("Gate", {
    "name": "Gate",
    "//": "A gate across one lane (cohort \"ButtonGate\"): its doors stop the spirals until the red button on the trunk before it is pressed (by the chisel or a spiral); then they fly away ahead.",
    "components": [{"type": "GateScript", "Door1": "#DoorLeft:Rigidbody", "Door2": "#DoorRight:Rigidbody"}],
    "children": [
        node("Frame", comps=look("GateFrame")),
        node("DoorLeft", [-1.0, 0, 0], comps=look("GateDoorLeft") + [body(2, kinematic=True), box([0.49, 1.1, 0], [0.96, 2.1, 0.1])]),
        node("DoorRight", [1.0, 0, 0], comps=look("GateDoorRight") + [body(2, kinematic=True), box([-0.49, 1.1, 0], [0.96, 2.1, 0.1])]),
        node("Button", [0, 0, -9], comps=look("Button") + [
            {"type": "ButtonDoorScript", "Gate": "#:GateScript", "ExplosionRef": "@templates/obstacles/ButtonPuff"},
            box([0, 0.65, 0], [1.2, 1.3, 0.9], trigger=True)])]})

# ---------------------------------------------------------------- nails
write("Nails", {
    "name": "Nails",
    "//": "Big nails across one lane (cohort \"Nails\"): iron, so a blade pressed into the wood crashes on them; a raised blade passes over. Lift over them.",
    "components": [{"type": "NailsScript"}],
    "children": [node("Bed", comps=look("Nails", STEEL) + [{"type": "IronObstacle"}, box([0, 0.2, 0], [1.5, 0.4, 0.8], trigger=True)])]})

# ---------------------------------------------------------------- scale
write("Scale", {
    "name": "Scale",
    "//": "A shop scale on the trunk (cohort \"ScaleObstacle\"): deadly like a tree; its needle swings as the scale rises into place.",
    "components": [{"type": "ScaleScript"}, box([0, 0.75, 0], [1.6, 1.55, 1.2], trigger=True)],
    "children": [
        node("Body", comps=look("Scale") + [box([0, 0.72, 0.05], [1.5, 1.45, 1.1])]),
        node("Needle", [0, 0.8, -0.4], [0, 90, 0], comps=look("NeedleYZ") + [
            {"type": "ScaleIndicatorScript", "Reference": "#Body", "Factor": 40}])]})

# ---------------------------------------------------------------- basketball hoop
hoop_fx = [burst("Sparkles", '@materials/obstacles/Sparks', 40, ["#FFE08A", "#FFFFFF"], (2, 6), (0.1, 0.22), (0.5, 1.0), -0.1, pos=[0, 2.3, 0.1], play=False),
           burst("Confetti", '@materials/obstacles/Confetti', 60, ["#FF5FA2", "#3BCEAC"], (3, 7), (0.1, 0.18), (1.0, 1.6), 0.4, pos=[0, 2.6, 0.1], play=False)]
write("BasketBallHoop", {
    "name": "BasketBallHoop",
    "//": "A basketball hoop over one lane (cohort \"BasketBallHoop\"): the first big spiral rolling through its rim pays the coins on its sign.",
    "components": [{"type": "BasketBallHoop", "SignText": "#Board/Sign:TextMesh", "CoinsInside": 20},
                   box([0, 2.0, 0.1], [1.6, 0.9, 1.2], trigger=True)],
    "children": [
        node("Board", comps=look("HoopStand"), children=[
            node("Sign", [0, 3.22, 0.54], comps=[{"type": "TextMesh", "text": "20", "fontSize": 48, "characterSize": 0.08,
                                                  "anchor": "MiddleCenter", "alignment": "Center", "color": "#E23D3D"}])]),
        node("Rim", [0, 2.3, 0.1], comps=look("HoopRim"))] + hoop_fx})

# ---------------------------------------------------------------- wooden hoop
write("WoodHoop", {
    "name": "WoodHoop",
    "//": "A wooden ring standing over one lane (cohort \"WoodHoop\"): spirals roll through it.",
    "components": [{"type": "WoodHoopScript"}],
    "children": [node("Ring", [0, -0.35, 0], comps=look("WoodHoop"))]})

# ---------------------------------------------------------------- force areas
write("ForceArea", {
    "name": "ForceArea",
    "//": "A pad of chevrons with a faint glass volume over it: a spiral rolling in is thrown up and to the left, once.",
    "components": [{"type": "ForceAreaEffector"}, box([0, 0.9, 0], [1.7, 1.8, 2.4], trigger=True)],
    "children": [node("Pad", comps=look("ForcePad")),
                 node("Field", [0, 0.9, 0], scale=[1.7, 1.8, 2.4], comps=look('@meshes/Cube', '@materials/obstacles/ForceField'))]})

write("HayBale", {
    "name": "HayBale",
    "//": "A bale of straw lying in a gap between sections, its top just under the trunks' tops: what falls on it loses most of its speed.",
    "children": [node("Bale", [0, -0.75, 0], comps=look("HayBale") + [
        box([0, 0, 0], [1.6, 1.4, 1.4]), {"type": "StopCollisionVelocity", "StopFactors": [0.6, 0.4, 0.8]}])]})
