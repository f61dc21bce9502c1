/*
 * Builds the panel as one tree of UI objects and keeps its countdown label and progress bar in
 * step with the time left. Small helpers create the objects and put graphics on them; Build
 * strings these together and stores references to the parts that are updated or pressed later.
 * ShowTime writes through those references, and Build calls it once itself so that a new panel
 * starts at full time.
 */
#include "engine/platform/RewardedVideoPanel.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr glm::vec4 kBackdrop{0.02f, 0.02f, 0.05f, 0.96f};
constexpr glm::vec4 kScreen{0.13f, 0.22f, 0.42f, 1.0f};
constexpr glm::vec4 kPlayMark{1.0f, 1.0f, 1.0f, 0.85f};
constexpr glm::vec4 kBarBack{1.0f, 1.0f, 1.0f, 0.2f};
constexpr glm::vec4 kBar{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 kClose{0.85f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 kLearnMore{0.2f, 0.65f, 0.35f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// A child of `parent` whose rectangle has its centre `offset` from the anchor point `anchor`.
GameObject& Node(World& world, std::string name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors sit on one point, so the size delta is the rectangle's full size rather than a
  // difference from the parent's.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return object;
}

GameObject& Filling(World& world, std::string name, Transform& parent) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().Stretch();
  return object;
}

Image& Picture(GameObject& object, std::string_view sprite, glm::vec4 color, bool catches = false) {
  auto& image = object.AddComponent<Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  image.raycastTarget = catches;
  return image;
}

Text& Label(World& world, std::string name, Transform& parent, std::string_view text, float size) {
  auto& label = Filling(world, std::move(name), parent).AddComponent<Text>();
  label.text = std::string(text);
  label.fontSize = size;
  label.color = kWhite;
  label.bold = true;
  return label;
}

Button& PushButton(World& world, std::string name, Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, std::string_view caption, glm::vec4 color) {
  // The name is copied here, not moved, because the caption's name is made from it below.
  GameObject& object = Node(world, name, parent, anchor, offset, size);
  Picture(object, "button", color);
  auto& button = object.AddComponent<Button>();
  Label(world, name + " Caption", object.transform(), caption, 56.0f);
  return button;
}

}  // namespace

RewardedVideoPanel& RewardedVideoPanel::Build(World& world, float totalSeconds) {
  World::BuildBatch batch(world);
  GameObject& root = world.CreateObject(std::string(kObjectName));
  root.MarkPersistent();
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().sortOrder = kSortOrder;
  auto& panel = root.AddComponent<RewardedVideoPanel>();
  Transform& top = root.transform();

  // The backdrop catches every tap, so nothing of the game below can be pressed.
  Picture(Filling(world, "Backdrop", top), "", kBackdrop, true);

  // Offsets grow upwards from the anchor. The video spans -230 to 390 around the canvas centre (80
  // ± 310), which leaves room for the countdown at 445 to 555 and the lower button at -470 to
  // -330.
  GameObject& screen = Node(world, "Video", top, {0.5f, 0.5f}, {0.0f, 80.0f}, {1000.0f, 620.0f});
  Picture(screen, "panel", kScreen);
  panel.videoButton = screen.AddComponent<Button>();
  Transform& inside = screen.transform();
  Picture(Node(world, "PlayMark", inside, {0.5f, 0.5f}, {0.0f, 30.0f}, {220.0f, 220.0f}), "circle", kPlayMark);
  GameObject& titleArea = Node(world, "TitleArea", inside, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 100.0f});
  Label(world, "Title", titleArea.transform(), kTitle, 64.0f);

  GameObject& bar = Node(world, "ProgressBack", inside, {0.5f, 0.0f}, {0.0f, 60.0f}, {880.0f, 36.0f});
  Picture(bar, "", kBarBack);
  Image& fill = Picture(Filling(world, "Progress", bar.transform()), "", kBar);
  fill.fillMethod = UiFillMethod::Horizontal;
  fill.fillOrigin = 0;
  panel.progress = fill;

  GameObject& countdownArea = Node(world, "CountdownArea", top, {0.5f, 0.5f}, {0.0f, 500.0f}, {900.0f, 110.0f});
  panel.countdown = Label(world, "Countdown", countdownArea.transform(), CountdownText(totalSeconds), 72.0f);

  Button& close =
      PushButton(world, "CloseButton", top, {1.0f, 1.0f}, {-170.0f, -110.0f}, {260.0f, 120.0f}, kCloseCaption, kClose);
  panel.closeButton = close;
  panel.learnMoreButton = PushButton(world, "LearnMoreButton", top, {0.5f, 0.5f}, {0.0f, -400.0f}, {560.0f, 140.0f},
                                     kLearnMoreCaption, kLearnMore);

  // Escape closes the video as its close button would.
  root.AddComponent<Popup>().closeButton = close;
  // Has to follow the assignments of countdown and progress, since ShowTime skips an empty
  // reference. With the full time left the bar starts empty: 1 - 5/5 = 0.
  panel.ShowTime(totalSeconds, totalSeconds);
  return panel;
}

void RewardedVideoPanel::ShowTime(float secondsLeft, float totalSeconds) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
  // negative total gives the range 0..0.
  const float left = std::clamp(secondsLeft, 0.0f, std::max(0.0f, totalSeconds));
  if (Text* label = countdown.get()) label->text = CountdownText(left);
  // With 2 of 5 seconds left the bar is at 0.6. A total of zero or less shows a full bar instead
  // of dividing by zero.
  if (Image* bar = progress.get()) bar->SetFillAmount(totalSeconds > 0.0f ? 1.0f - left / totalSeconds : 1.0f);
}

std::string RewardedVideoPanel::CountdownText(float secondsLeft) {
  // The small subtraction absorbs float error, so 4.00005 still reads 4 and not 5, while 4.2 reads
  // 5. At zero the ceiling of -0.0001 converts to 0.
  const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft) - 1e-4f));
  return "Reward in " + std::to_string(whole) + " s";
}

}  // namespace engine
