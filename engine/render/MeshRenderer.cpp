/*
 * Keeps the enabled renderers in a shared list and resolves the mesh each one draws, with a mesh
 * set by code winning over the name.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Fields.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
  v("mesh", mesh);
  v("material", material);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::Add(this); }

void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return EnabledList<MeshRenderer>::All(); }

const MeshPtr& MeshRenderer::ResolvedMesh() {
  // A failed name is recorded like a good one, so a null result is not looked up on each call.
  if (!ownMesh_ && (resolvedName_ != mesh || (!resolved_ && resolvedName_.empty()))) {
    resolvedName_ = mesh;
    resolved_ = MeshLibrary::Get(mesh);
  }
  return resolved_;
}

void MeshRenderer::SetMesh(MeshPtr m) {
  resolved_ = std::move(m);
  // SetMesh(nullptr) hands control back to `mesh`, which the next ResolvedMesh looks up.
  ownMesh_ = resolved_ != nullptr;
  resolvedName_.clear();
}

}  // namespace engine
