/*
 * Compiles a vertex and a fragment shader and links them into the program the object owns. A
 * failure is logged with the driver's text, the GL objects made so far are deleted and program_ is
 * left untouched. A GL context must be current for Build and when a built program is destroyed.
 */
#include "engine/render/GlShader.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shaders and programs keep their error text behind twin GL calls
// (glGetShaderiv/glGetShaderInfoLog, glGetProgramiv/glGetProgramInfoLog).
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // Holds at least one zeroed char, so an object without a log yields an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
  getLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("shader '" + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               "): " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Checked after both stages are compiled, so one run logs the errors of both.
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("shader '" + name + "' (link): " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

}  // namespace engine
