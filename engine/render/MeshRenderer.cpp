#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& List() {
  static std::vector<MeshRenderer*> list;
  return list;
}

}  // namespace

void MeshRenderer::Fields(FieldVisitor& v) {
  v("mesh", mesh);
  v("material", material);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { List().push_back(this); }

void MeshRenderer::OnDisable() {
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return List(); }

const MeshPtr& MeshRenderer::ResolvedMesh() {
  if (!ownMesh_ && (resolvedName_ != mesh || (!resolved_ && resolvedName_.empty()))) {
    resolvedName_ = mesh;
    resolved_ = MeshLibrary::Get(mesh);
  }
  return resolved_;
}

void MeshRenderer::SetMesh(MeshPtr m) {
  resolved_ = std::move(m);
  ownMesh_ = resolved_ != nullptr;
  resolvedName_.clear();
}

}  // namespace engine
