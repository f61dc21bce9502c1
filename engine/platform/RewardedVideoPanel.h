#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Image;
class Text;
class World;

// The rewarded-video kit's full-screen "video": a dark backdrop that shields the game, a screen
// with a title, a countdown label, a progress bar, a close button and a "Learn more" button. It
// sits on its own root canvas above every other and survives scene loads, so a video outlives
// a reload it caused. The kit wires the buttons and destroys the panel when the video ends.
class RewardedVideoPanel : public Component {
 public:
  static constexpr std::string_view kObjectName = "RewardedVideoPanel";
  static constexpr int kSortOrder = 10000;  // above every canvas of the game
  static constexpr std::string_view kTitle = "Rewarded video";
  static constexpr std::string_view kCloseCaption = "Close";
  static constexpr std::string_view kLearnMoreCaption = "Learn more";

  Ref<Text> countdown;
  Ref<Image> progress;  // fills from the left as the video plays
  Ref<Button> closeButton;
  Ref<Button> videoButton;  // the screen itself
  Ref<Button> learnMoreButton;

  // A new panel in `world`, shown at the start of a video of that length.
  static RewardedVideoPanel& Build(World& world, float totalSeconds);

  // Seconds left of `totalSeconds` (clamped to 0..total).
  void ShowTime(float secondsLeft, float totalSeconds);

  // "Reward in 5 s": the whole seconds left, rounded up.
  static std::string CountdownText(float secondsLeft);
};

}  // namespace engine
