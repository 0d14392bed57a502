#include "SceneFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::SceneFixture;

namespace {

// Four texels in a row: red, green, blue, and a transparent one.
std::shared_ptr<Texture2D> Strip() {
    auto t = std::make_shared<Texture2D>(4, 1);
    t->filterMode = FilterMode::Point;
    t->SetPixel(0, 0, Color(1, 0, 0, 1));
    t->SetPixel(1, 0, Color(0, 1, 0, 1));
    t->SetPixel(2, 0, Color(0, 0, 1, 1));
    t->SetPixel(3, 0, Color(1, 1, 1, 0));
    return t;
}

class SpriteRendererTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera = &AddCamera(Vector3(0, 0, -4), Vector3::zero());
        camera->backgroundColor = Color(1, 1, 1, 1);
        go = &GameObject::Create("Sprite");
        renderer = &go->AddComponent<SpriteRenderer>();
        // One texel per world unit: the strip spans x = -2..2 around the centre pivot.
        renderer->sprite = Sprite::Create(Strip(), Rect(), Vector2(0.5f, 0.5f), 1.0f);
    }

    Image::Pixel At(float x, float y = 0) {
        const auto [px, py] = PixelOf(*camera, Vector3(x, y, 0));
        return image.At(px, py);
    }

    Camera* camera = nullptr;
    GameObject* go = nullptr;
    SpriteRenderer* renderer = nullptr;
    Image image;
};

} // namespace

TEST_F(SpriteRendererTest, DrawsThePictureWithItsTint) {
    image = RenderScene();
    EXPECT_LE(Diff(At(-1.5f), 255, 0, 0), 1);
    EXPECT_LE(Diff(At(-0.5f), 0, 255, 0), 1);
    EXPECT_LE(Diff(At(0.5f), 0, 0, 255), 1);
    EXPECT_LE(Diff(At(1.5f), 255, 255, 255), 1); // transparent texel: the background
    renderer->color = Color(0.5f, 0.5f, 0.5f, 1);
    image = RenderScene();
    EXPECT_LE(Diff(At(-1.5f), 128, 0, 0), 2);
    renderer->color = Color(1, 1, 1, 0.5f);
    image = RenderScene();
    EXPECT_LE(Diff(At(-1.5f), 255, 128, 128), 2); // half see-through over white
}

TEST_F(SpriteRendererTest, FlipMirrorsAroundThePivot) {
    renderer->flipX = true;
    image = RenderScene();
    EXPECT_LE(Diff(At(1.5f), 255, 0, 0), 1);
    EXPECT_LE(Diff(At(-0.5f), 0, 0, 255), 1);
    EXPECT_LE(Diff(At(-1.5f), 255, 255, 255), 1);
    // With the pivot on the left edge the picture lies right of the origin, and a flip sends
    // it to the left.
    renderer->flipX = false;
    renderer->sprite = Sprite::Create(Strip(), Rect(), Vector2(0, 0.5f), 1.0f);
    image = RenderScene();
    EXPECT_LE(Diff(At(0.5f), 255, 0, 0), 1);
    EXPECT_LE(Diff(At(-0.5f), 255, 255, 255), 1);
    renderer->flipX = true;
    image = RenderScene();
    EXPECT_LE(Diff(At(-0.5f), 255, 0, 0), 1);
}

TEST_F(SpriteRendererTest, FlipYAndSheetCells) {
    auto column = std::make_shared<Texture2D>(1, 2);
    column->filterMode = FilterMode::Point;
    column->SetPixel(0, 0, Color(1, 0, 0, 1)); // bottom
    column->SetPixel(0, 1, Color(0, 0, 1, 1)); // top
    renderer->sprite = Sprite::Create(column, Rect(), Vector2(0.5f, 0.5f), 1.0f);
    image = RenderScene();
    EXPECT_LE(Diff(At(0, 0.5f), 0, 0, 255), 1);
    renderer->flipY = true;
    image = RenderScene();
    EXPECT_LE(Diff(At(0, 0.5f), 255, 0, 0), 1);

    // Cell 2 of a 4 x 1 sheet is the blue texel alone.
    renderer->flipY = false;
    renderer->sprite = Sprite::Grid(Strip(), 4, 1, 1.0f)[2];
    image = RenderScene();
    EXPECT_LE(Diff(At(0), 0, 0, 255), 1);
    EXPECT_LE(Diff(At(-0.8f), 255, 255, 255), 1); // one unit wide only
}
