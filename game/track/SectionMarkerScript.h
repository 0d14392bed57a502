#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace engine {
class Material;
}

// Placeholder for a trunk section inside a track-element template. Its local z scale is the
// section's length; the element replaces it by a real section when it is laid on the track.
class SectionMarkerScript : public engine::Component {
public:
    int32_t Lenght = 3; // in trunk pieces
    std::shared_ptr<engine::Material> ArrowMaterialRef;
    std::shared_ptr<engine::Material> ArrowMaterial;

    // Design tools: scale the marker to Lenght pieces of 12 units; give its mesh a private
    // copy of the arrow material as second material.
    void SetLenght();
    void IsolateMaterial();

protected:
    bool ReceivesUpdates() const override { return false; }
};
