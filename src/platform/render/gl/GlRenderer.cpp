/*
 * Draws a window frame: requested cube maps first, then one shadow map for the sun, then the
 * cameras in order of depth, and last the copy from an offscreen scene target to the window if
 * there is one. Each camera goes through Draw, which collects what it sees, runs the before-draw
 * hooks, binds a target, then draws opaque surfaces, sky, transparent surfaces and particles.
 * Hooks may render further cameras in the middle of this, so per-camera state is filled only after
 * they have run. Surface and sky programs are compiled on first use, one per combination of
 * features.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenSize.h"
#include "platform/render/gl/GlShaderSources.h"

namespace tv {

namespace {
Vector3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

// The longest of the three axis columns. Growing a bounding radius by it keeps the sphere around
// the mesh under uneven scaling: with scales 1, 3 and 2 a radius of 0.5 becomes 1.5.
float MaxScale(const Matrix4x4& m) {
  auto len = [&](int c) {
    return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
  };
  return std::max({len(0), len(1), len(2)});
}

// The fallback serves both a scene without a sky and a sky material that lacks the property.
Color SkyColor(const Material* sky, const char* property, Color fallback) {
  if (!sky) return fallback;
  return sky->FindColor(property).value_or(fallback);
}

constexpr Color kTop{0.25f, 0.45f, 0.8f, 1}, kHorizon{0.7f, 0.78f, 0.86f, 1},
    kGround{0.35f, 0.33f, 0.3f, 1};
}  // namespace

// The empty vertex array is for the sky and stretch draws, which read no vertex buffer, though a
// core profile still wants an array bound. The renderer's name tells whether a software rasteriser
// is at work, for which RenderFrame adapts the quality settings.
GlRenderer::GlRenderer()
    : depth_("depth", glsl::kDepthVertex, glsl::kDepthFragment),
      stretch_("stretch", glsl::kStretchVertex, glsl::kStretchFragment) {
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

// GL ignores the name 0 when deleting, so this works whichever attachments were made. Zeroing the
// names afterwards makes a second call harmless and has SceneTarget build anew.
void GlRenderer::ReleaseMultisample() {
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColour_);
  glDeleteRenderbuffers(1, &msDepth_);
  glDeleteTextures(1, &picture_);
  msFbo_ = msColour_ = msDepth_ = picture_ = 0;
  msSamples_ = 0;
}

// Returns the framebuffer the scene is drawn into, where 0 means the window itself. With 4 samples
// and no scaling it has multisampled renderbuffers; scaled, with 0 samples, its colour is the
// texture picture_, which Present can sample; with neither, an existing target is released. The
// size comes from width_ and height_, which must be set before the call.
GLuint GlRenderer::SceneTarget(int samples, bool scaled) {
  if (samples <= 1 && !scaled) {
    if (msFbo_) ReleaseMultisample();
    return 0;
  }
  samples = std::max(samples, 0);
  // The target is kept from frame to frame while sample count and size stay the same.
  if (msFbo_ && samples == msSamples_ && width_ == msWidth_ && height_ == msHeight_) return msFbo_;
  ReleaseMultisample();
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, static_cast<int>(most));
  // The driver's limit may have taken multisampling away, and without scaling the window then
  // serves as well.
  if (samples <= 1 && !scaled) return 0;
  if (samples <= 1) samples = 0;
  glGenFramebuffers(1, &msFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  if (samples > 0) {
    glGenRenderbuffers(1, &msColour_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
  } else {
    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    // In the order the window keeps its pixels, so that the copy need not swap channels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture has a single level. Without this cap GL's default mipmapped filter would treat
    // it as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  }
  glGenRenderbuffers(1, &msDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  // Zero samples gives ordinary storage, so this one call fits both the multisampled and the
  // texture colour attachment. The two must agree in sample count for the framebuffer to be
  // complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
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

// Runs one frame from start to end. The order matters: scenery is merged before anything is
// culled, the target is chosen before any camera draws, and the window is bound again at full size
// at the end for whoever draws next.
void GlRenderer::RenderFrame(Graphics& graphics, int width, int height) {
  graphics_ = &graphics;
  // Set for the length of the frame only, so that code run by the cameras' hooks can reach this
  // renderer. Both pointers are cleared at the end, after which RenderCamera and RenderCubemap
  // return at once.
  graphics.backend = this;
  // Merged at the first frame a scene draws, once its objects have woken and started.
  if (Engine::HasCurrent() && Engine::Current().scenes().builds() != sceneryBuild_) {
    sceneryBuild_ = Engine::Current().scenes().builds();
    scenery_.Build(graphics.renderers.all());
    // The merged meshes are drawn from the graphics card's copy alone.
    for (const StaticScenery::Batch& batch : scenery_.batches()) resources_.MeshFor(batch.mesh);
    // Must follow the MeshFor calls above, which need the vertices for the upload.
    scenery_.ReleaseVertices();
  }
  scenery_.Check();
  resources_.Prune();
  PrepareAhead(graphics.texturesToPrepare);
  // A copy, so sorting leaves the registered list as it was. The sort is stable: cameras of equal
  // depth keep their order in that list.
  std::vector<Camera*> cameras = graphics.cameras.all();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The settings are fixed here for the whole frame, so the shadow pass and the surface programs
  // work from the same ones.
  drawn_ =
      software_ ? OnSoftwareRasteriser(QualitySettings::current()) : QualitySettings::current();
  const QualityLevel& quality = drawn_;
  auto first = std::find_if(cameras.begin(), cameras.end(),
                            [](const Camera* c) { return !c->targetTexture; });
  // With no camera drawing into the window (a splash of UI alone) stretching would only cost.
  bool windowed = first != cameras.end();
  // The scale is held between a quarter and full size. At 0.5 a window of 1280 by 720 gets a
  // picture of 640 by 360, and rounding never takes a side below one pixel.
  float scale = windowed ? std::clamp(quality.renderScale, 0.25f, 1.0f) : 1.0f;
  width_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  bool scaled = width_ != width || height_ != height;
  // A smaller picture is stretched onto the window, which a multisampled one cannot be.
  sceneFbo_ = SceneTarget(scaled ? 0 : quality.antiAliasing, scaled);
  // Zero means either that no target was needed or that the driver refused it. The scene then goes
  // straight to the window, so the scaled size must be undone.
  if (!sceneFbo_) {
    width_ = width;
    height_ = height;
  }
  // Cube maps asked for in the frame's updates, before the views that show them.
  for (const Graphics::CubemapRequest& r : graphics.TakeCubemapRequests())
    RenderCubemap(*r.camera, r.target.lock(), r.faceMask);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width_, height_);
  // The first camera drawing into the window clears the whole of it anyway, unless it draws
  // over what is there: a second full clear would be all cost.
  if (!windowed || (*first)->clearFlags == CameraClearFlags::Depth ||
      (*first)->clearFlags == CameraClearFlags::Nothing) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Camera* viewer = Camera::main();
  // Without a main camera the shadows are fitted around the last one in depth order.
  if (!viewer && !cameras.empty()) viewer = cameras.back();
  // One map serves the cameras drawn below. The cube maps above are drawn with no pixel lights and
  // so do not look it up.
  if (viewer) RenderShadows(*viewer);
  for (Camera* camera : cameras) RenderCamera(*camera);
  if (sceneFbo_) Present(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  graphics.backend = nullptr;
  graphics_ = nullptr;
}

// Without picture_ the target is multisampled, and a blit resolves it. GL requires equal sizes for
// that, which RenderFrame ensures by asking for no samples when it scales.
void GlRenderer::Present(int width, int height) {
  if (!picture_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_);
  // A whole number of window pixels a picture pixel stretches cleanly unfiltered, which on a
  // software rasteriser costs a third less than filtering every window pixel.
  bool whole = width % width_ == 0 && height % height_ == 0;
  // For a window 1280 wide, a picture of 640 divides evenly and is read unfiltered, while one of
  // 960 leaves a remainder and is filtered. Height must divide evenly too.
  GLint filter = whole ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  stretch_.Use();
  stretch_.Set("uPicture", 0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

// Uploads queued textures until about 3 ms have gone. The clock is read after each upload, so at
// least one texture is done per frame and the queue drains even when a single one takes longer.
void GlRenderer::PrepareAhead(std::deque<std::shared_ptr<Texture>>& textures) {
  constexpr std::chrono::milliseconds kSpare(3);
  auto start = std::chrono::steady_clock::now();
  while (!textures.empty()) {
    resources_.TextureFor(textures.front());
    textures.pop_front();
    if (std::chrono::steady_clock::now() - start > kSpare) return;
  }
}

// Draws the depth of opaque lit objects as the sun sees them, around the viewer. It also leaves
// shadowsOn_ and shadowBox_ for the cameras that follow; shadowsOn_ is false without a sun, when
// its shadows are off, or at a map resolution of 0.
void GlRenderer::RenderShadows(Camera& viewer) {
  Light* sun = Light::sun();
  const QualityLevel& quality = drawn_;
  shadowsOn_ = sun && sun->shadows && quality.shadowResolution > 0;
  if (!shadowsOn_) return;
  Matrix4x4 light = shadows_.Begin(quality.shadowResolution, viewer.transform().position(),
                                   viewer.transform().forward(), sun->transform().forward(),
                                   quality.shadowDistance);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Both sides of a surface cast, so an open or one-sided mesh throws a shadow whichever way it
  // faces the sun.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep slopes, so that a surface
  // does not shadow itself in stripes.
  glPolygonOffset(1.1f, 2.0f);
  depth_.Use();
  // What lies outside the square the map covers casts nothing the viewer sees.
  shadowBox_ = Frustum::Of(light);
  ScreenSize seen(viewer.projectionMatrix(), height_);
  Vector3 eye = viewer.transform().position();
  // Takes the sphere test and the size test before any GL call, so a caster that is out of the box
  // or too small costs no draw.
  auto cast = [&](const std::shared_ptr<const Mesh>& shared, const Matrix4x4& model) {
    Vector3 centre = model.MultiplyPoint3x4(shared->boundsCenter);
    float radius = shared->boundsRadius * MaxScale(model);
    if (!shadowBox_.SphereVisible(centre, radius) ||
        !seen.CastsShadow(radius, Vector3::Distance(eye, centre)))
      return;
    depth_.Set("uLightMatrix", light * model);
    const auto& mesh = resources_.MeshFor(shared);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  };
  // See-through and unlit materials cast nothing.
  auto casts = [](const Material* material) {
    return material && !material->shader().transparent &&
           material->shader().family == ShaderFamily::Lit;
  };
  // The viewer's own frustum is not consulted here: an object behind the viewer may still throw a
  // shadow into view.
  for (MeshRenderer* r : graphics_->renderers.all()) {
    // Renderers merged into a static batch are skipped because the batch casts for them below;
    // drawing both would do the work twice.
    if (!r->castShadows || r->inStaticBatch() || !r->gameObject().activeInHierarchy() ||
        !casts(r->drawnMaterial().get()))
      continue;
    cast(r->sharedMesh(), LocalToWorld(r->transform()));
  }
  for (const StaticScenery::Batch& batch : scenery_.batches())
    if (batch.shown && batch.castShadows && casts(batch.material.get()))
      cast(batch.mesh, Matrix4x4::identity());
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Lists what the camera should draw, testing bounding spheres against the frustum, then the
// mirror's own rule, then the size on screen. Each entry keeps its distance, for sorting, and its
// sphere, for the shadow test in DrawSurface.
std::vector<GlRenderer::Visible> GlRenderer::Collect(Camera& camera, const Matrix4x4& viewProj) {
  const std::optional<ReflectionCulling>& mirror = camera.reflectionCulling;
  // For a mirror the planes come from the cropped matrix, so less passes the test. Drawing itself
  // still uses the uncropped viewProj.
  Frustum frustum = Frustum::Of(mirror ? mirror->Crop() * viewProj : viewProj);
  Vector3 eye = camera.transform().position();
  // The window's views leave out specks; mirrors and cube faces keep what they hold.
  bool ordinary = !cubeFace_ && !camera.targetTexture;
  ScreenSize size(camera.projectionMatrix(), height_);
  std::vector<Visible> out;
  auto seen = [&](int layer) {
    return ((static_cast<unsigned>(camera.cullingMask) >> (layer & 31)) & 1u) != 0;
  };
  // A reflection's few pixels a face show only what is big or near: smaller things would be
  // a texel or two, for the whole cost of their vertices.
  constexpr float kCubeDetail = 0.02f;  // radius over distance, about 1.6 texels of a 128 face
  // A renderer, or a batch of merged scenery (no renderer, drawn where it lies).
  auto consider = [&](MeshRenderer* r, std::shared_ptr<Material> material,
                      std::shared_ptr<const Mesh> mesh, const Matrix4x4& model,
                      bool receiveShadows) {
    Vector3 centre = model.MultiplyPoint3x4(mesh->boundsCenter);
    float radius = mesh->boundsRadius * MaxScale(model);
    if (!frustum.SphereVisible(centre, radius)) return;
    if (mirror && !mirror->Draws(r, eye, centre, radius)) return;
    float distance = Vector3::Distance(eye, centre);
    if (ordinary && !size.Drawn(radius, distance)) return;
    // A radius of 1 is kept at distance 40, where the limit is 0.8, and dropped at 60, where it is
    // 1.2.
    if (cubeFace_ && radius < distance * kCubeDetail) return;
    out.push_back(
        {r, std::move(material), model, distance, centre, radius, std::move(mesh), receiveShadows});
  };
  for (MeshRenderer* r : graphics_->renderers.all()) {
    if (r->inStaticBatch() || !seen(r->gameObject().layer)) continue;
    if (auto material = r->drawnMaterial())
      consider(r, std::move(material), r->sharedMesh(), LocalToWorld(r->transform()),
               r->receiveShadows);
  }
  // Merged meshes already hold world positions, hence the identity matrix. The null renderer marks
  // them for Draw, which has no hook to run, and for DrawSurface, which has no transform to ask.
  for (const StaticScenery::Batch& b : scenery_.batches())
    if (b.shown && seen(b.layer))
      consider(nullptr, b.material, b.mesh, Matrix4x4::identity(), b.receiveShadows);
  return out;
}

// Also entered from within another camera's draw, when a hook renders a mirror. The outer camera
// is put back afterwards so that the rest of its draw sees itself as current.
void GlRenderer::RenderCamera(Camera& camera) {
  if (!graphics_) return;
  Camera* outer = graphics_->currentCamera;
  graphics_->currentCamera = &camera;
  Draw(camera);
  graphics_->currentCamera = outer;
}

// Renders the chosen faces by driving the given camera with a replaced view and projection. Those
// overrides, the culling sense and the pixel light count are shared with ordinary drawing, so they
// must be put back before returning. Bit n of faceMask picks face n: 5 draws +X and +Y, and the
// other faces keep their contents.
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
  // Ninety degrees on a square picture makes the six views meet at their edges without gap or
  // overlap.
  camera.SetProjectionMatrix(
      Matrix4x4::Perspective(90, 1, camera.nearClipPlane, camera.drawDistance()));
  // These views keep the world's own handedness, which mirrors the usual camera's.
  bool inverted = graphics_->invertCulling;
  graphics_->invertCulling = !inverted;
  // Sun and ambient light only: shadows and highlights would not read in a reflection.
  int pixelLights = graphics_->pixelLightCount;
  graphics_->pixelLightCount = 0;
  // While this is set, Draw targets the face and skips hooks and particles, Collect drops small
  // things, and DrawSurface does not sample cube maps.
  cubeFace_ = &cube;
  for (int face = 0; face < 6; ++face) {
    if (!((faceMask >> face) & 1)) continue;
    Vector3 f = kLook[face];
    // Right and up of the face. For +Z, looking along (0, 0, 1) with up (0, -1, 0), they come out
    // as (1, 0, 0) and (0, -1, 0).
    Vector3 s = Vector3::Cross(f, kUp[face]).normalized();
    Vector3 u = Vector3::Cross(s, f);
    Matrix4x4 view;
    auto at = [](Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    for (int c = 0; c < 3; ++c) {
      // The rows are right, up and backward, since GL's camera looks down its negative Z axis.
      view(0, c) = at(s, c);
      view(1, c) = at(u, c);
      view(2, c) = -at(f, c);
    }
    // Moves the eye to the origin: each entry is the eye's position along that row's axis,
    // negated. The third row is already negated, so its sign comes out positive.
    view(0, 3) = -Vector3::Dot(s, eye);
    view(1, 3) = -Vector3::Dot(u, eye);
    view(2, 3) = Vector3::Dot(f, eye);
    camera.SetWorldToCameraMatrix(view);
    glBindFramebuffer(GL_FRAMEBUFFER, cube.fbo);
    // One framebuffer serves all six faces, so the colour attachment has to be switched before
    // each is drawn.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube.colour,
                           0);
    RenderCamera(camera);
  }
  cubeFace_ = nullptr;
  graphics_->pixelLightCount = pixelLights;
  graphics_->invertCulling = inverted;
  camera.ResetWorldToCameraMatrix();
  camera.ResetProjectionMatrix();
}

// Works out what a camera's surfaces share and stores it in frame_, without touching any program.
// Surface copies it into a program when that program is first used in the pass.
void GlRenderer::SetFrameUniforms(Camera& camera, const Matrix4x4& viewProj) {
  const Environment& env = graphics_->environment;
  auto* skyBox = camera.gameObject().GetComponent<Skybox>();
  const Material* sky = skyBox && skyBox->material ? skyBox->material.get() : env.skybox.get();
  Light* sun = Light::sun();
  FrameState& f = frame_;
  // A new number marks the uniforms held by every program as out of date.
  f.pass = ++passes_;
  f.viewProj = viewProj;
  f.cameraPos = camera.transform().position();
  // Points towards the sun, against its light. Without a sun it is straight up, and the colour
  // below is black.
  f.sunDir = sun ? -sun->transform().forward() : Vector3{0, 1, 0};
  // A sky may set the mood of the light: a night sky dims and cools the sun and the ambient.
  Vector3 tint = Rgb(SkyColor(sky, "_LightColor", Color::white()));
  f.sunColour = sun ? Vector3::Scale(Rgb(sun->color), tint) * sun->intensity : Vector3{};
  f.ambient = Rgb(SkyColor(sky, "_AmbientColor", env.ambientLight));
  f.skyTop = Rgb(SkyColor(sky, "_TopColor", kTop));
  f.skyHorizon = Rgb(SkyColor(sky, "_HorizonColor", kHorizon));
  f.skyGround = Rgb(SkyColor(sky, "_GroundColor", kGround));
  shadowTaps_ = shadowsOn_ ? (drawn_.softShadows ? 4 : 1) : 0;
  f.shadowStrength = sun ? sun->shadowStrength : 0.0f;
  // Zero stands for no fog, so the modes are shifted up by one: mode 0 becomes 1.
  f.fog = env.fog ? static_cast<int>(env.fogMode) + 1 : 0;
  f.fogColour = Rgb(env.fogFromSky ? SkyColor(sky, "_HorizonColor", env.fogColor) : env.fogColor);
  f.fogParams = Vector3{env.fogStartDistance, env.fogEndDistance, env.fogDensity};
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  // The shadow pass, particles or a nested camera may have put another program in use, so the
  // first surface has to bind its own again.
  inUse_ = nullptr;
}

// Returns the program for a variant, in use and with the pass's uniforms set, compiling it the
// first time its key is seen. The caller then sets only what belongs to the single surface.
GlProgram& GlRenderer::Surface(const SurfaceVariant& variant) {
  SurfaceProgram& entry = surfaces_[variant.Key()];
  if (!entry.program) {
    std::string defines = variant.Defines();
    // GLSL wants the version line before anything else, so the defines go between it and the body.
    std::string vertex = glsl::kVersion + defines + glsl::kSurfaceVertex;
    std::string fragment = glsl::kVersion + defines + glsl::kSurfaceFragment;
    entry.program = std::make_unique<GlProgram>("surface", vertex.c_str(), fragment.c_str());
  }
  GlProgram& p = *entry.program;
  if (inUse_ != &p) {
    p.Use();
    inUse_ = &p;
  }
  // Each program keeps its own uniforms: the pass's shared ones go to it on its first draw.
  if (entry.pass != frame_.pass) {
    entry.pass = frame_.pass;
    const FrameState& f = frame_;
    p.Set("uViewProj", f.viewProj);
    p.Set("uCameraPos", f.cameraPos);
    p.Set("uSunDir", f.sunDir);
    p.Set("uSunColor", f.sunColour);
    p.Set("uAmbient", f.ambient);
    p.Set("uSkyTop", f.skyTop);
    p.Set("uSkyHorizon", f.skyHorizon);
    p.Set("uSkyGround", f.skyGround);
    p.Set("uShadowMatrix", shadows_.lookup());
    p.Set("uShadowTexel", shadows_.texel());
    p.Set("uShadowRange", shadows_.depthRange());
    p.Set("uShadowTexelMetres", shadows_.texelMetres());
    p.Set("uShadowStrength", f.shadowStrength);
    // The texture units are fixed: 0 for the main texture, 1 for the shadow map, 2 for a projected
    // reflection, 3 for a cube map. The cube has its own because GL rejects a draw whose samplers
    // of different types share a unit.
    p.Set("uShadowMap", 1);
    p.Set("uMainTex", 0);
    p.Set("uReflectionTex", 2);
    p.Set("uCube", 3);
    p.Set("uFogColor", f.fogColour);
    p.Set("uFogParams", f.fogParams);
  }
  return p;
}

// Chooses the variant with just the features this surface needs, then sets its uniforms and
// textures and draws it. Uniforms stay in a program from one surface to the next, so whatever the
// variant reads must be set here each time.
void GlRenderer::DrawSurface(const Visible& v) {
  const Material& m = *v.material;
  const Shader& shader = m.shader();
  bool pixelLights = graphics_->pixelLightCount > 0;
  SurfaceVariant variant;
  variant.unlit = shader.family == ShaderFamily::Unlit;
  auto texture = m.mainTexture();
  variant.textured = texture != nullptr;
  // Without pixel lights, as in cube faces, both highlights and shadow lookups drop out of the
  // variant.
  float specular = pixelLights ? m.GetFloat("_Specular", shader.specular) : 0.0f;
  variant.specular = specular > 0;
  // Outside the map's box every pixel would read "lit": such a surface skips the lookups.
  bool shadowed = v.receiveShadows && pixelLights && shadowBox_.SphereVisible(v.centre, v.radius);
  variant.shadowTaps = shadowed ? shadowTaps_ : 0;
  variant.fog = frame_.fog;
  std::shared_ptr<Texture> reflection;
  const Matrix4x4* projector = nullptr;
  std::shared_ptr<RenderTexture> cube;
  // A projected reflection needs both its texture and its matrix. A cube map comes next, but not
  // while a cube face is being drawn, since it might be the very texture being written. Otherwise
  // the sky is reflected.
  if (shader.reflective) {
    reflection = m.GetTexture("_ReflectionTex");
    projector = m.GetMatrix("_ProjMatrix");
    cube = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_Cube"));
    if (reflection && projector)
      variant.reflection = ReflectionSource::Projected;
    else if (cube && cube->isCubemap() && !cubeFace_)
      variant.reflection = ReflectionSource::Cube;
    else
      variant.reflection = ReflectionSource::Sky;
  }
  GlProgram& p = Surface(variant);
  p.Set("uModel", v.model);
  // The inverse transpose keeps normals square to a surface under uneven scaling: a scale of 2
  // along X halves the normal's X part instead of doubling it.
  p.Set3x3("uNormalMatrix", v.model.inverse().transpose());
  p.Set("uColor", m.color());
  if (texture) {
    TextureTransform st = m.GetTextureTransform("_MainTex");
    p.Set("uMainTexST", st.scaleX, st.scaleY, st.offsetX, st.offsetY);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(texture));
  }
  if (variant.specular) {
    p.Set("uSpecular", specular);
    // Maps a material value of 0..1 to an exponent of 4..128; the default 0.3 gives 41.2.
    p.Set("uShininess", 4 + 124 * m.GetFloat("_Shininess", 0.3f));
    p.Set("uSpecColor", Rgb(m.GetColor("_SpecColor")));
  }
  // Set to black when the material has none, or the glow of the previous surface would remain in
  // the program.
  if (!variant.unlit)
    p.Set("uEmission", Rgb(m.FindColor("_EmissionColor").value_or(Color{0, 0, 0, 1})));
  if (variant.reflection == ReflectionSource::Projected) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(reflection));
    p.Set("uProjMatrix", *projector);
    p.Set("uLossyScale", v.renderer ? v.renderer->transform().lossyScale() : Vector3::one());
  } else if (variant.reflection == ReflectionSource::Cube) {
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_CUBE_MAP, resources_.TargetFor(cube).colour);
  }
  if (shader.reflective) {
    Color reflect =
        m.HasProperty("_ReflectColor") ? m.GetColor("_ReflectColor") : Color{1, 1, 1, 0.5f};
    p.Set("uReflectColor", reflect);
  }
  const auto& mesh = resources_.MeshFor(v.mesh);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

// Fills the background after the opaque surfaces, so pixels they cover are rejected by the depth
// test. It leaves its own program in use, which Draw answers by clearing inUse_.
void GlRenderer::DrawSky(const Material& sky, const Matrix4x4& view, const Matrix4x4& projection) {
  Matrix4x4 rotationOnly = view;
  // With the translation gone the sky turns with the camera but does not shift as it moves.
  rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0;
  float stars = sky.GetFloat("_Stars", 0), clouds = sky.GetFloat("_Clouds", 0),
        grid = sky.GetFloat("_Grid", 0);
  // One bit per optional feature, so a sky with stars and grid gets key 5 and a program without
  // the cloud code.
  unsigned key = (stars > 0 ? 1u : 0u) | (clouds > 0 ? 2u : 0u) | (grid > 0 ? 4u : 0u);
  std::unique_ptr<GlProgram>& program = skies_[key];
  if (!program) {
    std::string defines = std::string("#define STARS ") + (key & 1 ? "1" : "0") +
                          "\n#define CLOUDS " + (key & 2 ? "1" : "0") + "\n#define GRID " +
                          (key & 4 ? "1" : "0") + "\n";
    std::string fragment = glsl::kVersion + defines + glsl::kSkyFragment;
    program = std::make_unique<GlProgram>("sky", glsl::kSkyVertex, fragment.c_str());
  }
  GlProgram& p = *program;
  p.Use();
  p.Set("uInverseViewProj", (projection * rotationOnly).inverse());
  p.Set("uTop", Rgb(SkyColor(&sky, "_TopColor", kTop)));
  p.Set("uHorizon", Rgb(SkyColor(&sky, "_HorizonColor", kHorizon)));
  p.Set("uGround", Rgb(SkyColor(&sky, "_GroundColor", kGround)));
  p.Set("uSunColor", Rgb(SkyColor(&sky, "_SunColor", {1, 0.95f, 0.8f, 1})));
  Light* sun = Light::sun();
  Vector3 toSun = sun ? -sun->transform().forward() : Vector3{0, 1, 0};
  // The shader turns its view directions by the sky's rotation; the sun turns with them.
  float turn = sky.GetFloat("_Rotation", 0) * std::numbers::pi_v<float> / 180;
  // Turns the sun about the vertical axis: at 90 degrees a sun along +X moves to +Z, and its
  // height is unchanged.
  p.Set("uSunDir", Vector3{std::cos(turn) * toSun.x - std::sin(turn) * toSun.z, toSun.y,
                           std::sin(turn) * toSun.x + std::cos(turn) * toSun.z});
  p.Set("uSunSize", sky.GetFloat("_SunSize", 1));
  p.Set("uStars", stars);
  p.Set("uClouds", clouds);
  p.Set("uCloudColor", Rgb(SkyColor(&sky, "_CloudColor", Color::white())));
  p.Set("uGrid", grid);
  p.Set("uGridColor", Rgb(SkyColor(&sky, "_GridColor", {1, 0.2f, 0.9f, 1})));
  p.Set("uExposure", sky.GetFloat("_Exposure", 1));
  p.Set("uRotation", sky.GetFloat("_Rotation", 0));
  // Lets through fragments at exactly the cleared depth of 1, which GL_LESS would reject. Depth
  // writes are off because the sky should hide nothing.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Draws one camera into the cube face being rendered, its own texture or the scene target, in that
// order of preference. Apart from the viewport, the GL state it needs is set afresh each time,
// since a nested camera may have changed it.
void GlRenderer::Draw(Camera& camera) {
  Matrix4x4 view = camera.worldToCameraMatrix();
  Matrix4x4 projection = camera.projectionMatrix();
  Matrix4x4 viewProj = projection * view;
  std::vector<Visible> visible = Collect(camera, viewProj);
  // Before-draw hooks may render other cameras (mirrors), so they run before this camera binds
  // its target.
  if (!cubeFace_)
    for (const Visible& v : visible)
      if (v.renderer) v.renderer->WillRender();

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
  // A reflection is read only where its mirror stands on the viewer's screen: a texel more
  // on each side for the filter, and nothing drawn or cleared beyond.
  if (camera.reflectionCulling) {
    const ReflectionCulling::Rect& seen = camera.reflectionCulling->seen;
    auto edge = [](float at, int size, float grow) {
      return std::clamp(static_cast<int>(std::floor(at * static_cast<float>(size) + grow)), 0,
                        size);
    };
    int left = edge(seen[0], w, -1), bottom = edge(seen[1], h, -1);
    // With a width of 1000 and a mirror seen from 0.25 to 0.5, left is 249 and the right end 502,
    // which is exclusive, so 253 columns are open. Clamping keeps the box inside the target.
    glScissor(left, bottom, edge(seen[2], w, 2) - left, edge(seen[3], h, 2) - bottom);
    glEnable(GL_SCISSOR_TEST);
  }
  // Clearing obeys the depth mask, so writes must be on before the clears below.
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
  // A mirrored view reverses the winding seen on screen, so the other side has to be culled there.
  glCullFace(graphics_->invertCulling ? GL_FRONT : GL_BACK);
  // Meshes wind counter-clockwise about their outward normals in the game's left-handed world
  // (+X right, +Y up, +Z forward); flipped into GL's right-handed camera space they read
  // clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // frame_ holds a single camera's values, so this must come after the hooks, whose nested cameras
  // fill it too.
  SetFrameUniforms(camera, viewProj);
  // These point into visible, which must not grow or be reordered from here on.
  std::vector<const Visible*> opaque, transparent;
  for (const Visible& v : visible) {
    const Shader& s = v.material->shader();
    if (s.family == ShaderFamily::Sky) continue;
    (s.transparent ? transparent : opaque).push_back(&v);
  }
  // Near to far: what is drawn first hides the pixels behind it, and the depth test then skips
  // their shading.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Visible* a, const Visible* b) { return a->distance < b->distance; });
  for (const Visible* v : opaque) DrawSurface(*v);
  if (camera.clearFlags == CameraClearFlags::Skybox && sky) {
    DrawSky(*sky, view, projection);
    // DrawSky used its own program, so Surface must bind again even if the next surface shares the
    // last one's.
    inUse_ = nullptr;
  }
  if (!transparent.empty()) {
    // Far to near, because each blended surface has to lie over what is behind it.
    std::sort(transparent.begin(), transparent.end(),
              [](const Visible* a, const Visible* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against the opaque depth, but not written, so one see-through surface does not
    // cut away another that crosses it.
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
  if (!cubeFace_) particles_.Draw(*graphics_, camera, viewProj);
  // Left on, the scissor would also clip the clears and draws of the next camera.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace tv
