/*
 * Registers the console commands that read, write and wipe the process's key-value store. Each
 * handler checks its arguments, calls the store and returns the reply as text. Bad types and
 * refused writes leave as ConsoleError, so a returned reply means that the store accepted the
 * change.
 */
#include "engine/platform/StoreCommands.h"

#include <charconv>
#include <string>
#include <variant>

#include "engine/core/Console.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer gives the length. 0.1f comes out as
  // "0.1", not as the longer digits of its exact binary value.
  return std::string(buffer, result.ptr);
}

std::string ValueText(const KeyValueStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) return FloatText(*f);
  // Whatever is neither int nor float has to be a string here; std::get throws on another
  // alternative.
  return std::get<std::string>(value);
}

// The text after "kv set KEY string": a string value may hold blanks.
std::string StringValue(const ConsoleArgs& a) {
  std::string_view rest = a.rest;
  for (int word = 0; word < 2; ++word) {
    // Each pass drops leading blanks and then one word. find returns npos when nothing matches,
    // and min turns that into the remaining size, since remove_prefix must not go past the end.
    // From "name string  two words" the passes and the last trim leave "two words", with its inner
    // blanks intact.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    rest.remove_prefix(std::min(rest.find_first_of(" \t"), rest.size()));
  }
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  return std::string(rest);
}

}  // namespace

void RegisterStoreCommands() {
  Console::Register("kv get", "KEY", [](const ConsoleArgs& a) {
    a.Expect(1, "kv get KEY");
    const std::optional<KeyValueStore::Value> value = KeyValueStore::Instance().Get(a.Word(0, "KEY"));
    return value ? ValueText(*value) : std::string("none");
  });
  Console::Register("kv set", "KEY int|float|string VALUE", [](const ConsoleArgs& a) {
    constexpr const char* kUsage = "kv set KEY int|float|string VALUE";
    // Only a lower bound, because a string value may span several words; the numeric types check
    // the count again in their own branches.
    if (a.size() < 3) throw ConsoleError(std::string("usage: ") + kUsage);
    const std::string& key = a.Word(0, "KEY");
    const std::string& type = a.Word(1, "TYPE");
    KeyValueStore& store = KeyValueStore::Instance();
    bool written = false;
    std::string shown;
    if (type == "string") {
      shown = StringValue(a);
      written = store.SetString(key, shown);
    } else if (type == "int") {
      a.Expect(3, kUsage);
      const int value = a.Int(2, "VALUE");
      written = store.SetInt(key, value);
      // The reply shows the parsed number, not the typed text.
      shown = std::to_string(value);
    } else if (type == "float") {
      a.Expect(3, kUsage);
      const float value = a.Float(2, "VALUE");
      written = store.SetFloat(key, value);
      shown = FloatText(value);
    } else {
      throw ConsoleError("TYPE must be int, float or string, not '" + type + "'");
    }
    if (!written) throw ConsoleError("the store refused the write (see the log)");
    return key + " = " + shown;
  });
  Console::Register("kv wipe", "", [](const ConsoleArgs& a) {
    a.Expect(0, "kv wipe");
    if (!KeyValueStore::Instance().DeleteAll()) throw ConsoleError("the store refused the wipe (see the log)");
    return std::string("store wiped");
  });
}

}  // namespace engine
