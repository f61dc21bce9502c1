#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/platform/RewardedShowRequest.h"

namespace engine {

class RewardedVideoPanel;

// Our stand-in for the publisher's kit that shows rewarded videos. The game hands it a
// show-request; the kit reports back through the request's callbacks, always from its own
// frame phase (the input phase of a later frame), never from inside ShowRewarded.
//
// With the panel (a window and a person at it) the video is a full-screen panel on its own top
// canvas, with a countdown of `videoSeconds` real seconds and a close button: closing early
// reports hidden only; waiting it out reports reward received, then hidden. Tapping the video
// or its "Learn more" button reports clicked.
//
// Without the panel the mode decides, one frame after the other:
//   accept  displayed; next frame reward received, hidden
//   decline displayed; next frame hidden
//   fail    failed to display (kErrorNoFill)
// One video at a time: a request while one is shown fails to display (kErrorAlreadyShowing).
// Every request is recorded with what was reported for it, for tests.
class RewardedVideoKit final : public System {
 public:
  enum class Mode { Accept, Decline, Fail };
  enum class Callback { Displayed, Clicked, Hidden, FailedToDisplay, RewardReceived };

  static constexpr std::string_view kDefaultAdUnitId = "md-rewarded-0001";
  static constexpr int kErrorNoFill = 204;
  static constexpr int kErrorAlreadyShowing = 409;

  struct Options {
    Mode mode = Mode::Accept;
    bool panel = false;            // show the panel and let a person decide; the mode is not used
    float videoSeconds = 5.0f;     // the panel's countdown, real seconds
    float headlessSeconds = 0.0f;  // real seconds between displayed and the end, without the panel
    std::string adUnitId = std::string(kDefaultAdUnitId);
  };

  // What one request asked and what the kit reported for it, in order.
  struct Show {
    int requestLevel = 0;  // the request's level when it was asked
    int level = 0;         // the separate level argument
    std::vector<Callback> calls;
    bool finished = false;  // nothing more will be reported
  };

  RewardedVideoKit();
  explicit RewardedVideoKit(Options options);
  ~RewardedVideoKit() override;
  RewardedVideoKit(const RewardedVideoKit&) = delete;
  RewardedVideoKit& operator=(const RewardedVideoKit&) = delete;

  const Options& options() const { return options_; }
  void SetMode(Mode mode) { options_.mode = mode; }

  // Asks for a rewarded video. A null request is reported as an error and not recorded.
  void ShowRewarded(const std::shared_ptr<RewardedShowRequest>& request, int level);

  // The person taps the video: reports clicked while a video is displayed; false otherwise.
  bool Click();
  // The person closes the video before its end: reports hidden and no reward; false when none
  // is displayed.
  bool Close();
  // A video is displayed (its countdown runs).
  bool playing() const { return playing_.has_value(); }
  // The panel of the video displayed now, or nullptr (none, or no panel).
  RewardedVideoPanel* panel() const;

  const std::vector<Show>& shows() const { return shows_; }

  static std::string_view CallbackName(Callback callback);

  void Input(World& world) override;
  void Quit(World& world) override;

 private:
  struct Ask {
    std::shared_ptr<RewardedShowRequest> request;  // held until its video ended
    size_t record = 0;                             // index in shows_
  };
  struct Playing {
    Ask ask;
    double secondsLeft = 0.0;
    Ref<RewardedVideoPanel> panel;
  };

  void Begin(World& world, const Ask& ask);
  void Advance(double seconds);
  // Ends the video displayed now: the panel goes, then reward (when earned) and hidden.
  void Finish(bool rewarded);
  void Report(const Ask& ask, Callback callback, int errorCode = 0);

  Options options_;
  std::vector<Ask> waiting_;
  std::optional<Playing> playing_;
  std::vector<Show> shows_;
};

}  // namespace engine
