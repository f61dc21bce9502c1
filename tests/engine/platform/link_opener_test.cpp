/*
 * Checks which link texts LinkOpener accepts, and what opening an accepted or a refused one leaves
 * in its list and in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "tests/support/LogCapture.h"

namespace {

struct LinkCase {
  std::string url;
  bool safe;
};

class LinkSafety : public ::testing::TestWithParam<LinkCase> {};

// The URL is added to the failure message because the generated test names don't show it.
TEST_P(LinkSafety, OnlyPlainWebAddressesAreHandedOn) {
  EXPECT_EQ(engine::LinkOpener::IsSafe(GetParam().url), GetParam().safe) << GetParam().url;
}

// The accepted rows show that a query string passes and that letter case in the scheme doesn't
// matter. The refused ones cover a missing host, other schemes, a leading dash, and a space,
// newline or escape character inside the text.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkSafety,
    ::testing::Values(LinkCase{"https://example.com/privacy?x=1&y=2", true}, LinkCase{"HTTP://Example.com", true},
                      LinkCase{"http://", false}, LinkCase{"https:///etc/passwd", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"--help", false}, LinkCase{"https://a.example/ x", false},
                      LinkCase{"https://a.example/\n--x", false}, LinkCase{"https://a.example/\x1b[2J", false},
                      LinkCase{"", false}, LinkCase{"ftp://example.com", false}));

TEST(LinkOpener, LogOnlyLogsTheLinkAndARefusedOneIsAnErrorWithoutItsText) {
  engine::Log::SetStderrEnabled(false);
  support::LogCapture log;
  engine::LinkOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com/a"));
  EXPECT_FALSE(opener.Open("file:///secret-path"));
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/a"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "https://example.com/a"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // Searches the captured log at every level, not just the error line.
  EXPECT_FALSE(log.Contains("secret-path"));
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
