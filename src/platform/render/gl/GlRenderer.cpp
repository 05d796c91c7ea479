#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tv {

namespace {
Matrix4x4 LocalToWorld(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

using Plane = std::array<float, 4>;

// The six planes of a view-projection, pointing inward.
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m) {
  std::array<Plane, 6> planes{};
  for (int i = 0; i < 3; ++i)
    for (int sign : {-1, 1}) {
      Plane& p = planes[static_cast<size_t>(i * 2 + (sign > 0))];
      for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = m(3, c) - sign * m(i, c);
      float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      for (float& v : p) v /= n;
    }
  return planes;
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float r) {
  for (const Plane& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

Vector3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

float MaxScale(const Matrix4x4& m) {
  auto len = [&](int c) {
    return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
  };
  return std::max({len(0), len(1), len(2)});
}

Color SkyColor(const Material* sky, const char* property, Color fallback) {
  if (!sky) return fallback;
  return sky->FindColor(property).value_or(fallback);
}

constexpr Color kTop{0.25f, 0.45f, 0.8f, 1}, kHorizon{0.7f, 0.78f, 0.86f, 1},
    kGround{0.35f, 0.33f, 0.3f, 1};
}  // namespace

GlRenderer::GlRenderer()
    : surface_("surface", glsl::kSurfaceVertex, glsl::kSurfaceFragment),
      depth_("depth", glsl::kDepthVertex, glsl::kDepthFragment),
      sky_("sky", glsl::kSkyVertex, glsl::kSkyFragment) {
  glGenVertexArrays(1, &emptyVao_);
  auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  software_ = renderer.find("llvmpipe") != std::string::npos ||
              renderer.find("softpipe") != std::string::npos ||
              renderer.find("SWR") != std::string::npos;
}

GlRenderer::~GlRenderer() {
  ReleaseMultisample();
  glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::ReleaseMultisample() {
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColour_);
  glDeleteRenderbuffers(1, &msDepth_);
  msFbo_ = msColour_ = msDepth_ = 0;
  msSamples_ = 0;
}

GLuint GlRenderer::SceneTarget(int samples) {
  if (samples <= 1) {
    if (msFbo_) ReleaseMultisample();
    return 0;
  }
  if (msFbo_ && samples == msSamples_ && width_ == msWidth_ && height_ == msHeight_) return msFbo_;
  ReleaseMultisample();
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, static_cast<int>(most));
  if (samples <= 1) return 0;
  glGenRenderbuffers(1, &msColour_);
  glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &msDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
  glGenFramebuffers(1, &msFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  // A driver that cannot take it draws without: never a black window.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    ReleaseMultisample();
    return 0;
  }
  msSamples_ = samples;
  msWidth_ = width_;
  msHeight_ = height_;
  return msFbo_;
}

void GlRenderer::RenderFrame(Graphics& graphics, int width, int height) {
  graphics_ = &graphics;
  width_ = width;
  height_ = height;
  graphics.backend = this;
  resources_.Prune();
  PrepareAhead(graphics.texturesToPrepare);
  std::vector<Camera*> cameras = graphics.cameras.all();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  const QualityLevel& quality = QualitySettings::current();
  sceneFbo_ = SceneTarget(software_ ? 0 : quality.antiAliasing);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width, height);
  glClearColor(0.08f, 0.08f, 0.1f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* viewer = Camera::main();
  if (!viewer && !cameras.empty()) viewer = cameras.back();
  if (viewer) RenderShadows(*viewer);
  for (Camera* camera : cameras) RenderCamera(*camera);
  if (sceneFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  graphics.backend = nullptr;
  graphics_ = nullptr;
}

void GlRenderer::PrepareAhead(std::deque<std::shared_ptr<Texture>>& textures) {
  constexpr std::chrono::milliseconds kSpare(3);
  auto start = std::chrono::steady_clock::now();
  while (!textures.empty()) {
    resources_.TextureFor(textures.front());
    textures.pop_front();
    if (std::chrono::steady_clock::now() - start > kSpare) return;
  }
}

void GlRenderer::RenderShadows(Camera& viewer) {
  Light* sun = Light::sun();
  const QualityLevel& quality = QualitySettings::current();
  shadowsOn_ = sun && sun->shadows && quality.shadowResolution > 0;
  if (!shadowsOn_) return;
  Matrix4x4 light = shadows_.Begin(quality.shadowResolution, viewer.transform().position(),
                                   viewer.transform().forward(), sun->transform().forward(),
                                   quality.shadowDistance);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.1f, 2.0f);
  depth_.Use();
  for (MeshRenderer* r : graphics_->renderers.all()) {
    auto material = r->drawnMaterial();
    if (!r->castShadows || !r->gameObject().activeInHierarchy() || !material ||
        material->shader().transparent || material->shader().family != ShaderFamily::Lit)
      continue;
    depth_.Set("uLightMatrix", light * LocalToWorld(r->transform()));
    const auto& mesh = resources_.MeshFor(r->sharedMesh());
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

std::vector<GlRenderer::Visible> GlRenderer::Collect(Camera& camera, const Matrix4x4& viewProj) {
  auto planes = FrustumPlanes(viewProj);
  Vector3 eye = camera.transform().position();
  std::vector<Visible> out;
  for (MeshRenderer* r : graphics_->renderers.all()) {
    const GameObject& object = r->gameObject();
    if (!((static_cast<unsigned>(camera.cullingMask) >> (object.layer & 31)) & 1u)) continue;
    auto material = r->drawnMaterial();
    if (!material) continue;
    auto mesh = r->sharedMesh();
    Matrix4x4 model = LocalToWorld(r->transform());
    Vector3 centre = model.MultiplyPoint3x4(mesh->boundsCenter);
    if (!SphereVisible(planes, centre, mesh->boundsRadius * MaxScale(model))) continue;
    out.push_back({r, material, model, Vector3::Distance(eye, centre)});
  }
  return out;
}

void GlRenderer::RenderCamera(Camera& camera) {
  if (!graphics_) return;
  Camera* outer = graphics_->currentCamera;
  graphics_->currentCamera = &camera;
  Draw(camera);
  graphics_->currentCamera = outer;
}

void GlRenderer::RenderCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target,
                               int faceMask) {
  if (!graphics_ || !target->isCubemap()) return;
  const GlResources::Target& cube = resources_.TargetFor(target);
  // GL's cube faces, looked at from inside: each direction with the up GL wants for it.
  static const Vector3 kLook[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  static const Vector3 kUp[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                                 {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  Vector3 eye = camera.transform().position();
  camera.SetProjectionMatrix(
      Matrix4x4::Perspective(90, 1, camera.nearClipPlane, camera.drawDistance()));
  // These views keep the world's own handedness, which mirrors the usual camera's.
  bool inverted = graphics_->invertCulling;
  graphics_->invertCulling = !inverted;
  cubeFace_ = &cube;
  for (int face = 0; face < 6; ++face) {
    if (!((faceMask >> face) & 1)) continue;
    Vector3 f = kLook[face];
    Vector3 s = Vector3::Cross(f, kUp[face]).normalized();
    Vector3 u = Vector3::Cross(s, f);
    Matrix4x4 view;
    auto at = [](Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    for (int c = 0; c < 3; ++c) {
      view(0, c) = at(s, c);
      view(1, c) = at(u, c);
      view(2, c) = -at(f, c);
    }
    view(0, 3) = -Vector3::Dot(s, eye);
    view(1, 3) = -Vector3::Dot(u, eye);
    view(2, 3) = Vector3::Dot(f, eye);
    camera.SetWorldToCameraMatrix(view);
    glBindFramebuffer(GL_FRAMEBUFFER, cube.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube.colour,
                           0);
    RenderCamera(camera);
  }
  cubeFace_ = nullptr;
  graphics_->invertCulling = inverted;
  camera.ResetWorldToCameraMatrix();
  camera.ResetProjectionMatrix();
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.colour);
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void GlRenderer::SetFrameUniforms(Camera& camera, const Matrix4x4& viewProj) {
  const Environment& env = graphics_->environment;
  auto* skyBox = camera.gameObject().GetComponent<Skybox>();
  const Material* sky = skyBox && skyBox->material ? skyBox->material.get() : env.skybox.get();
  Light* sun = Light::sun();
  surface_.Use();
  surface_.Set("uViewProj", viewProj);
  surface_.Set("uCameraPos", camera.transform().position());
  surface_.Set("uSunDir", sun ? -sun->transform().forward() : Vector3{0, 1, 0});
  // A sky may set the mood of the light: a night sky dims and cools the sun and the ambient.
  Vector3 tint = Rgb(SkyColor(sky, "_LightColor", Color::white()));
  Vector3 sunColour = sun ? Vector3::Scale(Rgb(sun->color), tint) * sun->intensity : Vector3{};
  surface_.Set("uSunColor", sunColour);
  surface_.Set("uAmbient", Rgb(SkyColor(sky, "_AmbientColor", env.ambientLight)));
  surface_.Set("uSkyTop", Rgb(SkyColor(sky, "_TopColor", kTop)));
  surface_.Set("uSkyHorizon", Rgb(SkyColor(sky, "_HorizonColor", kHorizon)));
  surface_.Set("uSkyGround", Rgb(SkyColor(sky, "_GroundColor", kGround)));
  const QualityLevel& quality = QualitySettings::current();
  shadowMode_ = shadowsOn_ ? (quality.softShadows ? 2 : 1) : 0;
  surface_.Set("uShadowMatrix", shadows_.lookup());
  surface_.Set("uShadowTexel", shadows_.texel());
  surface_.Set("uShadowRange", shadows_.depthRange());
  surface_.Set("uShadowStrength", sun ? sun->shadowStrength : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  surface_.Set("uShadowMap", 1);
  surface_.Set("uMainTex", 0);
  surface_.Set("uReflectionTex", 2);
  surface_.Set("uCube", 3);
  Color fog = env.fogFromSky ? SkyColor(sky, "_HorizonColor", env.fogColor) : env.fogColor;
  surface_.Set("uFogMode", env.fog ? static_cast<int>(env.fogMode) + 1 : 0);
  surface_.Set("uFogColor", Rgb(fog));
  surface_.Set("uFogParams", Vector3{env.fogStartDistance, env.fogEndDistance, env.fogDensity});
}

void GlRenderer::DrawSurface(const Visible& v) {
  const Material& m = *v.material;
  const Shader& shader = m.shader();
  surface_.Set("uModel", v.model);
  surface_.Set3x3("uNormalMatrix", v.model.inverse().transpose());
  surface_.Set("uColor", m.color());
  TextureTransform st = m.GetTextureTransform("_MainTex");
  surface_.Set("uMainTexST", st.scaleX, st.scaleY, st.offsetX, st.offsetY);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(m.mainTexture()));
  surface_.Set("uUnlit", shader.family == ShaderFamily::Unlit ? 1 : 0);
  bool pixelLights = graphics_->pixelLightCount > 0;
  surface_.Set("uSpecular", pixelLights ? m.GetFloat("_Specular", shader.specular) : 0.0f);
  surface_.Set("uShininess", 4 + 124 * m.GetFloat("_Shininess", 0.3f));
  surface_.Set("uSpecColor", Rgb(m.GetColor("_SpecColor")));
  surface_.Set("uEmission", Rgb(m.FindColor("_EmissionColor").value_or(Color{0, 0, 0, 1})));
  surface_.Set("uShadowMode", v.renderer->receiveShadows && pixelLights ? shadowMode_ : 0);
  surface_.Set("uReflective", shader.reflective ? 1 : 0);
  if (shader.reflective) {
    auto reflection = m.GetTexture("_ReflectionTex");
    const Matrix4x4* projector = m.GetMatrix("_ProjMatrix");
    bool projected = reflection && projector;
    surface_.Set("uHasReflectionTex", projected ? 1 : 0);
    if (projected) {
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(reflection));
      surface_.Set("uProjMatrix", *projector);
      surface_.Set("uLossyScale", v.renderer->transform().lossyScale());
    }
    auto cube = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_Cube"));
    bool cubed = cube && cube->isCubemap() && !projected && !cubeFace_;
    surface_.Set("uHasCube", cubed ? 1 : 0);
    if (cubed) {
      glActiveTexture(GL_TEXTURE3);
      glBindTexture(GL_TEXTURE_CUBE_MAP, resources_.TargetFor(cube).colour);
    }
    Color reflect =
        m.HasProperty("_ReflectColor") ? m.GetColor("_ReflectColor") : Color{1, 1, 1, 0.5f};
    surface_.Set("uReflectColor", reflect);
  }
  const auto& mesh = resources_.MeshFor(v.renderer->sharedMesh());
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawSky(const Material& sky, const Matrix4x4& view, const Matrix4x4& projection) {
  Matrix4x4 rotationOnly = view;
  rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0;
  sky_.Use();
  sky_.Set("uInverseViewProj", (projection * rotationOnly).inverse());
  sky_.Set("uTop", Rgb(SkyColor(&sky, "_TopColor", kTop)));
  sky_.Set("uHorizon", Rgb(SkyColor(&sky, "_HorizonColor", kHorizon)));
  sky_.Set("uGround", Rgb(SkyColor(&sky, "_GroundColor", kGround)));
  sky_.Set("uSunColor", Rgb(SkyColor(&sky, "_SunColor", {1, 0.95f, 0.8f, 1})));
  Light* sun = Light::sun();
  sky_.Set("uSunDir", sun ? -sun->transform().forward() : Vector3{0, 1, 0});
  sky_.Set("uSunSize", sky.GetFloat("_SunSize", 1));
  sky_.Set("uStars", sky.GetFloat("_Stars", 0));
  sky_.Set("uClouds", sky.GetFloat("_Clouds", 0));
  sky_.Set("uCloudColor", Rgb(SkyColor(&sky, "_CloudColor", Color::white())));
  sky_.Set("uGrid", sky.GetFloat("_Grid", 0));
  sky_.Set("uGridColor", Rgb(SkyColor(&sky, "_GridColor", {1, 0.2f, 0.9f, 1})));
  sky_.Set("uExposure", sky.GetFloat("_Exposure", 1));
  sky_.Set("uRotation", sky.GetFloat("_Rotation", 0));
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlRenderer::Draw(Camera& camera) {
  Matrix4x4 view = camera.worldToCameraMatrix();
  Matrix4x4 projection = camera.projectionMatrix();
  Matrix4x4 viewProj = projection * view;
  std::vector<Visible> visible = Collect(camera, viewProj);
  // Before-draw hooks may render other cameras (mirrors), so they run before this camera binds
  // its target.
  if (!cubeFace_)
    for (const Visible& v : visible) v.renderer->WillRender();

  int w = width_, h = height_;
  GLuint fbo = sceneFbo_;
  if (cubeFace_) {
    fbo = cubeFace_->fbo;
    w = h = cubeFace_->width;
  } else if (camera.targetTexture) {
    const auto& target = resources_.TargetFor(camera.targetTexture);
    fbo = target.fbo;
    w = target.width;
    h = target.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  const Environment& env = graphics_->environment;
  auto* skyBox = camera.gameObject().GetComponent<Skybox>();
  std::shared_ptr<Material> sky = skyBox && skyBox->material ? skyBox->material : env.skybox;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: {
      Color c = sky ? SkyColor(sky.get(), "_HorizonColor", kHorizon) : camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                   camera.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(graphics_->invertCulling ? GL_FRONT : GL_BACK);
  // Meshes wind counter-clockwise about their outward normals in the game's left-handed world
  // (+X right, +Y up, +Z forward); flipped into GL's right-handed camera space they read
  // clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  SetFrameUniforms(camera, viewProj);
  std::vector<const Visible*> transparent;
  for (const Visible& v : visible) {
    const Shader& s = v.material->shader();
    if (s.family == ShaderFamily::Sky) continue;
    if (s.transparent) {
      transparent.push_back(&v);
      continue;
    }
    DrawSurface(v);
  }
  if (camera.clearFlags == CameraClearFlags::Skybox && sky) {
    DrawSky(*sky, view, projection);
    surface_.Use();
  }
  if (!transparent.empty()) {
    std::sort(transparent.begin(), transparent.end(),
              [](const Visible* a, const Visible* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glCullFace(graphics_->invertCulling ? GL_FRONT : GL_BACK);
    for (const Visible* v : transparent) {
      // Unlit see-through volumes (zones, glows) show their walls from inside as well.
      if (v->material->shader().family == ShaderFamily::Unlit)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      DrawSurface(*v);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  particles_.Draw(*graphics_, camera, viewProj);
  glBindVertexArray(0);
}

}  // namespace tv
