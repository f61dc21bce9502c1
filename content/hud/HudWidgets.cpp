/*
 * Builds HUD objects in layers. Node creates a placed rectangle, Picture and Label each add one
 * drawable to such a node, and Shade and PushButton start from a Picture. The returned reference
 * lets the caller go on to change the widget or hang children under it.
 */
#include "content/hud/HudWidgets.h"

#include "content/hud/HudColors.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {
constexpr std::string_view kButtonSprite = engine::SpriteAtlas::kButton;
}

engine::GameObject& HudWidgets::Node(engine::World& world, std::string name, engine::Transform& parent,
                                     const HudRect& rect) {
  // Laid out before it joins the parent, where keeping its anchored position through each step
  // needs no walk up the parents' sizes; placed once under the parent then, where the steps
  // would have left it.
  engine::GameObject& object = world.CreateObject(std::move(name));
  auto& rectTransform = object.AddComponent<engine::RectTransform>();
  rect.ApplyTo(rectTransform);
  object.transform().SetParent(&parent, false);
  rectTransform.SetAnchoredPosition(rect.position);
  return object;
}

engine::Image& HudWidgets::Picture(engine::World& world, std::string name, engine::Transform& parent,
                                   const HudRect& rect, std::string_view sprite, const glm::vec4& color, bool catches) {
  engine::Image& image = Node(world, std::move(name), parent, rect).AddComponent<engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  // Set on each picture, so one made without `catches` doesn't stop taps meant for what lies below
  // it.
  image.raycastTarget = catches;
  return image;
}

engine::Image& HudWidgets::Shade(engine::World& world, std::string name, engine::Transform& parent) {
  // The rectangle stretches with its parent, so the shade covers the screen only if the parent
  // does.
  return Picture(world, std::move(name), parent, HudRect::Fill(), "", HudColors::kShade, true);
}

engine::Text& HudWidgets::Label(engine::World& world, std::string name, engine::Transform& parent, const HudRect& rect,
                                std::string_view text, float fontSize, const glm::vec4& color, bool bold,
                                engine::UiTextAlign align) {
  engine::Text& label = Node(world, std::move(name), parent, rect).AddComponent<engine::Text>();
  // The text is copied, so the caller's view need only last for this call.
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.alignment = align;
  return label;
}

engine::Button& HudWidgets::PushButton(engine::World& world, std::string name, engine::Transform& parent,
                                       const HudRect& rect, std::string_view caption, const glm::vec4& color,
                                       float fontSize) {
  // The name is passed as a copy, not moved, because the caption's name is built from it below.
  engine::Image& face = Picture(world, name, parent, rect, kButtonSprite, color);
  engine::GameObject& object = face.gameObject();
  engine::Button& button = object.AddComponent<engine::Button>();
  // The caption is a child that fills the face, so it follows the button's size and scale. A
  // button named "Play" gets a child "Play Caption"; with an empty caption it has no such child to
  // look up.
  if (!caption.empty())
    Label(world, name + " Caption", object.transform(), HudRect::Fill(), caption, fontSize, HudColors::kWhite);
  return button;
}

}  // namespace content
