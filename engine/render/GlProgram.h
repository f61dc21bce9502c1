#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

// True while some GL context is current; GL objects are only deleted then (a window closed
// before its renderer takes its objects with it).
bool GlContextCurrent();

// A linked vertex + fragment program with cached uniform locations.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compile errors go to the log with the program's name; false then.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }
  // -1 for a uniform the program does not have (GL ignores sets to -1).
  GLint Uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
