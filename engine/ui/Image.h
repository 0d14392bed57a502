#pragma once

#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
class Texture2D;
struct EnumTable;
template <class E> struct EnumTraits;
} // namespace engine

namespace engine::ui {

enum class ImageType : int32_t {
    Simple = 0, // the sprite stretched over the rectangle
    Sliced = 1, // nine-slice: corners keep their size, edges and centre stretch
    Filled = 2, // only `fillAmount` of it, by `fillMethod` from `fillOrigin`
};

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or plain colour without one) drawn in the element's rectangle.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Simple and filled images keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    // Sliced: draw the centre patch.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f; // 0..1
    // Radial fills turn clockwise (true) or counter-clockwise.
    bool fillClockwise = true;
    int32_t fillOrigin = 0;
    // Sliced: the nine-slice border of the sprite in its pixels (left, bottom, right, top).
    Vector4 spriteBorder;
    // Sliced: larger values draw the border smaller (sprite pixels per canvas unit, with the
    // sprite's pixelsPerUnit / 100).
    float pixelsPerUnitMultiplier = 1.0f;

    std::shared_ptr<Texture2D> mainTexture() const;
    // The sprite's size in pixels (zero without a sprite).
    Vector2 nativeSize() const;
    void SetNativeSize();

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool LookChanged() override;

private:
    struct Look {
        const Sprite* sprite = nullptr;
        Rect spriteRect;
        ImageType type = ImageType::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1.0f;
        int32_t fillOrigin = 0;
        Vector4 border;
        float pixelsPerUnitMultiplier = 1.0f;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    Rect DrawnRect(const Rect& rect) const;
    void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv) const;

    Look m_Look;
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::ImageType> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::FillMethod> { static const EnumTable& Table(); };
} // namespace engine
