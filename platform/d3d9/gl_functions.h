/*
 * Keeps one list of OpenGL function names and expands it into a table of function pointers, one
 * member per name. The pointer types come from the prototypes in the GL headers, which is why
 * GL_GLEXT_PROTOTYPES has to be defined before glext.h is included. Every pointer starts null, so
 * Load has to succeed before a call goes through the table.
 */
#pragma once
// The OpenGL 3.3 core entry points the OpenGL device uses, loaded through SDL at context creation.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace d3d9 {

// X is a macro the user passes in, applied once to each name. A name listed twice would declare
// the same member twice and not compile, and each line but the last needs its trailing backslash.
#define VYR_GL_FUNCTIONS(X)                                                                                  \
  X(glGetError) X(glGetIntegerv) X(glGetString) X(glGetStringi) X(glEnable) X(glDisable) X(glViewport)     \
  X(glScissor) X(glClearColor) X(glClearDepth) X(glClear) X(glColorMask) X(glDepthMask) X(glDepthFunc)      \
  X(glBlendFuncSeparate) X(glBlendEquationSeparate) X(glCullFace) X(glFrontFace) X(glGenTextures)           \
  X(glDeleteTextures) X(glBindTexture) X(glTexImage2D) X(glTexSubImage2D) X(glTexParameteri)                \
  X(glActiveTexture) X(glGenerateMipmap) X(glPixelStorei) X(glReadPixels) X(glGetTexImage) X(glGenFramebuffers)              \
  X(glDeleteFramebuffers) X(glBindFramebuffer) X(glFramebufferTexture2D) X(glFramebufferRenderbuffer)       \
  X(glCheckFramebufferStatus) X(glBlitFramebuffer) X(glGenRenderbuffers) X(glDeleteRenderbuffers)           \
  X(glBindRenderbuffer) X(glRenderbufferStorage) X(glGenBuffers) X(glDeleteBuffers) X(glBindBuffer)         \
  X(glBufferData) X(glBufferSubData) X(glGenVertexArrays) X(glBindVertexArray) X(glDeleteVertexArrays)      \
  X(glEnableVertexAttribArray) X(glVertexAttribPointer) X(glDrawArrays) X(glDrawElements)                  \
  X(glDrawElementsBaseVertex) X(glCreateShader) X(glShaderSource) X(glCompileShader) X(glGetShaderiv)       \
  X(glGetShaderInfoLog) X(glDeleteShader) X(glCreateProgram) X(glAttachShader) X(glBindAttribLocation)      \
  X(glLinkProgram) X(glGetProgramiv) X(glGetProgramInfoLog) X(glDeleteProgram) X(glUseProgram)              \
  X(glGetUniformLocation) X(glUniform1i) X(glUniform1f) X(glUniform2f) X(glUniform4fv) X(glUniform4iv)      \
  X(glUniformMatrix4fv) X(glGenSamplers) X(glDeleteSamplers) X(glBindSampler) X(glSamplerParameteri)        \
  X(glSamplerParameterf) X(glDepthRange) X(glFinish) X(glDrawBuffer) X(glReadBuffer) X(glMapBufferRange) X(glUnmapBuffer)

struct GlFunctions {
// X(glClear) becomes `decltype(&::glClear) glClear = nullptr;`. The `::` picks the global
// prototype over the member of the same name, and decltype does not evaluate its operand, so this
// needs no linked symbol.
#define VYR_GL_DECLARE(name) decltype(&::name) name = nullptr;
  VYR_GL_FUNCTIONS(VYR_GL_DECLARE)
#undef VYR_GL_DECLARE
  // False when an entry point is missing (the context is too old).
  bool Load();
};

}  // namespace d3d9
