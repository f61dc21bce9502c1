// The bot spending between races through the built game: gold buys skins at the upgrade row, the
// videos unlock more when it accepts them, and the report counts the skins as they grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/game_run.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Purchase {
  int price = 0;
  int left = 0;
};

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Purchase> Purchases(const std::string& logPath) {
  static const std::regex kPaid(R"((\d+) gold paid for a skin of \w+; (-?\d+) left)");
  std::vector<Purchase> out;
  std::smatch m;
  for (const std::string& line : Lines(logPath))
    if (std::regex_search(line, m, kPaid)) out.push_back({std::stoi(m[1]), std::stoi(m[2])});
  return out;
}

int Events(const std::string& analyticsPath, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : Lines(analyticsPath)) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("kind", "") == "design" && j.value("name", "").rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

// The skins the stored list has unlocked, each animal's different ones.
int StoredSkins(const std::filesystem::path& db) {
  const auto text = game_run::Stored(db, "SkinData");
  if (!text) return -1;
  const nlohmann::json list = nlohmann::json::parse(*text);
  int n = 0;
  for (const auto& record : list["Items"]) {
    const std::set<int> skins(record["unlockSkin"].begin(), record["unlockSkin"].end());
    n += static_cast<int>(skins.size());
  }
  return n;
}

struct SpendRun {
  game_run::Result result;
  std::vector<Purchase> purchases;
  std::vector<int> skins;  // the report's count, attempt by attempt
};

SpendRun Play(const support::ScratchFolder& dir, const std::string& options) {
  SpendRun run;
  run.result = game_run::Run("--headless --autoplay perfect --seed 5 --prefs " + dir.File("p.db") + " --log " +
                             dir.File("log.txt") + " --analytics " + dir.File("an.jsonl") + " " + options);
  run.purchases = Purchases(dir.File("log.txt"));
  for (const auto& line : run.result.reports) run.skins.push_back(line.value("skins", -1));
  return run;
}

// Six levels from a fresh store, spending all and taking the videos: gold goes on skins the bot
// can afford, the video upgrades and the level-complete claim land, and the count only grows.
TEST(Spend, AllWithVideosBuysSkinsWithGoldAndVideosAndTheReportCountsThem) {
  const support::ScratchFolder dir("spend_all");
  const SpendRun run = Play(dir, "--spend all --ads accept --levels 6");
  ASSERT_EQ(run.result.exitCode, 0);
  ASSERT_EQ(run.result.reports.size(), 6u);

  ASSERT_FALSE(run.purchases.empty()) << "some gold was spent on a skin";
  for (const Purchase& p : run.purchases) {
    EXPECT_GE(p.left, 0) << "the bot pays only what it has";
    EXPECT_TRUE(p.price >= 1500 && p.price <= 2400 && p.price % 100 == 0) << p.price;
  }
  EXPECT_GT(Events(dir.File("an.jsonl"), "UpgradeAnimalRV:"), 0);
  EXPECT_GT(
      Events(dir.File("an.jsonl"), "RV_Complete:UnlockSkin") + Events(dir.File("an.jsonl"), "RV_Complete:ClaimSkin"),
      0);

  EXPECT_TRUE(std::is_sorted(run.skins.begin(), run.skins.end())) << "unlocked skins never go away";
  EXPECT_GT(run.skins.back(), run.skins.front());
  EXPECT_EQ(StoredSkins(dir / "p.db"), run.skins.back()) << "the report counts what the store holds";
  const auto gold = game_run::Stored(dir / "p.db", "Gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(std::stoi(*gold), run.result.reports.back()["gold"].get<int>());
}

// Declining the videos, the bot still spends its gold, and every skin it has was bought.
TEST(Spend, AllWithoutVideosUnlocksOnlyWhatGoldBuys) {
  const support::ScratchFolder dir("spend_gold");
  // The bot also buys food with the same gold; a stock of it leaves some for the skins.
  ASSERT_TRUE(game_run::SeedInt(dir / "p.db", "Gold", 20000));
  const SpendRun run = Play(dir, "--spend all --ads decline --levels 5");
  ASSERT_EQ(run.result.exitCode, 0);
  ASSERT_FALSE(run.purchases.empty());
  EXPECT_EQ(Events(dir.File("an.jsonl"), "UpgradeAnimalRV:"), 0) << "no video button pressed";
  EXPECT_EQ(Events(dir.File("an.jsonl"), "RV_Complete:ClaimSkin"), 0);
  ASSERT_FALSE(run.skins.empty());
  EXPECT_EQ(run.skins.back(), static_cast<int>(run.purchases.size())) << "one new skin for each purchase";
}

// The default spends nothing: no skin, no purchase, no upgrade video.
TEST(Spend, NoneIsTheDefault) {
  const support::ScratchFolder dir("spend_none");
  const SpendRun run = Play(dir, "--ads accept --levels 3");
  ASSERT_EQ(run.result.exitCode, 0);
  EXPECT_TRUE(run.purchases.empty());
  EXPECT_EQ(Events(dir.File("an.jsonl"), "UpgradeAnimalRV:"), 0);
  for (int skins : run.skins) EXPECT_EQ(skins, 0);
}

}  // namespace
