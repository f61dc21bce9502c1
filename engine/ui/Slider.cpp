/*
 * Clamps a number into a range and shows it on a fill element. The value, range and whole-number
 * setters go through Apply, which stores the value, refreshes the fill and then raises the event;
 * the direction and fill setters only refresh.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Apply(value_);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Apply(value_);
}

void Slider::SetValue(float v) { Apply(v); }

void Slider::SetNormalizedValue(float t) { Apply(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Apply(value_);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  RefreshFill();
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
  fill_ = fill;
  RefreshFill();
}

void Slider::Apply(float v) {
  if (std::isnan(v)) v = min_;
  // The bounds are ordered here because min may exceed max: with min 10 and max 0, a value of 7.5
  // is kept and normalises to 0.25.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (whole_) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  RefreshFill();
  // Raised last, so handlers see the new value and fill.
  if (changed) onValueChanged.Raise(value_);
}

void Slider::RefreshFill() {
  RectTransform* fill = fill_.get();
  if (!fill) return;
  const float t = normalizedValue();
  Image* image = fillImage_.get();
  if (!image || &image->gameObject() != &fill->gameObject()) {
    image = fill->GetComponent<Image>();
    fillImage_ = image;
  }
  if (image && image->fillMethod != UiFillMethod::None) {
    image->SetFillAmount(t);
    return;
  }
  glm::vec2 lo(0.0f);
  glm::vec2 hi(1.0f);
  // At t = 0.25, LeftToRight spans x 0 to 0.25 and RightToLeft spans 0.75 to 1.
  switch (direction_) {
    case Direction::LeftToRight: hi.x = t; break;
    case Direction::RightToLeft: lo.x = 1.0f - t; break;
    case Direction::BottomToTop: hi.y = t; break;
    case Direction::TopToBottom: lo.y = 1.0f - t; break;
  }
  fill->SetAnchors(lo, hi);
}

}  // namespace engine
