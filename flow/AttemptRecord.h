#pragma once

#include <optional>
#include <string>

// What one level attempt (one load of the game scene) came to; the command line's report writes
// one of these per finished attempt. `result` is "win", "loss", "gameover" or "quit".
struct AttemptRecord {
  int attempt = 0;  // 1 for the first scene load of the run
  std::string sequence = "1";
  int levelIndex = 0;
  int levelNumber = 1;
  bool bonus = false;
  std::string result = "quit";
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
