#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class AutoplayMode { None, Perfect, Idle, Random, Late };
enum class AdsMode { Accept, Decline, Fail };
// What the bot spends between races.
enum class SpendMode { None, All };
// The publisher kit's consent status, in the kit's order.
enum class ConsentMode { Unset, Applies, NotApplies, Unknown };

// Everything the command line can say. Unset optionals mean "not given".
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  AutoplayMode autoplay = AutoplayMode::None;
  std::optional<int> levels;      // stop after this many level attempts
  std::optional<double> seconds;  // stop after this much game time
  AdsMode ads = AdsMode::Accept;
  SpendMode spend = SpendMode::None;
  bool offline = false;  // the device reports no internet connection
  std::optional<std::string> prefsPath;
  std::optional<uint64_t> seed;
  std::optional<std::string> logPath;
  std::optional<std::string> reportPath;  // "-" is standard output
  std::optional<std::string> analyticsPath;
  std::optional<std::string> screenshotPath;
  int width = 540;
  int height = 960;
  // Variables of the remote-variable service, in the order given (a later one of a name wins).
  std::vector<std::pair<std::string, std::string>> remote;
  ConsentMode consent = ConsentMode::Unset;
  std::optional<double> consentAfter;  // game seconds before `consent` takes effect

  // One row of the option table: parsing and --help both read it, so a new option is one row.
  struct Option {
    // Stores the value (empty for a flag) into the command line. Returns what is wrong with it,
    // to follow the option's name in the message ("takes ..., not 'x'"), or empty when taken.
    using Handler = std::string (*)(CommandLine& cl, const std::string& value);
    const char* name;         // "--levels"
    const char* placeholder;  // "N"; nullptr for a flag, which takes no value
    const char* help;         // one line per '\n'
    Handler apply;
    const char* alias = nullptr;  // a short spelling, e.g. "-h"
  };
  static std::span<const Option> Options();

  // Parses argv; on a bad option returns nullopt and sets `error` to a message for the user.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string HelpText();
  // "menagerie <version>", the version being the CMake project's.
  static std::string VersionText();
};

}  // namespace app
