/*
 * Compiles a vertex and a fragment source, links them into one GL program and remembers each
 * uniform location after its first lookup. Build swaps the new program in only once the link has
 * succeeded, so a failed rebuild leaves the earlier program and its cached locations in use. Build
 * and Uniform need a current GL context.
 */
#include "engine/render/GlProgram.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

bool GlContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

namespace {

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // One char at least: the vector is zero-filled, so an empty log still reads as a terminated
    // string.
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    Log::Error("Shader \"" + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ && GlContextCurrent()) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled before either result is checked, so one failed build logs the errors of both stages.
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only flags attached shaders for deletion; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, text.data());
    Log::Error("Shader \"" + name + "\" does not link: " + text.data());
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // Locations belong to one linked program and may differ in the next.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A -1 is cached too.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
