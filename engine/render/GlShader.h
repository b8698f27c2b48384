#pragma once

#include <string>

#include "engine/render/Gl.h"

namespace engine {

// A linked GL program. Compile and link errors go to the log with the
// program's name; a failed program is 0 and draws nothing.
class GlShader {
public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

private:
  GLuint program_ = 0;
};

}  // namespace engine
