#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

// A world with a UI system, a 540 × 960 window and one canvas.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Log::SetStderrEnabled(false);
    ui.SetWindowSize({540.0f, 960.0f});
  }
  ~UiFixture() override { Log::SetStderrEnabled(true); }

  Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject& go = world.CreateObject(name);
    go.AddComponent<RectTransform>();
    Canvas& c = go.AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
  }

  // A centre-anchored rectangle of `size` at `pos` (anchored position, canvas units).
  RectTransform& MakeRect(const std::string& name, Transform& parent, glm::vec2 pos, glm::vec2 size) {
    GameObject& go = world.CreateObject(name, &parent);
    RectTransform& r = go.AddComponent<RectTransform>();
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
  }

  // A button with its image; counts its clicks in `clicks[name]`-style via the returned counter.
  struct ButtonParts {
    RectTransform* rect;
    Image* image;
    Button* button;
    int* clicks;
  };
  ButtonParts MakeButton(const std::string& name, Transform& parent, glm::vec2 pos, glm::vec2 size = {200, 100}) {
    RectTransform& r = MakeRect(name, parent, pos, size);
    Image& image = r.gameObject().AddComponent<Image>();
    Button& button = r.gameObject().AddComponent<Button>();
    int* clicks = &clickCounts_[name];
    button.onClick.Add([clicks] { ++*clicks; });
    return {&r, &image, &button, clicks};
  }

  // A panel that catches taps.
  Image& MakePanel(const std::string& name, Transform& parent, glm::vec2 pos, glm::vec2 size) {
    Image& image = MakeRect(name, parent, pos, size).gameObject().AddComponent<Image>();
    image.raycastTarget = true;
    return image;
  }

  // Window pixels of a point given in canvas units (bottom-left origin) of `canvas`.
  glm::vec2 Px(glm::vec2 canvasUnits) const { return canvasUnits * canvas.scaleFactor(); }
  glm::vec2 CentreOf(const RectTransform& r) { return ui.ScreenRect(r).center(); }

  World world{1};
  UiSystem& ui = world.AddSystem<UiSystem>(world);
  Canvas& canvas = MakeCanvas("Canvas");
  Transform& root = canvas.transform();

 private:
  std::map<std::string, int> clickCounts_;
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::test
