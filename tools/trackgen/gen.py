#!/usr/bin/env python3
"""Generates the track's log meshes (JSON) and wood textures (PNG). Deterministic."""
import json, math, os, random, struct, sys, zlib

ROOT = sys.argv[1]

# ---------------------------------------------------------------- png
def write_png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b = pixel(x, y)
            raw += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(png)

def value_noise(seed, px, py=None):
    """Smooth noise that tiles when sampled at (u * px, v * py) for u, v in [0, 1)."""
    py = py or px
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(px)] for _ in range(py)]
    def n(x, y):
        x0, y0 = int(math.floor(x)) % px, int(math.floor(y)) % py
        x1, y1 = (x0 + 1) % px, (y0 + 1) % py
        fx, fy = x - math.floor(x), y - math.floor(y)
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * sx
        b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * sx
        return a + (b - a) * sy
    return n

def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))

S = 256
# Fresh wood: pale, with grain lines running along v (the length of the groove and the spiral).
n1, n2 = value_noise(11, 4, 3), value_noise(12, 64)
def fresh(x, y):
    u, v = x / S, y / S
    warp = 0.05 * (n1(u * 4, v * 3) - 0.5)
    t = (u + warp) * 7.0
    line = abs(math.sin(math.pi * t)) ** 10
    fine = abs(math.sin(math.pi * (u + warp * 0.5) * 31.0)) ** 6
    base = mix((246, 226, 186), (238, 212, 164), n2(u * 64, v * 64))
    c = mix(base, (206, 160, 100), 0.7 * line)
    return mix(c, (226, 190, 136), 0.25 * fine)
write_png(f'{ROOT}/materials/textures/FreshWood.png', S, S, fresh)

b4 = value_noise(24, 64)
def value_noise_b(u, v):
    return b4(u * 64, v * 64)

# Bark: dark furrows along v with broken plates in between.
b1, b2, b3 = value_noise(21, 8, 4), value_noise(22, 32, 6), value_noise(23, 64, 12)
def bark(x, y):
    u, v = x / S, y / S
    warp = 0.08 * (b1(u * 8, v * 4) - 0.5)
    t = (u + warp) * 9.0
    ridge = abs(math.sin(math.pi * t))
    plates = b2(u * 32, v * 6)
    c = mix((70, 44, 26), (132, 90, 56), ridge ** 0.6 * (0.55 + 0.45 * plates))
    cracks = 1.0 if b3(u * 64, v * 12) > 0.82 else 0.0
    fine = value_noise_b(u, v)
    c = mix(c, (48, 30, 18), 0.5 * cracks)
    return mix(c, (150, 108, 70), 0.15 * fine)
write_png(f'{ROOT}/materials/textures/Bark.png', S, S, bark)

# End grain: growth rings around the log centre (0.5, 0.5).
r1, r2 = value_noise(31, 16, 1), value_noise(32, 64)
def rings(x, y):
    u, v = x / S - 0.5, y / S - 0.5
    a = math.atan2(v, u)
    r = math.hypot(u, v) * 2.0 + 0.04 * (r1((a + math.pi) / (2 * math.pi) * 16, 0.0) - 0.5)
    ring = abs(math.sin(math.pi * r * 11.0)) ** 8
    base = mix((238, 208, 154), (222, 186, 128), r2(x / 4, y / 4))
    c = mix(base, (196, 146, 88), 0.6 * ring)
    if r > 0.93:
        c = mix(c, (96, 62, 36), min(1.0, (r - 0.93) * 20))
    return c
write_png(f'{ROOT}/materials/textures/EndGrain.png', S, S, rings)

# Birch bark (bonus trunks): white with dark marks stretched across the trunk (along u).
w1, w2 = value_noise(41, 3, 16), value_noise(42, 64)
def birch(x, y):
    u, v = x / S, y / S
    base = mix((236, 232, 222), (214, 208, 196), w2(u * 64, v * 64))
    mark = w1(u * 3, v * 16)
    if mark > 0.72:
        base = mix(base, (44, 40, 36), min(1.0, (mark - 0.72) * 9))
    return base
write_png(f'{ROOT}/materials/textures/BirchBark.png', S, S, birch)

# ---------------------------------------------------------------- meshes
def profile(c, segments, scale=1.0):
    """The log's cross-section for a unit-wide top: a circle through (+-0.5, 0) centred at
    (0, -c), without the part above y = 0. Points from the right top edge, clockwise (as seen
    from -z, looking along +z), to the left top edge."""
    R = math.hypot(c, 0.5) * scale
    phi0 = math.asin(min(1.0, c * scale / R)) if scale == 1.0 else math.asin(c / R)
    span = math.pi + 2 * phi0
    pts = []
    for i in range(segments + 1):
        phi = phi0 - span * i / segments
        pts.append((R * math.cos(phi), -c + R * math.sin(phi), phi))
    return pts, R

def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))

def dot(a, b):
    return sum(x * y for x, y in zip(a, b))

def tri(verts, i, j, k, outward):
    """Winds (i, j, k) so that Cross(b - a, c - a) points along `outward`."""
    n = cross(sub(verts[j], verts[i]), sub(verts[k], verts[i]))
    return [i, j, k] if dot(n, outward) >= 0 else [i, k, j]

def r4(x):
    return round(x, 5)

C = 0.3          # centre depth below the top for a unit-wide top (radius 0.583)
SEG = 22

def trunk_piece(length):
    pts, R = profile(C, SEG)
    verts, normals, uv, tris = [], [], [], []
    arc = [0.0]
    for i in range(1, len(pts)):
        arc.append(arc[-1] + math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]))
    for z in (0.0, length):
        for (x, y, phi), s in zip(pts, arc):
            verts.append((x, y, z))
            normals.append((math.cos(phi), math.sin(phi), 0.0))
            uv.append((s / arc[-1] * 2.0, z / 3.0))
    n = len(pts)
    for i in range(n - 1):
        a, b, c2, d = i, i + 1, n + i, n + i + 1
        out = (normals[a][0] + normals[b][0], normals[a][1] + normals[b][1], 0)
        tris += tri(verts, a, c2, b, out) + tri(verts, b, c2, d, out)
    # Sub-mesh 1: the walls of the groove, facing into it under the top edges. The groove mesh
    # spans the whole top, so these are what the sides of a cut show (cut wood).
    walls = []
    for side in (-1.0, 1.0):
        q = len(verts)
        for y, z in ((0.0, 0.0), (-0.5, 0.0), (0.0, length), (-0.5, length)):
            verts.append((0.5 * side, y, z)); normals.append((-side, 0.0, 0.0)); uv.append((-y, z))
        walls += tri(verts, q, q + 1, q + 2, (-side, 0, 0)) + tri(verts, q + 1, q + 3, q + 2, (-side, 0, 0))
    return verts, normals, uv, [tris, walls]

def cap(thickness, scale):
    """A slice of the log closing its near end: the face at z = -thickness facing -z (end grain,
    sub-mesh 0) and the band around it (bark, sub-mesh 1)."""
    pts, R = profile(C, SEG, scale)
    verts, normals, uv, face, band = [], [], [], [], []
    # Face: a fan from the log centre, plus the top chord.
    z = -thickness
    centre = len(verts)
    verts.append((0.0, -C, z)); normals.append((0, 0, -1)); uv.append((0.5, 0.5))
    for x, y, _ in pts:
        verts.append((x, y, z)); normals.append((0, 0, -1))
        uv.append((0.5 + x / (2 * R), 0.5 + (y + C) / (2 * R)))
    for i in range(len(pts) - 1):
        face += tri(verts, centre, centre + 1 + i, centre + 2 + i, (0, 0, -1))
    # The top chord closes the fan (a triangle from the centre to the two top edges).
    face += tri(verts, centre, centre + len(pts), centre + 1, (0, 0, -1))
    # Band: around the arc between z = -thickness and z = 0.
    base = len(verts)
    for zz in (z, 0.0):
        for x, y, phi in pts:
            verts.append((x, y, zz)); normals.append((math.cos(phi), math.sin(phi), 0.0))
            uv.append((0.5 + x, zz))
    n = len(pts)
    for i in range(n - 1):
        a, b, c2, d = base + i, base + i + 1, base + n + i, base + n + i + 1
        out = (verts[a][0] + verts[b][0], verts[a][1] + verts[b][1] + 2 * C, 0)
        band += tri(verts, a, c2, b, out) + tri(verts, b, c2, d, out)
    # The top of the band, a thin strip at y = 0.
    tl, tr = base + n - 1, base
    tl2, tr2 = base + 2 * n - 1, base + n
    for (x, zz) in ((verts[tl][0], z), (verts[tr][0], z), (verts[tl][0], 0.0), (verts[tr][0], 0.0)):
        verts.append((x, 0.0, zz)); normals.append((0, 1, 0)); uv.append((0.5 + x, zz))
    q = len(verts) - 4
    band += tri(verts, q, q + 2, q + 1, (0, 1, 0)) + tri(verts, q + 1, q + 2, q + 3, (0, 1, 0))
    return verts, normals, uv, [face, band]

def write_mesh(path, mesh):
    verts, normals, uv, subs = mesh
    data = {"vertices": [[r4(a) for a in v] for v in verts],
            "normals": [[r4(a) for a in v] for v in normals],
            "uv": [[r4(a) for a in v] for v in uv],
            "subMeshes": subs}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, separators=(',', ':'))
        f.write('\n')

# The build packs the JSON meshes of content/meshes into binary ones (tools/meshpack).
MESHES = f'{ROOT}/../content/meshes/track'
write_mesh(f'{MESHES}/TrunkPiece.json', trunk_piece(12.0))
write_mesh(f'{MESHES}/TrunkCap.json', cap(0.14, 1.04))
