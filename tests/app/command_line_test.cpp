/*
 * Checks the command-line parser from three sides: the values that options set, the messages for
 * refused input, and the help text. The tests go through the local Parse helper, which hides the
 * error argument unless a test asks for it. Some tests name the options by hand, while one walks
 * the parser's own option table, so a new row is checked there without a change to the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// The result is empty when the arguments are refused. The error text is copied out in either case,
// so a caller can also print it when a parse that should succeed does not.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  if (errorOut) *errorOut = error;
  return cl;
}

TEST(CommandLine, ReadsEveryOption) {
  // Flags and options with values are mixed on purpose: a flag that took the next word as its
  // value, or an option that left its value behind, would upset what follows. The lone "-" must
  // pass as the value of --report although it begins like an option, and "-h" covers the short
  // form of --help.
  auto cl =
      Parse({"--headless", "--autoplay",  "random",  "--levels",     "3",     "--seconds", "12.5",     "--ads",
             "fail",       "--prefs",     "p.db",    "--seed",       "42",    "--log",     "l.txt",    "--report",
             "-",          "--analytics", "a.jsonl", "--screenshot", "s.png", "--size",    "720x1280", "--fullscreen",
             "--version",  "-h",          "--spend", "all"});
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->fullscreen);
  EXPECT_TRUE(cl->version);
  EXPECT_TRUE(cl->help);
  EXPECT_EQ(cl->autoplay, AutoplayMode::Random);
  EXPECT_EQ(cl->levels, 3);
  EXPECT_DOUBLE_EQ(*cl->seconds, 12.5);
  EXPECT_EQ(cl->ads, AdsMode::Fail);
  EXPECT_EQ(cl->spend, SpendMode::All);
  EXPECT_EQ(*cl->prefsPath, "p.db");
  EXPECT_EQ(*cl->seed, 42u);
  EXPECT_EQ(*cl->logPath, "l.txt");
  EXPECT_EQ(*cl->reportPath, "-");
  EXPECT_EQ(*cl->analyticsPath, "a.jsonl");
  EXPECT_EQ(*cl->screenshotPath, "s.png");
  EXPECT_EQ(cl->width, 720);
  EXPECT_EQ(cl->height, 1280);
}

TEST(CommandLine, DefaultsWithNoOptions) {
  auto cl = Parse({});
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->headless);
  EXPECT_FALSE(cl->fullscreen);
  EXPECT_FALSE(cl->version);
  EXPECT_FALSE(cl->help);
  EXPECT_EQ(cl->autoplay, AutoplayMode::None);
  EXPECT_EQ(cl->ads, AdsMode::Accept);
  EXPECT_EQ(cl->spend, SpendMode::None);
  EXPECT_EQ(cl->width, 540);
  EXPECT_EQ(cl->height, 960);
  // The seed stays unset rather than 0, so the program can tell "no seed given" from "--seed 0".
  EXPECT_FALSE(cl->seed);
}

TEST(CommandLine, SpendTakesNoneOrAllAndDefaultsToNone) {
  EXPECT_EQ(Parse({})->spend, SpendMode::None);
  EXPECT_EQ(Parse({"--spend", "all"})->spend, SpendMode::All);
  // A repeated option is no error here; the last value wins.
  EXPECT_EQ(Parse({"--spend", "all", "--spend", "none"})->spend, SpendMode::None);
  std::string error;
  EXPECT_FALSE(Parse({"--spend", "some"}, &error));
  EXPECT_NE(error.find("--spend takes none or all, not 'some'"), std::string::npos) << error;
  EXPECT_NE(CommandLine::HelpText().find("answers a tutorial prompt (and the food tutorial)"), std::string::npos);
}

// One refused command line and a part of the message it must give. Only a part is compared, so the
// wording around it may change.
struct BadCase {
  std::vector<std::string> args;
  std::string errorFragment;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// Runs once for each BadCase below; both the refusal and the reason are checked, since a wrong
// reason would mislead the user.
TEST_P(CommandLineErrors, RefusesWithAClearMessage) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, &error));
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// Some cases sit right at a limit: 18446744073709551616 is 2^64, one more than an unsigned 64-bit
// seed can hold, and "3x" begins with a valid number. "nan" needs its own case because every
// ordered comparison with it is false. In "--headless 3" the flag takes no value, so the 3 is read
// as an option of its own. The last case ends the line where --ads still wants its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"--levels"}, "needs a value"},
                      BadCase{{"--levels", "0"}, "at least 1"}, BadCase{{"--levels", "3x"}, "not '3x'"},
                      BadCase{{"--seconds", "-1"}, "positive"}, BadCase{{"--seconds", "nan"}, "positive"},
                      BadCase{{"--seed", "-5"}, "at least 0"},
                      BadCase{{"--autoplay", "lazy"}, "perfect, idle, random or late"},
                      BadCase{{"--ads", "maybe"}, "accept, decline or fail"},
                      BadCase{{"--spend", "some"}, "takes none or all, not 'some'"}, BadCase{{"--size", "540"}, "WxH"},
                      BadCase{{"--size", "10x10"}, "64 to 16384"}, BadCase{{"--prefs", ""}, "non-empty path"},
                      BadCase{{"--report", ""}, "--report needs a non-empty path"},
                      BadCase{{"--seed", "18446744073709551616"}, "at least 0"}, BadCase{{"--size", "540x"}, "WxH"},
                      BadCase{{"--headless", "3"}, "unknown option '3'"},
                      BadCase{{"--levels", "2", "--ads"}, "--ads needs a value"}));

// A fixed list, unlike the table walk below: if a row were dropped from the table, this test would
// still miss it in the help.
TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = CommandLine::HelpText();
  for (const char* opt :
       {"--help", "--headless", "--autoplay", "--levels", "--seconds", "--ads", "--spend", "--prefs", "--seed", "--log",
        "--report", "--analytics", "--screenshot", "--size", "--version", "--fullscreen"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

// Parsing and --help read the same rows: each row is listed with its placeholder, and a row
// with a placeholder wants a value while a flag stands alone.
TEST(CommandLine, EveryRowIsListedAndParsedAsItsPlaceholderSays) {
  const std::string help = CommandLine::HelpText();
  for (const CommandLine::Option& o : CommandLine::Options()) {
    SCOPED_TRACE(o.name);
    // Builds the row's heading as the help prints it: two spaces, the name, then the alias and the
    // placeholder if there are any. A row with the placeholder NAME=VALUE reads "  --remote
    // NAME=VALUE".
    const std::string shown = std::string("  ") + o.name + (o.alias ? std::string(", ") + o.alias : "") +
                              (o.placeholder ? std::string(" ") + o.placeholder : "");
    EXPECT_NE(help.find(shown), std::string::npos) << help;
    const std::string helpText = o.help;
    // Only the first line is looked for, so the help is free to indent the lines after it. Without
    // a line break find gives npos, and substr then takes the whole text.
    EXPECT_NE(help.find(helpText.substr(0, helpText.find('\n'))), std::string::npos) << "its first help line";
    std::string error;
    if (o.placeholder) {
      EXPECT_FALSE(Parse({o.name}, &error));
      // The whole message is compared here, so a change to its wording has to be made in this test
      // too.
      EXPECT_EQ(error, std::string(o.name) + " needs a value; see --help");
    } else {
      EXPECT_TRUE(Parse({o.name}, &error)) << error;
    }
  }
}

TEST(CommandLine, VersionIsTheProgramNameAndADottedNumber) {
  // MatchesRegex must match the whole text: "menagerie 1.2" passes, but "menagerie 1." or a line
  // break at the end does not.
  EXPECT_THAT(CommandLine::VersionText(), ::testing::MatchesRegex("menagerie [0-9]+(\\.[0-9]+)*"));
}

TEST(CommandLine, PublisherOptions) {
  auto cl = Parse(
      {"--remote", "newanimal_sequence=3", "--remote", "empty=", "--consent", "not-applies", "--consent-after", "2.5"});
  ASSERT_TRUE(cl);
  // Each --remote adds a pair, in the order given, instead of replacing the one before. "empty="
  // is valid and carries an empty value, which differs from not naming the variable at all.
  EXPECT_EQ(cl->remote, (std::vector<std::pair<std::string, std::string>>{{"newanimal_sequence", "3"}, {"empty", ""}}));
  EXPECT_EQ(cl->consent, ConsentMode::NotApplies);
  EXPECT_EQ(cl->consentAfter, 2.5);
  EXPECT_EQ(Parse({})->consent, ConsentMode::Unset);
  // In turn: no equals sign, an empty name, a word that is not a consent mode, and a negative
  // time.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--remote", "novalue"},
                                              {"--remote", "=3"},
                                              {"--consent", "yes"},
                                              {"--consent-after", "-1"}})
    EXPECT_FALSE(Parse(bad)) << bad[0] << " " << bad[1];
  const std::string help = CommandLine::HelpText();
  for (const char* name : {"--remote NAME=VALUE", "--consent unset|applies|not-applies|unknown", "--consent-after S"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace app
