#!/usr/bin/env python3
"""Writes the chisel skins: templates (skin and broken twin), their materials, their icons (SVG,
atlas "skins") and the reward wheel's artwork (atlas "Turntable"). Deterministic; Python 3
standard library only. Run by hand after a change:  python3 tools/skingen/gen.py assets

A skin is a list of parts built from the engine's primitives. Parts in the handle frame ("h")
sit on the handle's axis: origin at the ferrule, y along the handle, the frame leaning back
at 32 degrees like the default chisel; parts in the root frame ("r") are the blades."""
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else 'assets'
HANDLE_POS = (0.0, 0.753, -1.204)
HANDLE_TILT = -58.0  # degrees about x: the frame's y runs up and back along the handle

# name: (shader, colour, emission)
MATERIALS = {
    'Steel': ('Lit', '#C9D3DC', '#2A3038'), 'DarkSteel': ('Lit', '#7D8791', '#15191E'),
    'Brass': ('Lit', '#D9A441', '#3A2606'), 'Silver': ('Lit', '#E4E8EC', '#30343A'),
    'Oak': ('Lit', '#B07A45', '#1E1006'), 'OakDark': ('Lit', '#7A4F26', '#120803'),
    'Birch': ('Lit', '#EFE6CF', '#24201A'), 'BirchMark': ('Lit', '#3B3530', '#000000'),
    'Walnut': ('Lit', '#5C3A21', '#0E0703'), 'Cherry': ('Lit', '#A4442C', '#1C0804'),
    'Ebony': ('Lit', '#26201E', '#060505'), 'Bamboo': ('Lit', '#B9C25A', '#1C1F06'),
    'BambooNode': ('Lit', '#7F8C2E', '#101203'), 'Maple': ('Lit', '#E3B878', '#261A0A'),
    'Driftwood': ('Lit', '#A59C8E', '#18160F'), 'Iron': ('Lit', '#5E6166', '#0C0D0F'),
    'Copper': ('Lit', '#C8693A', '#2A1006'), 'Bronze': ('Lit', '#A87B3E', '#221606'),
    'Titanium': ('Lit', '#8E9AAE', '#1A2030'), 'Chrome': ('Lit', '#F4F7FA', '#5A6470'),
    'Rust': ('Lit', '#9A4A24', '#160804'), 'RustSpot': ('Lit', '#D07A3A', '#2A1004'),
    'Cobalt': ('Lit', '#2F56C8', '#0A1440'), 'Rubber': ('Lit', '#2E2E33', '#050505'),
    'Quartz': ('Lit', '#F0F2FF', '#4A4E66'), 'Amethyst': ('Lit', '#9B5DE5', '#2A0E50'),
    'Emerald': ('Lit', '#2FBF71', '#06401E'), 'Sapphire': ('Lit', '#2D6CDF', '#081E5A'),
    'Gold': ('Lit', '#F2C230', '#5A4000'), 'RoseGold': ('Lit', '#E8A48E', '#4A2218'),
    'CandyPink': ('Lit', '#FF7BAC', '#40102A'), 'CandyWhite': ('Lit', '#FFF7F2', '#403A36'),
    'Red': ('Lit', '#E5383B', '#3A0608'), 'Orange': ('Lit', '#FF9F1C', '#402400'),
    'Yellow': ('Lit', '#FFE14D', '#403600'), 'Green': ('Lit', '#3CCB5A', '#0A3814'),
    'Blue': ('Lit', '#3A86FF', '#0A2050'), 'Violet': ('Lit', '#8E5CF0', '#200E48'),
    'Ginger': ('Lit', '#F29B38', '#3A1E04'), 'Cream': ('Lit', '#FFF1DC', '#40382C'),
    'Black': ('Lit', '#1F1C1C', '#000000'), 'Pink': ('Lit', '#FF9CB5', '#40182A'),
    'GloveWhite': ('Lit', '#F6F6F2', '#3A3A36'), 'FishSilver': ('Lit', '#B8C7CF', '#202C34'),
    'FishBack': ('Lit', '#5E7A8A', '#0C1820'), 'Lobster': ('Lit', '#E0452B', '#3C0A04'),
    'Feather': ('Lit', '#F25C54', '#3A0A08'), 'Shaft': ('Lit', '#C99A5B', '#1E1206'),
    'ScissorRed': ('Lit', '#E63946', '#3A060C'), 'IronBody': ('Lit', '#4EA8DE', '#0A2A44'),
    'Saucer': ('Lit', '#A9B4C2', '#1E2632'), 'Dome': ('Lit', '#7FE7FF', '#1A5A6A'),
    'Light': ('Unlit', '#FFE66D', None),
}


def V(x, y, z): return [round(x, 4), round(y, 4), round(z, 4)]


class Part:
    def __init__(self, mesh, pos, scale, mat, rot=(0, 0, 0), frame='h', name=None):
        self.mesh, self.pos, self.scale, self.mat = mesh, pos, scale, mat
        self.rot, self.frame, self.name = rot, frame, name


def P(mesh, y, scale, mat, x=0.0, z=0.0, rot=(0, 0, 0), name=None):
    return Part(mesh, (x, y, z), scale, mat, rot, 'h', name)


def blade(mat='Steel', width=1.45, length=1.3):
    return Part('Cube', (0, 0.344, -0.551), (width, 0.09, length), mat, (32, 0, 0), 'r', 'Blade')


def ferrule(mat='Brass', d=0.46, h=0.12):
    return P('Cylinder', 0.0, (d, h, d), mat, name='Ferrule')


def handle(mat, d=0.5, length=2.2, y0=0.12, mesh='Cylinder'):
    return P(mesh, y0 + length / 2, (d, length / 2, d), mat, name='Handle')


def ring(mat, y, d=0.62, h=0.6):
    return P('Torus', y, (d, h, d), mat)


def ball(mat, y, d, x=0.0, z=0.0, sy=None):
    return P('Sphere', y, (d, sy or d, d), mat, x=x, z=z)


def cap(mat, y, d=0.56, h=0.08):
    return P('Cylinder', y, (d, h, d), mat)


def classic(wood, fer='Brass', end=None, extra=()):
    parts = [blade(), ferrule(fer), handle(wood)] + list(extra)
    if end: parts.append(cap(end, 2.34))
    return parts


def bands(mat, ys, d=0.56, h=0.05):
    return [cap(mat, y, d, h) for y in ys]


def stripes(mats, y0, y1, d=0.52):
    n = len(mats)
    step = (y1 - y0) / n
    return [P('Cylinder', y0 + step * (i + 0.5), (d, step / 2, d), m) for i, m in enumerate(mats)]


SKINS = {
    # The wood tab: handles of eight woods.
    'oak': classic('Oak', extra=[ball('OakDark', 2.36, 0.56)]),
    'birch': classic('Birch', 'Silver', extra=bands('BirchMark', [0.55, 0.95, 1.5, 1.9], 0.53, 0.03)),
    'walnut': classic('Walnut', 'Brass', 'Brass', extra=[ring('Brass', 0.35)]),
    'cherry': [blade(), ferrule('Brass'), handle('Cherry', 0.46, 1.9, 0.12),
               ball('Cherry', 2.22, 0.62)],
    'ebony': classic('Ebony', 'Silver', 'Silver', extra=[ring('Silver', 0.3), ring('Silver', 2.1)]),
    'bamboo': [blade(), ferrule('BambooNode', 0.48), handle('Bamboo', 0.46)]
              + [ring('BambooNode', y, 0.54, 0.5) for y in (0.7, 1.35, 2.0)],
    'maple': [blade(), ferrule('Brass'), handle('Maple', 0.42, 1.5, 0.12),
              ball('Maple', 1.85, 0.66, sy=0.9)],
    'driftwood': [blade('DarkSteel'), ferrule('DarkSteel'), handle('Driftwood', 0.5, 2.2, 0.12, 'Capsule'),
                  ball('Driftwood', 0.9, 0.34, x=0.2), ball('Driftwood', 1.7, 0.3, x=-0.22)],
    # The metal tab.
    'iron': classic('Iron', 'DarkSteel', 'DarkSteel',
                    extra=[ball('DarkSteel', y, 0.12, x=0.25) for y in (0.6, 1.2, 1.8)]),
    'copper': [blade(), ferrule('Copper'), handle('Copper', 0.44)]
              + [ring('Copper', 0.45 + 0.22 * i, 0.52, 0.45) for i in range(8)],
    'bronze': [blade(), ferrule('Bronze'), handle('Bronze', 0.46, 1.9, 0.12), ball('Bronze', 2.2, 0.7)],
    'steel': [blade('Chrome'), ferrule('Steel'), handle('Steel', 0.48)]
             + [P('Cube', 0.5 + 0.3 * i, (0.54, 0.1, 0.54), 'Rubber') for i in range(6)],
    'titanium': [blade('Titanium', 1.3), ferrule('Titanium', 0.4), handle('Titanium', 0.38, 2.3),
                 cap('Cobalt', 2.44, 0.44, 0.06)],
    'chrome': classic('Chrome', 'Chrome', 'Chrome', extra=[ring('Chrome', 1.2, 0.7, 0.8)]),
    'rust': classic('Rust', 'Rust', extra=[ball('RustSpot', y, 0.2, x=x)
                                           for y, x in ((0.5, 0.2), (1.1, -0.21), (1.6, 0.2), (2.1, -0.18))]),
    'cobalt': [blade('Chrome'), ferrule('Silver'), handle('Cobalt', 0.5), ring('Silver', 0.4),
               ring('Silver', 2.2), cap('Silver', 2.34)],
    # The gem tab: crystal and gold.
    'quartz': [blade('Quartz'), ferrule('Silver'), handle('Quartz', 0.46, 1.6, 0.12),
               P('Cone', 2.12, (0.46, 0.8, 0.46), 'Quartz')],
    'amethyst': [blade(), ferrule('Gold'), handle('Amethyst', 0.5, 1.7, 0.12),
                 P('Cone', 2.22, (0.5, 0.8, 0.5), 'Amethyst'), ring('Gold', 0.4)],
    'emerald': [blade(), ferrule('Gold'), P('Cube', 1.1, (0.5, 2.0, 0.5), 'Emerald', rot=(0, 45, 0), name='Handle'),
                P('Cube', 2.15, (0.36, 0.36, 0.36), 'Emerald', rot=(45, 0, 45))],
    'sapphire': [blade('Silver'), ferrule('Silver'), handle('Sapphire', 0.48), ball('Sapphire', 2.4, 0.6),
                 ring('Silver', 1.2)],
    'gold': classic('Gold', 'Gold', extra=[ball('Gold', 2.36, 0.6), ring('Gold', 0.35)]),
    'rosegold': [blade('RoseGold'), ferrule('RoseGold'), handle('RoseGold', 0.46),
                 ring('Silver', 0.5), ring('Silver', 2.0), cap('RoseGold', 2.34)],
    'candy': [blade(), ferrule('CandyWhite')]
             + stripes(['CandyPink', 'CandyWhite'] * 5, 0.12, 2.1, 0.5)
             + [ball('CandyPink', 2.45, 0.8)],
    'rainbow': [blade(), ferrule('Silver')]
               + stripes(['Red', 'Orange', 'Yellow', 'Green', 'Blue', 'Violet'], 0.12, 2.3, 0.52)
               + [ball('Violet', 2.38, 0.5)],
    # The try skins of the reward wheel, in wheel order.
    'try_cat': [blade(), ferrule('Cream'), handle('Ginger', 0.54, 1.8, 0.12, 'Capsule'),
                ball('Ginger', 2.25, 0.8), P('Cone', 2.62, (0.26, 0.32, 0.2), 'Ginger', x=0.24, rot=(0, 0, -20)),
                P('Cone', 2.62, (0.26, 0.32, 0.2), 'Ginger', x=-0.24, rot=(0, 0, 20)),
                ball('Black', 2.3, 0.1, x=0.16, z=0.36), ball('Black', 2.3, 0.1, x=-0.16, z=0.36),
                ball('Pink', 2.18, 0.08, z=0.4), P('Capsule', 0.7, (0.14, 0.4, 0.14), 'Cream', x=0.36, rot=(0, 0, -30))]
               + bands('Cream', [0.7, 1.2], 0.56, 0.05),
    'try_glove': [blade(), ferrule('GloveWhite', 0.5, 0.18), P('Cube', 1.0, (0.7, 1.3, 0.38), 'GloveWhite', name='Palm')]
                 + [P('Capsule', 1.95, (0.16, 0.36, 0.16), 'GloveWhite', x=x) for x in (-0.25, -0.08, 0.09, 0.26)]
                 + [P('Capsule', 1.0, (0.16, 0.3, 0.16), 'GloveWhite', x=0.42, rot=(0, 0, -40)),
                    ring('Red', 0.3, 0.78, 0.9)],
    'try_saltedfish': [blade(), ferrule('FishBack'), P('Sphere', 1.1, (0.5, 2.0, 0.28), 'FishSilver', name='Body'),
                       P('Cube', 1.1, (0.12, 1.6, 0.3), 'FishBack', z=0.08),
                       P('Cone', 2.25, (0.7, 0.5, 0.14), 'FishBack'),
                       ball('Black', 0.45, 0.09, x=0.12, z=0.1), ball('Black', 0.45, 0.09, x=-0.12, z=0.1)],
    'try_lobster': [blade(), ferrule('Lobster')]
                   + [P('Sphere', 0.35 + 0.36 * i, (0.56 - 0.04 * i, 0.42, 0.42), 'Lobster') for i in range(5)]
                   + [P('Cone', 2.2, (0.7, 0.4, 0.2), 'Lobster'),
                      P('Sphere', 0.2, (0.34, 0.5, 0.24), 'Lobster', x=0.48, rot=(0, 0, 30)),
                      P('Sphere', 0.2, (0.34, 0.5, 0.24), 'Lobster', x=-0.48, rot=(0, 0, -30)),
                      P('Cylinder', 0.05, (0.03, 0.5, 0.03), 'Lobster', x=0.15, rot=(0, 0, -20)),
                      P('Cylinder', 0.05, (0.03, 0.5, 0.03), 'Lobster', x=-0.15, rot=(0, 0, 20))],
    'try_arrow': [blade('DarkSteel', 1.2), P('Cone', -0.05, (0.5, 0.4, 0.5), 'DarkSteel', rot=(0, 0, 180), name='Head'),
                  handle('Shaft', 0.16, 2.4, 0.1)]
                 + [P('Cube', 2.15, (0.6, 0.5, 0.04), 'Feather', rot=(0, a, 0)) for a in (0, 60, 120)],
    'try_scissors': [blade('Chrome', 0.5), Part('Cube', (0.32, 0.344, -0.551), (0.5, 0.09, 1.3), 'Chrome', (32, 0, 0), 'r', 'Blade2'),
                     ferrule('Silver', 0.3, 0.1),
                     P('Cube', 0.5, (0.12, 1.0, 0.1), 'Chrome', x=0.16, rot=(0, 0, -10)),
                     P('Cube', 0.5, (0.12, 1.0, 0.1), 'Chrome', x=-0.16, rot=(0, 0, 10)),
                     P('Torus', 1.4, (0.8, 0.9, 0.8), 'ScissorRed', x=0.4, rot=(90, 0, 0)),
                     P('Torus', 1.4, (0.8, 0.9, 0.8), 'ScissorRed', x=-0.4, rot=(90, 0, 0))],
    'try_iron': [blade(), ferrule('DarkSteel'), P('Cube', 0.7, (0.9, 1.1, 0.42), 'IronBody', name='Body'),
                 P('Cone', 1.45, (0.9, 0.5, 0.42), 'IronBody'), P('Cube', 0.7, (0.95, 1.15, 0.08), 'Chrome', z=-0.24),
                 P('Cylinder', 0.95, (0.16, 0.45, 0.16), 'Black', z=0.38), P('Cube', 1.65, (0.5, 0.14, 0.14), 'Black', z=0.3),
                 ball('Light', 0.35, 0.12, z=0.24)],
    'try_flyingsaucer': [blade(), ferrule('Saucer'), handle('Saucer', 0.3, 1.2, 0.12),
                         P('Sphere', 1.7, (1.5, 0.3, 1.5), 'Saucer', name='Disc'), ball('Dome', 1.86, 0.62),
                         ring('Saucer', 1.7, 1.6, 0.4)]
                        + [ball('Light', 1.64, 0.13, x=0.62 * math.cos(a), z=0.62 * math.sin(a))
                           for a in (0.0, 1.57, 3.14, 4.71)],
}
TRY = ['try_cat', 'try_glove', 'try_saltedfish', 'try_lobster', 'try_arrow', 'try_scissors', 'try_iron',
       'try_flyingsaucer']
TRY_FIELDS = ['Cat', 'Glove', 'SaltedFish', 'Lobster', 'Arrow', 'Scissors', 'Iron', 'FlyingSaucer']


def rx(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)


def mesh_ref(m): return '@meshes/' + m


def part_object(p, i, broken):
    name = p.name or '%s%d' % (p.mesh, i)
    comps = [{'type': 'MeshFilter', 'mesh': mesh_ref(p.mesh)},
             {'type': 'MeshRenderer', 'materials': ['@materials/skins/' + p.mat]}]
    return {'name': name, 'transform': {'localPosition': V(*p.pos), 'localRotation': V(*p.rot),
                                        'localScale': V(*p.scale)}, 'components': comps}


def skin_template(name, parts):
    root = [part_object(p, i, False) for i, p in enumerate(parts) if p.frame == 'r']
    hand = [part_object(p, i, False) for i, p in enumerate(parts) if p.frame == 'h']
    return {'name': name,
            '//': 'Written by tools/skingen/gen.py.',
            'components': [{'type': 'Skin', 'BrokenChiselPrefab': '@templates/skins/%s_broken' % name}],
            'children': root + [{'name': 'HandleFrame',
                                 'transform': {'localPosition': V(*HANDLE_POS), 'localRotation': V(HANDLE_TILT, 0, 0)},
                                 'children': hand}]}


def extent(p):
    s = p.scale
    k = {'Cylinder': (1, 2, 1), 'Capsule': (1, 2, 1), 'Torus': (1, 0.3, 1)}.get(p.mesh, (1, 1, 1))
    return [max(0.06, abs(s[j]) * k[j]) for j in range(3)]


def broken_template(name, parts):
    """Every part becomes a piece of its own: a body at the part's place, the part inside it."""
    pieces = []
    for i, p in enumerate(parts):
        obj = part_object(p, i, True)
        if p.frame == 'r':
            pos, rot = p.pos, (0, 0, 0)
            obj['transform']['localPosition'] = V(0, 0, 0)
            size = extent(p)
            piece_rot = p.rot
            obj['transform']['localRotation'] = V(0, 0, 0)
        else:
            d = rx(p.pos, HANDLE_TILT)
            pos = (HANDLE_POS[0] + d[0], HANDLE_POS[1] + d[1], HANDLE_POS[2] + d[2])
            piece_rot = (HANDLE_TILT, 0, 0)
            obj['transform']['localPosition'] = V(0, 0, 0)
            size = extent(p)
        small = max(size) < 0.2
        comps = [] if small else [{'type': 'BoxCollider', 'size': V(*size)}]
        comps.append({'type': 'Rigidbody', 'mass': round(max(0.05, size[0] * size[1] * size[2] * 0.8), 3)})
        pieces.append({'name': 'Piece%d' % i, 'transform': {'localPosition': V(*pos), 'localRotation': V(*piece_rot)},
                       'components': comps, 'children': [obj]})
    return {'name': name + '_broken', '//': 'Written by tools/skingen/gen.py: the pieces of ' + name + '.',
            'children': pieces}


# ------------------------------------------------------------------ icons

def hex_of(mat):
    return MATERIALS[mat][1]


def shade(h, k):
    h = h.lstrip('#')
    c = [min(255, int(int(h[i:i + 2], 16) * k)) for i in (0, 2, 4)]
    return '#%02X%02X%02X' % tuple(c)


def icon_shapes(parts):
    """Top view of the skin in the handle frame: (x lateral, y along the handle)."""
    out = []
    for p in parts:
        s = p.scale
        if p.frame == 'r':
            d = rx((p.pos[0] - HANDLE_POS[0], p.pos[1] - HANDLE_POS[1], p.pos[2] - HANDLE_POS[2]), -HANDLE_TILT)
            x, y, w, h, rz, z = d[0], d[1], s[0], s[2], 0.0, -1.0
            kind = 'blade'
        else:
            x, y, z = p.pos[0], p.pos[1], p.pos[2]
            rz = p.rot[2]
            if p.mesh in ('Cylinder', 'Capsule'):
                w, h = s[0], 2 * s[1]
            elif p.mesh == 'Torus':
                w, h = s[0], max(0.3 * s[1], 0.1)
                if abs(p.rot[0]) > 45: w, h = s[0], s[2]
            else:
                w, h = s[0], s[1]
            kind = {'Sphere': 'ellipse', 'Capsule': 'capsule', 'Cone': 'cone', 'Cube': 'rect', 'Torus': 'ring',
                    'Cylinder': 'rect'}[p.mesh]
            if p.mesh == 'Torus' and abs(p.rot[0]) > 45: kind = 'hoop'
        out.append((kind, x, y, w, h, rz, hex_of(p.mat), z))
    return out


def svg_shapes(parts, cx, cy, scale, angle):
    """SVG of a skin drawn with its handle axis at `angle` degrees (0: pointing up)."""
    items = []
    for kind, x, y, w, h, rz, col, z in icon_shapes(parts):
        stroke = shade(col, 0.55)
        sw = max(1.5, scale * 0.045)
        ww, hh = w * scale, h * scale
        t = 'transform="translate(%.2f %.2f) rotate(%.2f)"' % (x * scale, -y * scale, -rz)
        st = 'fill="%s" stroke="%s" stroke-width="%.2f"' % (col, stroke, sw)
        if kind == 'ellipse':
            items.append('<ellipse %s rx="%.2f" ry="%.2f" %s/>' % (t, ww / 2, hh / 2, st))
        elif kind in ('capsule', 'ring'):
            r = min(ww, hh) / 2
            items.append('<rect %s x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" %s/>'
                         % (t, -ww / 2, -hh / 2, ww, hh, r, st))
        elif kind == 'hoop':
            r = ww / 2
            items.append('<circle %s r="%.2f" fill="none" stroke="%s" stroke-width="%.2f"/>' % (t, r * 0.75, col, r * 0.45))
        elif kind == 'cone':
            items.append('<polygon %s points="%.2f,%.2f %.2f,%.2f %.2f,%.2f" %s stroke-linejoin="round"/>'
                         % (t, -ww / 2, hh / 2, ww / 2, hh / 2, 0, -hh / 2, st))
        elif kind == 'blade':
            # A chisel blade: straight sides, a bright bevel at the cutting edge.
            items.append('<rect %s x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" %s/>'
                         % (t, -ww / 2, -hh / 2, ww, hh, sw, st))
            items.append('<rect %s x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="#FFFFFF" opacity="0.55"/>'
                         % (t, -ww / 2 + sw, hh / 2 - hh * 0.18, ww - 2 * sw, hh * 0.12))
        else:
            items.append('<rect %s x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" %s/>'
                         % (t, -ww / 2, -hh / 2, ww, hh, min(ww, hh) * 0.12, st))
    return '<g transform="translate(%.2f %.2f) rotate(%.2f)">%s</g>' % (cx, cy, angle, ''.join(items))


def bounds(parts):
    xs, ys = [], []
    for kind, x, y, w, h, rz, col, z in icon_shapes(parts):
        r = max(w, h) / 2
        xs += [x - r, x + r]
        ys += [y - h / 2, y + h / 2]
    return min(xs), max(xs), min(ys), max(ys)


def icon_svg(parts, size=128):
    x0, x1, y0, y1 = bounds(parts)
    length = y1 - y0
    scale = (size * 1.18) / (length + 0.4)
    mid = (y0 + y1) / 2
    # The axis runs from the blade at the bottom left to the handle's end at the top right.
    a = math.radians(45)
    cx = size / 2 - mid * scale * math.sin(a)
    cy = size / 2 + mid * scale * math.cos(a)
    body = svg_shapes(parts, cx, cy, scale, 45)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (size, size, size, size, body))


def wheel_svg(size=640):
    c = size / 2
    r = c - 8
    colours = ['#FFD166', '#FFF4DE'] * 4
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (size, size, size, size),
           '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#8B5A2B"/>' % (c, c, r + 6)]
    for k in range(8):
        # Sector k spans 45k..45k+45 degrees clockwise from the top: where the pointer stops for k.
        a0, a1 = math.radians(45 * k), math.radians(45 * k + 45)
        p0 = (c + r * math.sin(a0), c - r * math.cos(a0))
        p1 = (c + r * math.sin(a1), c - r * math.cos(a1))
        out.append('<path d="M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" fill="%s" stroke="#8B5A2B" '
                   'stroke-width="5"/>' % (c, c, p0[0], p0[1], r, r, p1[0], p1[1], colours[k]))
    for k, name in enumerate(TRY):
        mid = math.radians(45 * k + 22.5)
        d = r * 0.6
        ix, iy = c + d * math.sin(mid), c - d * math.cos(mid)
        # The motif alone (the chisel's blade is the same on all but the scissors), drawn larger.
        parts = [p for p in SKINS[name] if p.frame == 'h' or name == 'try_scissors']
        x0, x1, y0, y1 = bounds(parts)
        scale = min(155 / (y1 - y0), 110 / (x1 - x0))
        my = (y0 + y1) / 2
        # The icon's axis points outward along the sector's middle.
        ang = 45 * k + 22.5
        t = math.radians(ang)
        out.append(svg_shapes(parts, ix - my * scale * math.sin(t), iy + my * scale * math.cos(t), scale, ang))
    for k in range(8):
        a = math.radians(45 * k)
        out.append('<circle cx="%.1f" cy="%.1f" r="9" fill="#FFF4DE" stroke="#8B5A2B" stroke-width="3"/>'
                   % (c + (r + 1) * math.sin(a), c - (r + 1) * math.cos(a)))
    out.append('</svg>\n')
    return ''.join(out)


POINTER_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="340" viewBox="0 0 120 340">'
               '<polygon points="60,6 100,250 60,222 20,250" fill="#E5383B" stroke="#7A1414" stroke-width="6" '
               'stroke-linejoin="round"/>'
               '<circle cx="60" cy="280" r="52" fill="#FFD166" stroke="#8B5A2B" stroke-width="8"/>'
               '<circle cx="60" cy="280" r="18" fill="#8B5A2B"/></svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + '\n'


def main():
    for name, (shader, colour, emission) in sorted(MATERIALS.items()):
        props = {'_Color': colour}
        if emission: props['_EmissionColor'] = emission
        if shader == 'Lit': props['_FlatShading'] = 1
        write(os.path.join(ROOT, 'materials', 'skins', name + '.json'),
              dump({'// ': 'Chisel skins; written by tools/skingen/gen.py.', 'shader': shader, 'properties': props}))
    for name, parts in sorted(SKINS.items()):
        write(os.path.join(ROOT, 'templates', 'skins', name + '.json'), dump(skin_template(name, parts)))
        write(os.path.join(ROOT, 'templates', 'skins', name + '_broken.json'), dump(broken_template(name, parts)))
        write(os.path.join(ROOT, 'sprites', 'skins', name + '.svg'), icon_svg(parts))
    comp = {'type': 'TrySkinController'}
    for field, name in zip(TRY_FIELDS, TRY):
        comp[field + 'Prefab'] = '@templates/skins/' + name
    for field, name in zip(TRY_FIELDS, TRY):
        comp[field + 'BrokenPrefab'] = '@templates/skins/%s_broken' % name
    write(os.path.join(ROOT, 'templates', 'skins', 'TrySkins.json'),
          dump({'name': 'TrySkinController', '//': 'The reward wheel\'s eight try skins in wheel order; '
                'written by tools/skingen/gen.py.', 'components': [comp]}))
    write(os.path.join(ROOT, 'sprites', 'Turntable', 'Wheel.svg'), wheel_svg())
    write(os.path.join(ROOT, 'sprites', 'Turntable', 'Pointer.svg'), POINTER_SVG)


main()
