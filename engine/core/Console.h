#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A bad argument or a command that cannot run: its message becomes the
// command's one error line and nothing is changed.
struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words after a command's name, with typed readers that throw
// ConsoleError naming the argument.
struct ConsoleArgs {
  std::vector<std::string> words;
  std::string rest;  // everything after the command's name, as typed

  std::size_t size() const { return words.size(); }
  const std::string& Word(std::size_t i, std::string_view what) const;
  int Int(std::size_t i, std::string_view what) const;
  float Float(std::size_t i, std::string_view what) const;
  // Throws unless there are exactly `n` words.
  void Expect(std::size_t n, std::string_view usage) const;
};

// What one console line did: its result line, and whether it failed (an
// unknown command, a bad argument, a command that could not run).
struct ConsoleResult {
  std::string line;
  bool failed = false;
};

// The developer console. Each module registers its commands through one
// call per command; a name may have several words ("kv get"), and the
// longest registered prefix of a typed line wins.
class Console {
public:
  using Handler = std::function<std::string(const ConsoleArgs&)>;

  static void Register(std::string name, std::string usage, Handler handler);
  static bool Has(std::string_view name);
  // Runs one line. A failure's line starts with "error: ".
  static ConsoleResult Run(std::string_view line);
  // Run's result line alone.
  static std::string Execute(std::string_view line) { return Run(line).line; }
  // Sees each line typed, before it runs, but not the lines a command runs
  // itself: a recording keeps what was typed. Empty removes it.
  static void SetLineObserver(std::function<void(std::string_view)> observer);
  // "name usage" for every command, sorted (the `help` command).
  static std::vector<std::string> Usage();
};

}  // namespace engine
