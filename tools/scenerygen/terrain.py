"""The four zones' tile landscapes: height fields around the river the track runs on, and the
decorations merged into them. Coordinates are the tile's own: x = world x + 10 (tiles sit at
world x = -10), y = 0 is the water surface (world y = -0.75), z from -20 to 20 (a tile is 40
long and repeats, so every height and colour wraps along z)."""
import math, random
from meshkit import Mesh, hexc, mix, shade, periodic_noise

TILE_Z = 40.0
XS = list(range(-130, -40, 6)) + list(range(-40, 30, 2)) + list(range(30, 71, 5))
ZS = [-20 + 4 * i for i in range(11)]


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Zone:
    """One landscape: height(wx, z) in tile units, colour(y, slope, wx) of a face, and the
    decorations added by decorate(mesh, rnd)."""
    name = ''
    seed = 0

    def height(self, wx, z):
        raise NotImplementedError

    def colour(self, y, slope, wx):
        raise NotImplementedError

    def decorate(self, mesh, rnd):
        pass

    def build(self):
        mesh = Mesh(1)
        rnd = random.Random(self.seed)
        h = {(x, z): self.height(x, z) for x in XS for z in ZS}
        for i in range(len(XS) - 1):
            for j in range(len(ZS) - 1):
                x0, x1, z0, z1 = XS[i], XS[i + 1], ZS[j], ZS[j + 1]
                p = lambda x, z: (x + 10.0, h[(x, z)], z)
                a, b, c, d = p(x0, z0), p(x1, z0), p(x1, z1), p(x0, z1)
                # Skip faces wholly under water: the water hides them.
                if max(a[1], b[1], c[1], d[1]) < -0.6:
                    continue
                for t in ((a, d, c), (a, c, b)) if (i + j) % 2 else ((a, d, b), (b, d, c)):
                    ys = [q[1] for q in t]
                    span = max(abs(t[0][0] - t[1][0]), abs(t[0][0] - t[2][0]), 1.0)
                    slope = (max(ys) - min(ys)) / span
                    col = self.colour(sum(ys) / 3, slope, (t[0][0] + t[1][0] + t[2][0]) / 3 - 10)
                    mesh.tri(t[0], t[1], t[2], shade(col, 0.95 + 0.1 * rnd.random()), (0, 1, 0))
        self.decorate(mesh, rnd)
        return mesh

    def ground(self, wx, z):
        return self.height(wx, z)


def place(rnd, count, xr, avoid=None, zr=(-18.0, 18.0)):
    out = []
    while len(out) < count:
        x, z = rnd.uniform(*xr), rnd.uniform(*zr)
        if avoid and avoid(x, z):
            continue
        out.append((x, z))
    return out


def pine(mesh, base, size, dark, light, trunk, snow=None):
    bx, by, bz = base
    mesh.frustum((bx, by, bz), 0.18 * size, 0.12 * size, 0.6 * size, 5, trunk, cap=False)
    for k, (r, hgt, y0) in enumerate(((1.0, 1.4, 0.5), (0.78, 1.2, 1.2), (0.52, 1.0, 1.85))):
        col = mix(dark, light, k / 2)
        mesh.cone((bx, by + y0 * size, bz), r * size, hgt * size, 7, col)
        if snow:
            mesh.cone((bx, by + (y0 + hgt * 0.55) * size, bz), r * size * 0.47, hgt * 0.45 * size, 7, snow)


def round_tree(mesh, base, size, leaf, trunk, rnd):
    bx, by, bz = base
    mesh.frustum((bx, by, bz), 0.16 * size, 0.12 * size, 1.0 * size, 5, trunk, cap=False)
    # A faceted blob of leaves: two cones back to back.
    c = (bx, by + 1.6 * size, bz)
    r = 0.9 * size * rnd.uniform(0.9, 1.15)
    n = 7
    ring = [(c[0] + r * math.cos(2 * math.pi * i / n), c[1], c[2] + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    top, bottom = (c[0], c[1] + 1.0 * size, c[2]), (c[0], c[1] - 0.7 * size, c[2])
    for i in range(n):
        p, q = ring[i], ring[(i + 1) % n]
        out = ((p[0] + q[0]) / 2 - c[0], 0, (p[2] + q[2]) / 2 - c[2])
        mesh.tri(p, q, top, shade(leaf, 1.05 + 0.1 * (i % 2)), (out[0], 0.6, out[2]))
        mesh.tri(p, q, bottom, shade(leaf, 0.8), (out[0], -0.6, out[2]))


# ---------------------------------------------------------------- forest

class Forest(Zone):
    name, seed = 'Forest', 101
    n = staticmethod(periodic_noise(7, 40, 10))
    river = (-15.0, 7.0)

    def height(self, wx, z):
        u = (wx + 130) / 5.0
        v = (z + 20) / 4.0
        bump = self.n(u, v)
        left = smooth(self.river[0], self.river[0] - 4, wx)
        right = smooth(self.river[1], self.river[1] + 4, wx)
        bank = max(left, right)
        y = -1.2 + bank * (1.6 + 0.8 * bump)
        y += smooth(-45, -90, wx) * (6 + 10 * bump) + smooth(30, 60, wx) * (3 + 6 * bump)
        return y

    def colour(self, y, slope, wx):
        if y < 0.15:
            return hexc('#E8D7A0')
        if slope > 1.2:
            return hexc('#8E9C74')
        if y > 9:
            return hexc('#5F8E4E')
        return mix(hexc('#8FD160'), hexc('#6DB552'), min(1.0, y / 6))

    def decorate(self, mesh, rnd):
        river = lambda x, z: self.river[0] - 5 < x < self.river[1] + 4 or abs(x + 46) < 5 and abs(z) < 6
        for x, z in place(rnd, 26, (-70, -19), river):
            y = self.height(x, z) - 0.1
            if rnd.random() < 0.55:
                pine(mesh, (x + 10, y, z), rnd.uniform(1.3, 2.2), hexc('#2F7D4A'), hexc('#46A05C'), hexc('#7A5232'))
            else:
                round_tree(mesh, (x + 10, y, z), rnd.uniform(1.1, 1.8), hexc('#5DBB4C'), hexc('#7A5232'), rnd)
        for x, z in place(rnd, 10, (12, 45), river):
            round_tree(mesh, (x + 10, self.height(x, z) - 0.1, z), rnd.uniform(1.2, 1.8), hexc('#6CC454'), hexc('#7A5232'), rnd)
        for x, z in place(rnd, 8, (-21, -16)) + place(rnd, 4, (8, 11)):
            mesh.rock((x + 10, self.height(x, z), z), rnd.uniform(0.4, 0.9), hexc('#A9A39A'), rnd)


# ---------------------------------------------------------------- lake

class Lake(Zone):
    name, seed = 'Lake', 202
    n = staticmethod(periodic_noise(8, 40, 10))
    islands = ((-42.0, 6.0, 7.0), (-70.0, -10.0, 9.0), (26.0, 12.0, 5.0))

    def height(self, wx, z):
        u, v = (wx + 130) / 5.0, (z + 20) / 4.0
        bump = self.n(u, v)
        y = -2.0
        y += smooth(-92, -104, wx) * (3.0 + 14 * bump) + smooth(44, 58, wx) * (2.5 + 8 * bump)
        for ix, iz, r in self.islands:
            dz = min(abs(z - iz), TILE_Z - abs(z - iz))
            d = math.hypot(wx - ix, dz)
            y = max(y, -2.0 + 3.2 * smooth(r, r * 0.45, d) + bump * 0.6 * smooth(r, 0, d))
        return y

    def colour(self, y, slope, wx):
        if y < 0.25:
            return hexc('#F1E2B2')
        if slope > 1.4:
            return hexc('#9AA08E')
        return mix(hexc('#9BD86A'), hexc('#5E9E4E'), min(1.0, y / 10))

    def decorate(self, mesh, rnd):
        for ix, iz, r in self.islands:
            for k in range(int(r)):
                a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.4)
                x, z = ix + d * math.cos(a), iz + d * math.sin(a)
                pine(mesh, (x + 10, self.height(x, z) - 0.1, z), rnd.uniform(0.9, 1.5), hexc('#2E7A50'), hexc('#48A466'), hexc('#7A5232'))
        for x, z in place(rnd, 16, (-125, -100)):
            pine(mesh, (x + 10, self.height(x, z) - 0.1, z), rnd.uniform(1.6, 2.6), hexc('#2E7A50'), hexc('#48A466'), hexc('#7A5232'))
        # Reeds by the track's far side: thin green spikes in clumps.
        for x, z in place(rnd, 6, (-22, -14)):
            for k in range(5):
                dx, dz = rnd.uniform(-0.6, 0.6), rnd.uniform(-0.6, 0.6)
                mesh.cone((x + 10 + dx, -0.1, z + dz), 0.08, rnd.uniform(1.0, 1.8), 3, hexc('#5E9A3A'))


# ---------------------------------------------------------------- canyon

class Canyon(Zone):
    name, seed = 'Canyon', 303
    n = staticmethod(periodic_noise(9, 40, 10))
    river = (-14.0, 8.0)
    bands = [hexc(c) for c in ('#F09A66', '#FFC48C', '#E8805A', '#FFD9A6', '#F29266', '#DE7A58')]

    def height(self, wx, z):
        u, v = (wx + 130) / 5.0, (z + 20) / 4.0
        bump = self.n(u, v)
        y = -1.2 + smooth(self.river[0], self.river[0] - 2.5, wx) * 1.6 + smooth(self.river[1], self.river[1] + 2.5, wx) * 1.6
        # Cliffs: terraces of layered rock up to flat mesa tops, each ledge catching the sun.
        for edge, rise in ((-19.0, 2.6), (-25.0, 3.2), (-31.0, 3.6), (-60.0, 6.0)):
            y += smooth(edge, edge - 1.6, wx) * (rise + 1.2 * bump)
        for edge, rise in ((14.0, 2.8), (20.0, 3.4), (26.0, 3.0)):
            y += smooth(edge, edge + 1.6, wx) * (rise + 1.0 * bump)
        return y

    def colour(self, y, slope, wx):
        if y < 0.3:
            return hexc('#EBC98F')
        if slope < 0.35 and y > 3:
            return hexc('#E8B477')
        return self.bands[int(max(0.0, y) / 1.6) % len(self.bands)]

    def decorate(self, mesh, rnd):
        for x, z in place(rnd, 8, (-18.5, -15.5)) + place(rnd, 3, (9, 13)):
            mesh.rock((x + 10, self.height(x, z), z), rnd.uniform(0.4, 0.8), hexc('#D08A5E'), rnd)
        # Cacti on the mesa tops: a trunk and two arms.
        for x, z in place(rnd, 10, (-56, -34)) + place(rnd, 5, (30, 50)):
            y = self.height(x, z) - 0.1
            s = rnd.uniform(0.8, 1.3)
            g = hexc('#5E9C4A')
            mesh.box((x + 10, y + 1.2 * s, z), (0.5 * s, 2.4 * s, 0.5 * s), g, top=shade(g, 1.15))
            mesh.box((x + 10 + 0.55 * s, y + 1.5 * s, z), (0.6 * s, 0.35 * s, 0.35 * s), g)
            mesh.box((x + 10 + 0.75 * s, y + 1.9 * s, z), (0.3 * s, 0.9 * s, 0.3 * s), g, top=shade(g, 1.15))
            mesh.box((x + 10 - 0.5 * s, y + 1.1 * s, z), (0.5 * s, 0.3 * s, 0.3 * s), g)
            mesh.box((x + 10 - 0.65 * s, y + 1.4 * s, z), (0.28 * s, 0.7 * s, 0.28 * s), g, top=shade(g, 1.15))
        # Far spires standing out of the mesa.
        for x, z in place(rnd, 3, (-125, -75)):
            y = self.height(x, z)
            for k, (w, hgt) in enumerate(((5.0, 6.0), (3.6, 5.0), (2.4, 4.0))):
                mesh.box((x + 10, y + sum(hh for _, hh in ((5.0, 6.0), (3.6, 5.0), (2.4, 4.0))[:k]) + hgt / 2, z),
                         (w, hgt, w), self.bands[k * 2 % len(self.bands)], top=hexc('#E8B477'))


# ---------------------------------------------------------------- snowy mountain

class Snow(Zone):
    name, seed = 'Snow', 404
    n = staticmethod(periodic_noise(10, 40, 10))
    river = (-15.0, 8.0)

    def height(self, wx, z):
        u, v = (wx + 130) / 5.0, (z + 20) / 4.0
        bump = self.n(u, v)
        y = -1.2 + smooth(self.river[0], self.river[0] - 4, wx) * (1.8 + 0.8 * bump)
        y += smooth(self.river[1], self.river[1] + 4, wx) * (1.8 + 0.8 * bump)
        y += smooth(-40, -75, wx) * (5 + 8 * bump)
        # Mountains: sharp ridges far to the left.
        ridge = abs(math.sin((z + 20) / TILE_Z * 2 * math.pi * 2 + bump * 2.0))
        y += smooth(-80, -120, wx) * (22 + 26 * ridge * bump)
        y += smooth(35, 65, wx) * (4 + 10 * bump)
        return y

    def colour(self, y, slope, wx):
        if y < 0.2:
            return hexc('#D6E6EE')
        if slope > 1.3 and y < 26:
            return hexc('#7F8C9E')
        if y > 14:
            return hexc('#FFFFFF')
        return mix(hexc('#F4F8FB'), hexc('#DCE8F2'), min(1.0, slope))

    def decorate(self, mesh, rnd):
        river = lambda x, z: self.river[0] - 5 < x < self.river[1] + 4
        for x, z in place(rnd, 30, (-75, -19), river) + place(rnd, 8, (12, 40), river):
            pine(mesh, (x + 10, self.height(x, z) - 0.1, z), rnd.uniform(1.2, 2.2), hexc('#1F5A48'), hexc('#2E7560'), hexc('#6A4A34'), snow=hexc('#F6FAFF'))
        for x, z in place(rnd, 7, (-21, -16)) + place(rnd, 3, (8, 11)):
            mesh.rock((x + 10, self.height(x, z), z), rnd.uniform(0.4, 0.8), hexc('#9AA6B4'), rnd)


ZONES = [Forest(), Lake(), Canyon(), Snow()]
