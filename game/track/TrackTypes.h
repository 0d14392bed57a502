#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the track's components (elements, sections, groove, catalogue) and ComingFrom.
void RegisterTrackTypes(engine::TypeRegistry& registry);
