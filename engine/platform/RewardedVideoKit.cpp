/*
 * Plays rewarded videos one at a time, with or without an on-screen panel, and reports each step
 * to the request's callbacks. ShowRewarded only records and queues an ask; Input later advances
 * the current video and then begins the queued asks. A video ends through Finish, either when its
 * time runs out or through Close. Report notes each callback in the ask's record before calling
 * it, so the record also covers callbacks left empty.
 */
#include "engine/platform/RewardedVideoKit.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RewardedVideoPanel.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
// What every finished video earns; the game decides what it pays by the video's purpose.
const RewardedShowRequest::Reward kReward{"Reward", 1};
}  // namespace

RewardedVideoKit::RewardedVideoKit() : RewardedVideoKit(Options{}) {}
RewardedVideoKit::RewardedVideoKit(Options options) : options_(std::move(options)) {}
RewardedVideoKit::~RewardedVideoKit() = default;

std::string_view RewardedVideoKit::CallbackName(Callback callback) {
  switch (callback) {
    case Callback::Displayed: return "displayed";
    case Callback::Clicked: return "clicked";
    case Callback::Hidden: return "hidden";
    case Callback::FailedToDisplay: return "failed to display";
    case Callback::RewardReceived: return "reward received";
  }
  return "?";
}

void RewardedVideoKit::ShowRewarded(const std::shared_ptr<RewardedShowRequest>& request, int level) {
  if (!request) {
    Log::Error("RewardedVideoKit: a rewarded video was asked for without a show-request; nothing is shown.");
    return;
  }
  Show show;
  show.requestLevel = request->level;
  show.level = level;
  shows_.push_back(std::move(show));
  // The record is kept as an index because a pointer into shows_ would dangle when the vector
  // grows.
  waiting_.push_back(Ask{request, shows_.size() - 1});
}

RewardedVideoPanel* RewardedVideoKit::panel() const { return playing_ ? playing_->panel.get() : nullptr; }

bool RewardedVideoKit::Click() {
  if (!playing_) return false;
  Report(playing_->ask, Callback::Clicked);
  return true;
}

bool RewardedVideoKit::Close() {
  if (!playing_) return false;
  Finish(false);
  return true;
}

void RewardedVideoKit::Input(World& world) {
  // Asks made from any callback of this pass wait for the next frame.
  std::vector<Ask> asks = std::move(waiting_);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  waiting_.clear();
  // Advancing comes before beginning, so a video that ends in this pass makes room for a waiting
  // ask. Of two asks in one pass the first plays and the second fails as already showing. Unscaled
  // time keeps the video running while game time is paused.
  if (playing_) Advance(world.time().unscaledDeltaTime);
  for (const Ask& ask : asks) Begin(world, ask);
}

// Drops the queue and the current video without any callback; their records stay unfinished.
void RewardedVideoKit::Quit(World& /*world*/) {
  waiting_.clear();
  playing_.reset();
}

void RewardedVideoKit::Begin(World& world, const Ask& ask) {
  if (playing_) {
    Report(ask, Callback::FailedToDisplay, kErrorAlreadyShowing);
    shows_[ask.record].finished = true;
    return;
  }
  // The mode matters only without a panel; with one, the player's actions decide the outcome.
  if (!options_.panel && options_.mode == Mode::Fail) {
    Report(ask, Callback::FailedToDisplay, kErrorNoFill);
    shows_[ask.record].finished = true;
    return;
  }
  Playing playing;
  playing.ask = ask;
  playing.secondsLeft = options_.panel ? options_.videoSeconds : options_.headlessSeconds;
  if (options_.panel) {
    RewardedVideoPanel& panel = RewardedVideoPanel::Build(world, options_.videoSeconds);
    // The kit outlives every panel, and the panel's buttons die with it.
    panel.closeButton->onClick.Add([this] { Close(); });
    panel.videoButton->onClick.Add([this] { Click(); });
    panel.learnMoreButton->onClick.Add([this] { Click(); });
    playing.panel = panel;
  }
  // Set before Displayed is reported, so that a callback calling Click or Close finds the video
  // playing.
  playing_ = std::move(playing);
  Report(ask, Callback::Displayed);
}

// Needs a playing video. With 0.5 seconds left, a step of 0.2 leaves 0.3 and goes on; a step of
// 0.5 leaves exactly 0 and finishes.
void RewardedVideoKit::Advance(double seconds) {
  playing_->secondsLeft -= seconds;
  if (playing_->secondsLeft > 0.0) {
    if (RewardedVideoPanel* shown = playing_->panel.get())
      shown->ShowTime(static_cast<float>(playing_->secondsLeft), options_.videoSeconds);
    return;
  }
  // A panel video that runs to its end earns the reward; a headless one does so only in Accept
  // mode. Closing early never does.
  Finish(options_.panel || options_.mode == Mode::Accept);
}

void RewardedVideoKit::Finish(bool rewarded) {
  // Moved to a local so that the ask and panel outlive the reset of playing_.
  Playing ended = std::move(*playing_);
  playing_.reset();  // a callback below may ask for the next video at once
  shows_[ended.ask.record].finished = true;
  if (RewardedVideoPanel* shown = ended.panel.get()) {
    shown->gameObject().SetActive(false);  // out of sight and of the taps now, gone at the frame's end
    shown->world().Destroy(shown->gameObject());
  }
  // The reward is reported before Hidden, so a game that resumes on Hidden already knows of it.
  if (rewarded) Report(ended.ask, Callback::RewardReceived);
  Report(ended.ask, Callback::Hidden);
}

void RewardedVideoKit::Report(const Ask& ask, Callback callback, int errorCode) {
  // Done first because Click passes the ask inside playing_, which is gone if the callback closes
  // the video; ask must not be used after the call.
  shows_[ask.record].calls.push_back(callback);
  const std::shared_ptr<RewardedShowRequest> request = ask.request;  // a callback may end the video
  const std::string& unit = options_.adUnitId;
  // Copies: a callback may change the request's callbacks while it runs.
  switch (callback) {
    case Callback::Displayed:
      if (auto fn = request->onDisplayed) fn(unit);
      break;
    case Callback::Clicked:
      if (auto fn = request->onClicked) fn(unit);
      break;
    case Callback::Hidden:
      if (auto fn = request->onHidden) fn(unit);
      break;
    case Callback::FailedToDisplay:
      if (auto fn = request->onFailedToDisplay) fn(unit, errorCode);
      break;
    case Callback::RewardReceived:
      if (auto fn = request->onRewardReceived) fn(unit, kReward);
      break;
  }
}

}  // namespace engine
