#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AutoplayMode { None, Perfect, Idle, Random };
enum class AdsMode { Accept, Decline, Fail };

// Everything the command line can say. Unset optionals mean "not given".
struct CommandLine {
  bool help = false;
  bool headless = false;
  AutoplayMode autoplay = AutoplayMode::None;
  std::optional<int> levels;      // stop after this many level attempts
  std::optional<double> seconds;  // stop after this much game time
  AdsMode ads = AdsMode::Accept;
  std::optional<std::string> prefsPath;
  std::optional<uint64_t> seed;
  std::optional<std::string> logPath;
  std::optional<std::string> reportPath;  // "-" is standard output
  std::optional<std::string> analyticsPath;
  std::optional<std::string> screenshotPath;
  int width = 540;
  int height = 960;

  // Parses argv; on a bad option returns nullopt and sets `error` to a message for the user.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
};

}  // namespace app
