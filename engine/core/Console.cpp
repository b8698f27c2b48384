/*
 * Runs text commands against one process-wide table of handlers. Run splits a line, finds the
 * command and passes what follows as ConsoleArgs, both as words and as text. The typed readers
 * throw on bad input and Run turns the exception into an error result, so a handler needs no error
 * path of its own.
 */
#include "engine/core/Console.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Command {
  std::string usage;
  Console::Handler handler;
};

std::map<std::string, Command, std::less<>>& Commands() {
  static std::map<std::string, Command, std::less<>> commands;
  return commands;
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The text after the first `n` words of `line`, leading blanks removed.
std::string After(std::string_view line, std::size_t n) {
  // For "find Big Door" and n = 1, `pos` moves to the blank at 4, then to the B at 5, giving "Big
  // Door". Blanks inside the rest are kept, which joining the split words would lose.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string_view::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string_view::npos) return {};
  std::string_view rest = line.substr(pos);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  return std::string(rest);
}

std::function<void(std::string_view)>& LineObserver() {
  static std::function<void(std::string_view)> observer;
  return observer;
}

// Counts the Run calls now on the stack, so that Run can tell a typed line from one issued by a
// handler.
int& ExecuteDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

const std::string& ConsoleArgs::Word(std::size_t i, std::string_view what) const {
  if (i >= words.size()) throw ConsoleError("missing " + std::string(what));
  return words[i];
}

int ConsoleArgs::Int(std::size_t i, std::string_view what) const {
  const std::string& w = Word(i, what);
  int value = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12; the check on
  // `end` refuses it. A value too large for an int sets `ec`.
  if (ec != std::errc() || end != w.data() + w.size()) {
    throw ConsoleError(std::string(what) + " must be an integer, not '" + w + "'");
  }
  return value;
}

float ConsoleArgs::Float(std::size_t i, std::string_view what) const {
  const std::string& w = Word(i, what);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // from_chars also accepts "inf" and "nan", hence the extra test.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value)) {
    throw ConsoleError(std::string(what) + " must be a number, not '" + w + "'");
  }
  return value;
}

void ConsoleArgs::Expect(std::size_t n, std::string_view usage) const {
  if (words.size() != n) throw ConsoleError("usage: " + std::string(usage));
}

void Console::Register(std::string name, std::string usage, Handler handler) {
  // Registering a name again replaces the earlier command.
  Commands()[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

bool Console::Has(std::string_view name) { return Commands().find(name) != Commands().end(); }

void Console::SetLineObserver(std::function<void(std::string_view)> observer) { LineObserver() = std::move(observer); }

ConsoleResult Console::Run(std::string_view line) {
  if (ExecuteDepth() == 0 && LineObserver()) LineObserver()(line);
  // The destructor lowers the depth on each way out, early returns and exceptions included.
  // Otherwise the observer would stop seeing lines.
  struct Nested {
    Nested() { ++ExecuteDepth(); }
    ~Nested() { --ExecuteDepth(); }
  } nested;
  const std::vector<std::string> words = Split(line);
  if (words.empty()) return {"error: empty command", true};
  // Longest registered prefix of up to three words.
  for (std::size_t n = std::min<std::size_t>(3, words.size()); n >= 1; --n) {
    std::string name = words[0];
    for (std::size_t i = 1; i < n; ++i) name += " " + words[i];
    const auto it = Commands().find(name);
    if (it == Commands().end()) continue;
    ConsoleArgs args;
    args.words.assign(words.begin() + static_cast<std::ptrdiff_t>(n), words.end());
    args.rest = After(line, n);
    try {
      return {it->second.handler(args), false};
    } catch (const ConsoleError& e) {
      return {"error: " + name + ": " + e.what(), true};
    } catch (const std::exception& e) {
      Log::Error("console command '" + name + "' failed: " + e.what());
      return {"error: " + name + ": " + e.what(), true};
    }
  }
  return {"error: unknown command '" + words[0] + "' (try 'help')", true};
}

std::vector<std::string> Console::Usage() {
  std::vector<std::string> out;
  for (const auto& [name, command] : Commands()) {
    out.push_back(command.usage.empty() ? name : name + " " + command.usage);
  }
  return out;
}

}  // namespace engine
