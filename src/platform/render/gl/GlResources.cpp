/*
 * Keeps GPU copies in three maps keyed by the address of the CPU object, each entry paired with a
 * weak pointer that tells whether that object still lives. MeshFor, TextureFor and TargetFor first
 * ask Lookup and on a miss create the GL objects and store them; TextureFor passes render textures
 * on to TargetFor, so they live in one map only. Entries go when Lookup meets a dead owner, when a
 * target's size changes, in Prune and in the destructor. All of it, construction and destruction
 * included, needs the GL context current.
 */
#include "platform/render/gl/GlResources.h"

#include <cstddef>

namespace tv {

namespace {
// One Free overload per entry type lets Lookup and Prune stay generic. GL ignores the name 0 in
// deletes, so a target without a depth buffer needs no check.
void Free(GlResources::GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}
void Free(GLuint& texture) {
  glDeleteTextures(1, &texture);
}
void Free(GlResources::Target& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.colour);
  glDeleteRenderbuffers(1, &t.depth);
}

// The cached entry for `owner`, or nullptr; a stale entry whose owner died at the same address
// is freed first.
template <class Map>
auto* Lookup(Map& map, const void* key) {
  auto it = map.find(key);
  // The null pointer is cast so that all three returns deduce the same type.
  if (it == map.end()) return static_cast<decltype(&it->second.entry)>(nullptr);
  if (it->second.owner.expired()) {
    Free(it->second.entry);
    map.erase(it);
    return static_cast<decltype(&it->second.entry)>(nullptr);
  }
  return &it->second.entry;
}

// Null `pixels` only reserves storage, for a render target. The texture stays bound to
// GL_TEXTURE_2D on the active unit, replacing what was bound there.
GLuint Upload(int width, int height, const void* pixels, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A texture without its smaller levels is incomplete under a mipmap filter and would not sample
  // properly, so storage without pixels gets plain linear filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  pixels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (pixels) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}
}  // namespace

GlResources::GlResources() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white, true);
}

GlResources::~GlResources() {
  for (auto& [key, m] : meshes_) Free(m.entry);
  for (auto& [key, t] : textures_) Free(t.entry);
  for (auto& [key, t] : targets_) Free(t.entry);
  Free(white_);
}

// `mesh` must not be null. A hit is decided by address alone, so vertices edited after the first
// call are not uploaded again. The reference survives later insertions, but not the removal of its
// entry.
const GlResources::GpuMesh& GlResources::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  if (auto* found = Lookup(meshes_, mesh.get())) return *found;
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  // The vertex array records this element buffer binding, so it must be made while `m.vao` is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // Locations 0, 1 and 2 match aPosition, aNormal and aUv in the surface shader.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // Unbinding first keeps a later element buffer binding from changing this mesh.
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(mesh->indices.size());
  auto& slot = meshes_[mesh.get()];
  slot = {mesh, m};
  return slot.entry;
}

GLuint GlResources::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  if (auto render = std::dynamic_pointer_cast<RenderTexture>(texture))
    return TargetFor(render).colour;
  if (auto* found = Lookup(textures_, texture.get())) return *found;
  // A picture that failed to decode draws white rather than nothing.
  const auto& pixels = texture->pixels();
  static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
  bool empty = texture->width() <= 0 || pixels.empty();
  GLuint id = empty ? Upload(1, 1, kWhite, true)
                    : Upload(texture->width(), texture->height(), pixels.data(), texture->repeat);
  // Comes after Upload, which reads through `pixels`; GL has its own copy by now, and later calls
  // return from the cache before they look at the pixels.
  texture->ReleasePixels();
  textures_[texture.get()] = {texture, id};
  return id;
}

const GlResources::Target& GlResources::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
  if (auto* found = Lookup(targets_, texture.get());
      found && found->width == texture->width() && found->height == texture->height())
    return *found;
  // Lookup has already removed a dead owner's entry, so one still here belongs to a live texture
  // whose size differs, say 256 wide before and 512 now. Overwriting it without Free would leak
  // its GL objects.
  if (auto it = targets_.find(texture.get()); it != targets_.end()) {
    Free(it->second.entry);
    targets_.erase(it);
  }
  Target t;
  t.width = texture->width();
  t.height = texture->height();
  if (texture->isCubemap()) {
    t.height = t.width;
    glGenTextures(1, &t.colour);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t.colour);
    // The six face constants are consecutive, from positive X to negative Z at +5.
    for (GLenum face = 0; face < 6; ++face)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, t.width, t.width, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    // Paint spreads a face over more pixels than it has: no mipmaps to rebuild at each update.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  } else {
    t.colour = Upload(t.width, t.height, nullptr, false);
  }
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                         texture->isCubemap() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D,
                         t.colour, 0);
  // A depth of 0 leaves the target without a depth buffer, so depth tests pass there; 16 gets 16
  // bits and 24 gets 24.
  if (texture->depth() > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          texture->depth() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                          t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  auto& slot = targets_[texture.get()];
  slot = {texture, t};
  return slot.entry;
}

// Invalidates references handed out earlier for entries whose owner has died.
void GlResources::Prune() {
  auto prune = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.owner.expired()) {
        Free(it->second.entry);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  prune(meshes_);
  prune(textures_);
  prune(targets_);
}

}  // namespace tv
