// hostsim: a stand-in phone host for the desktop game and its tests.
//
//   hostsim --socket PATH [--delay SECONDS] [--repeat N] [--custom TEXT]... [--timeout SECONDS]
//
// The game connects with HEROCITY_HOST=unix:PATH.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "tools/hostsim/HostSimulator.h"

namespace {

bool ParseSeconds(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number: "1.5s" fails because parsing stops at the "s". from_chars
  // accepts "inf" and "nan", so isfinite has to turn them away. Zero is allowed; a delay of 0
  // answers in the same pass of the serving loop.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0.0;
}

bool ParseCount(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= 100;
}

int Usage(const char* why) {
  std::fprintf(stderr,
               "hostsim: %s\nusage: hostsim --socket PATH [--delay SECONDS] [--repeat N] [--custom TEXT]... "
               "[--timeout SECONDS]\n",
               why);
  // Differs from the 1 that Run returns when it cannot listen or no game connects.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  hostsim::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Options come in pairs, and this test precedes the name test, so a lone "--help" also ends
    // here. The value is taken as it stands, even when it starts with "--".
    if (i + 1 >= argc) return Usage("every option needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--socket") {
      options.socketPath = std::string(value);
    } else if (arg == "--delay") {
      if (!ParseSeconds(value, options.delaySeconds)) return Usage("--delay needs seconds");
    } else if (arg == "--timeout") {
      if (!ParseSeconds(value, options.timeoutSeconds)) return Usage("--timeout needs seconds");
    } else if (arg == "--repeat") {
      if (!ParseCount(value, options.repeat)) return Usage("--repeat needs a count from 1 to 100");
    } else if (arg == "--custom") {
      // Each --custom adds a text, sent in the order given; for the other options the last value
      // wins.
      options.customRewards.emplace_back(value);
    } else {
      return Usage("unknown option");
    }
  }
  if (options.socketPath.empty()) return Usage("--socket is required");
  hostsim::HostSimulator simulator(std::move(options));
  return simulator.Run();
}
