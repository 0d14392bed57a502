#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Material;
class Mesh;
class Sprite;
class Texture2D;

// Readers of the render assets found by asset path ("@materials/Wood" and the like). Each
// returns null on a bad file with `error` naming the file, the JSON path and the problem.
//
// Material (materials/*.json):
//   {"shader": "Lit", "renderQueue": 3000, "blend": "Alpha", "cull": "Off",
//    "properties": {"_Color": "#FFAA33", "_MainTex": "@textures/wood",
//                   "_MainTex_ST": [2, 2, 0, 0], "_FlatShading": 1}}
// Mesh (meshes/*.json): {"primitive": "Cube"} or {"vertices": [[x, y, z], ...],
//   "normals": [...], "uv": [[u, v], ...], "colors": [...], "subMeshes": [[0, 1, 2, ...], ...]}
//   (normals are computed when absent); or meshes/*.mesh, the binary form the asset pipeline
//   makes of a JSON mesh (MeshBinary).
// Sprite (sprites/*.png: the whole picture; or sprites/*.json):
//   {"texture": "@sprites/icons", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//    "pixelsPerUnit": 100}
class RenderAssets {
public:
    static std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& file,
                                                  std::string& error);
    static std::shared_ptr<Mesh> LoadMesh(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file,
                                              std::string& error);
    // A PNG file as a texture, one per file until Resources::Clear (a sprite of a whole picture
    // and the picture as a texture share it).
    static std::shared_ptr<Texture2D> LoadTexture(const std::filesystem::path& file,
                                                  std::string& error);
    // The same from JSON text; `name` is used in messages.
    static std::shared_ptr<Material> ParseMaterial(const std::string& text, const std::string& name,
                                                   std::string& error);
    static std::shared_ptr<Mesh> ParseMesh(const std::string& text, const std::string& name,
                                           std::string& error);
};

} // namespace engine
