/*
 * Keeps one list of GL entry points, each paired with its pointer type, and builds a struct of
 * function pointers from it. The list is expanded here to declare the members and again in Load to
 * fill them, so a new row adds both the member and its lookup. GL_GLES_PROTOTYPES has to be 0
 * before gl3.h is included: the header then supplies types and constants without declaring the
 * functions, and no GL library needs linking for them. Calls go through an instance, as in
 * gl.glClear(mask), after Load has succeeded and with a context current.
 */
#pragma once
// GL entry points loaded through SDL at run time, so one binary drives an ES 3.0 context or a desktop
// GL 3.3 core one (the functions used here exist in both with the same signatures).
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine {

// X(name, PFN type)
#define QM_GL_FUNCTIONS(X)                                                                                   \
    X(glGetString, PFNGLGETSTRINGPROC)                                                                       \
    X(glGetError, PFNGLGETERRORPROC)                                                                         \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC)                                                                   \
    X(glViewport, PFNGLVIEWPORTPROC)                                                                         \
    X(glScissor, PFNGLSCISSORPROC)                                                                           \
    X(glEnable, PFNGLENABLEPROC)                                                                             \
    X(glDisable, PFNGLDISABLEPROC)                                                                           \
    X(glClearColor, PFNGLCLEARCOLORPROC)                                                                     \
    X(glClear, PFNGLCLEARPROC)                                                                               \
    X(glColorMask, PFNGLCOLORMASKPROC)                                                                       \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                                                       \
    X(glBlendEquation, PFNGLBLENDEQUATIONPROC)                                                               \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                                                                   \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                                                             \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                                                                   \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                                                                     \
    X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                                                               \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                                                               \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                                                                   \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                                                               \
    X(glCreateShader, PFNGLCREATESHADERPROC)                                                                 \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                                                                 \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                                                               \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                                                                   \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                                                         \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                                                                 \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                                                               \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                                                                 \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                                                     \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                                                                   \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                 \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                                                       \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                                                               \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                                                                     \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                     \
    X(glGetActiveUniform, PFNGLGETACTIVEUNIFORMPROC)                                                         \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                                                                       \
    X(glUniform1f, PFNGLUNIFORM1FPROC)                                                                       \
    X(glUniform2f, PFNGLUNIFORM2FPROC)                                                                       \
    X(glUniform3f, PFNGLUNIFORM3FPROC)                                                                       \
    X(glUniform4f, PFNGLUNIFORM4FPROC)                                                                       \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                                                         \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                                                                     \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                               \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                                                                     \
    X(glBufferData, PFNGLBUFFERDATAPROC)                                                                     \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                                                               \
    X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                                                           \
    X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                                                     \
    X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                                                           \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                           \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                                                   \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)                                                                 \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                                                           \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                                                     \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                                                           \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                                                 \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                                             \
    X(glReadPixels, PFNGLREADPIXELSPROC)                                                                     \
    X(glFinish, PFNGLFINISHPROC)                                                                             \
    X(glFlush, PFNGLFLUSHPROC)

// Holds nothing but pointers, so a copy made after Load works as well as the original, while one
// made before it holds nulls. Load belongs after the context is made current, because on some
// platforms the addresses depend on the context. Its result is a string literal made from the
// row's name, so the caller must not free it. If the loader lacks glViewport, the fourth row, Load
// returns "glViewport" with glGetString, glGetError and glGetIntegerv already set and the rest
// untouched; such a half-filled table is not fit for use.
struct GlFunctions {
// The row X(glClear, PFNGLCLEARPROC) becomes the member "PFNGLCLEARPROC glClear = nullptr;". The
// name must be spelled exactly as GL spells it, because Load turns the same token into the string
// it looks up. The type must fit the function too: Load casts the loader's void pointer with
// reinterpret_cast, so the compiler can't catch a wrong pairing. Until Load runs the members are
// null, and calling through one is undefined behaviour.
#define QM_GL_DECLARE(name, type) type name = nullptr;
    // The semicolons come from QM_GL_DECLARE, which is why neither the list rows nor this line
    // carry any. Row order sets the member order and also the order of the lookups, so it decides
    // which name is reported when several are missing. Each row but the last needs its trailing
    // backslash, or the list ends early. The helper macro is dropped right after use, but
    // QM_GL_FUNCTIONS stays defined because GlFunctions.cpp expands it with a macro of its own.
    QM_GL_FUNCTIONS(QM_GL_DECLARE)
#undef QM_GL_DECLARE

    // Loads every entry point with the loader (SDL_GL_GetProcAddress); the first missing name, or null.
    const char* Load(void* (*loader)(const char*));
};

} // namespace engine
