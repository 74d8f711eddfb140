/*
 * Fills the table by asking the loader for each listed name in turn.
 */
#include "GlFunctions.h"

namespace engine {

const char* GlFunctions::Load(void* (*loader)(const char*)) {
#define QM_GL_LOAD(name, type)                                                                               \
    name = reinterpret_cast<type>(loader(#name));                                                            \
    if (!name) {                                                                                             \
        return #name;                                                                                        \
    }
    // Stops at the first null, so later members keep their earlier values, null in a fresh table.
    QM_GL_FUNCTIONS(QM_GL_LOAD)
#undef QM_GL_LOAD
    return nullptr;
}

} // namespace engine
