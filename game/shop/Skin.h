#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ContentLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The component on every chisel skin: it knows the skin's broken version and plays the break.
class Skin : public engine::Component {
public:
    engine::Ref<engine::GameObject> BrokenChiselPrefab;

    // The broken version takes the skin's place and its pieces fly apart at Force; the skin
    // itself is only hidden.
    void BreakChisel(float Force);
    void HideChisel();

    // The content check of a file under templates/skins/: a skin carries a Skin with its broken
    // template, a broken template has pieces that fly, the try-skin set has every slot filled.
    static void CheckTemplate(const std::filesystem::path& file, const std::string& assetPath,
                              std::vector<engine::LoadError>& problems);

    static constexpr float c_PieceShrinkDelay = 5.0f;
    static constexpr float c_PieceLifeTime = 6.0f;

protected:
    bool ReceivesUpdates() const override { return false; }
};
