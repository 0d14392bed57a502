"""Small helpers shared by the scenery generators: flat-faced meshes with vertex colours,
periodic value noise, a PNG writer and JSON output. Deterministic."""
import json, math, os, random, struct, zlib


def hexc(h):
    h = h.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, k):
    return tuple(max(0.0, min(1.0, x * k)) for x in c)


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Mesh:
    """Every triangle has its own three vertices, so shading stays faceted (low-poly look).
    Front faces wind clockwise seen from outside: Cross(b - a, c - a) points outward."""

    def __init__(self, parts=1):
        self.v, self.c, self.subs = [], [], [[] for _ in range(parts)]

    def tri(self, a, b, c, color, outward=None, part=0):
        n = cross(sub(b, a), sub(c, a))
        if outward is not None and dot(n, outward) < 0:
            b, c = c, b
        i = len(self.v)
        self.v += [a, b, c]
        self.c += [color] * 3
        self.subs[part] += [i, i + 1, i + 2]

    def quad(self, a, b, c, d, color, outward, part=0):
        self.tri(a, b, c, color, outward, part)
        self.tri(a, c, d, color, outward, part)

    def cone(self, base, radius, height, sides, color, rnd=None, jitter=0.0, part=0, top_color=None):
        """A faceted cone standing on `base` (a point), tip up."""
        bx, by, bz = base
        tip = (bx, by + height, bz)
        pts = []
        for i in range(sides):
            a = 2 * math.pi * (i + 0.5) / sides
            r = radius * (1 + (rnd.uniform(-jitter, jitter) if rnd else 0))
            pts.append((bx + r * math.cos(a), by, bz + r * math.sin(a)))
        for i in range(sides):
            p, q = pts[i], pts[(i + 1) % sides]
            mid = ((p[0] + q[0]) / 2 - bx, 0.3 * radius, (p[2] + q[2]) / 2 - bz)
            col = shade(color, 0.9 + 0.2 * (i % 2)) if top_color is None else color
            self.tri(p, q, tip, col, mid, part)
        return pts

    def frustum(self, base, r0, r1, height, sides, color, part=0, cap=True):
        """A faceted cylinder or truncated cone."""
        bx, by, bz = base
        for i in range(sides):
            a0 = 2 * math.pi * i / sides
            a1 = 2 * math.pi * (i + 1) / sides
            p0 = (bx + r0 * math.cos(a0), by, bz + r0 * math.sin(a0))
            p1 = (bx + r0 * math.cos(a1), by, bz + r0 * math.sin(a1))
            q0 = (bx + r1 * math.cos(a0), by + height, bz + r1 * math.sin(a0))
            q1 = (bx + r1 * math.cos(a1), by + height, bz + r1 * math.sin(a1))
            out = (math.cos((a0 + a1) / 2), 0.0, math.sin((a0 + a1) / 2))
            self.quad(p0, p1, q1, q0, shade(color, 0.92 + 0.16 * (i % 2)), out, part)
            if cap and r1 > 0:
                self.tri((bx, by + height, bz), q0, q1, color, (0, 1, 0), part)

    def box(self, c, s, color, part=0, top=None):
        hx, hy, hz = s[0] / 2, s[1] / 2, s[2] / 2
        P = lambda x, y, z: (c[0] + x * hx, c[1] + y * hy, c[2] + z * hz)
        faces = [((1, 0, 0), [P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)]),
                 ((-1, 0, 0), [P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)]),
                 ((0, 1, 0), [P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)]),
                 ((0, -1, 0), [P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)]),
                 ((0, 0, 1), [P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)]),
                 ((0, 0, -1), [P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)])]
        for n, pts in faces:
            col = top if (n == (0, 1, 0) and top) else shade(color, 1.0 if n[1] else 0.9)
            self.quad(pts[0], pts[1], pts[2], pts[3], col, n, part)

    def rock(self, centre, size, color, rnd, part=0):
        """A squashed, jittered octahedron-ish boulder."""
        cx, cy, cz = centre
        ring = []
        n = 6
        for i in range(n):
            a = 2 * math.pi * i / n + rnd.uniform(-0.2, 0.2)
            r = size * rnd.uniform(0.8, 1.2)
            ring.append((cx + r * math.cos(a), cy + size * rnd.uniform(0.25, 0.45), cz + r * math.sin(a)))
        top = (cx + rnd.uniform(-0.2, 0.2) * size, cy + size * rnd.uniform(0.8, 1.1), cz)
        bottom = [(p[0] * 1.0, cy - size * 0.2, p[2]) for p in ring]
        for i in range(n):
            p, q = ring[i], ring[(i + 1) % n]
            out = ((p[0] + q[0]) / 2 - cx, 0.5, (p[2] + q[2]) / 2 - cz)
            self.tri(p, q, top, shade(color, 0.9 + 0.2 * rnd.random()), out, part)
            pb, qb = bottom[i], bottom[(i + 1) % n]
            self.quad(pb, qb, q, p, shade(color, 0.8), ((p[0] + q[0]) / 2 - cx, 0, (p[2] + q[2]) / 2 - cz), part)

    def translate(self, start, d):
        for i in range(start, len(self.v)):
            v = self.v[i]
            self.v[i] = (v[0] + d[0], v[1] + d[1], v[2] + d[2])

    def write(self, path):
        r = lambda x: round(x, 3)
        data = {"vertices": [[r(a) for a in v] for v in self.v],
                "colors": [[round(a, 3) for a in c] + [1] for c in self.c],
                "subMeshes": self.subs}
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            json.dump(data, f, separators=(',', ':'))
            f.write('\n')


def periodic_noise(seed, cells_x, cells_z):
    """Smooth value noise over [0, cells) that wraps in both directions."""
    rnd = random.Random(seed)
    g = [[rnd.random() for _ in range(cells_x)] for _ in range(cells_z)]

    def n(x, z):
        x0, z0 = int(math.floor(x)), int(math.floor(z))
        fx, fz = x - x0, z - z0
        sx, sz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
        x0, z0 = x0 % cells_x, z0 % cells_z
        x1, z1 = (x0 + 1) % cells_x, (z0 + 1) % cells_z
        a = g[z0][x0] + (g[z0][x1] - g[z0][x0]) * sx
        b = g[z1][x0] + (g[z1][x1] - g[z1][x0]) * sx
        return a + (b - a) * sz
    return n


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


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write('\n')
