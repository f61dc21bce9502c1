#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "flow/AttemptRecord.h"

namespace content {

// Watches one level attempt from its own object in the game scene, so the report can describe
// it: the level as it was at the start (a win advances the stored counters before the scene
// ends), when the race began and ended, the place at the finish, game overs and revives.
//
// The record's rules:
//   result  "win"      the player reached a finish line in place 1 or 2 (a bonus course's
//                      finish counts as first);
//           "loss"     the player reached the finish line in place 3 or later;
//           "gameover" a game over stopped the player's racer and no revive has started it again;
//           "quit"     none of these yet: before the tap, or still racing.
//   place   the place the game gave the player as it crossed; 0 while not finished.
//   leadSeconds  the lead over the best rival at that crossing (see LevelFinishManager).
//   stars   3 − the player's deadCounter, within 0..3, for a win; 0 otherwise.
//   raceSeconds  scaled seconds from the tap to the finish or the game over, or to now.
//   revives the times the player's racer ran again after a game over had stopped it.
//   sequence, levelIndex, levelNumber, bonus: as when the attempt began; gold: stored now;
//   skins: the skins unlocked now, over all animals.
class GameSceneRecorder : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AttemptRecorder";

  // The level is read from the game controller when the attempt's first frame begins; until
  // then it is read afresh at every call (the controller sets it up while the scene is created).
  void Start() override;
  // After the frame's movement and contacts: the race's progress as it stands.
  void LateUpdate() override;

  // The attempt so far; `attempt` is left for the caller.
  AttemptRecord Record() const;

 private:
  struct Level {
    std::string sequence = "1";
    int index = 0;
    int number = 1;
    bool bonus = false;
  };
  Level ReadLevel() const;

  bool started_ = false;
  Level level_;

  double raceStart_ = -1.0;  // scaled world time of the tap; < 0 before it
  double raceEnd_ = -1.0;    // of the finish or game over; < 0 while racing
  bool finished_ = false;
  int place_ = 0;
  std::optional<double> lead_;
  int stars_ = 0;
  bool stopped_ = false;  // a game over holds the racer
  int revives_ = 0;
};

}  // namespace content
