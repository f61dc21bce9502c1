/*
 * Feeds argument lists to the command-line parser and checks the values it reads, its defaults and
 * the wording of its refusals. The tests go through one helper, which returns a filled optional on
 * success and an empty one on refusal, with the message available on request. The refusals are a
 * table, and each row runs as its own test case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// The error text is copied out after success as well as after refusal, so a caller's old string
// never survives. The list starts with the first option; there is no program name in it.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  if (errorOut) *errorOut = error;
  return cl;
}

TEST(CommandLine, ReadsEveryOption) {
  auto cl = Parse({"--headless", "--autoplay",  "random",  "--levels",     "3",     "--seconds", "12.5",    "--ads",
                   "fail",       "--prefs",     "p.db",    "--seed",       "42",    "--log",     "l.txt",   "--report",
                   "-",          "--analytics", "a.jsonl", "--screenshot", "s.png", "--size",    "720x1280"});
  // This must be an ASSERT: the lines below dereference the result.
  ASSERT_TRUE(cl);
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->autoplay, AutoplayMode::Random);
  EXPECT_EQ(cl->levels, 3);
  EXPECT_DOUBLE_EQ(*cl->seconds, 12.5);
  EXPECT_EQ(cl->ads, AdsMode::Fail);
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
  EXPECT_EQ(cl->autoplay, AutoplayMode::None);
  EXPECT_EQ(cl->ads, AdsMode::Accept);
  EXPECT_EQ(cl->width, 540);
  EXPECT_EQ(cl->height, 960);
  // A seed that was not given stays empty, which keeps it distinct from an explicit 0.
  EXPECT_FALSE(cl->seed);
}

// The fragment need only occur somewhere in the message, so the text around it can change freely.
struct BadCase {
  std::vector<std::string> args;
  std::string errorFragment;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, RefusesWithAClearMessage) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, &error));
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// "3x" guards against reading the leading 3 and ignoring the rest. "nan" has its own row because
// ordered comparisons with NaN are false, so a plain "value <= 0" check would let it through.
// "10x10" is well formed but too small, while "540" lacks the second number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"--levels"}, "needs a value"},
                      BadCase{{"--levels", "0"}, "at least 1"}, BadCase{{"--levels", "3x"}, "not '3x'"},
                      BadCase{{"--seconds", "-1"}, "positive"}, BadCase{{"--seconds", "nan"}, "positive"},
                      BadCase{{"--seed", "-5"}, "at least 0"},
                      BadCase{{"--autoplay", "lazy"}, "perfect, idle or random"},
                      BadCase{{"--ads", "maybe"}, "accept, decline or fail"}, BadCase{{"--size", "540"}, "WxH"},
                      BadCase{{"--size", "10x10"}, "64 to 16384"}, BadCase{{"--prefs", ""}, "non-empty path"}));

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = CommandLine::HelpText();
  // The list is kept by hand, so a new option has to be added here to be covered.
  for (const char* opt : {"--help", "--headless", "--autoplay", "--levels", "--seconds", "--ads", "--prefs", "--seed",
                          "--log", "--report", "--analytics", "--screenshot", "--size"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace app
