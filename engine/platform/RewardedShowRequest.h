#pragma once

#include <functional>
#include <string>

namespace engine {

// One show-request for the rewarded-video kit: the level it is shown at and the callbacks the
// kit reports to. Each callback is given the kit's ad unit id; any of them may be empty. A
// request can be reused for any number of videos; the kit holds on to it until its video ended,
// so callbacks must not capture anything that may be gone by then without checking.
struct RewardedShowRequest {
  // What the kit says was earned; the game may ignore it.
  struct Reward {
    std::string label;
    int amount = 0;
  };

  int level = 0;
  std::function<void(const std::string& adUnitId)> onDisplayed;
  std::function<void(const std::string& adUnitId)> onClicked;
  std::function<void(const std::string& adUnitId)> onHidden;
  std::function<void(const std::string& adUnitId, int errorCode)> onFailedToDisplay;
  std::function<void(const std::string& adUnitId, const Reward& reward)> onRewardReceived;
};

}  // namespace engine
