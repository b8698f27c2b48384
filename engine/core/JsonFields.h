#pragma once

// Internal to the core's content code: the field visitors over JSON. Kept
// out of public headers because nlohmann/json is slow to compile.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// How references are written and read: as object paths in content files,
// as live handles while cloning.
class RefCodec {
public:
  virtual ~RefCodec() = default;
  virtual nlohmann::json Encode(const RefBase& ref, const RefKind& kind) = 0;
  // Throws ContentError when the value cannot name a target.
  virtual void Decode(const nlohmann::json& value, RefBase& ref, const RefKind& kind) = 0;
};

// Reads fields from a JSON object. Absent fields keep their defaults; a
// value of the wrong kind throws ContentError naming the field.
class JsonReadVisitor final : public FieldVisitor {
public:
  JsonReadVisitor(const nlohmann::json& object, RefCodec* refs, std::string context);

  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, double& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vector2& v) override;
  void Value(std::string_view name, Vector3& v) override;
  void Value(std::string_view name, Vector4& v) override;
  void Value(std::string_view name, Quaternion& v) override;
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  // A number outside the enumeration keeps the field's default, with a
  // warning: a wrong number would otherwise pass without a word.
  void EnumValue(std::string_view name, int& v, int count) override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginStruct(std::string_view name) override;
  void EndStruct() override;

  // The names in the object (and its structs) that no field asked for, as
  // dotted paths: typos in content ("positon", "mas") that would otherwise
  // leave a default in place without a word.
  std::vector<std::string> UnreadNames() const;

private:
  struct Frame {
    const nlohmann::json* node;
    std::size_t next = 0;  // the next element, in a list
    std::string name;
    std::vector<const nlohmann::json*> read;  // the members a field asked for
  };
  const nlohmann::json* Lookup(std::string_view name);
  void CollectUnread(const Frame& frame, std::vector<std::string>& out) const;
  std::string FieldPath(std::string_view name) const;
  [[noreturn]] void Fail(std::string_view name, std::string_view expected) const;
  double Number(std::string_view name, const nlohmann::json& node) const;
  template <int N, class V>
  void Floats(std::string_view name, V& v);

  std::vector<Frame> stack_;
  RefCodec* refs_;
  std::string context_;
  std::vector<std::string> unreadInStructs_;
};

// Writes every field into a JSON object.
class JsonWriteVisitor final : public FieldVisitor {
public:
  explicit JsonWriteVisitor(RefCodec* refs);
  nlohmann::json Take() { return std::move(root_); }

  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, v); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Value(std::string_view name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
  void Value(std::string_view name, Vector3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
  void Value(std::string_view name, Vector4& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
  void Value(std::string_view name, Quaternion& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginStruct(std::string_view name) override;
  void EndStruct() override;

private:
  void Put(std::string_view name, nlohmann::json value);

  nlohmann::json root_ = nlohmann::json::object();
  std::vector<std::pair<std::string, nlohmann::json>> stack_;
  RefCodec* refs_;
};

}  // namespace engine
