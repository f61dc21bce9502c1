/*
 * Turns the argument list into a CommandLine, or into nothing plus a message for the user. Parse
 * walks the arguments once from left to right, and the small number parsers above it accept a
 * value only if the whole text is a number. The first bad argument ends parsing; when an option is
 * repeated, the last value wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// from_chars reports empty text and overflow through ec, and the end test rejects leftovers such
// as the x in "12x". Leading spaces and a plus sign are refused as well.
bool ParseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// A minus sign is refused for an unsigned type, so "-1" fails instead of wrapping round to a huge
// seed. The full 64-bit range is accepted.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// stod throws on text without a number and on overflow such as "1e999", hence the catch. It stops
// quietly at trailing text, so "5s" uses 1 of 2 characters and fails the length test. It also
// reads "inf" and "nan", which isfinite turns away.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

// This text is written by hand, so a change to an option or its accepted values in Parse has to be
// made here too.
std::string CommandLine::HelpText() {
  return "Usage: menagerie [options]\n"
         "\n"
         "With no options the game opens a window. Without a display it says so and plays a\n"
         "headless autoplay demo of three levels instead.\n"
         "\n"
         "Options:\n"
         "  --help                      show this text and exit\n"
         "  --headless                  no window and no audio device; frames advance by 1/60 s\n"
         "  --autoplay perfect|idle|random\n"
         "                              a bot plays: picks the suiting animal, never changes, or picks at random\n"
         "  --levels N                  stop after N level attempts\n"
         "  --seconds S                 stop after S seconds of game time\n"
         "  --ads accept|decline|fail   what the rewarded-video stand-in does in headless or autoplay runs\n"
         "                              (with accept the bot takes every video offer it is shown)\n"
         "  --prefs PATH                the stored-progress database (default: the user's data folder)\n"
         "  --seed N                    seed every random draw (default: the clock)\n"
         "  --log PATH                  debug log lines also go to PATH\n"
         "  --report PATH|-             one JSON line per finished attempt (- is standard output)\n"
         "  --analytics PATH            one JSON line per analytics, attribution or design event\n"
         "  --screenshot PATH           write a PNG of the last frame drawn\n"
         "  --size WxH                  window size (default 540x960)\n";
}

// The list must not include the program name, which would be refused as an unknown option. Options
// are not checked against each other here, and error is written only on failure.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    // Moves i on to the value, so the loop does not read it as an option. Whatever comes next is
    // taken, even if it starts with dashes: "--log --headless" logs to a file called --headless.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = opt + " needs a value; see --help";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (opt == "--help" || opt == "-h") {
      cl.help = true;
    } else if (opt == "--headless") {
      cl.headless = true;
    } else if (opt == "--autoplay") {
      if (!value(v)) return std::nullopt;
      static const std::map<std::string, AutoplayMode> modes = {
          {"perfect", AutoplayMode::Perfect}, {"idle", AutoplayMode::Idle}, {"random", AutoplayMode::Random}};
      auto it = modes.find(v);
      if (it == modes.end()) {
        error = "--autoplay takes perfect, idle or random, not '" + v + "'";
        return std::nullopt;
      }
      cl.autoplay = it->second;
    } else if (opt == "--ads") {
      if (!value(v)) return std::nullopt;
      static const std::map<std::string, AdsMode> modes = {
          {"accept", AdsMode::Accept}, {"decline", AdsMode::Decline}, {"fail", AdsMode::Fail}};
      auto it = modes.find(v);
      if (it == modes.end()) {
        error = "--ads takes accept, decline or fail, not '" + v + "'";
        return std::nullopt;
      }
      cl.ads = it->second;
    } else if (opt == "--levels") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      // The upper limit of 1000000000 fits a 32-bit int, so the narrowing cast below cannot change
      // the number.
      if (!ParseInt(v, n) || n < 1 || n > 1000000000) {
        error = "--levels takes a whole number of at least 1, not '" + v + "'";
        return std::nullopt;
      }
      cl.levels = static_cast<int>(n);
    } else if (opt == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseDouble(v, s) || s <= 0) {
        error = "--seconds takes a positive number, not '" + v + "'";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (opt == "--seed") {
      uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseUnsigned(v, n)) {
        error = "--seed takes a whole number of at least 0, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = n;
    } else if (opt == "--size") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      // "540x960" splits at index 3 into "540" and "960". The missing-x test has to come first,
      // because npos + 1 wraps to 0 and would pass the whole text as the height. A second x stays
      // in the height part and makes ParseInt fail.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        error = "--size takes WxH, each from 64 to 16384, like 540x960, not '" + v + "'";
        return std::nullopt;
      }
      cl.width = static_cast<int>(w);
      cl.height = static_cast<int>(h);
    } else if (opt == "--prefs" || opt == "--log" || opt == "--report" || opt == "--analytics" ||
               opt == "--screenshot") {
      if (!value(v)) return std::nullopt;
      // An empty report path would otherwise reach AttemptReporter, which takes it to mean no
      // report. A lone "-" passes.
      if (v.empty()) {
        error = opt + " needs a non-empty path";
        return std::nullopt;
      }
      if (opt == "--prefs") cl.prefsPath = v;
      if (opt == "--log") cl.logPath = v;
      if (opt == "--report") cl.reportPath = v;
      if (opt == "--analytics") cl.analyticsPath = v;
      if (opt == "--screenshot") cl.screenshotPath = v;
    } else {
      // Bare words land here too, since no positional arguments are taken.
      error = "unknown option '" + opt + "'; see --help";
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace app
