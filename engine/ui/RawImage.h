#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A texture (or a rectangle of it, `uvRect` in uv space) stretched over the element.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool LookChanged() override;

private:
    const Texture2D* m_Texture = nullptr;
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::ui
