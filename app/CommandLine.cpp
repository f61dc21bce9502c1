/*
 * Turns a list of argument strings into a filled CommandLine, or into a message saying what is
 * wrong with the first bad one. Parse looks each argument up by its exact spelling, fetches the
 * following argument when the row has a placeholder, and hands it to that row's handler. The
 * handler checks the text with the small parsers at the top, stores the result in its own field
 * and answers with an empty string, or answers with a complaint that Parse puts behind the
 * option's name. HelpText walks the same rows to lay out two columns.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

#ifndef MENAGERIE_VERSION
#error "MENAGERIE_VERSION comes from the CMake project version; see app/CMakeLists.txt"
#endif

namespace app {
namespace {

using Option = CommandLine::Option;

// What a handler returns when it took the value.
const std::string kTaken;

std::string Quoted(const std::string& v) { return "'" + v + "'"; }

// The p == end test makes the whole text count: "12x" stops at the x and is refused. Empty text, a
// leading space or plus sign, and a number too large for the type fail as well. A minus sign is
// read here, so callers check the lower bound themselves.
bool ParseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Unlike ParseInt this refuses a minus sign, because from_chars accepts one only for signed types.
// The full 64-bit range is available.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// std::stod reports text without a number, or one out of range, by throwing, which the catch turns
// into false. It also reads "inf" and "nan", hence the isfinite test, and stops quietly at
// trailing text, hence the comparison of used with the length. Callers set their own lower bound.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// One of a fixed set of words; the complaint lists them ("takes a, b or c").
template <typename T>
std::string Pick(const std::string& v, std::initializer_list<std::pair<const char*, T>> words, T& out) {
  std::string list;
  size_t i = 0;
  for (const auto& [word, value] : words) {
    if (v == word) {
      out = value;
      return kTaken;
    }
    // The separator goes in front of each word but the first: for three words i = 1 adds ", " and
    // i = 2 adds " or ", giving "a, b or c". The list is only used when no word matched, and then
    // out keeps its earlier value.
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(word);
    ++i;
  }
  return "takes " + list + ", not " + Quoted(v);
}

std::string Path(const std::string& v, std::optional<std::string>& out) {
  if (v.empty()) return "needs a non-empty path";
  out = v;
  return kTaken;
}

// Parsing and --help both read this table; the order here is the order of --help.
constexpr Option kOptions[] = {
    {"--help", nullptr, "show this text and exit",
     [](CommandLine& cl, const std::string&) {
       cl.help = true;
       return kTaken;
     },
     "-h"},
    {"--version", nullptr, "print the program's version and exit",
     [](CommandLine& cl, const std::string&) {
       cl.version = true;
       return kTaken;
     }},
    {"--headless", nullptr, "no window and no audio device; frames advance by 1/60 s",
     [](CommandLine& cl, const std::string&) {
       cl.headless = true;
       return kTaken;
     }},
    {"--autoplay", "perfect|idle|random|late",
     "a bot plays: picks the suiting animal, never changes, picks at random,\n"
     "or picks the suiting animal 1.5 s after each stretch begins;\n"
     "every bot, idle included, answers a tutorial prompt (and the food tutorial) by pressing\nwhat it points at",
     [](CommandLine& cl, const std::string& v) {
       return Pick(v,
                   {{"perfect", AutoplayMode::Perfect},
                    {"idle", AutoplayMode::Idle},
                    {"random", AutoplayMode::Random},
                    {"late", AutoplayMode::Late}},
                   cl.autoplay);
     }},
    {"--levels", "N", "stop after N level attempts",
     [](CommandLine& cl, const std::string& v) {
       long long n = 0;
       // The upper bound keeps the cast to int below from overflowing.
       if (!ParseInt(v, n) || n < 1 || n > 1000000000) return "takes a whole number of at least 1, not " + Quoted(v);
       cl.levels = static_cast<int>(n);
       return kTaken;
     }},
    {"--seconds", "S", "stop after S seconds of game time",
     [](CommandLine& cl, const std::string& v) {
       double s = 0;
       if (!ParseDouble(v, s) || s <= 0) return "takes a positive number, not " + Quoted(v);
       cl.seconds = s;
       return kTaken;
     }},
    {"--ads", "accept|decline|fail",
     "what the rewarded-video stand-in does in headless or autoplay runs\n"
     "(with accept the bot takes every video offer it is shown)",
     [](CommandLine& cl, const std::string& v) {
       return Pick(v, {{"accept", AdsMode::Accept}, {"decline", AdsMode::Decline}, {"fail", AdsMode::Fail}}, cl.ads);
     }},
    {"--spend", "none|all",
     "what the bot spends between races (default none); with all: the skin upgrades it can pay,\n"
     "food for hungry animals, the video offers when --ads accept, and the level-complete skin",
     [](CommandLine& cl, const std::string& v) {
       return Pick(v, {{"none", SpendMode::None}, {"all", SpendMode::All}}, cl.spend);
     }},
    {"--prefs", "PATH", "the stored-progress database (default: the user's data folder)",
     [](CommandLine& cl, const std::string& v) { return Path(v, cl.prefsPath); }},
    {"--seed", "N", "seed every random draw (default: the clock)",
     [](CommandLine& cl, const std::string& v) {
       uint64_t n = 0;
       if (!ParseUnsigned(v, n)) return "takes a whole number of at least 0, not " + Quoted(v);
       cl.seed = n;
       return kTaken;
     }},
    {"--log", "PATH", "debug log lines also go to PATH",
     [](CommandLine& cl, const std::string& v) { return Path(v, cl.logPath); }},
    {"--report", "PATH|-", "one JSON line per finished attempt (- is standard output)",
     [](CommandLine& cl, const std::string& v) { return Path(v, cl.reportPath); }},
    {"--analytics", "PATH", "one JSON line per analytics, attribution or design event",
     [](CommandLine& cl, const std::string& v) { return Path(v, cl.analyticsPath); }},
    {"--screenshot", "PATH", "write a PNG of the last frame drawn",
     [](CommandLine& cl, const std::string& v) { return Path(v, cl.screenshotPath); }},
    {"--size", "WxH", "window size (default 540x960)",
     [](CommandLine& cl, const std::string& v) {
       // Splits at the first x: "540x960" gives "540" and "960", while in "540x960x2" the second
       // half is "960x2", which ParseInt refuses. The npos test has to come before the substr
       // calls, since x + 1 would otherwise wrap round to 0. The limits are checked on long long,
       // so the casts below cannot lose anything.
       const size_t x = v.find('x');
       long long w = 0, h = 0;
       if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
           h < 64 || w > 16384 || h > 16384)
         return "takes WxH, each from 64 to 16384, like 540x960, not " + Quoted(v);
       cl.width = static_cast<int>(w);
       cl.height = static_cast<int>(h);
       return kTaken;
     }},
    {"--remote", "NAME=VALUE",
     "a variable of the remote-variable service (repeatable);\nwithout it the service holds no value",
     [](CommandLine& cl, const std::string& v) {
       // Only the first equals sign separates, so "a=b=c" stores the value "b=c". An empty value
       // is accepted, an empty name is not.
       const size_t eq = v.find('=');
       if (eq == std::string::npos || eq == 0) return "takes NAME=VALUE, like newanimal_sequence=3, not " + Quoted(v);
       cl.remote.emplace_back(v.substr(0, eq), v.substr(eq + 1));
       return kTaken;
     }},
    {"--consent", "unset|applies|not-applies|unknown", "the publisher kit's consent status (default unset)",
     [](CommandLine& cl, const std::string& v) {
       return Pick(v,
                   {{"unset", ConsentMode::Unset},
                    {"applies", ConsentMode::Applies},
                    {"not-applies", ConsentMode::NotApplies},
                    {"unknown", ConsentMode::Unknown}},
                   cl.consent);
     }},
    {"--consent-after", "S", "the --consent status takes effect only after S seconds of game time\n(unset until then)",
     [](CommandLine& cl, const std::string& v) {
       double s = 0;
       // Zero is allowed here, unlike for --seconds.
       if (!ParseDouble(v, s) || s < 0) return "takes a number of at least 0, not " + Quoted(v);
       cl.consentAfter = s;
       return kTaken;
     }},
    {"--offline", nullptr,
     "the device reports no internet connection (the food tutorial then gives its mystery food free)",
     [](CommandLine& cl, const std::string&) {
       cl.offline = true;
       return kTaken;
     }},
    {"--fullscreen", nullptr, "fill the screen at the desktop's resolution instead of --size",
     [](CommandLine& cl, const std::string&) {
       cl.fullscreen = true;
       return kTaken;
     }},
};

// The match is exact, so neither "--levels=3" nor a shortened name is found. The alias must be
// tested for null before it is compared with a string. The result points into the static table, so
// callers may keep it.
const Option* Find(const std::string& arg) {
  for (const Option& o : kOptions)
    if (arg == o.name || (o.alias && arg == o.alias)) return &o;
  return nullptr;
}

}  // namespace

std::span<const Option> CommandLine::Options() { return kOptions; }

std::string CommandLine::VersionText() { return std::string("menagerie ") + MENAGERIE_VERSION; }

std::string CommandLine::HelpText() {
  // Help starts in this column; an option too long for it has its help on the next line.
  constexpr size_t kHelpColumn = 30;
  const std::string indent(kHelpColumn, ' ');
  std::string text =
      "Usage: menagerie [options]\n"
      "\n"
      "With no options the game opens a window. Without a display it says so and plays a\n"
      "headless autoplay demo of three levels instead.\n"
      "\n"
      "Options:\n";
  for (const Option& o : kOptions) {
    std::string left = std::string("  ") + o.name;
    if (o.alias) left += std::string(", ") + o.alias;
    if (o.placeholder) left += std::string(" ") + o.placeholder;
    text += left;
    // Two spaces at least must separate the columns. "  --ads accept|decline|fail" is 27
    // characters, 29 with the gap, so 3 spaces fill it up to column 30; the 37 characters of the
    // --autoplay entry push its help onto the next line.
    if (left.size() + 2 <= kHelpColumn)
      text += std::string(kHelpColumn - left.size(), ' ');
    else
      text += "\n" + indent;
    for (const char* c = o.help; *c; ++c) text += *c == '\n' ? "\n" + indent : std::string(1, *c);
    text += "\n";
  }
  return text;
}

// The arguments must come without the program's name, since index 0 is already looked up as an
// option. The first problem ends the parse and drops everything gathered so far. A repeated option
// overwrites its earlier value, except --remote, which adds to its list. On success error is left
// untouched.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Option* option = Find(arg);
    if (!option) {
      error = "unknown option " + Quoted(arg) + "; see --help";
      return std::nullopt;
    }
    std::string value;
    if (option->placeholder) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value; see --help";
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like, so "--log --headless" logs to a file
      // called "--headless". Advancing i keeps the loop from reading the value as an option.
      value = args[++i];
    }
    const std::string problem = option->apply(cl, value);
    if (!problem.empty()) {
      error = std::string(option->name) + " " + problem;
      return std::nullopt;
    }
  }
  return cl;
}

}  // namespace app
