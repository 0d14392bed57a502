#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}
class LoopTile;

// One background zone: its tile (which carries the zone's props and trunk section) and the
// picture the zoning progress shows. A data file holding only this component.
class ZoningData : public engine::Component {
public:
    // Also the name of the zone's tile pool, and with "_Props" that of its prop pool.
    std::string m_ZoneName;
    engine::Ref<LoopTile> m_Tile;
    std::shared_ptr<engine::Sprite> m_PreviewImage;

protected:
    bool ReceivesUpdates() const override { return false; }
};
