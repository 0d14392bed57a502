#pragma once

#include "engine/core/Component.h"

#include <optional>

namespace OrvanePackages::Tech::Structure {

// Starts the framework once the database is read (one of each registered patch), ticks its
// services after every frame, reports focus, and saves the database on pause and quit. Kept
// across scene loads.
class FabricTailor : public engine::Component {
public:
    bool disposed = false;

    // Attaches every registered patch class (once the database is ready).
    void Initialize();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Shutdown();

    std::optional<bool> m_ReportedFocus;
};

} // namespace OrvanePackages::Tech::Structure
