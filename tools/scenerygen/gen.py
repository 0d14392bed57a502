#!/usr/bin/env python3
"""Writes the scenery: zone tiles (meshes and templates), props, the windmill and lighthouse,
the zones' trunk sections and their wood, water and land materials, colour themes, zone data
and preview pictures. Deterministic: the same script gives the same files."""
import math, os, random, sys
from meshkit import Mesh, hexc, mix, shade, periodic_noise, write_png, write_json
from terrain import ZONES

ROOT = sys.argv[1]
# The build packs every JSON mesh of content/meshes into a binary one (tools/meshpack).
MESHES = f'{ROOT}/../content/meshes/environment'
TILE_MESHES = f'{MESHES}/tiles'
TEMPLATES = f'{ROOT}/templates/environment'
MATERIALS = f'{ROOT}/materials/environment'


def mesh_renderer(mesh, materials):
    return [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": materials}]


LAND = "@materials/environment/Land"

# ---------------------------------------------------------------- props (about 10 units long:
# the background scales them by 0.1 to 0.5). Waterline at y = 0, bow toward +z (they drift on).

def log_raft():
    m = Mesh()
    for i, x in enumerate((-2.2, 0.0, 2.2)):
        L = 10 - abs(i - 1) * 1.2
        m.box((x, 0.3, 0), (2.0, 1.6, L), hexc('#8B5A34'), top=hexc('#A06A3E'))
        m.box((x, 0.3, L / 2 + 0.05), (1.7, 1.3, 0.1), hexc('#E8C48C'))
    m.box((0, 1.2, 2.8), (6.8, 0.3, 0.6), hexc('#C9A66B'))
    m.box((0, 1.2, -2.8), (6.8, 0.3, 0.6), hexc('#C9A66B'))
    return m


def duck():
    m = Mesh()
    m.box((0, 1.0, 0), (4.0, 2.6, 6.0), hexc('#FFFFFF'), top=hexc('#F5F5F0'))
    m.box((0, 0.9, -3.4), (2.4, 1.4, 1.2), hexc('#F0F0EA'))
    m.box((0, 3.4, 2.2), (2.4, 2.4, 2.4), hexc('#FFFFFF'))
    m.box((0, 3.2, 4.0), (1.4, 0.6, 1.4), hexc('#FF9F1C'))
    m.box((1.25, 3.8, 2.6), (0.15, 0.5, 0.5), hexc('#222222'))
    m.box((-1.25, 3.8, 2.6), (0.15, 0.5, 0.5), hexc('#222222'))
    return m


def lily_pads():
    m = Mesh()
    rnd = random.Random(5)
    for k in range(6):
        x, z, r = rnd.uniform(-4, 4), rnd.uniform(-4, 4), rnd.uniform(1.2, 2.0)
        pts = [(x + r * math.cos(2 * math.pi * i / 7), 0.15, z + r * math.sin(2 * math.pi * i / 7)) for i in range(7)]
        for i in range(6):
            m.tri((x, 0.2, z), pts[i], pts[i + 1], shade(hexc('#4FA84A'), 0.9 + 0.2 * (k % 2)), (0, 1, 0))
        if k % 2 == 0:
            m.cone((x, 0.2, z), 0.5, 0.8, 5, hexc('#FF8FB8'))
    return m


def hull(m, length, width, height, colour, deck):
    """A pointed boat hull: a box stern and a wedge bow."""
    m.box((0, height / 2 - 0.4, -length * 0.1), (width, height, length * 0.8), colour, top=deck)
    b0, b1 = length * 0.3, length * 0.5
    for s in (1, -1):
        m.tri((s * width / 2, -0.4, b0), (s * width / 2, height - 0.4, b0), (0, height - 0.4, b1), shade(colour, 0.9), (s, 0, 0.5))
        m.tri((s * width / 2, -0.4, b0), (0, height - 0.4, b1), (0, -0.4, b1), shade(colour, 0.85), (s, 0, 0.5))
    m.tri((width / 2, height - 0.4, b0), (-width / 2, height - 0.4, b0), (0, height - 0.4, b1), deck, (0, 1, 0))


def sail_boat():
    m = Mesh()
    hull(m, 10, 3.4, 1.6, hexc('#FFFFFF'), hexc('#C98F5A'))
    m.box((0, 0.0, -0.9), (3.5, 0.35, 8.1), hexc('#2F6FB5'))
    m.frustum((0, 1.2, 0.5), 0.18, 0.15, 9.0, 5, hexc('#7A5232'))
    m.tri((0.05, 2.2, 0.9), (0.05, 10.0, 0.9), (0.05, 2.2, 4.6), hexc('#FFF6E8'), (1, 0, 0))
    m.tri((-0.05, 2.2, 0.9), (-0.05, 10.0, 0.9), (-0.05, 2.2, 4.6), hexc('#F0E6D6'), (-1, 0, 0))
    m.tri((0.05, 2.6, 0.1), (0.05, 8.5, 0.1), (0.05, 2.6, -3.6), hexc('#FF6B5B'), (1, 0, 0))
    m.tri((-0.05, 2.6, 0.1), (-0.05, 8.5, 0.1), (-0.05, 2.6, -3.6), hexc('#E85B4B'), (-1, 0, 0))
    return m


def row_boat(colour='#E4573D'):
    m = Mesh()
    hull(m, 9, 3.2, 1.4, hexc(colour), hexc('#D9B07A'))
    m.box((0, 1.05, 0.5), (3.0, 0.25, 0.8), hexc('#B8895A'))
    m.box((0, 1.05, -2.0), (3.0, 0.25, 0.8), hexc('#B8895A'))
    return m


def barrel():
    m = Mesh()
    m.frustum((0, -1.0, 0), 2.4, 2.8, 2.2, 8, hexc('#A8683A'), cap=False)
    m.frustum((0, 1.2, 0), 2.8, 2.4, 2.2, 8, hexc('#A8683A'))
    m.frustum((0, 1.0, 0), 2.86, 2.86, 0.4, 8, hexc('#5E5E66'), cap=False)
    m.frustum((0, 3.0, 0), 2.5, 2.5, 0.4, 8, hexc('#5E5E66'), cap=False)
    return m


def ice_floe(seed, snow_pile=False, penguin=False):
    m = Mesh()
    rnd = random.Random(seed)
    n = 8
    pts = [(rnd.uniform(3.5, 5.2) * math.cos(2 * math.pi * i / n), rnd.uniform(3.5, 5.2) * math.sin(2 * math.pi * i / n)) for i in range(n)]
    top, low = 0.8, -0.8
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % n]
        m.tri((0, top + 0.1, 0), (x0, top, z0), (x1, top, z1), shade(hexc('#F4FBFF'), 0.95 + 0.08 * (i % 2)), (0, 1, 0))
        m.quad((x0, low, z0), (x1, low, z1), (x1, top, z1), (x0, top, z0), hexc('#A9DDF0'), ((x0 + x1), 0, (z0 + z1)))
    if snow_pile:
        m.cone((0.5, top, -0.5), 3.0, 5.5, 6, hexc('#E6F4FA'), rnd)
        m.cone((-1.5, top, 1.2), 2.0, 3.0, 6, hexc('#D8EEF7'), rnd)
    if penguin:
        for px, pz in ((0.8, 0.5), (-1.4, -0.8)):
            m.box((px, top + 1.3, pz), (1.3, 2.6, 1.1), hexc('#22262E'))
            m.box((px, top + 1.1, pz + 0.56), (0.9, 1.8, 0.05), hexc('#FFFFFF'))
            m.box((px, top + 2.2, pz + 0.75), (0.4, 0.25, 0.5), hexc('#FFA41B'))
    return m


PROPS = {
    'LogRaft': log_raft, 'Duck': duck, 'LilyPads': lily_pads, 'SailBoat': sail_boat,
    'RowBoat': row_boat, 'Canoe': lambda: row_boat('#2E9C8A'), 'Barrel': barrel,
    'IceFloe': lambda: ice_floe(1), 'Iceberg': lambda: ice_floe(2, snow_pile=True),
    'PenguinFloe': lambda: ice_floe(3, penguin=True),
}

# ---------------------------------------------------------------- landmarks with moving parts

def windmill_tower():
    m = Mesh()
    m.frustum((0, -0.2, 0), 2.2, 1.5, 7.0, 8, hexc('#F3E9D8'))
    m.cone((0, 6.8, 0), 2.0, 2.6, 8, hexc('#C8553D'))
    m.box((0, 1.0, 2.0), (1.0, 1.8, 0.3), hexc('#7A5232'))
    return m


def windmill_sails():
    m = Mesh()
    m.box((0, 0, 0), (0.6, 0.6, 0.8), hexc('#7A5232'))
    for k in range(4):
        a = k * math.pi / 2
        c, s = math.cos(a), math.sin(a)
        def R(x, y):
            return (x * c - y * s, x * s + y * c, -0.3)
        p = [R(-0.2, 0.4), R(0.2, 0.4), R(0.2, 5.5), R(-0.2, 5.5)]
        m.quad(p[0], p[1], p[2], p[3], hexc('#8B5A34'), (0, 0, -1))
        q = [R(0.2, 1.2), R(1.3, 1.2), R(1.3, 5.3), R(0.2, 5.3)]
        m.quad(q[0], q[1], q[2], q[3], hexc('#FFF6E4'), (0, 0, -1))
        m.quad(q[0], q[1], q[2], q[3], hexc('#EDE0CC'), (0, 0, 1))
    return m


def lighthouse():
    m = Mesh()
    for k in range(5):
        col = hexc('#FFFFFF') if k % 2 == 0 else hexc('#E4473A')
        r0, r1 = 1.6 - 0.16 * k, 1.6 - 0.16 * (k + 1)
        m.frustum((0, 1.8 * k, 0), r0, r1, 1.8, 8, col, cap=False)
    m.frustum((0, 9.0, 0), 1.2, 1.2, 0.3, 8, hexc('#3C3C44'))
    m.frustum((0, 10.7, 0), 1.0, 0.2, 1.0, 8, hexc('#E4473A'))
    return m


def lighthouse_lamp():
    m = Mesh()
    m.frustum((0, 0, 0), 0.9, 0.9, 1.4, 8, hexc('#FFE27A'), cap=False)
    m.box((0, 0.7, 0.95), (0.9, 0.9, 0.1), hexc('#FFF8C8'))
    return m

# ---------------------------------------------------------------- wood of the zones' trunks

def bark_texture(path, seed, dark, light, crack, fine_col):
    S = 128
    n1, n2, n3 = periodic_noise(seed, 8, 4), periodic_noise(seed + 1, 32, 6), periodic_noise(seed + 2, 32, 12)

    def px(x, y):
        u, v = x / S, y / S
        warp = 0.08 * (n1(u * 8, v * 4) - 0.5)
        ridge = abs(math.sin(math.pi * (u + warp) * 9.0))
        plates = n2(u * 32, v * 6)
        c = mix(dark, light, ridge ** 0.6 * (0.55 + 0.45 * plates))
        if n3(u * 32, v * 12) > 0.8:
            c = mix(c, crack, 0.5)
        return mix(c, fine_col, 0.12 * n2(u * 32 + 7, v * 6 + 3))
    write_png(path, S, S, lambda x, y: tuple(255 * a for a in px(x, y)))


def water_texture(path, seed):
    S = 128
    n = periodic_noise(seed, 8, 8)

    def px(x, y):
        u, v = x / S, y / S
        w = n(u * 8, v * 8)
        line = abs(math.sin(math.pi * (v * 6 + 0.6 * w))) ** 24
        k = 0.92 + 0.08 * w + 0.22 * line
        return (255 * min(1, k), 255 * min(1, k), 255 * min(1, k))
    write_png(path, S, S, px)


def lit(colour, tex=None, st=None, flat=False, comment=''):
    props = {"_Color": colour}
    if tex:
        props["_MainTex"] = tex
    if st:
        props["_MainTex_ST"] = st
    if flat:
        props["_FlatShading"] = 1
    return {"// ": comment, "shader": "Lit", "properties": props}


def materials():
    write_json(f'{MATERIALS}/Land.json', lit("#FFFFFF", flat=True, comment="Every landscape, landmark and prop: colour comes from the mesh (vertex colours), faces stay flat."))
    water_texture(f'{MATERIALS}/textures/Ripples.png', 61)
    for name, col, note in (('WaterRiver', '#4298B0', 'the forest river'), ('WaterLake', '#3884BC', 'the lake'),
                            ('WaterCanyon', '#348F96', 'the canyon river'), ('WaterIce', '#7CB4CA', 'the icy mountain river')):
        write_json(f'{MATERIALS}/{name}.json', lit(col, "@materials/environment/textures/Ripples", [6, 1.2, 0, 0],
                                                  comment=f"The water of {note}: soft ripple lines over the colour."))
    bark_texture(f'{MATERIALS}/textures/CedarBark.png', 71, hexc('#6E2E1E'), hexc('#B25A3A'), hexc('#4A1E14'), hexc('#D08A60'))
    bark_texture(f'{MATERIALS}/textures/FirBark.png', 81, hexc('#4E525A'), hexc('#9CA3AC'), hexc('#34373C'), hexc('#C9D2D6'))
    bark_texture(f'{MATERIALS}/textures/PineBark.png', 91, hexc('#6A3A1E'), hexc('#C07A44'), hexc('#442410'), hexc('#E0A060'))
    woods = {
        'Pine': ("#FFE7B0", "@materials/environment/textures/PineBark", "pine by the lake: orange plated bark, yellow wood"),
        'Cedar': ("#F6B59A", "@materials/environment/textures/CedarBark", "canyon cedar: red stringy bark, pink wood"),
        'Fir': ("#FBF4E8", "@materials/environment/textures/FirBark", "mountain fir: grey bark, near-white wood"),
    }
    for name, (wood, bark, note) in woods.items():
        write_json(f'{MATERIALS}/{name}Bark.json', lit("#FFFFFF", bark, [1, 0.25, 0, 0], comment=f"Outside of the {note}."))
        write_json(f'{MATERIALS}/{name}Wood.json', lit(wood, "@materials/textures/FreshWood", [1, 0.35, 0, 0], comment=f"Cut wood of the {note}."))
        write_json(f'{MATERIALS}/{name}EndGrain.json', lit(wood, "@materials/textures/EndGrain", comment=f"Sawn ends of the {note}."))
    write_json(f'{MATERIALS}/ThemedObstacle.json', lit("#FFFFFF", flat=True, comment="Shared by the obstacles: the colour theme sets its _Color (white before theming)."))
    brick = lit("#FFFFFF", flat=True, comment="Shared by the bricks: the colour theme sets _ColorLine, the mortar between bricks.")
    brick["properties"]["_ColorLine"] = "#FFFFFF"
    write_json(f'{MATERIALS}/ThemedBrick.json', brick)


def sections():
    for name in ('Pine', 'Cedar', 'Fir'):
        base = f'{TEMPLATES}/sections'
        bark, wood, grain = (f"@materials/environment/{name}{k}" for k in ('Bark', 'Wood', 'EndGrain'))
        write_json(f'{base}/{name}Trunk.json', {
            "name": f"{name}Trunk",
            "//": "One log of the zone's wood, 12 units along +z, cut flat at y = 0 (as the ordinary trunk).",
            "components": [{"type": "MeshFilter", "mesh": "@meshes/track/TrunkPiece"},
                           {"type": "MeshRenderer", "materials": [bark, wood]},
                           {"type": "BoxCollider", "center": [0, -0.44, 6], "size": [1.16, 0.88, 12]}]})
        cap = lambda end: {
            "name": f"{name}{'End' if end else 'Start'}Cap",
            "components": [{"type": "MeshFilter", "mesh": "@meshes/track/TrunkCap"},
                           {"type": "MeshRenderer", "materials": [grain, bark]},
                           {"type": "Extremity", "m_GoldMat": "@materials/Gold"}]
            + ([{"type": "Rigidbody", "mass": 2, "isKinematic": True},
                {"type": "BoxCollider", "center": [0, -0.45, -0.07], "size": [1.2, 0.9, 0.14]}] if end else []),
            **({"transform": {"localRotation": [0, 180, 0]}} if end else {})}
        write_json(f'{base}/{name}StartCap.json', cap(False))
        write_json(f'{base}/{name}EndCap.json', cap(True))
        write_json(f'{base}/{name}Branch.json', {
            "name": f"{name}Branch",
            "//": "A sawn-off branch stub of the zone's bark (the section pushes it out of the log).",
            "children": [{"name": "Stub", "transform": {"localPosition": [0, -0.45, 0], "localScale": [0.28, 0.55, 0.28]},
                          "components": [{"type": "MeshFilter", "mesh": "@meshes/track/Branch"},
                                         {"type": "MeshRenderer", "materials": [bark]}]}]})
        write_json(f'{base}/{name}Section.json', {
            "name": f"{name}Section",
            "//": f"The trunk section of the zone: {name.lower()} wood under the chisel.",
            "components": [{"type": "SectionScript", "TrunkLenght": 12, "Width": 1.6,
                            "Material_IN": wood, "Material_OUT": bark,
                            "TrunkRef": f"@templates/environment/sections/{name}Trunk",
                            "BranchRef": f"@templates/environment/sections/{name}Branch",
                            "StartExtremityRef": f"@templates/environment/sections/{name}StartCap",
                            "EndExtremityRef": f"@templates/environment/sections/{name}EndCap",
                            "DugWave": "#Groove:DugWaveScript"}],
            "children": [{"name": "Groove", "components": [{"type": "DugWaveScript", "DepthMax": 0.25},
                                                           {"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})

# ---------------------------------------------------------------- tiles and zones

ZONE_CONTENT = {
    # name: (trunk section, water material, props, spawn area (world x min, max), landmark)
    'Forest': ("@templates/track/sections/TrunkSection", "WaterRiver", ['LogRaft', 'Duck', 'LilyPads'], (-14.5, -7.0), 'windmill'),
    'Lake': ("@templates/environment/sections/PineSection", "WaterLake", ['SailBoat', 'RowBoat', 'Duck'], (-40.0, -8.0), 'lighthouse'),
    'Canyon': ("@templates/environment/sections/CedarSection", "WaterCanyon", ['Canoe', 'Barrel', 'LogRaft'], (-13.5, -7.0), None),
    'Snow': ("@templates/environment/sections/FirSection", "WaterIce", ['IceFloe', 'Iceberg', 'PenguinFloe'], (-14.5, -7.0), None),
}


def landmark(kind, zone):
    if kind == 'windmill':
        wx, z = -46.0, 0.0
        y = zone.height(wx, z) - 0.2
        return {"name": "Windmill", "transform": {"localPosition": [wx + 10, round(y, 3), z], "localRotation": [0, 60, 0]},
                "components": mesh_renderer("@meshes/environment/WindmillTower", [LAND]),
                "children": [{"name": "Sails", "transform": {"localPosition": [0, 6.2, -2.0]},
                              "components": mesh_renderer("@meshes/environment/WindmillSails", [LAND])
                              + [{"type": "Rotate", "speed": 1, "eulerAngles": [0, 0, 40]}]}]}
    if kind == 'lighthouse':
        wx, z = -42.0, 6.0
        y = zone.height(wx, z) - 0.2
        return {"name": "Lighthouse", "transform": {"localPosition": [wx + 10, round(y, 3), z]},
                "components": mesh_renderer("@meshes/environment/Lighthouse", [LAND]),
                "children": [{"name": "Lamp", "transform": {"localPosition": [0, 9.3, 0]},
                              "components": mesh_renderer("@meshes/environment/LighthouseLamp", [LAND])
                              + [{"type": "Rotate", "speed": 1, "eulerAngles": [0, 90, 0]}]}]}
    return None


def tiles():
    for zone in ZONES:
        trunk, water, props, (smin, smax), mark = ZONE_CONTENT[zone.name]
        zone.build().write(f'{TILE_MESHES}/{zone.name}Land.json')
        children = [
            {"name": "Land", "components": mesh_renderer(f"@meshes/environment/tiles/{zone.name}Land", [LAND])},
            {"name": "Water", "//": "The water surface: world y -0.75, where the spirals' Floater level is.",
             "transform": {"localPosition": [-20, 0, 0], "localScale": [20, 1, 4]},
             "components": [{"type": "MeshFilter", "mesh": "@meshes/Plane"}, {"type": "MeshRenderer"},
                            {"type": "Water", "m_WaterMatLowPerf": f"@materials/environment/{water}"}]},
            {"name": "PropsSpawnArea", "//": "Props drift on the water left of the track, within this box's x extent.",
             "transform": {"localPosition": [round((smin + smax) / 2 + 10, 3), 0, 0], "localScale": [round(smax - smin, 3), 1, 40]},
             "components": [{"type": "PropsSpawnArea"}]},
        ]
        lm = landmark(mark, zone) if mark else None
        if lm:
            children.append(lm)
        write_json(f'{TEMPLATES}/tiles/{zone.name}Tile.json', {
            "name": f"{zone.name}Tile",
            "//": "A 40-unit stretch of the zone's landscape around the river under the track; the background lays them one after another along z from world (-10, -0.75, z).",
            "components": [{"type": "LoopTile", "m_TileSize": [200, 30, 40], "m_CenterOffset": [0, 0, 0],
                            "m_PropsPrefab": [f"@templates/environment/props/{p}:Props" for p in props],
                            "m_BasicTrunkPrefab": trunk}],
            "children": children})
        write_json(f'{TEMPLATES}/zones/{zone.name}.json', {
            "name": zone.name,
            "//": "A background zone: five levels in a row use its tile, props and trunk section.",
            "components": [{"type": "ZoningData", "m_ZoneName": zone.name,
                            "m_Tile": f"@templates/environment/tiles/{zone.name}Tile:LoopTile",
                            "m_PreviewImage": f"@sprites/Zones/{zone.name}"}]})


def props():
    for name, make in sorted(PROPS.items()):
        make().write(f'{MESHES}/props/{name}.json')
        write_json(f'{TEMPLATES}/props/{name}.json', {
            "name": name,
            "//": "Drifts forward on the water beside the track; the background gives it its scale and speed.",
            "components": mesh_renderer(f"@meshes/environment/props/{name}", [LAND]) + [{"type": "Props"}]})
    for name, make in (('WindmillTower', windmill_tower), ('WindmillSails', windmill_sails),
                       ('Lighthouse', lighthouse), ('LighthouseLamp', lighthouse_lamp)):
        make().write(f'{MESHES}/{name}.json')

# ---------------------------------------------------------------- colour themes

THEMES = [
    # name, sky (camera background and fog), obstacles, brick lines
    ('Morning', '#BFE3F2', '#E2553F', '#FFF4E0'),
    ('Peach', '#FFD9C2', '#3E8FB0', '#FFFFFF'),
    ('Mint', '#CDEFDF', '#D9503F', '#F7F1E3'),
    ('Lavender', '#DCD3F2', '#F0A02E', '#FFFFFF'),
    ('Sand', '#F4E6C4', '#3B7DC4', '#FFF8EA'),
    ('Rose', '#F6D2DC', '#2E9C8A', '#FFFFFF'),
    ('Lagoon', '#B7E6E8', '#E8733A', '#FFF2DE'),
    ('Honey', '#FBE7A8', '#8E4FC2', '#FFFFFF'),
]


def themes():
    for name, sky, obstacle, brick in THEMES:
        write_json(f'{TEMPLATES}/themes/{name}.json', {
            "name": name,
            "components": [{"type": "ColorTheme", "Background": sky, "Obstacle": obstacle, "Brick": brick}]})

# ---------------------------------------------------------------- zone pictures

PREVIEWS = {
    'Forest': ('#BFE3F2', [('#6DB552', 'M0 150 Q60 120 128 140 T256 130 V256 H0Z'), ('#5CC3D6', 'M70 256 Q110 190 128 170 Q150 190 190 256Z')],
               [('pine', 40, 150, 1.0), ('pine', 70, 140, 0.8), ('round', 205, 150, 0.9), ('pine', 230, 145, 0.7)]),
    'Lake': ('#CDEBFA', [('#5E9E4E', 'M0 120 Q70 95 140 115 T256 110 V140 H0Z'), ('#3FA7E0', 'M0 130 H256 V256 H0Z')],
             [('boat', 128, 190, 1.0), ('pine', 30, 125, 0.6), ('pine', 220, 120, 0.6)]),
    'Canyon': ('#FBE3C2', [('#D9794A', 'M0 80 H70 V256 H0Z'), ('#E9A066', 'M186 100 H256 V256 H186Z'),
                           ('#C65F3C', 'M0 130 H90 V256 H0Z'), ('#3BC4B4', 'M80 256 L110 150 H150 L176 256Z')],
               [('cactus', 35, 80, 0.8), ('cactus', 220, 100, 0.7)]),
    'Snow': ('#DCEAF5', [('#FFFFFF', 'M0 140 L60 40 L110 120 L160 30 L256 140Z'), ('#7F8C9E', 'M60 40 L85 80 L60 70 L40 75Z'),
                         ('#F4F8FB', 'M0 150 Q128 120 256 150 V256 H0Z'), ('#9FD8EC', 'M90 256 Q120 180 128 165 Q140 180 170 256Z')],
             [('snowpine', 40, 170, 1.0), ('snowpine', 215, 165, 0.9)]),
}


def svg_item(kind, x, y, s):
    if kind in ('pine', 'snowpine'):
        snow = '<path d="M{0} {1} l{2} {3} h{4}z" fill="#FFFFFF"/>'.format(x, y - 60 * s, -10 * s, 18 * s, 20 * s) if kind == 'snowpine' else ''
        return (f'<rect x="{x - 4 * s}" y="{y - 8 * s}" width="{8 * s}" height="{14 * s}" fill="#7A5232"/>'
                f'<path d="M{x} {y - 60 * s} L{x - 22 * s} {y - 4 * s} H{x + 22 * s}Z" fill="#2F7D4A"/>' + snow)
    if kind == 'round':
        return (f'<rect x="{x - 4 * s}" y="{y - 20 * s}" width="{8 * s}" height="{24 * s}" fill="#7A5232"/>'
                f'<circle cx="{x}" cy="{y - 34 * s}" r="{20 * s}" fill="#5DBB4C"/>')
    if kind == 'boat':
        return (f'<path d="M{x - 40} {y} H{x + 40} L{x + 28} {y + 16} H{x - 28}Z" fill="#FFFFFF"/>'
                f'<path d="M{x} {y - 70} V{y - 4} H{x + 36}Z" fill="#FFF6E8"/><path d="M{x - 4} {y - 60} V{y - 4} H{x - 30}Z" fill="#FF6B5B"/>')
    if kind == 'cactus':
        return (f'<rect x="{x - 6 * s}" y="{y - 50 * s}" width="{12 * s}" height="{50 * s}" rx="{6 * s}" fill="#5E9C4A"/>'
                f'<rect x="{x + 4 * s}" y="{y - 36 * s}" width="{16 * s}" height="{8 * s}" fill="#5E9C4A"/>'
                f'<rect x="{x + 14 * s}" y="{y - 48 * s}" width="{8 * s}" height="{18 * s}" rx="{4 * s}" fill="#5E9C4A"/>')
    return ''


def previews():
    for name, (sky, shapes, items) in PREVIEWS.items():
        body = ''.join(f'<path d="{d}" fill="{c}"/>' for c, d in shapes) + ''.join(svg_item(*it) for it in items)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
               f'<defs><clipPath id="c"><rect width="256" height="256" rx="36"/></clipPath></defs>'
               f'<g clip-path="url(#c)"><rect width="256" height="256" fill="{sky}"/>{body}</g></svg>\n')
        path = f'{ROOT}/sprites/Zones/{name}.svg'
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, 'w').write(svg)


materials()
sections()
props()
tiles()
themes()
previews()
