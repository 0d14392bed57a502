#pragma once

#include <cstdint>

namespace engine {

// Tracks the life of the one GL context the engine draws with. GPU objects (buffers, textures,
// programs) remember the generation they were made in: once that context is gone their handles
// mean nothing, so they neither delete them nor use them, and rebuild in the next context.
class GlContext {
public:
    // Generation of the current context; 0 when none is alive.
    static uint32_t Current() { return s_Alive ? s_Generation : 0; }
    static bool IsAlive() { return s_Alive; }
    // True while a context is alive or being opened: work meant for it (a texture's decoding
    // for its upload) can start before it exists.
    static bool IsExpected() { return s_Alive || s_Opening; }
    // True when handles made in `generation` are still valid.
    static bool Owns(uint32_t generation) { return s_Alive && generation == s_Generation; }

    // Called by Window around the life of its context.
    static void OnOpening();
    static void OnOpeningFailed();
    static void OnCreated();
    static void OnDestroyed();

    // Drains glGetError; returns the first error code (0 when none) and logs it with `where`.
    static uint32_t CheckError(const char* where);

private:
    static inline uint32_t s_Generation = 0;
    static inline bool s_Alive = false;
    static inline bool s_Opening = false;
};

} // namespace engine
