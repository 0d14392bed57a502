#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font;
class Sprite;

// A 3D label: text laid out in the object's XY plane, readable from a camera looking +z.
// Rich text `<sprite=N>` places icon N of `sprites` inline. Material 0 draws the glyphs
// (default: the "Text" shader on the font atlas), material 1 the icons.
class TextMesh : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font; // null: Noto Sans CJK SC
    int32_t fontSize = 0;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    bool richText = true;
    Vector2 rectSize;
    std::vector<std::shared_ptr<Sprite>> sprites;

    // The layout of the current text (laid out again when anything changed).
    const TextLayoutResult& layout();

    Bounds bounds() const override;
    void Collect(DrawList& list, const CameraView& camera) override;

    static const std::shared_ptr<Material>& DefaultMaterial();
    static const std::shared_ptr<Material>& DefaultSpriteMaterial();

private:
    Font* ResolvedFont() const;
    TextLayoutSettings Settings() const;

    Mesh m_Mesh{"Text"};
    TextLayoutResult m_Layout;
    bool m_Built = false;
    std::string m_BuiltText;
    TextLayoutSettings m_BuiltSettings;
    const Font* m_BuiltFont = nullptr;
    uint32_t m_BuiltAtlas = 0;
    std::vector<std::shared_ptr<Sprite>> m_BuiltSprites;
};

} // namespace engine
