/*
 * Keeps a text mesh up to date with the label's public fields and queues it for drawing. Collect
 * calls layout, which runs TextLayout::Build only when the font, its atlas version, the text,
 * settings or sprites differ from the last build. It then adds one draw for the glyphs and one for
 * each icon texture, pairing sub-meshes with the texture list in m_Layout.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Shared by labels of any font, since the atlas is set on each draw command.
const std::shared_ptr<Material>& TextMesh::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Text");
        m->name = "Font Material";
        return m;
    }();
    return material;
}

const std::shared_ptr<Material>& TextMesh::DefaultSpriteMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Unlit");
        m->name = "Text Icons";
        m->SetBlendMode(BlendMode::Alpha);
        m->SetCullMode(CullMode::Off);
        return m;
    }();
    return material;
}

Font* TextMesh::ResolvedFont() const {
    // Callers check the result for null, as the default font may be absent.
    return font ? font.get() : Font::Default().get();
}

TextLayoutSettings TextMesh::Settings() const {
    // The tab size is not a label field and keeps its default.
    TextLayoutSettings s;
    s.characterSize = characterSize;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.anchor = anchor;
    s.alignment = alignment;
    s.rectSize = rectSize;
    s.richText = richText;
    s.color = color;
    return s;
}

const TextLayoutResult& TextMesh::layout() {
    Font* f = ResolvedFont();
    // Without a font the previous result is returned unchanged.
    if (!f) return m_Layout;
    const TextLayoutSettings settings = Settings();
    // Laying out costs far more than this comparison, and labels rarely change.
    if (m_Built && m_BuiltFont == f && m_BuiltAtlas == f->atlasVersion() && m_BuiltText == text &&
        m_BuiltSettings == settings && m_BuiltSprites == sprites) {
        return m_Layout;
    }
    m_Layout = TextLayout::Build(*f, text, settings, &sprites, m_Mesh);
    // Rasterising new glyphs may have grown the atlas, moving every glyph's uvs: once more.
    if (f->atlasVersion() != m_BuiltAtlas && m_Built) {
        // The test needs the atlas version of the previous layout, so m_BuiltAtlas is updated only
        // afterwards.
        m_Layout = TextLayout::Build(*f, text, settings, &sprites, m_Mesh);
    }
    m_Built = true;
    m_BuiltFont = f;
    m_BuiltAtlas = f->atlasVersion();
    m_BuiltText = text;
    m_BuiltSettings = settings;
    m_BuiltSprites = sprites;
    return m_Layout;
}

Bounds TextMesh::bounds() const {
    return m_Mesh.bounds().Transformed(transform().localToWorldMatrix());
}

void TextMesh::Collect(DrawList& list, const CameraView&) {
    Font* f = ResolvedFont();
    if (!f || text.empty()) return;
    // Must run before the mesh and m_Layout are read below.
    layout();
    if (m_Mesh.vertexCount() == 0) return;
    const Matrix4x4& model = transform().localToWorldMatrix();
    const Bounds world = m_Mesh.bounds().Transformed(model);
    const int layer = gameObject().layer;
    // Text made of icons alone leaves sub-mesh 0 empty.
    if (!m_Mesh.GetTriangles(0).empty()) {
        if (Material* m = MaterialAt(0, DefaultMaterial().get())) {
            DrawCommand& c = list.Add(m_Mesh, 0, *m, model, world, layer);
            // Fetched after layout, which may have changed the atlas.
            c.mainTexture = f->atlas().get();
            c.sortingOrder = sortingOrder;
        }
    }
    for (size_t k = 0; k < m_Layout.spriteTextures.size(); ++k) {
        Material* m = MaterialAt(1, DefaultSpriteMaterial().get());
        // Icon groups share material slot 1, so if it is null for one it is null for the rest.
        if (!m) break;
        DrawCommand& c = list.Add(m_Mesh, int(1 + k), *m, model, world, layer);
        c.mainTexture = m_Layout.spriteTextures[k];
        c.sortingOrder = sortingOrder;
    }
}

} // namespace engine
