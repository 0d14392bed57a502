/*
 * Builds the mesh that shows a sprite, or a plain quad without one. PopulateMesh chooses between a
 * single quad, a nine-slice, and a partial fill that is either a cut quad or a triangle fan. The
 * public fields can be written without any call, so LookChanged compares them with a snapshot to
 * tell the base class when to rebuild. Positions and texture coordinates are cut by matching
 * amounts, so a partial fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/ValueType.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {

Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    // A rectangle without width or height maps to the low edge of the texture area instead of
    // dividing by zero.
    const float u = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
}

// Where a ray from the rectangle's centre at `degrees` leaves the rectangle.
Vector2 EdgePoint(const Rect& rect, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    float t = Mathf::Infinity;
    // The ray leaves through the side it reaches first, hence the smaller t. In a 200 by 100
    // rectangle at 45 degrees, the top is reached at about 70.7 and the right side at about 141.4,
    // so the point is (50, 50) from the centre. A direction component near zero never reaches its
    // sides and is skipped.
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    if (!std::isfinite(t)) t = 0.0f;
    return rect.center() + Vector2(dx, dy) * t;
}

} // namespace

std::shared_ptr<Texture2D> Image::mainTexture() const {
    return sprite ? sprite->texture : nullptr;
}

Vector2 Image::nativeSize() const {
    return sprite ? Vector2(sprite->rect.width, sprite->rect.height) : Vector2::zero();
}

// Gives one unit per sprite pixel; the sprite's pixelsPerUnit plays no part.
void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

// A new field that shapes the mesh must be added here and to Look, or changing it will not cause a
// rebuild. `color` is left out because it is not baked into the vertices.
Image::Look Image::CurrentLook() const {
    Look l;
    // Kept for comparison only and never dereferenced, so the snapshot does not keep the sprite
    // alive.
    l.sprite = sprite.get();
    if (sprite) l.spriteRect = sprite->rect;
    l.type = type;
    l.preserveAspect = preserveAspect;
    l.fillCenter = fillCenter;
    l.fillClockwise = fillClockwise;
    l.fillMethod = fillMethod;
    l.fillAmount = fillAmount;
    l.fillOrigin = fillOrigin;
    l.border = spriteBorder;
    l.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return l;
}

bool Image::LookChanged() {
    const Look now = CurrentLook();
    if (now == m_Look) return false;
    // Storing the snapshot uses up the change: a second call returns false, so the caller has to
    // rebuild on the first.
    m_Look = now;
    return true;
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f ||
        rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float spriteAspect = sprite->rect.width / sprite->rect.height;
    const float rectAspect = rect.width / rect.height;
    const RectTransform* rt = rectTransform();
    const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    Rect r = rect;
    // The longer side of the rectangle is cut down and the pivot divides what is left over. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide, moved right by 50 with pivot 0.5
    // and by nothing with pivot 0.
    if (rectAspect > spriteAspect) {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    mesh.SetTexture(mainTexture());
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    // The texture is already set at this point, so an empty rectangle yields a mesh with a texture
    // but no geometry.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    switch (type) {
    case ImageType::Simple:
        mesh.AddQuad(DrawnRect(rect), uv);
        break;
    case ImageType::Sliced:
        AddSliced(mesh, rect, uv);
        break;
    case ImageType::Filled:
        AddFilled(mesh, DrawnRect(rect), uv);
        break;
    }
}

void Image::AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Vector4 b = spriteBorder;
    if (!sprite || (b.x <= 0.0f && b.y <= 0.0f && b.z <= 0.0f && b.w <= 0.0f)) {
        mesh.AddQuad(rect, uv);
        return;
    }
    // Sprite pixels per canvas unit: at pixelsPerUnit 200 and multiplier 1 this is 2, and a border
    // of 20 pixels is drawn 10 units wide. The lower bound keeps a zero multiplier from causing a
    // division by zero.
    const float ppu = (sprite->pixelsPerUnit / 100.0f) * std::max(pixelsPerUnitMultiplier, 1e-4f);
    float l = std::max(b.x, 0.0f) / ppu, bottom = std::max(b.y, 0.0f) / ppu;
    float r = std::max(b.z, 0.0f) / ppu, top = std::max(b.w, 0.0f) / ppu;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (l + r > rect.width && l + r > 0.0f) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5.
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float tw = sprite->texture ? float(sprite->texture->width()) : sprite->rect.width;
    const float th = sprite->texture ? float(sprite->texture->height()) : sprite->rect.height;
    const std::array<float, 4> xs = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    const std::array<float, 4> ys = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top,
                                     rect.yMax()};
    // Texture coordinates use the border in pixels, untouched by the scaling and shrinking above:
    // 16 pixels of a 256 pixel wide texture are 0.0625, however large the border is drawn.
    const std::array<float, 4> us = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw,
                                     uv.xMax()};
    const std::array<float, 4> vs = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th,
                                     uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops patches without area, as when a side has no border or shrunken borders leave
            // no room for the centre.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        mesh.AddQuad(rect, uv);
        return;
    }
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect r = rect, u = uv;
        if (fillMethod == FillMethod::Horizontal) {
            r.width = rect.width * amount;
            u.width = uv.width * amount;
            // Any origin other than Right counts as left, and below any other than Top counts as
            // bottom.
            if (fillOrigin == int32_t(OriginHorizontal::Right)) {
                r.x = rect.xMax() - r.width;
                u.x = uv.xMax() - u.width;
            }
        } else {
            r.height = rect.height * amount;
            u.height = uv.height * amount;
            if (fillOrigin == int32_t(OriginVertical::Top)) {
                r.y = rect.yMax() - r.height;
                u.y = uv.yMax() - u.height;
            }
        }
        mesh.AddQuad(r, u);
        return;
    }
    // Radial: the part of the rectangle swept from the origin's direction, as a fan around the
    // centre through the corners the sweep passes.
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // fillOrigin is a plain integer shared by all fill methods, so it is clamped before it indexes
    // the table.
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise sweep runs through negative angles.
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    const Vector2 c = rect.center();
    const Vector2 corners[4] = {rect.min(), Vector2(rect.xMax(), rect.yMin()), rect.max(),
                                Vector2(rect.xMin(), rect.yMax())};
    std::array<std::pair<float, Vector2>, 4> passed;
    int count = 0;
    for (const Vector2& corner : corners) {
        const float angle = std::atan2(corner.y - c.y, corner.x - c.x) * Mathf::Rad2Deg;
        // How far into the sweep the corner lies, from 0 to 360. For a square filled clockwise
        // from the bottom, the lower-left corner at -135 degrees gives -(-135 + 90) = 45. A fill
        // of 0.25 sweeps 90 degrees and so passes this corner alone, and the fan runs from the
        // bottom middle through it to the left middle.
        const float along = Mathf::Repeat(sign * (angle - start), 360.0f);
        // Both comparisons are strict because a corner exactly at the start or end is already
        // added as an edge point and would only make an empty triangle.
        if (along > 0.0f && along < sweep) passed[size_t(count++)] = {along, corner};
    }
    for (int i = 1; i < count; ++i) // at most four: insertion sort by sweep position
        for (int j = i; j > 0 && passed[size_t(j)].first < passed[size_t(j - 1)].first; --j)
            std::swap(passed[size_t(j)], passed[size_t(j - 1)]);
    // Room for four corners plus the start and end points.
    Vector2 points[6];
    int n = 0;
    points[n++] = EdgePoint(rect, start);
    for (int i = 0; i < count; ++i)
        points[n++] = passed[size_t(i)].second;
    points[n++] = EdgePoint(rect, start + sign * sweep);
    // White vertices leave the colour to `color` and the tint.
    const UiVertex centre{c, UvAt(rect, uv, c), Color::white()};
    for (int i = 0; i + 1 < n; ++i) {
        mesh.AddTriangle(centre, UiVertex{points[i], UvAt(rect, uv, points[i]), Color::white()},
                         UiVertex{points[i + 1], UvAt(rect, uv, points[i + 1]), Color::white()});
    }
}

} // namespace engine::ui

namespace engine {
const EnumTable& EnumTraits<ui::ImageType>::Table() {
    static const EnumTable table{{{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}};
    return table;
}
const EnumTable& EnumTraits<ui::FillMethod>::Table() {
    // Radial360 has the value 4, as in the enum, so these numbers are not a plain run from zero.
    static const EnumTable table{{{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}}};
    return table;
}
} // namespace engine
