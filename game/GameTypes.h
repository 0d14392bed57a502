#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component and record type of the game with the type registry, so that
// templates and scenes can name them. Called once at start-up, after the engine's own types.
void RegisterGameTypes(engine::TypeRegistry& registry);
