#!/usr/bin/env python3
"""Generates the obstacles' low-poly meshes (JSON, flat faces, vertex colours). Deterministic.

Every mesh has its origin where it stands: the middle of its base on the trunk's top (y = 0),
its front facing -z, toward the chisel that comes along +z."""
import json, math, os, random, sys

ROOT = sys.argv[1]
# Meshes are packed into binary ones by the build (tools/meshpack), which reads content/meshes.
OUT = os.path.join(ROOT, '..', 'content', 'meshes', 'obstacles')


def hexc(h, a=1.0):
    h = h.lstrip('#')
    return [int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a]


def shade(c, k):
    return [min(1.0, c[0] * k), min(1.0, c[1] * k), min(1.0, c[2] * k), c[3]]


def sub(a, b): return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]
def add(a, b): return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]
def mul(a, k): return [a[0] * k, a[1] * k, a[2] * k]
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def centroid(pts):
    n = len(pts)
    return [sum(p[i] for p in pts) / n for i in range(3)]


class Mesh:
    """Flat faces: every triangle has its own three vertices, so shading stays faceted."""

    def __init__(self, parts=1):
        self.v, self.c, self.subs = [], [], [[] for _ in range(parts)]

    def tri(self, a, b, c, color, outward, part=0):
        # Front faces wind clockwise as seen from outside: Cross(b - a, c - a) points outward.
        if dot(cross(sub(b, a), sub(c, a)), outward) < 0:
            b, c = c, b
        i = len(self.v)
        self.v += [a, b, c]
        self.c += [color] * 3
        self.subs[part] += [i, i + 1, i + 2]

    def poly(self, pts, color, outward, part=0, fan=None):
        """A face that is star-shaped from `fan` (its centroid by default)."""
        if len(pts) == 3:
            self.tri(pts[0], pts[1], pts[2], color, outward, part)
            return
        if len(pts) == 4 and fan is None:
            self.tri(pts[0], pts[1], pts[2], color, outward, part)
            self.tri(pts[0], pts[2], pts[3], color, outward, part)
            return
        f = fan or centroid(pts)
        for i in range(len(pts)):
            self.tri(f, pts[i], pts[(i + 1) % len(pts)], color, outward, part)

    def box(self, c, s, color, part=0, top=None, front=None):
        hx, hy, hz = s[0] / 2, s[1] / 2, s[2] / 2
        P = lambda x, y, z: [c[0] + x * hx, c[1] + y * hy, c[2] + z * hz]
        faces = [((1, 0, 0), [P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)]),
                 ((-1, 0, 0), [P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)]),
                 ((0, 1, 0), [P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)]),
                 ((0, -1, 0), [P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)]),
                 ((0, 0, 1), [P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)]),
                 ((0, 0, -1), [P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)])]
        for n, pts in faces:
            col = color
            if n == (0, 1, 0) and top: col = top
            if n == (0, 0, -1) and front: col = front
            self.poly(pts, col, list(n), part)

    def prism(self, outline, z0, z1, face, side, part=0, side_part=None, fan=None, bevel=0.0):
        """Extrudes a polygon of the xy plane (star-shaped from `fan`) from z0 to z1."""
        sp = part if side_part is None else side_part
        f = fan or centroid([[x, y, 0] for x, y in outline])
        for z, n in ((z0, [0, 0, -1]), (z1, [0, 0, 1])):
            pts = [[x, y, z] for x, y in outline]
            self.poly(pts, face, n, part, fan=[f[0], f[1], z])
        for i in range(len(outline)):
            (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % len(outline)]
            mid = [(x0 + x1) / 2 - f[0], (y0 + y1) / 2 - f[1], 0]
            self.poly([[x0, y0, z0], [x1, y1, z0], [x1, y1, z1], [x0, y0, z1]], side, mid, sp)

    def cylinder(self, c, r, h, sides, face, side, axis='y', part=0, rot=0.0):
        """A capped cylinder (a prism of `sides`) of height h centred at c along `axis`."""
        ring = [(r * math.cos(rot + 2 * math.pi * i / sides), r * math.sin(rot + 2 * math.pi * i / sides))
                for i in range(sides)]
        def place(a, b, t):  # a, b: ring coords; t: along the axis
            if axis == 'y': return [c[0] + a, c[1] + t, c[2] + b]
            if axis == 'x': return [c[0] + t, c[1] + a, c[2] + b]
            return [c[0] + a, c[1] + b, c[2] + t]
        ax = {'x': [1, 0, 0], 'y': [0, 1, 0], 'z': [0, 0, 1]}[axis]
        for t, s in ((-h / 2, -1), (h / 2, 1)):
            self.poly([place(a, b, t) for a, b in ring], face, mul(ax, s), part, fan=place(0, 0, t))
        for i in range(sides):
            (a0, b0), (a1, b1) = ring[i], ring[(i + 1) % sides]
            out = sub(place((a0 + a1) / 2, (b0 + b1) / 2, 0), place(0, 0, 0))
            self.poly([place(a0, b0, -h / 2), place(a1, b1, -h / 2), place(a1, b1, h / 2), place(a0, b0, h / 2)],
                      side, out, part)

    def cone(self, c, r, h, sides, color, rot=0.0, part=0, jitter=None):
        ring = []
        for i in range(sides):
            a = rot + 2 * math.pi * i / sides
            rr = r * (1 + (jitter[i] if jitter else 0))
            ring.append([c[0] + rr * math.cos(a), c[1], c[2] + rr * math.sin(a)])
        tip = [c[0], c[1] + h, c[2]]
        self.poly(ring, shade(color, 0.7), [0, -1, 0], part, fan=[c[0], c[1], c[2]])
        for i in range(sides):
            a, b = ring[i], ring[(i + 1) % sides]
            out = sub(centroid([a, b, tip]), [c[0], c[1] + h / 3, c[2]])
            self.tri(a, b, tip, shade(color, 0.92 + 0.16 * ((i * 7) % 3) / 2), out, part)

    def write(self, name):
        os.makedirs(OUT, exist_ok=True)
        r = lambda x: round(x, 4)
        data = {"vertices": [[r(a) for a in p] for p in self.v],
                "colors": [[r(a) for a in col] for col in self.c],
                "subMeshes": self.subs}
        with open(os.path.join(OUT, name + '.json'), 'w') as f:
            json.dump(data, f, separators=(',', ':'))
            f.write('\n')


# ---------------------------------------------------------------- saw
STEEL = hexc('#AEB9C4')
STEEL_DARK = hexc('#6F7B88')
STEEL_EDGE = hexc('#E9EEF2')
SAW_R, SAW_T, TEETH = 0.95, 0.08, 18


def saw_outline(a0=0.0, a1=2 * math.pi, centre=True):
    """The toothed rim between angles a0 and a1: each tooth rises along the turn and drops."""
    pts = [(0.0, 0.0)] if centre else []
    step = 2 * math.pi / TEETH
    k0, k1 = int(round(a0 / step)), int(round(a1 / step))
    for k in range(k0, k1):
        a = k * step
        pts.append((SAW_R * 0.86 * math.cos(a), SAW_R * 0.86 * math.sin(a)))
        b = a + step * 0.8
        pts.append((SAW_R * math.cos(b), SAW_R * math.sin(b)))
    if centre:
        a = k1 * step
        pts.append((SAW_R * 0.86 * math.cos(a), SAW_R * 0.86 * math.sin(a)))
    return pts


def saw_blade():
    m = Mesh()
    outline = saw_outline(centre=False)
    m.prism(outline, -SAW_T / 2, SAW_T / 2, STEEL, STEEL_EDGE, fan=[0, 0, 0])
    # Hub and bolt on both faces; a darker ring marks the cutting band.
    m.cylinder([0, 0, 0], 0.26, SAW_T + 0.1, 8, STEEL_DARK, STEEL_DARK, axis='z')
    m.cylinder([0, 0, 0], 0.1, SAW_T + 0.18, 6, hexc('#E2B33C'), hexc('#C4962A'), axis='z')
    for i in range(6):  # slots that make the disc read as a saw even when it is still
        a = 2 * math.pi * i / 6 + 0.3
        cx, cy = 0.55 * math.cos(a), 0.55 * math.sin(a)
        m.box([cx, cy, 0], [0.07, 0.07, SAW_T + 0.02], STEEL_DARK)
    m.write('SawBlade')


def saw_pieces():
    """Four quarters of the blade; each mesh keeps the blade's own origin (its centre)."""
    for q in range(4):
        m = Mesh()
        a0 = q * math.pi / 2
        outline = saw_outline(a0, a0 + math.pi / 2)
        m.prism(outline, -SAW_T / 2, SAW_T / 2, STEEL, STEEL_EDGE, fan=[0.3 * math.cos(a0 + math.pi / 4), 0.3 * math.sin(a0 + math.pi / 4), 0])
        m.write('SawPiece%d' % (q + 1))


def saw_frame():
    """The bar the saw runs along: two posts outside the lanes and a beam across."""
    m = Mesh()
    wood, dark = hexc('#B77A45'), hexc('#8A5A30')
    for x in (-4.6, 4.6):
        m.box([x, 1.6, 0], [0.35, 3.2, 0.35], wood, top=dark)
    m.box([0, 3.05, 0], [9.6, 0.3, 0.3], hexc('#E6A23C'), top=hexc('#F2B85A'))
    # Hazard stripes along the beam.
    for i in range(-9, 10, 2):
        m.box([i * 0.48, 3.05, -0.16], [0.24, 0.28, 0.02], hexc('#2B2B2B'))
    m.write('SawFrame')


def saw_arm():
    """The hanger that carries the blade from the beam (moves with the saw)."""
    m = Mesh()
    m.box([0, 2.45, 0], [0.16, 1.1, 0.16], STEEL_DARK)
    m.box([0, 2.95, 0], [0.5, 0.22, 0.42], hexc('#3A4350'))
    m.write('SawArm')


# ---------------------------------------------------------------- wall
BRICK = [hexc('#C8553D'), hexc('#D9694E'), hexc('#B84A35'), hexc('#CF5F42')]
MORTAR = hexc('#EADBC4')
BRICK_W, BRICK_H, BRICK_D = 0.5, 0.25, 0.34
WALL_COLS, WALL_ROWS = 4, 8  # 2.0 wide, 2.0 tall


def brick_layout():
    """(x, y) of every brick of a wall, origin at the base centre; odd rows are offset by half a
    brick and end with half bricks (their widths are returned too)."""
    out = []
    for row in range(WALL_ROWS):
        y = BRICK_H * (row + 0.5)
        xs = []
        if row % 2 == 0:
            for i in range(WALL_COLS):
                xs.append((-WALL_COLS * BRICK_W / 2 + BRICK_W * (i + 0.5), BRICK_W))
        else:
            xs.append((-WALL_COLS * BRICK_W / 2 + BRICK_W * 0.25, BRICK_W / 2))
            for i in range(WALL_COLS - 1):
                xs.append((-WALL_COLS * BRICK_W / 2 + BRICK_W * (i + 1), BRICK_W))
            xs.append((WALL_COLS * BRICK_W / 2 - BRICK_W * 0.25, BRICK_W / 2))
        for x, w in xs:
            out.append((x, y, w))
    return out


def wall():
    m = Mesh()
    rnd = random.Random(5)
    gap = 0.035
    # Mortar bed behind the bricks.
    m.box([0, WALL_ROWS * BRICK_H / 2, 0.02], [WALL_COLS * BRICK_W - 0.02, WALL_ROWS * BRICK_H - 0.02, BRICK_D - 0.08], MORTAR)
    for x, y, w in brick_layout():
        col = shade(BRICK[rnd.randrange(len(BRICK))], 0.95 + 0.1 * rnd.random())
        m.box([x, y, 0], [w - gap, BRICK_H - gap, BRICK_D], col, top=shade(col, 1.08))
    m.write('Wall')


def brick():
    m = Mesh()
    m.box([0, 0, 0], [BRICK_W - 0.035, BRICK_H - 0.035, BRICK_D], BRICK[1], top=shade(BRICK[1], 1.08))
    m.write('Brick')


# ---------------------------------------------------------------- glass and ice
FRAME = hexc('#9C6B3C')
GLASS_W, GLASS_H = 1.9, 2.1


def glass_frame():
    m = Mesh()
    t = 0.12
    m.box([-GLASS_W / 2 - t / 2, GLASS_H / 2, 0], [t, GLASS_H, 0.2], FRAME)
    m.box([GLASS_W / 2 + t / 2, GLASS_H / 2, 0], [t, GLASS_H, 0.2], FRAME)
    m.box([0, GLASS_H + t / 2, 0], [GLASS_W + 2 * t, t, 0.2], FRAME, top=shade(FRAME, 1.1))
    m.write('GlassFrame')


def glass_pane():
    m = Mesh()
    tint = [1, 1, 1, 1]
    m.box([0, 0, 0], [1, 1, 1], tint)
    # Two bright streaks that catch the eye as reflections.
    m.write('GlassPane')


def glass_glint():
    m = Mesh()
    white = [1, 1, 1, 1]
    for x0, w in ((-0.55, 0.12), (-0.3, 0.05)):
        pts = [[x0, 0.35, -0.06], [x0 + w, 0.35, -0.06], [x0 + w + 0.5, 1.75, -0.06], [x0 + 0.5, 1.75, -0.06]]
        m.poly(pts, white, [0, 0, -1])
    m.write('GlassGlint')


ICE_A, ICE_B, ICE_C = hexc('#E8FBFF', 0.85), hexc('#BDEBFA', 0.8), hexc('#9ED8F0', 0.8)


def rock(rnd, r, squash=(1, 1, 1), colors=(ICE_A, ICE_B, ICE_C), sides=6):
    """A chunky low-poly lump around its own origin: two rings of jittered points and two caps."""
    m = Mesh()
    rings = []
    for k, (y, rr) in enumerate(((-0.55, 0.75), (0.15, 1.0), (0.7, 0.6))):
        ring = []
        for i in range(sides):
            a = 2 * math.pi * (i + 0.5 * k) / sides + rnd.uniform(-0.2, 0.2)
            q = rr * r * rnd.uniform(0.8, 1.15)
            ring.append([q * math.cos(a) * squash[0], (y * r + rnd.uniform(-0.08, 0.08) * r) * squash[1], q * math.sin(a) * squash[2]])
        rings.append(ring)
    bottom = [0, -0.8 * r * squash[1], 0]
    top = [rnd.uniform(-0.1, 0.1) * r, 0.95 * r * squash[1], rnd.uniform(-0.1, 0.1) * r]
    ci = 0
    def col():
        nonlocal ci
        ci += 1
        return colors[ci % len(colors)]
    for i in range(sides):
        j = (i + 1) % sides
        m.tri(bottom, rings[0][i], rings[0][j], col(), sub(centroid([bottom, rings[0][i], rings[0][j]]), [0, 0, 0]))
        m.tri(top, rings[2][i], rings[2][j], col(), sub(centroid([top, rings[2][i], rings[2][j]]), [0, 0, 0]))
        for lo, hi in ((0, 1), (1, 2)):
            a, b, c, d = rings[lo][i], rings[lo][j], rings[hi][i], rings[hi][j]
            m.tri(a, b, c, col(), sub(centroid([a, b, c]), [0, 0, 0]))
            m.tri(b, d, c, col(), sub(centroid([b, d, c]), [0, 0, 0]))
    return m


def ice():
    """A block of ice as wide as the lane: a slab with chipped, faceted edges."""
    rnd = random.Random(9)
    m = Mesh()
    w, h, d = 1.9, 2.0, 0.7
    # Outline of the front face, chipped at the corners and along the top.
    outline = [(-w / 2, 0), (w / 2, 0), (w / 2 + 0.04, h * 0.55), (w / 2 - 0.08, h * 0.92),
               (w * 0.22, h + 0.06), (-w * 0.15, h - 0.05), (-w / 2 + 0.06, h * 0.9), (-w / 2 - 0.05, h * 0.45)]
    m.prism(outline, -d / 2, d / 2, ICE_A, ICE_B, fan=[0, h * 0.5, 0])
    # Frost crystals on the front, lighter facets.
    for _ in range(7):
        cx, cy, s = rnd.uniform(-0.7, 0.7), rnd.uniform(0.25, 1.7), rnd.uniform(0.12, 0.25)
        pts = [[cx + s * math.cos(a), cy + s * math.sin(a), -d / 2 - 0.01] for a in (0.3, 2.4, 4.3)]
        m.poly(pts, hexc('#FFFFFF', 0.9), [0, 0, -1])
    m.write('IceBlock')


def ice_chunks():
    rnd = random.Random(17)
    for i in range(4):
        rock(rnd, 0.32, (1.1, 0.9, 0.8)).write('IceChunk%d' % (i + 1))


# ---------------------------------------------------------------- ramp
PLANK = [hexc('#F0C27B'), hexc('#E3AE62'), hexc('#F5CF8E')]
RAMP_SIDE = hexc('#F08A24')
RAMP_L, RAMP_W, RAMP_H = 3.6, 1.7, 1.1


def ramp():
    """A wedge rising along +z, planks across its slope, painted sides."""
    m = Mesh()
    L, W, H = RAMP_L, RAMP_W, RAMP_H
    a0, a1 = [-W / 2, 0, -L / 2], [W / 2, 0, -L / 2]
    b0, b1 = [-W / 2, 0, L / 2], [W / 2, 0, L / 2]
    c0, c1 = [-W / 2, H, L / 2], [W / 2, H, L / 2]
    m.tri(a0, b0, c0, RAMP_SIDE, [-1, 0, 0])
    m.tri(a1, b1, c1, RAMP_SIDE, [1, 0, 0])
    m.poly([b0, b1, c1, c0], shade(RAMP_SIDE, 0.8), [0, 0, 1])
    m.poly([a0, a1, b1, b0], shade(RAMP_SIDE, 0.6), [0, -1, 0])
    # Planks on the slope, each a thin box following the incline.
    n = 6
    for i in range(n):
        t0, t1 = i / n, (i + 0.92) / n
        z0, z1 = -L / 2 + L * t0, -L / 2 + L * t1
        y0, y1 = H * t0, H * t1
        e = 0.04
        col = PLANK[i % 3]
        p = [[-W / 2 - 0.03, y0 + e, z0], [W / 2 + 0.03, y0 + e, z0], [W / 2 + 0.03, y1 + e, z1], [-W / 2 - 0.03, y1 + e, z1]]
        m.poly(p, col, [0, L, -H])
        m.poly([[-W / 2 - 0.03, y0, z0], [W / 2 + 0.03, y0, z0], [W / 2 + 0.03, y0 + e, z0], [-W / 2 - 0.03, y0 + e, z0]], shade(col, 0.8), [0, 0, -1])
    # White stripes on the sides.
    for s in (-1, 1):
        x = s * (W / 2 + 0.005)
        m.tri([x, 0.12, -L / 2 + 0.5], [x, 0.12, L / 2 - 0.1], [x, H - 0.15, L / 2 - 0.1], hexc('#FFF3E0'), [s, 0, 0])
    m.write('Ramp')


def ramp_pieces():
    for i, (w, h, d) in enumerate(((RAMP_W, 0.08, 0.6), (RAMP_W * 0.6, 0.08, 0.6), (0.08, 0.55, 1.6))):
        m = Mesh()
        col = PLANK[i % 3] if i < 2 else RAMP_SIDE
        m.box([0, 0, 0], [w, h, d], col, top=shade(col, 1.06))
        m.write('RampPiece%d' % (i + 1))


# ---------------------------------------------------------------- pinata
PINATA = [hexc('#FF5FA2'), hexc('#FFD23F'), hexc('#3BCEAC'), hexc('#8E6CFF'), hexc('#FF8C42'), hexc('#4CC9F0')]


def star_outline(r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def pinata_star():
    """A star piñata: a thick five-point star in bands of colour, cones of paper on its tips."""
    m = Mesh()
    ro, ri, d = 0.8, 0.38, 0.5
    outline = star_outline(ro, ri)
    # Bands: split the star in horizontal stripes by colouring each fan triangle by its height.
    f = [0, 0]
    for z, n in ((-d / 2, [0, 0, -1]), (d / 2, [0, 0, 1])):
        for i in range(len(outline)):
            (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % len(outline)]
            band = int((max(y0, y1) + ro) / (2 * ro) * 5.999)
            m.tri([0, 0, z], [x0, y0, z], [x1, y1, z], PINATA[(band + i) % len(PINATA)], n)
    for i in range(len(outline)):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % len(outline)]
        mid = [(x0 + x1) / 2, (y0 + y1) / 2, 0]
        m.poly([[x0, y0, -d / 2], [x1, y1, -d / 2], [x1, y1, d / 2], [x0, y0, d / 2]], PINATA[(i // 2 + 1) % 6], mid)
    # Paper fringes at the bottom tips.
    for i in range(5):
        a = math.pi / 2 + 2 * math.pi * i / 5
        tip = [ro * math.cos(a), ro * math.sin(a), 0]
        for k in range(3):
            x = tip[0] + (k - 1) * 0.06
            m.box([x, tip[1] - 0.05, 0], [0.04, 0.1, 0.04], PINATA[(i + k + 2) % 6])
    m.write('PinataStar')


def pinata_pieces():
    """The star's five points and its middle, as separate pieces (each around its own middle)."""
    ro, ri, d = 0.8, 0.38, 0.5
    outline = star_outline(ro, ri)
    for i in range(5):
        tip = outline[2 * i]
        left, right = outline[(2 * i - 1) % 10], outline[2 * i + 1]
        c = ((tip[0] + left[0] + right[0]) / 3, (tip[1] + left[1] + right[1]) / 3)
        tri2 = [(p[0] - c[0], p[1] - c[1]) for p in (left, tip, right)]
        m = Mesh()
        m.prism(tri2, -d / 2, d / 2, PINATA[i], shade(PINATA[(i + 2) % 6], 0.95), fan=[0, 0, 0])
        m.write('PinataPiece%d' % (i + 1))
    m = Mesh()
    pent = [outline[2 * i + 1] for i in range(5)]
    m.prism(pent, -d / 2, d / 2, PINATA[5], PINATA[1], fan=[0, 0, 0])
    m.write('PinataPiece6')


def pinata_stand():
    """A gallows of two posts and a beam from which the piñata hangs over the lane."""
    m = Mesh()
    wood = hexc('#B77A45')
    for x in (-1.15, 1.15):
        m.box([x, 1.35, 0], [0.16, 2.7, 0.16], wood, top=shade(wood, 1.1))
    m.box([0, 2.7, 0], [2.5, 0.16, 0.16], wood, top=shade(wood, 1.1))
    m.write('PinataStand')


def rope():
    m = Mesh()
    m.box([0, 0, 0], [0.04, 1, 0.04], hexc('#F3E2B8'))
    m.write('Rope')


# ---------------------------------------------------------------- tree
def tree():
    """A pine grown out of the trunk: a short bole and three stacked cones of needles."""
    m = Mesh()
    bark = hexc('#7A4E2D')
    m.cylinder([0, 0.55, 0], 0.2, 1.1, 6, shade(bark, 0.8), bark)
    greens = [hexc('#2E8B3E'), hexc('#3FA34D'), hexc('#57BF5E')]
    rnd = random.Random(3)
    for k, (y, r, h) in enumerate(((0.8, 1.0, 1.5), (1.55, 0.8, 1.3), (2.25, 0.55, 1.15))):
        m.cone([0, y, 0], r, h, 7, greens[k], rot=k * 0.45, jitter=[rnd.uniform(-0.08, 0.1) for _ in range(7)])
    # A few snow-white highlights would read as another season; keep a small yellow star of light.
    m.write('Tree')


def tree_stump_ring():
    """Roots where the tree meets the trunk."""
    m = Mesh()
    bark = hexc('#6A4226')
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.4
        m.box([0.24 * math.cos(a), 0.06, 0.24 * math.sin(a)], [0.22, 0.12, 0.14], bark)
    m.write('TreeRoots')


# ---------------------------------------------------------------- iron
def iron():
    """A riveted block of dark iron with hazard stripes on its face."""
    m = Mesh()
    w, h, d = 1.6, 1.35, 1.1
    body, top = hexc('#56606C'), hexc('#6E7A88')
    m.box([0, h / 2, 0], [w, h, d], body, top=top)
    # Hazard band across the front.
    band_y0, band_y1 = 0.45, 0.85
    for i in range(-4, 5):
        x0 = i * 0.2
        col = hexc('#F2C230') if i % 2 == 0 else hexc('#262626')
        pts = [[x0 - 0.1, band_y0, -d / 2 - 0.01], [x0 + 0.1, band_y0, -d / 2 - 0.01],
               [x0 + 0.2, band_y1, -d / 2 - 0.01], [x0, band_y1, -d / 2 - 0.01]]
        pts = [[max(-w / 2, min(w / 2, p[0])), p[1], p[2]] for p in pts]
        m.poly(pts, col, [0, 0, -1])
    # Rivets at the corners of every face that shows.
    for x in (-w / 2 + 0.13, w / 2 - 0.13):
        for y in (0.15, h - 0.15):
            m.box([x, y, -d / 2 - 0.03], [0.1, 0.1, 0.06], hexc('#A7B1BC'))
        for z in (-d / 2 + 0.13, d / 2 - 0.13):
            m.box([x, h + 0.03, z], [0.1, 0.06, 0.1], hexc('#A7B1BC'))
    # Bevel strips on the top edges.
    m.box([0, h - 0.02, -d / 2 + 0.04], [w + 0.02, 0.08, 0.08], hexc('#7E8A98'))
    m.write('IronBlock')


# ---------------------------------------------------------------- gate, button
def gate_frame():
    m = Mesh()
    post, cap = hexc('#8A5A30'), hexc('#E2B33C')
    for x in (-1.1, 1.1):
        m.box([x, 1.2, 0], [0.24, 2.4, 0.3], post)
        m.cone([x, 2.4, 0], 0.2, 0.3, 4, cap, rot=math.pi / 4)
    m.box([0, 2.35, 0], [2.45, 0.18, 0.26], post, top=shade(post, 1.1))
    m.write('GateFrame')


def gate_door(side):
    """One door, hinged on its outer edge: origin at the hinge, extending toward the middle."""
    m = Mesh()
    red, white = hexc('#E4572E'), hexc('#FFF3E0')
    w, h, t = 0.98, 2.1, 0.1
    s = -side  # toward the middle
    for i in range(4):
        x = s * (w * (i + 0.5) / 4)
        m.box([x, h / 2 + 0.05, 0], [w / 4 - 0.02, h, t], red if i % 2 == 0 else shade(red, 0.9), top=white)
    for y in (0.45, 1.7):  # the braces
        m.box([s * w / 2, y, -t / 2 - 0.02], [w, 0.12, 0.04], white)
    m.box([s * w / 2, 1.08, -t / 2 - 0.03], [0.1, 1.3, 0.04], white)
    m.write('GateDoor%s' % ('Left' if side < 0 else 'Right'))


def button():
    m = Mesh()
    m.cylinder([0, 0.04, 0], 0.5, 0.08, 10, hexc('#3A3F47'), hexc('#2C3037'))
    m.cylinder([0, 0.16, 0], 0.36, 0.18, 10, hexc('#FF3B3B'), hexc('#C92A2A'))
    m.write('Button')


# ---------------------------------------------------------------- nails
def nails():
    """A bed of big nails driven half-way into the trunk across the lane."""
    m = Mesh()
    rnd = random.Random(21)
    head, shaft = hexc('#B7C0CA'), hexc('#7C8794')
    for row in range(2):
        for i in range(5):
            x = -0.64 + i * 0.32 + (0.16 if row else 0) + rnd.uniform(-0.03, 0.03)
            z = row * 0.35 - 0.17
            h = 0.32 + rnd.uniform(-0.04, 0.05)
            m.cylinder([x, h / 2, z], 0.035, h, 5, shaft, shaft)
            m.cylinder([x, h + 0.025, z], 0.09, 0.05, 6, head, shade(head, 0.85))
    m.write('Nails')


# ---------------------------------------------------------------- scale
def scale():
    """A shop scale: a blue body with a white dial facing the chisel and a plate on top."""
    m = Mesh()
    blue, dark = hexc('#2F80ED'), hexc('#1F5FB8')
    m.box([0, 0.12, 0], [1.5, 0.24, 1.1], dark)
    m.box([0, 0.75, 0.05], [1.1, 1.05, 0.8], blue, top=shade(blue, 1.1))
    m.cylinder([0, 1.33, 0.05], 0.08, 0.12, 6, hexc('#9AA5B1'), hexc('#9AA5B1'))
    m.box([0, 1.42, 0.05], [1.6, 0.07, 1.1], hexc('#DDE3EA'), top=hexc('#F1F4F8'))
    # Dial on the front face.
    m.cylinder([0, 0.8, -0.36], 0.4, 0.02, 16, hexc('#FFFFFF'), hexc('#E6E6E6'), axis='z')
    for i in range(9):
        a = math.pi * (0.15 + 0.7 * i / 8)
        m.box([0.32 * math.cos(a), 0.8 + 0.32 * math.sin(a), -0.38], [0.03, 0.03, 0.01], hexc('#333333'))
    m.write('Scale')


def needle():
    """The scale's needle in its own yz plane: it turns about its x axis, which the scale points
    out of the dial."""
    m = Mesh()
    red = hexc('#E23D3D')
    m.poly([[0.005, 0, -0.03], [0.005, 0, 0.03], [0.005, 0.33, 0]], red, [1, 0, 0])
    m.poly([[-0.005, 0, -0.03], [-0.005, 0, 0.03], [-0.005, 0.33, 0]], red, [-1, 0, 0])
    m.cylinder([0, 0, 0], 0.045, 0.03, 6, hexc('#333333'), hexc('#333333'), axis='x')
    m.write('NeedleYZ')


# ---------------------------------------------------------------- hoops
def ring(radius, tube, sides, tube_sides, color_a, color_b, name):
    """A torus standing in the xy plane (its hole along z), base at y = 0."""
    m = Mesh()
    def p(i, j):
        a, b = 2 * math.pi * i / sides, 2 * math.pi * j / tube_sides
        r = radius + tube * math.cos(b)
        return [r * math.cos(a), radius + tube + r * math.sin(a), tube * math.sin(b)]
    for i in range(sides):
        for j in range(tube_sides):
            a, b, c, d = p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)
            a2 = 2 * math.pi * (i + 0.5) / sides
            centre = [radius * math.cos(a2), radius + tube + radius * math.sin(a2), 0]
            out = sub(centroid([a, b, c, d]), centre)
            m.poly([a, b, c, d], color_a if (i + j) % 2 == 0 else color_b, out)
    m.write(name)


def hoop_stand():
    """The basketball hoop: a pole beside the lane, an arm, a backboard; the rim is separate."""
    m = Mesh()
    m.cylinder([1.6, 1.7, 0.6], 0.1, 3.4, 8, hexc('#5B6470'), hexc('#5B6470'))
    m.box([0.8, 3.3, 0.72], [1.6, 0.12, 0.12], hexc("#5B6470"))  # behind the board
    m.box([0, 3.0, 0.6], [1.9, 1.2, 0.08], hexc('#FFFFFF'), front=hexc('#FFFFFF'))
    m.box([0, 2.75, 0.55], [0.7, 0.5, 0.02], hexc('#E23D3D'))
    m.box([0, 2.75, 0.54], [0.56, 0.38, 0.02], hexc('#FFFFFF'))
    m.write('HoopStand')


def hoop_rim():
    """An orange rim lying flat with a net of white strings hanging from it."""
    m = Mesh()
    r, t, n = 0.55, 0.05, 16
    orange = hexc('#FF7A1A')
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        for y0, y1, k0, k1 in ((0, t, r - t, r - t), (0, t, r + t, r + t)):
            pass
        p = lambda a, rr, y: [rr * math.cos(a), y, rr * math.sin(a)]
        m.poly([p(a0, r - t, t), p(a1, r - t, t), p(a1, r + t, t), p(a0, r + t, t)], orange, [0, 1, 0])
        m.poly([p(a0, r - t, -t), p(a0, r + t, -t), p(a1, r + t, -t), p(a1, r - t, -t)], shade(orange, 0.7), [0, -1, 0])
        m.poly([p(a0, r + t, -t), p(a0, r + t, t), p(a1, r + t, t), p(a1, r + t, -t)], shade(orange, 0.9), [math.cos(a0), 0, math.sin(a0)])
        m.poly([p(a0, r - t, -t), p(a1, r - t, -t), p(a1, r - t, t), p(a0, r - t, t)], shade(orange, 0.8), [-math.cos(a0), 0, -math.sin(a0)])
        # Net strings: from the rim down and inward.
        if i % 2 == 0:
            top = p(a0, r, -t)
            bot = p(a0 + 0.3, r * 0.6, -0.6)
            side = [0.02 * -math.sin(a0), 0, 0.02 * math.cos(a0)]
            m.poly([sub(top, side), add(top, side), add(bot, side), sub(bot, side)], hexc('#F5F5F5'), [math.cos(a0), 0, math.sin(a0)])
            m.poly([sub(top, side), sub(bot, side), add(bot, side), add(top, side)], hexc('#E0E0E0'), [-math.cos(a0), 0, -math.sin(a0)])
    m.write('HoopRim')


# ---------------------------------------------------------------- force areas
def force_pad():
    """A flat pad of chevrons on the trunk that throws spirals up and to the left."""
    m = Mesh()
    cyan = hexc('#3EC1FF')
    for k in range(3):
        z = -0.9 + k * 0.7
        for s in (-1, 1):
            pts = [[0, 0.02, z + 0.35], [s * 0.7, 0.02, z - 0.1], [s * 0.7, 0.02, z - 0.35], [0, 0.02, z + 0.1]]
            m.poly(pts, cyan if k % 2 == 0 else hexc('#9BE2FF'), [0, 1, 0])
    m.write('ForcePad')


def hay_bale():
    """A soft bale that takes the speed out of what hits it."""
    m = Mesh()
    straw = [hexc('#F2D16B'), hexc('#E8C255'), hexc('#F7DC86')]
    m.cylinder([0, 0, 0], 0.7, 1.6, 10, straw[2], straw[0], axis='x', rot=0.1)
    for x in (-0.45, 0.45):
        m.cylinder([x, 0, 0], 0.72, 0.08, 10, hexc('#C0392B'), hexc('#C0392B'), axis='x', rot=0.1)
    m.write('HayBale')


for fn in (saw_blade, saw_pieces, saw_frame, saw_arm, wall, brick, glass_frame, glass_pane, glass_glint,
           ice, ice_chunks, ramp, ramp_pieces, pinata_star, pinata_pieces, pinata_stand, rope, tree,
           tree_stump_ring, iron, button, nails, scale, needle, hoop_stand, hoop_rim, force_pad, hay_bale,
           gate_frame):
    fn()
gate_door(-1)
gate_door(1)
ring(1.45, 0.14, 20, 6, hexc('#C98B4E'), hexc('#B5773C'), 'WoodHoop')
