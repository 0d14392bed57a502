#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

// The engine's own shaders, built from sources compiled into the program.
//   Lit                 one directional light + ambient + up to 4 point lights, fog, _MainTex,
//                       vertex colour, _Color tint, _EmissionColor, _FlatShading (0/1: face
//                       normals for a faceted look)
//   Unlit               _MainTex * _Color * vertex colour, fog
//   Transparent         Lit with alpha blending (queue 3000)
//   Particles/Additive  2 * vertex colour * _TintColor * _MainTex, added; fog fades it out
//   Particles/Alpha     the same, alpha blended, fog tints it
//   Lines               unlit vertex colour * _Color * _MainTex, alpha blended, both sides
//   Text                vertex colour * _Color, alpha from the glyph atlas _MainTex, both sides
//   Hidden/PostProcess  the full-screen pass (desaturation, vignette, blur)
class BuiltinShaders {
public:
    // Null for a name that is not built in.
    static std::shared_ptr<Shader> Create(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

} // namespace engine
