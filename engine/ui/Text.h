#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Font;
class Sprite;
class Texture2D;
} // namespace engine

namespace engine::ui {

// A text label in the element's rectangle (see TextGenerator for the layout rules). Glyphs
// come from the font's dynamic atlas, so Chinese and Latin mix freely; <sprite=N> draws icon N
// of the sprite sheet (a grid of spriteColumns x spriteRows icons numbered row by row from the
// top-left) or of the sprites given with SetInlineSprites.
class Text : public Graphic {
public:
    Text();

    // Noto Sans CJK SC when null; <b> uses the bold face of the default font, or `font` itself.
    std::shared_ptr<Font> font;
    float fontSize = 40.0f; // canvas units per em
    TextAlign alignment = TextAlign::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    std::shared_ptr<Texture2D> spriteSheet;
    int32_t spriteColumns = 1;
    int32_t spriteRows = 1;

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& value);
    // Icons for <sprite=N> instead of the sheet.
    void SetInlineSprites(std::vector<std::shared_ptr<Sprite>> sprites);

    // Where the last drawing put lines and icons (brought up to date first).
    const TextLayoutInfo& layout();
    // Width on one line per line break, and height wrapped to the current width.
    float preferredWidth();
    float preferredHeight();

    // The fonts this text draws with (the defaults when none is set).
    Font* regularFont() const;
    Font* boldFont() const;

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool LookChanged() override;

private:
    struct Look {
        const Font* font = nullptr;
        uint32_t atlasVersion = 0, boldAtlasVersion = 0;
        float fontSize = 0.0f;
        TextAlign alignment = TextAlign::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        float lineSpacing = 1.0f;
        bool richText = true;
        const Texture2D* sheet = nullptr;
        int32_t columns = 1, rows = 1;
        uint64_t textVersion = 0;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    TextSettings Settings() const;
    const std::vector<std::shared_ptr<Sprite>>* Sprites();

    std::string m_Text;
    uint64_t m_TextVersion = 1;
    Look m_Look;
    TextLayoutInfo m_Layout;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
    bool m_CodeSprites = false;
    const Texture2D* m_SheetUsed = nullptr;
    int32_t m_SheetColumns = 0, m_SheetRows = 0;
};

} // namespace engine::ui
