#include "game/shop/FabricTailor.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/shop/Database.h"
#include "game/shop/FabricFacade.h"
#include "game/shop/FabricPatch.h"

namespace OrvanePackages::Tech::Structure {

using OrvanePackages::Tool::Data::Database;
using OrvanePackages::Tool::Data::WriteOptions;

void FabricTailor::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    Database::Initialize([this] { Initialize(); });
}

void FabricTailor::Initialize() {
    for (const auto& [name, factory] : FabricPatch::Registered())
        FabricFacade::AttachPatch(factory());
    disposed = false;
}

void FabricTailor::LateUpdate() {
    // Services run only once focus has been reported, and stop while it is lost.
    const bool focus = engine::Input::hasFocus();
    if (!m_ReportedFocus || *m_ReportedFocus != focus) {
        m_ReportedFocus = focus;
        FabricFacade::OnApplicationFocus(focus);
    }
    FabricFacade::Update();
}

void FabricTailor::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The system may end a paused app at any moment: the write must be on disk now.
    Database::Write(WriteOptions::Force | WriteOptions::Json | WriteOptions::Binary);
    Database::Flush();
}

void FabricTailor::OnApplicationQuit() {
    Shutdown();
}

void FabricTailor::OnDestroy() {
    Shutdown();
}

void FabricTailor::Shutdown() {
    if (disposed) return;
    disposed = true;
    Database::Dispose();
    FabricFacade::Dispose();
}

} // namespace OrvanePackages::Tech::Structure
