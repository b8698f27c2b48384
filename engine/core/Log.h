#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are detail for the developer: what a platform service that
// this device lacks would have done.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The platform log. Every line goes to each registered sink; by default a
// sink writes to stderr so that stdout stays free for console results.
class Log {
public:
  using Sink = std::function<void(const LogLine&)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether lines also go to stderr (tests switch it off to keep output quiet).
  static void SetEchoToStderr(bool echo);
};

// Collects every line written while it lives; tests assert on the texts.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

private:
  std::vector<LogLine> lines_;
  int sinkId_ = 0;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
