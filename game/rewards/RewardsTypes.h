/*
 * Declares the single call that registers the reward components with a type registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterRewardsTypes(engine::TypeRegistry& registry);
