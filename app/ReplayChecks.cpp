/*
 * Boils a running game down to two hashes and carries the save store into and out of a recording's
 * header. GameSession lists the store when a recording starts, fills a memory store from that list
 * before a replay, and gives the checksum to the recorder and the player as a callback.
 */
#include "app/ReplayChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace app {

engine::WorldChecksum ComputeWorldChecksum(engine::Runtime& runtime, engine::KeyValueStore& store) {
  engine::StableHash positions;
  runtime.scenes().ForEachLoadedScene([&](engine::Scene& scene) {
    for (const engine::Transform* root : scene.roots()) {
      const engine::GameObject& object = root->gameObject();
      // Only the roots themselves are looked at; their children are not visited.
      if (!object.GetComponent<engine::Rigidbody>()) continue;
      const engine::Vector3 p = root->position();
      // The name ties a position to its object, so two bodies that swap places change what is
      // hashed.
      positions.Add(object.name());
      positions.AddValue(p.x);
      positions.AddValue(p.y);
      positions.AddValue(p.z);
    }
  });
  engine::StableHash contents;
  store.ForEach([&](std::string_view key, const engine::KeyValueStore::Value& value) {
    contents.Add(key);
    // The type goes in before the value: int 0 and float 0.0 have the same bits and would
    // otherwise look alike.
    contents.AddValue(static_cast<std::uint8_t>(value.index()));
    if (const int* i = std::get_if<int>(&value)) contents.AddValue(*i);
    if (const float* f = std::get_if<float>(&value)) contents.AddValue(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) contents.Add(*s);
  });
  return {positions.value(), contents.value()};
}

std::vector<std::pair<std::string, engine::ReplayHeader::StoredValue>> ListStore(engine::KeyValueStore& store) {
  std::vector<std::pair<std::string, engine::ReplayHeader::StoredValue>> out;
  // Keys and values are copied, so the list outlives later changes to the store.
  store.ForEach([&](std::string_view key, const engine::KeyValueStore::Value& value) { out.emplace_back(key, value); });
  return out;
}

bool FillStore(engine::KeyValueStore& store, const engine::ReplayHeader& header) {
  // The writes are gathered in one batch, and its Commit gives the result. Keys missing from the
  // header are not removed, so the caller passes a fresh store.
  engine::KeyValueStore::WriteBatch batch(store);
  for (const auto& [key, value] : header.store) {
    std::visit(
        [&, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Whatever is neither int nor float goes to SetString, so a new value type needs its own
          // branch here.
          if constexpr (std::is_same_v<T, int>)
            batch.SetInt(key, v);
          else if constexpr (std::is_same_v<T, float>)
            batch.SetFloat(key, v);
          else
            batch.SetString(key, v);
        },
        value);
  }
  return batch.Commit();
}

}  // namespace app
