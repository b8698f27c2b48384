#pragma once

// Small builders for content JSON nodes, shared by the scene's parts.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace citygen {

using Json = nlohmann::ordered_json;

// Coordinates to the centimetre keep the file short and its diffs quiet.
double Round(float v);
Json Vec(const engine::Vector3& v);
Json Rgba(float r, float g, float b, float a = 1.0f);

Json Node(const std::string& name, const engine::Vector3& position);
// An instance of a template file ("templates/city/Tree").
Json Instance(const std::string& templatePath, const std::string& name, const engine::Vector3& position);
Json& Rotate(Json& node, float yaw);
Json& Scale(Json& node, const engine::Vector3& scale);
Json& Add(Json& node, const std::string& type, Json fields = nullptr);
Json& Child(Json& node, Json child);

Json Renderer(const std::string& mesh, const Json& color, const std::string& texture = "", bool shadows = true);
Json BoxCollider(const engine::Vector3& size, const engine::Vector3& centre = engine::Vector3(0.0f),
                 bool trigger = false);

// A visible, solid box: renderer and collider on one scaled object.
Json SolidBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size, const Json& color);
// A visible box without a collider.
Json VisualBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size, const Json& color,
               const std::string& mesh = "Box");

// Ground that stands barely above its neighbours casts no shadow worth
// the shadow pass's time: this turns it off on the node's renderer.
Json Flat(Json node);

// Dumps with every "objects" and "children" entry on a line of its own.
std::string Dump(const Json& document);

}  // namespace citygen
