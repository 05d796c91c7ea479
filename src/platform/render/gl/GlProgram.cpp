/*
 * Builds a GL program from two sources and sets its uniforms by name, looking up each location
 * once and caching it. The setters write to whichever program GL has in use, so Use must be called
 * on this one first. A failed compile or link throws with the driver's log.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace tv {

namespace {
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed char keeps the log a terminated string even when the driver reports a
    // length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + name + "' does not compile: " + log.data());
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
  GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // This only marks the shaders: GL frees them when the program they are attached to is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw std::runtime_error("shader '" + name_ + "' does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

// A uniform the linker dropped yields -1, which is cached too. GL ignores writes to location -1,
// so callers may set uniforms that a variant does not use.
GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it == locations_.end())
    it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
  return it->second;
}

void GlProgram::Set(const char* uniform, int value) {
  glUniform1i(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, float value) {
  glUniform1f(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, Vector3 v) {
  glUniform3f(Location(uniform), v.x, v.y, v.z);
}

void GlProgram::Set(const char* uniform, Color c) {
  glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}

void GlProgram::Set(const char* uniform, float x, float y) {
  glUniform2f(Location(uniform), x, y);
}

void GlProgram::Set(const char* uniform, float x, float y, float z, float w) {
  glUniform4f(Location(uniform), x, y, z, w);
}

void GlProgram::Set(const char* uniform, const Matrix4x4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, value.m.data());
}

// Packed column by column, as GL reads it without a transpose: row 1 of column 2 lands in m[7].
void GlProgram::Set3x3(const char* uniform, const Matrix4x4& value) {
  float m[9];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m[c * 3 + r] = value(r, c);
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, m);
}

}  // namespace tv
