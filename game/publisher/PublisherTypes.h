#pragma once

namespace engine {
class TypeRegistry;
}

// Also registers the desktop implementations behind the partner bridge's managers.
void RegisterPublisherTypes(engine::TypeRegistry& registry);
