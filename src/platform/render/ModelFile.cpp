/*
 * Reads a model file through assimp into a list of parts and serves stretched copies of their
 * meshes. Load looks in its per-path cache, checks the file size, then walks the node tree and
 * converts each node's meshes to the game's frame. Scaled starts from such a finished part and
 * keeps its results in the model. Each cache has a mutex that is held while a missing entry is
 * built, so threads asking for the same thing share one object.
 */
#include "platform/render/ModelFile.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <map>
#include <mutex>
#include <system_error>

namespace tv {

namespace {
std::string Named(const std::filesystem::path& file, const std::string& fault) {
  return file.string() + ": " + fault;
}

// Texture coordinates like the primitives': a face's two positions across its main axis, in metres.
void ProjectUvs(Mesh& mesh) {
  for (Vertex& v : mesh.vertices) {
    float x = std::fabs(v.nx), y = std::fabs(v.ny), z = std::fabs(v.nz);
    // The axis with the largest normal component is dropped, ties going to x and then y: a normal
    // of (0.6, 0.8, 0) takes u and v from x and z.
    if (x >= y && x >= z) {
      v.u = v.pz;
      v.v = v.py;
    } else if (y >= z) {
      v.u = v.px;
      v.v = v.pz;
    } else {
      v.u = v.px;
      v.v = v.py;
    }
  }
}

// One mesh of the file under the node's whole transform, in the game's left-handed frame:
// glTF's x (its left) mirrored to the game's right, and the triangles' winding with it.
std::shared_ptr<const Mesh> Convert(const aiMesh& in, const aiMatrix4x4& toWorld) {
  auto mesh = std::make_shared<Mesh>();
  aiMatrix3x3 turn(toWorld);
  // Normals take the inverse transpose, which keeps them at right angles to the surface when the
  // node's scale is uneven.
  turn.Inverse().Transpose();
  mesh->vertices.reserve(in.mNumVertices);
  for (unsigned i = 0; i < in.mNumVertices; ++i) {
    aiVector3D p = toWorld * in.mVertices[i];
    aiVector3D n = in.mNormals ? (turn * in.mNormals[i]).Normalize() : aiVector3D(0, 1, 0);
    aiVector3D uv = in.mTextureCoords[0] ? in.mTextureCoords[0][i] : aiVector3D(0, 0, 0);
    mesh->vertices.push_back({-p.x, p.y, p.z, -n.x, n.y, n.z, uv.x, uv.y});
  }
  for (unsigned f = 0; f < in.mNumFaces; ++f) {
    const aiFace& face = in.mFaces[f];
    // Triangulation splits polygons but leaves points and lines, whose faces have one or two
    // indices.
    if (face.mNumIndices != 3) continue;
    mesh->indices.insert(mesh->indices.end(),
                         {face.mIndices[0], face.mIndices[2], face.mIndices[1]});
  }
  // Must follow the vertex loop, as it reads the mirrored positions and normals.
  if (!in.mTextureCoords[0]) ProjectUvs(*mesh);
  mesh->FitBounds();
  return mesh;
}
}  // namespace

const ModelFile::Part* ModelFile::Find(std::string_view name) const {
  for (const Part& part : parts_)
    if (part.name == name) return &part;
  return nullptr;
}

std::shared_ptr<const Mesh> ModelFile::Scaled(const Part& part, Vector3 scale) const {
  if (scale == Vector3::one()) return part.mesh;
  std::lock_guard lock(scaledMutex_);
  // The mesh's address can serve as a key because parts_ keeps this model's meshes alive as long
  // as the entries.
  auto key = std::make_tuple(part.mesh.get(), scale.x, scale.y, scale.z);
  if (auto found = scaled_.find(key); found != scaled_.end()) return found->second;
  auto mesh = std::make_shared<Mesh>(*part.mesh);
  for (Vertex& v : mesh->vertices) {
    v.px *= scale.x;
    v.py *= scale.y;
    v.pz *= scale.z;
    // Normals are divided where positions are multiplied: at scale (2, 1, 1), (0.707, 0.707, 0)
    // becomes (0.354, 0.707, 0), then (0.447, 0.894, 0) at unit length.
    Vector3 n = Vector3{v.nx / scale.x, v.ny / scale.y, v.nz / scale.z}.normalized();
    v.nx = n.x;
    v.ny = n.y;
    v.nz = n.z;
  }
  if (part.projectedUvs) ProjectUvs(*mesh);
  mesh->FitBounds();
  return scaled_[key] = mesh;
}

std::shared_ptr<const ModelFile> ModelFile::Load(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const ModelFile>> loaded;
  std::lock_guard lock(mutex);
  // The key is the path as written, so two spellings of one path load twice. A failed load throws
  // before anything is stored, and the next call tries again.
  if (auto found = loaded.find(file.string()); found != loaded.end()) return found->second;

  std::error_code error;
  std::uintmax_t bytes = std::filesystem::file_size(file, error);
  if (error) throw ModelError(Named(file, "cannot be read (" + error.message() + ")"));
  // Checked before assimp opens the file; exactly 8388608 bytes still passes.
  if (bytes > kMostBytes)
    throw ModelError(Named(file, "is " + std::to_string(bytes) + " bytes, more than the " +
                                     std::to_string(kMostBytes) + " a model may have"));
  // The importer owns the scene and frees it on return, so the parts hold copies only.
  Assimp::Importer importer;
  const aiScene* scene =
      importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_GenNormals |
                                           aiProcess_JoinIdenticalVertices);
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode)
    throw ModelError(
        Named(file, std::string("is not a model that can be read: ") + importer.GetErrorString()));
  auto model = std::make_shared<ModelFile>();
  // Every node's meshes, the node's transform carried down from the root.
  struct Walk {
    const aiScene& scene;
    ModelFile& model;
    void operator()(const aiNode& node, const aiMatrix4x4& parent) {
      aiMatrix4x4 toWorld = parent * node.mTransformation;
      // A mesh used by two nodes becomes two parts, each with its own node's name and transform
      // baked in.
      for (unsigned m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        Part part;
        part.name = node.mName.C_Str();
        const aiMaterial* material = mesh.mMaterialIndex < scene.mNumMaterials
                                         ? scene.mMaterials[mesh.mMaterialIndex]
                                         : nullptr;
        if (material) {
          part.material = material->GetName().C_Str();
          aiColor4D c(1, 1, 1, 1);
          // The diffuse colour stands in when there is no base colour; with neither, the white set
          // above remains.
          if (material->Get(AI_MATKEY_BASE_COLOR, c) != AI_SUCCESS)
            material->Get(AI_MATKEY_COLOR_DIFFUSE, c);
          part.color = {c.r, c.g, c.b, c.a};
        }
        part.mesh = Convert(mesh, toWorld);
        part.projectedUvs = !mesh.mTextureCoords[0];
        model.parts_.push_back(std::move(part));
      }
      for (unsigned c = 0; c < node.mNumChildren; ++c) (*this)(*node.mChildren[c], toWorld);
    }
  };
  Walk{*scene, *model}(*scene->mRootNode, aiMatrix4x4());
  if (model->parts_.empty()) throw ModelError(Named(file, "holds no mesh"));
  loaded[file.string()] = model;
  return model;
}

}  // namespace tv
