/*
 * Holds a label's string and settings and has TextGenerator turn them into lines and quads.
 * LookChanged compares a snapshot of the inputs with the one in m_Look and stores the new one;
 * PopulateMesh relies on the atlas versions in m_Look to tell whether its own layout altered an
 * atlas. The same Settings and Sprites feed drawing and the preferred sizes, so both follow one
 * set of rules.
 */
#include "engine/ui/Text.h"

#include "engine/platform/GlContext.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

Text::Text() {
    raycastTarget = false;
    // Texts are made while their scene loads (and the window opens) and laid out at its first
    // drawing: the font files are read meanwhile. A run without a context, alive or opening,
    // lays nothing out and opens nothing.
    if (GlContext::IsExpected()) Font::OpenDefaultsAhead();
}

void Text::SetText(const std::string& value) {
    if (value == m_Text) return;
    m_Text = value;
    ++m_TextVersion;
}

void Text::SetInlineSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    m_Sprites = std::move(sprites);
    m_CodeSprites = true;
    // Look does not record sprites given by code, so LookChanged would not notice them.
    SetVerticesDirty();
}

Font* Text::regularFont() const {
    return font ? font.get() : Font::Default().get();
}

Font* Text::boldFont() const {
    Font* regular = regularFont();
    // Setting the default font explicitly still brings its bold face; another font serves as its
    // own bold.
    if (!font || regular == Font::Default().get()) {
        Font* bold = Font::DefaultBold().get();
        return bold ? bold : regular;
    }
    return regular;
}

const std::vector<std::shared_ptr<Sprite>>* Text::Sprites() {
    if (m_CodeSprites) return &m_Sprites;
    if (!spriteSheet) {
        m_Sprites.clear();
        m_SheetUsed = nullptr;
        return nullptr;
    }
    if (spriteSheet.get() != m_SheetUsed || spriteColumns != m_SheetColumns ||
        spriteRows != m_SheetRows) {
        m_Sprites = Sprite::Grid(spriteSheet, std::max(spriteColumns, 1), std::max(spriteRows, 1));
        m_SheetUsed = spriteSheet.get();
        // The counts are kept as set, not as clamped: with spriteColumns 0 the grid is cut as 1
        // column, and the next comparison with 0 still matches.
        m_SheetColumns = spriteColumns;
        m_SheetRows = spriteRows;
    }
    return &m_Sprites;
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = regularFont();
    s.boldFont = boldFont();
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return s;
}

Text::Look Text::CurrentLook() const {
    Look l;
    Font* regular = regularFont();
    Font* bold = boldFont();
    l.font = regular;
    l.atlasVersion = regular ? regular->atlasVersion() : 0;
    l.boldAtlasVersion = bold ? bold->atlasVersion() : 0;
    l.fontSize = fontSize;
    l.alignment = alignment;
    l.horizontal = horizontalOverflow;
    l.vertical = verticalOverflow;
    l.lineSpacing = lineSpacing;
    l.richText = richText;
    l.sheet = spriteSheet.get();
    l.columns = spriteColumns;
    l.rows = spriteRows;
    // Stands in for the string, so comparing two looks needs no text comparison.
    l.textVersion = m_TextVersion;
    return l;
}

bool Text::LookChanged() {
    const Look now = CurrentLook();
    if (now == m_Look) return false;
    m_Look = now;
    return true;
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    TextSettings s = Settings();
    s.sprites = Sprites();
    if (!s.font) {
        // Clears the last layout, so layout() reports no lines without a font.
        m_Layout = TextLayoutInfo();
        return;
    }
    TextGenerator::Generate(m_Text, s, rect, m_Layout, &mesh);
    // Rasterising new glyphs may have grown an atlas and moved every uv: lay out once more
    // with the final atlas.
    if (s.font->atlasVersion() != m_Look.atlasVersion ||
        (s.boldFont && s.boldFont->atlasVersion() != m_Look.boldAtlasVersion)) {
        mesh.Clear();
        TextGenerator::Generate(m_Text, s, rect, m_Layout, &mesh);
        // Takes in the versions this layout raised, or the next LookChanged would see them as a
        // change.
        m_Look = CurrentLook();
    }
}

const TextLayoutInfo& Text::layout() {
    mesh();
    return m_Layout;
}

float Text::preferredWidth() {
    TextSettings s = Settings();
    s.sprites = Sprites();
    return s.font ? TextGenerator::PreferredWidth(m_Text, s) : 0.0f;
}

float Text::preferredHeight() {
    TextSettings s = Settings();
    s.sprites = Sprites();
    const RectTransform* rt = rectTransform();
    // A width of 0 turns wrapping off in BreakLines, so without a RectTransform this is the height
    // of the unwrapped lines.
    return s.font ? TextGenerator::PreferredHeight(m_Text, s, rt ? rt->rect().width : 0.0f) : 0.0f;
}

} // namespace engine::ui
