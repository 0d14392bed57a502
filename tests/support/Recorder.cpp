/*
 * Registers the engine's types, then Recorder with label and counter as its reflected fields;
 * runtime is left out.
 */
#include "support/Recorder.h"

#include "engine/reflect/TypeRegistry.h"

namespace test {

void RegisterTestTypes() {
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Instance()
        .AddComponent<Recorder>("Recorder")
        .Field("label", &Recorder::label)
        .Field("counter", &Recorder::counter);
}

} // namespace test
