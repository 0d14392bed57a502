/*
 * Feeds JSON text and small files to the material, mesh and sprite loaders and checks both the
 * finished objects and the error messages. The fixture gives each test a temporary asset folder
 * holding one picture and makes it the resource root, so references such as "@textures/Checker"
 * resolve to a real file. Good input is checked field by field. Bad input runs through tables in
 * which each row must give a null result and an error that names the file and the offending field.
 */
#include "engine/render/RenderAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;

namespace {

// An asset folder of its own with one 8 x 4 texture, "textures/Checker".
class RenderAssetsTest : public ::testing::Test {
protected:
    // The folder is emptied first, since a process id can come round again after a run that ended
    // before TearDown. If the picture cannot be written, the ASSERT ends SetUp and the test body
    // is not run.
    void SetUp() override {
        RegisterEngineTypes();
        // Test cases may run in parallel processes: each gets a folder of its own.
        root = std::filesystem::temp_directory_path() /
               ("woodcurl-render-assets-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "textures");
        std::filesystem::create_directories(root / "sprites");
        Image image(8, 4);
        image.Set(0, 0, {255, 0, 0, 255});
        ASSERT_TRUE(PngWriter::Write((root / "textures/Checker.png").string(), image));
        Resources::SetRoots({root});
    }
    void TearDown() override {
        // What was loaded is dropped before the files behind it are deleted, so the next test
        // starts with an empty folder and no earlier assets.
        Resources::Clear();
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded on the next line. The subfolder must already exist; SetUp makes "textures" and
    // "sprites".
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }

    World world;
    std::filesystem::path root;
};

} // namespace

TEST_F(RenderAssetsTest, MaterialFromJson) {
    std::string error;
    auto m = RenderAssets::ParseMaterial(
        R"({"shader": "Lit", "blend": "Alpha", "cull": "Off",
            "properties": {"_Color": "#FF8000", "_EmissionColor": [0.1, 0.2, 0.3],
                           "_MainTex": "@textures/Checker", "_MainTex_ST": [2, 3, 0.5, 0],
                           "_FlatShading": 1, "_Rim": 0.25}})",
        "materials/Test.json", error);
    ASSERT_NE(m, nullptr) << error;
    // The JSON has no name field; the name is the file name in the path without its extension.
    EXPECT_EQ(m->name, "Test");
    EXPECT_EQ(m->shader()->name(), "Lit");
    EXPECT_EQ(m->blendMode(), BlendMode::Alpha);
    // The JSON gives no queue: Alpha blending alone moves the material to the transparent one.
    EXPECT_EQ(m->renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(m->cullMode(), CullMode::Off);
    // The hex pair 80 is 128, hence 128 / 255. The emission colour below has only three numbers
    // and gets alpha 1.
    EXPECT_NEAR(m->color().g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->width(), 8);
    EXPECT_EQ(m->GetVector("_MainTex_ST").y, 3.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_FlatShading"), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Rim"), 0.25f);
}

TEST_F(RenderAssetsTest, BadMaterialsNameTheFieldAndTheCause) {
    struct Case {
        const char* json;
        const char* path;
        const char* cause;
    };
    // Each row is the input, the JSON path the error must contain and a piece of the reason. For
    // "Multiply" that piece is a different blend name, so the message has to mention a mode that
    // does exist.
    const Case cases[] = {
        {"{", "/", "not valid JSON"},
        {R"({"shader": "Nope"})", "/shader", "no shader named \"Nope\""},
        {R"({"shader": 3})", "/shader", "expected a shader name"},
        {R"({"colour": "#FFFFFF"})", "/colour", "unknown field"},
        {R"({"blend": "Multiply"})", "/blend", "Additive"},
        {R"({"renderQueue": -5})", "/renderQueue", "0..5000"},
        {R"({"properties": {"_Color": "pink"}})", "/properties/_Color", "colour"},
        {R"({"properties": {"_FlatShading": "yes"}})", "/properties/_FlatShading", "number"},
        {R"({"properties": {"_MainTex_ST": [1, 2]}})", "/properties/_MainTex_ST", "[x, y, z, w]"},
        {R"({"properties": {"_MainTex": "@textures/Missing"}})", "/properties/_MainTex",
         "textures/Missing"},
        {R"({"properties": {"_MainTex": "textures/Checker"}})", "/properties/_MainTex", "@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(RenderAssets::ParseMaterial(c.json, "materials/Bad.json", error), nullptr);
        EXPECT_NE(error.find("materials/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

TEST_F(RenderAssetsTest, MeshFromJson) {
    std::string error;
    auto cube = RenderAssets::ParseMesh(R"({"primitive": "Cube"})", "meshes/Cube.json", error);
    EXPECT_EQ(cube, Primitives::Shared(PrimitiveType::Cube)); // one mesh for every user
    auto tri = RenderAssets::ParseMesh(
        R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0], [1, 1, 0]],
            "colors": ["#FF0000", [0, 1, 0], [0, 0, 1, 0.5], "#FFFFFF"],
            "subMeshes": [[0, 1, 2], [2, 1, 3]]})",
        "meshes/Two.json", error);
    ASSERT_NE(tri, nullptr) << error;
    EXPECT_EQ(tri->subMeshCount(), 2);
    // With a = (0, 1, 0) and b = (1, 0, 0) as the edges from vertex 0, a x b is (0, 0, -1), which
    // is back. The second triangle gives the same direction, so the vertices they share agree.
    EXPECT_EQ(tri->normals()[0], Vector3::back()); // computed from the clockwise winding
    EXPECT_EQ(tri->colors()[2], Color(0, 0, 1, 0.5f));
}

TEST_F(RenderAssetsTest, BadMeshesNameTheFieldAndTheCause) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Positions need three numbers, a sub-mesh needs whole triangles, and an index must be below
    // the vertex count: in the fourth row index 1 is refused because only vertex 0 exists, and the
    // path points at its place in the list. An empty "normals" list does not count as leaving the
    // field out.
    const Case cases[] = {
        {R"({"primitive": "Teapot"})", "/primitive"},
        {R"({"vertices": [[0, 0]], "subMeshes": [[0, 0, 0]]})", "/vertices"},
        {R"({"vertices": [[0, 0, 0]], "subMeshes": [[0, 0]]})", "/subMeshes/0"},
        {R"({"vertices": [[0, 0, 0]], "subMeshes": [[0, 0, 1]]})", "/subMeshes/0/2"},
        {R"({"vertices": [[0, 0, 0]], "subMeshes": []})", "/subMeshes"},
        {R"({"vertices": [[0, 0, 0]], "normals": [], "subMeshes": [[0, 0, 0]]})", "/normals"},
        {R"({"vertices": [[0, 0, 0]], "uv": [[0]], "subMeshes": [[0, 0, 0]]})", "/uv"},
        {R"({"vertices": [[0, 0, 0]], "colors": ["red"], "subMeshes": [[0, 0, 0]]})", "/colors/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(RenderAssets::ParseMesh(c.json, "meshes/Bad.json", error), nullptr);
        // Stricter than for materials: the field path must come straight after the file name.
        EXPECT_NE(error.find("meshes/Bad.json: " + std::string(c.path)), std::string::npos)
            << error;
    }
}

TEST_F(RenderAssetsTest, SpritesFromPicturesAndCuts) {
    Write("sprites/Cell.json",
          R"({"texture": "@textures/Checker", "rect": [4, 0, 4, 4], "pivot": [0, 0],
              "pixelsPerUnit": 4})");
    // Starts at 6 and is 4 wide, so it would end at 10 in a picture 8 wide.
    Write("sprites/Outside.json", R"({"texture": "@textures/Checker", "rect": [6, 0, 4, 4]})");
    auto cell = Resources::Load<Sprite>("sprites/Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rect.x, 4.0f);
    // 4 pixels at 4 pixels per unit make 1 unit. The uv start below is pixel 4 of 8, or 0.5.
    EXPECT_EQ(cell->size(), Vector2(1, 1));
    EXPECT_EQ(cell->uvRect().x, 0.5f);
    auto whole = Resources::Load<Sprite>("textures/Checker"); // a PNG is a sprite of all of it
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect.width, 8.0f);
    // The picture as a sprite and as a texture is one texture: read and decoded once.
    EXPECT_EQ(whole->texture, Resources::Load<Texture2D>("textures/Checker"));
    EXPECT_EQ(whole->texture, cell->texture);
    std::string error;
    // Called directly, not through Resources, to get at the error text.
    EXPECT_EQ(RenderAssets::LoadSprite(root / "sprites/Outside.json", error), nullptr);
    EXPECT_NE(error.find("/rect"), std::string::npos) << error;
    EXPECT_NE(error.find("outside the 8x4 texture"), std::string::npos) << error;
}
