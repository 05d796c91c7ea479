#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace tv {

// A linked GLSL program and its uniforms by name. Needs a current GL context.
class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, Vector3 value);
  void Set(const char* uniform, Color value);
  void Set(const char* uniform, float x, float y);
  void Set(const char* uniform, float x, float y, float z, float w);
  void Set(const char* uniform, const Matrix4x4& value);
  // The upper-left 3x3 of `value`.
  void Set3x3(const char* uniform, const Matrix4x4& value);

 private:
  GLint Location(const char* uniform);

  std::string name_;
  GLuint id_ = 0;
  // By the literal's address: callers pass string literals, and a lookup then costs no copy.
  std::unordered_map<const char*, GLint> locations_;
};

}  // namespace tv
