/*
 * Records the drawing context's life as two flags and a generation number, and reports GL errors
 * while it is alive.
 */
#include "engine/platform/GlContext.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

namespace engine {

void GlContext::OnOpening() {
    s_Opening = true;
}

void GlContext::OnOpeningFailed() {
    s_Opening = false;
}

void GlContext::OnCreated() {
    // The first context gets 1, so 0 can mean none; handles from an earlier generation now fail
    // Owns.
    ++s_Generation;
    s_Alive = true;
    s_Opening = false;
}

void GlContext::OnDestroyed() {
    s_Alive = false;
}

uint32_t GlContext::CheckError(const char* where) {
    if (!s_Alive) return 0;
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return 0;
    // Drain the rest so the next check reports only new errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    Log::Error("GL error 0x", std::hex, first, std::dec, " in ", where);
    return first;
}

} // namespace engine
