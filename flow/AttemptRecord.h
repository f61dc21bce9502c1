#pragma once

#include <optional>
#include <string>
#include <string_view>

// What one level attempt (one load of the game scene) came to; the command line's report writes
// one of these per finished attempt. `result` is one of the k*Result words below.
struct AttemptRecord {
  static constexpr std::string_view kWinResult = "win";
  static constexpr std::string_view kLossResult = "loss";
  static constexpr std::string_view kGameOverResult = "gameover";
  static constexpr std::string_view kQuitResult = "quit";
  static constexpr std::string_view kErrorResult = "error";  // the run stopped on an uncaught error

  int attempt = 0;  // 1 for the first scene load of the run
  std::string sequence = "1";
  int levelIndex = 0;
  int levelNumber = 1;
  bool bonus = false;
  std::string result{kQuitResult};
  int place = 0;  // 0 while the player has not finished
  int stars = 0;
  int gold = 0;  // the stored "Gold" after the attempt
  double raceSeconds = 0.0;
  int revives = 0;
  int skins = 0;  // skins unlocked so far, over all the player's animals
  // At the player's crossing: seconds until the best rival crosses (negative: since the first
  // rival crossed); empty when the race ended otherwise or no rival was on its way.
  std::optional<double> leadSeconds;
  bool raced = false;  // the race was started in this attempt; only those are reported
};
