/*
 * Passes each log line to stderr, when echo is on, and then to the registered sinks, all held in
 * one shared state. The level helpers go through Write, and LogCapture is itself a sink that
 * registers when constructed and unregisters when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};

// Created on first use, so logging also works from static initialisers.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value cast from outside the enumeration.
  return "info";
}

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const LogLine line{level, std::string(text)};
  if (state.echo) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  }
  // A sink may remove itself (a LogCapture going out of scope in a handler):
  // iterate over a snapshot of the ids.
  std::vector<int> ids;
  ids.reserve(state.sinks.size());
  for (const auto& [id, sink] : state.sinks) ids.push_back(id);
  for (int id : ids) {
    // Looked up again for each id, so a sink removed by an earlier one is skipped. A sink added
    // meanwhile gets only later lines.
    auto it = state.sinks.find(id);
    if (it != state.sinks.end()) it->second(line);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up from 1 and the map is ordered by id, so sinks run in the order they were added.
  const int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // removes the sink.
  sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const LogLine& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

// The text must lie within a single line; an empty text matches as soon as there is one line.
bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
