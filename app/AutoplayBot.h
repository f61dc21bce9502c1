#pragma once

#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

class UIManager;

namespace app {

// Plays the game through its own screen, as a person would: it taps buttons where they are drawn
// (pointer events into the input system), so a hidden, covered or disabled button cannot be
// pressed. Perfect picks the form that suits the stretch ahead, idle never changes form, random
// picks one of the shown animal buttons at each new stretch, late picks perfect's form
// kLateSeconds after the racer reaches the stretch. On the result screens it takes the
// video offers when --ads is accept and declines them otherwise; a bonus course it runs straight
// to its finish line. It decides at the end of a frame; its taps reach the game in the next
// frame's input phase.
class AutoplayBot final : public engine::System {
 public:
  static constexpr int kPointer = 90;  // a pointer id no finger or mouse uses
  // Metres before a stretch where the switch is made: a long form's collider reaches a trunk
  // bridge or a gap well ahead of its centre.
  static constexpr float kLookahead = 2.5f;
  // Out of water the switch waits for the gate: a slow non-swimmer drowns in the last metres.
  static constexpr float kLeaveWaterLookahead = 0.3f;
  // A form that only runs faster on its own surface is taken where that surface begins: taken
  // before, it crawls at its slow speed up to the gate. Past this many metres into the stretch it
  // is taken anyway (a course whose gate the racer has missed).
  static constexpr float kSurfaceGrace = 6.0f;
  static constexpr double kLateSeconds = 1.5;   // game time
  static constexpr int kTapCooldownFrames = 6;  // frames between two taps
  // A racer that has not moved on for this long (game time) in a running race is stuck for good
  // (a form that never changes at a branch, say): the bot gives the attempt up and starts the
  // level again, as a player would by closing the game. The attempt is reported as "quit".
  static constexpr double kStallSeconds = 30.0;
  // With --ads accept the bot takes each video offer it is shown, once an attempt; a video that
  // has paid nothing after kVideoSeconds leaves it on the way that declines. The level-complete
  // screen's continue button comes before the animal claim, so the bot waits kOfferSeconds for an
  // offer after that button shows, and kPayoutSeconds after the double-coins video for its gold.
  // All are real seconds (the revive offer stops game time).
  static constexpr double kVideoSeconds = 1.0;
  // Real seconds a game-over panel may stay up before the bot takes it as having no way on: well
  // past the 5 s countdown and a video shown in a window.
  static constexpr double kNoWayOnSeconds = 20.0;
  static constexpr double kOfferSeconds = 3.0;
  static constexpr double kPayoutSeconds = 2.5;

  // Real seconds the bot waits for a mystery-food video to pay before it browses on.
  static constexpr double kMysteryWaitSeconds = 3.0;
  // Purchases the bot makes at most for one animal in one round (a guard against a refused tap).
  static constexpr int kMealsPerAnimal = 8;

  AutoplayBot(AutoplayMode mode, AdsMode ads, SpendMode spend = SpendMode::None)
      : mode_(mode), ads_(ads), spend_(spend) {}

  void EndFrame(engine::World& world) override;
  void SceneLoaded(engine::World& world) override;

  int taps() const { return taps_; }

 private:
  // Taps the centre of `button` if it is shown; false when it is not on screen.
  bool Tap(engine::World& world, engine::Button& button);
  bool TapFirstButtonUnder(engine::World& world, engine::GameObject& panel);
  void PressEscape(engine::World& world);
  void Race(engine::World& world);
  // One decision on each result screen; each ends in a tap that moves on.
  void OnLevelComplete(engine::World& world, UIManager& hud);
  void OnGameOver(engine::World& world, UIManager& hud);
  void OnBonusOffer(engine::World& world, UIManager& hud);
  void OnBonusPanel(engine::World& world, UIManager& hud);
  // The food tutorial hides the tap-to-play button: the bot presses what its hands point at
  // (the food button, then the mystery food, or the first food when no video pays), then
  // closes the feeding screen. True while it has something to do there.
  bool AnswerFoodTutorial(engine::World& world);
  // A tutorial prompt stops the game until its button is pressed: every mode presses it.
  bool AnswerTutorialPrompt(engine::World& world, UIManager& hud);
  // --spend all on the main page: the first upgrade button whose gold price the bot can pay, once
  // an attempt, and each video upgrade button once an attempt when accepting. True after a tap.
  bool SpendOnSkins(engine::World& world, UIManager& hud);
  // --spend all with --ads accept, once the level-complete payout is done: opens the offered
  // skin, claims it by video and leaves through the panel's decline. True while it has something
  // to do there.
  bool ClaimOfferedSkin(engine::World& world, UIManager& hud);
  bool Accepting() const { return ads_ == AdsMode::Accept; }
  bool Spending() const { return spend_ == SpendMode::All; }
  // With --spend all, before each race: opens the feeding screen when its badge shows, buys food
  // for each offered animal while the gold allows, takes the mystery food at a bar of 75 or more
  // when videos are accepted, browses on with next and closes the screen after the last animal.
  // True while it has something to do there.
  bool FeedBeforeRace(engine::World& world);
  // One decision on the open feeding screen, the previous meal being over.
  void FeedCurrentAnimal(engine::World& world);
  // Real seconds since `since`.
  static double Since(const engine::World& world, double since);
  // True when the attempt was given up this frame.
  bool GiveUpWhenStuck(engine::World& world, float z);

  AutoplayMode mode_;
  AdsMode ads_;
  SpendMode spend_;
  int64_t lastTapFrame_ = -1000;
  int lastStretch_ = -1;
  int reachedStretch_ = -1;  // the last stretch the racer has come within kLookahead of
  double reachedAt_ = 0.0;   // game time it passed it
  int taps_ = 0;
  double mysteryAsked_ = -1.0;  // real time the tutorial's mystery food was pressed; -1: not yet
  float furthestZ_ = 0.0f;
  double movedAt_ = 0.0;       // game time when the racer last got further
  std::vector<float> pieceZ_;  // Race's scratch, kept for its storage

  // The video offers of this attempt: when each was taken (real seconds; < 0: not taken).
  struct Offers {
    double claim = -1.0;
    double doubleCoins = -1.0;
    double continueShown = -1.0;
    double bonusPlay = -1.0;
    double bonusClaim = -1.0;
    bool reviveTaken = false;      // for the game over on screen now
    double gameOverShown = -1.0;   // real time the game over on screen now was first seen
    bool skinBought = false;       // a gold upgrade this attempt
    std::vector<bool> skinVideos;  // by upgrade button: its video taken this attempt
    double skinOffer = -1.0;       // the level-complete skin panel opened
    double skinClaim = -1.0;       // its video taken
  };
  Offers offers_;

  // The feeding round of this load.
  struct Feeding {
    bool started = false;     // the screen was opened for it
    bool done = false;        // every offered animal was seen; the screen closes
    int browsed = 0;          // next taps so far
    int meals = 0;            // purchases for the animal shown
    double mysteryAt = -1.0;  // real time the mystery food was asked for the animal shown
  };
  Feeding feeding_;
};

}  // namespace app
