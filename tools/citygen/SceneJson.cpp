/*
 * Builds scene nodes as ordered JSON and prints them as text. Node or Instance starts an object,
 * Rotate, Scale, Add and Child extend it in place and return the same node, and the box helpers
 * combine these into ready parts. Coordinates and colours go through Round, and several builders
 * leave out values that equal a default. Dump then walks the finished tree recursively, with keys
 * in insertion order.
 */
#include "tools/citygen/SceneJson.h"

#include <cmath>

namespace citygen {

double Round(float v) {
  // Done in double to keep the text short: 0.1f widens to slightly more than 0.1, becomes 10 after
  // scaling and rounding, and prints as 0.1.
  const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

Json Vec(const engine::Vector3& v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }

Json Rgba(float r, float g, float b, float a) { return Json::array({Round(r), Round(g), Round(b), Round(a)}); }

Json Node(const std::string& name, const engine::Vector3& position) {
  Json node = Json::object();
  node["name"] = name;
  if (position != engine::Vector3(0.0f)) node["position"] = Vec(position);
  return node;
}

Json Instance(const std::string& templatePath, const std::string& name, const engine::Vector3& position) {
  Json node = Json::object();
  node["template"] = templatePath;
  node["name"] = name;
  if (position != engine::Vector3(0.0f)) node["position"] = Vec(position);
  return node;
}

Json& Rotate(Json& node, float yaw) {
  // Tests the rounded angle, so 0.004 degrees adds no rotation, and one set earlier stays.
  if (Round(yaw) != 0.0) node["rotation"] = Vec({0.0f, yaw, 0.0f});
  return node;
}

Json& Scale(Json& node, const engine::Vector3& scale) {
  node["scale"] = Vec(scale);
  return node;
}

Json& Add(Json& node, const std::string& type, Json fields) {
  Json component = Json::object();
  component["type"] = type;
  if (!fields.is_null()) component["fields"] = std::move(fields);
  // A missing "components" key starts as null, which push_back turns into an array; the new
  // component is its last entry.
  node["components"].push_back(std::move(component));
  return node;
}

Json& Child(Json& node, Json child) {
  node["children"].push_back(std::move(child));
  return node;
}

Json Renderer(const std::string& mesh, const Json& color, const std::string& texture, bool shadows) {
  Json material = Json::object();
  material["color"] = color;
  if (!texture.empty()) material["texture"] = texture;
  Json fields = Json::object();
  fields["mesh"] = mesh;
  fields["material"] = material;
  if (!shadows) fields["castShadows"] = false;
  return fields;
}

Json BoxCollider(const engine::Vector3& size, const engine::Vector3& centre, bool trigger) {
  Json fields = Json::object();
  if (trigger) fields["isTrigger"] = true;
  if (size != engine::Vector3(1.0f)) fields["size"] = Vec(size);
  if (centre != engine::Vector3(0.0f)) fields["center"] = Vec(centre);
  // Null makes Add leave out "fields" altogether.
  return fields.empty() ? Json(nullptr) : fields;
}

Json SolidBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size, const Json& color) {
  Json node = VisualBox(name, centre, size, color);
  // With no size given, the collider relies on the node's scale, as the mesh does.
  return Add(node, "BoxCollider");
}

Json VisualBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size, const Json& color,
               const std::string& mesh) {
  Json node = Node(name, centre);
  Scale(node, size);
  return Add(node, "MeshRenderer", Renderer(mesh, color));
}

Json Flat(Json node) {
  // Works on the copy taken by value and expects a renderer on the node itself; children keep
  // their own setting.
  for (Json& component : node["components"]) {
    if (component["type"] == "MeshRenderer") component["fields"]["castShadows"] = false;
  }
  return node;
}

namespace {

void DumpNode(const Json& node, int depth, std::string& out);

void DumpList(const Json& list, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += "[\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += indent + "  ";
    DumpNode(list[i], depth + 1, out);
    out += i + 1 < list.size() ? ",\n" : "\n";
  }
  out += indent + "]";
}

void DumpNode(const Json& node, int depth, std::string& out) {
  if (!node.is_object()) {
    out += node.dump();
    return;
  }
  out += "{";
  bool first = true;
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    out += Json(it.key()).dump() + ": ";
    // Only these two keys recurse; other values, component fields included, stay on one line. Root
    // objects are indented by 2 spaces, their children by 4.
    if ((it.key() == "objects" || it.key() == "children") && it->is_array()) {
      DumpList(*it, depth, out);
    } else {
      out += it->dump();
    }
  }
  out += "}";
}

}  // namespace

std::string Dump(const Json& document) {
  std::string out;
  DumpNode(document, 0, out);
  return out + "\n";
}

}  // namespace citygen
