#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Image;
class RectTransform;

// A value between a minimum and a maximum shown by a fill: when the fill rectangle carries an
// Image with a fill method, its fill amount is the normalised value; otherwise the fill
// rectangle's anchors are set to cover that fraction of the slider along the direction (and
// the whole of the other axis). Display only: a slider takes no taps of its own.
class Slider : public UiElement {
 public:
  Slider() : UiElement(Kind::Slider) {}

  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Always within [min, max] (whole when wholeNumbers).
  float value() const { return value_; }
  // 0..1; 0 when min equals max.
  float normalizedValue() const;
  bool wholeNumbers() const { return whole_; }
  Direction direction() const { return direction_; }

  // Each re-clamps the value and refreshes the fill; onValueChanged is raised when the value moved.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetValue(float v);
  void SetNormalizedValue(float t);
  void SetWholeNumbers(bool whole);
  void SetDirection(Direction d);
  void SetFillRect(Ref<RectTransform> fill);
  Ref<RectTransform> fillRect() const { return fill_; }

  Event<float> onValueChanged;

 private:
  void Apply(float v);
  void RefreshFill();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  // The fill's first Image at the last refresh: while it lives on the fill, it is still the first.
  Ref<Image> fillImage_;
};

}  // namespace engine
