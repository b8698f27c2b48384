#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// What a surface looks like: a colour (alpha below 1 draws it see-through)
// and an optional texture from content ("textures/Brick", a PNG) that
// multiplies the colour.
struct Material {
  Color color{1.0f};
  std::string texture;
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("texture", texture);
  }
  bool transparent() const { return color.w < 0.999f; }
};

// Draws a mesh with a material at its object's transform. Switching the
// component off hides the mesh; renderers with the same mesh and texture
// are drawn together in one instanced call.
class MeshRenderer final : public Component {
public:
  std::string mesh = "Box";  // a MeshLibrary name
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The mesh to draw: one set by code (terrain), else the named one.
  const MeshPtr& ResolvedMesh();
  void SetMesh(MeshPtr mesh);

  static const std::vector<MeshRenderer*>& Enabled();

private:
  MeshPtr resolved_;
  std::string resolvedName_;
  bool ownMesh_ = false;
};

}  // namespace engine
