#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "content/hud/HudRect.h"
#include "engine/ui/UiDrawCommand.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace content {

// Makers of the HUD's building blocks. Each makes one object under `parent`, placed by `rect`
// in reference canvas units, and returns its widget; the object is active unless hidden later.
class HudWidgets {
 public:
  // Default text sizes (canvas units): captions, body, headings, titles.
  static constexpr float kCaption = 60.0f;
  static constexpr float kBody = 72.0f;
  static constexpr float kHeading = 96.0f;
  static constexpr float kTitle = 120.0f;

  // A plain rectangle holding others; nothing drawn.
  static engine::GameObject& Node(engine::World& world, std::string name, engine::Transform& parent,
                                  const HudRect& rect);
  // A sprite ("" = plain rectangle); `catches`: taps stop here, shielding what lies below.
  static engine::Image& Picture(engine::World& world, std::string name, engine::Transform& parent, const HudRect& rect,
                                std::string_view sprite, const glm::vec4& color, bool catches = false);
  // A full-cover dimmed panel that catches every tap.
  static engine::Image& Shade(engine::World& world, std::string name, engine::Transform& parent);
  static engine::Text& Label(engine::World& world, std::string name, engine::Transform& parent, const HudRect& rect,
                             std::string_view text, float fontSize, const glm::vec4& color, bool bold = true,
                             engine::UiTextAlign align = engine::UiTextAlign::Center);
  // A rounded button of `color` with a white caption filling it (empty caption: no label).
  static engine::Button& PushButton(engine::World& world, std::string name, engine::Transform& parent,
                                    const HudRect& rect, std::string_view caption, const glm::vec4& color,
                                    float fontSize = kBody);
};

}  // namespace content
