/*
 * Adds progress to a catalogue item, stores the new sum under the item's name and plays the reveal
 * on a slider. UnlockItem starts a value tween from the old sum to the new one; it feeds
 * UnlockProgress and ends in ProgressComplete, which shows the title and raises OnItemUnlocked
 * only if the slider stands at its maximum. The steps share the slider, title, progress line and
 * canvas references, which CreateItem fills when _autoCreateItem is set. The sum is stored before
 * the tween starts, so it does not depend on the animation finishing.
 */
#include "utilities/ItemManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace PELLORA {

namespace {

// The slider's maximum and the stored value that UnlockItem compares with for an unlocked item;
// both use this percent scale.
constexpr int kFull = 100;
constexpr glm::vec2 kLabelSize{512.0f, 80.0f};
constexpr float kLabelFont = 40.0f;
constexpr glm::vec3 kPunch{1.2f, 1.2f, 1.2f};
constexpr glm::vec2 kCanvasReference{1080.0f, 1920.0f};

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values other than EOF, so each char goes through unsigned
  // char first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

engine::RectTransform& UiObject(engine::World& world, std::string name, engine::Transform& parent, glm::vec2 size) {
  engine::GameObject& object = world.CreateObject(std::move(name), &parent);
  engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  return rect;
}

engine::Text& Label(engine::World& world, std::string name, engine::Transform& parent, glm::vec2 position) {
  engine::RectTransform& rect = UiObject(world, std::move(name), parent, kLabelSize);
  rect.SetAnchoredPosition(position);
  engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
  text.color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  text.alignment = engine::UiTextAlign::Center;
  text.fontSize = kLabelFont;
  return text;
}

}  // namespace

// The fraction is dropped, so 99.9 still reads 99%. PROGRESS must contain "{0}": without it find
// gives npos and replace throws std::out_of_range.
std::string ItemManager::ProgressLine(float value) {
  const std::string number = std::to_string(static_cast<int>(std::trunc(value)));
  std::string line(PROGRESS);
  line.replace(line.find("{0}"), 3, number);
  return line;
}

std::string ItemManager::TitleFor(const Item& item, bool useItemNameAsTitle) {
  return useItemNameAsTitle ? Upper(item._name) + " UNLOCKED" : "NEW ITEM UNLOCKED";
}

void ItemManager::UnlockItem(std::string_view itemName, int progress) {
  auto found = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i._name == itemName; });
  if (found == _items.end()) {
    engine::Log::Error("No item of name " + std::string(itemName) + " found. Please check your item list.");
    return;
  }
  auto* store = world().GetSystem<engine::PrefsStore>();
  if (!store) {
    engine::Log::Error("ItemManager: no stored progress; " + std::string(itemName) + " cannot be unlocked.");
    return;
  }
  Item& item = *found;
  const int old = store->GetInt(item._name, 0);
  // Worked out from the store on every call, so a flag set in the list beforehand has no effect
  // here.
  item._isUnlocked = old == kFull;
  if (item._isUnlocked) {
    engine::Log::Error(std::string(itemName) + " is already unlocked.");
    return;
  }
  currentItemToUnlock = item;
  // Must come before the title is touched, because CreateItem points _titleText, _progressText and
  // _itemSlider at the new objects.
  if (_autoCreateItem) CreateItem(item);
  if (engine::Text* title = _titleText.get()) {
    title->text = TitleFor(item, _useItemNameAsTitle);
    title->gameObject().SetActive(false);
  }
  // No upper bound, as sums go; only the 32-bit range is kept.
  const int64_t sum = static_cast<int64_t>(old) + progress;
  // The sum is taken in 64 bits and then clamped: 2147483600 + 100 is stored as 2147483647 instead
  // of overflowing.
  const int stored = static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  store->SetInt(item._name, stored);
  // The callbacks run during the tween, so they reach the manager through a Ref and do nothing
  // when it no longer yields one.
  const engine::Ref<ItemManager> self(*this);
  engine::Tween::Value(gameObject(), static_cast<float>(old), static_cast<float>(stored), kFillSeconds)
      .OnUpdate(
          [self](float v) {
            if (ItemManager* m = self.get()) m->UnlockProgress(v);
          },
          this)
      .OnComplete(
          [self] {
            if (ItemManager* m = self.get()) m->ProgressComplete();
          },
          this);
}

void ItemManager::UnlockProgress(float newValue) {
  engine::Slider* slider = _itemSlider.get();
  if (!slider) return;
  slider->SetValue(newValue);
  // Reads the value back from the slider, so the text matches what the bar holds.
  if (engine::Text* line = _progressText.get()) line->text = ProgressLine(slider->value());
}

void ItemManager::ProgressComplete() {
  engine::Slider* slider = _itemSlider.get();
  // A stored 30 plus 20 ends at 50, below 100, so the title stays hidden and no event is raised.
  if (!slider || slider->value() != slider->maxValue()) return;
  if (engine::Text* title = _titleText.get()) title->gameObject().SetActive(true);
  if (_backgroundParticles.valid()) {
    engine::GameObject* canvas = _canvas.get();
    _backgroundParticles.Instantiate(world(), canvas ? &canvas->transform() : nullptr);
    // The effect was just added under the canvas; moving the slider to the end of its siblings
    // puts it after the effect.
    slider->transform().SetAsLastSibling();
  }
  OnItemUnlocked.Raise(currentItemToUnlock);
  engine::Tween::PunchScale(slider->gameObject(), kPunch, 1.0f);
}

void ItemManager::CreateItem(const Item& item) {
  engine::World& w = world();
  engine::GameObject& canvasObject = SetUpCanvas();
  _canvas = canvasObject;
  engine::Transform& canvas = canvasObject.transform();
  const glm::vec2 size = item._itemImageSize;

  engine::RectTransform& holder = UiObject(w, "NewItem", canvas, size);
  engine::Slider& slider = holder.gameObject().AddComponent<engine::Slider>();

  engine::RectTransform& back = UiObject(w, "Background", holder.transform(), size);
  engine::Image& silhouette = back.gameObject().AddComponent<engine::Image>();
  silhouette.color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  silhouette.sprite = item._itemImage;
  silhouette.fillMethod = engine::UiFillMethod::Vertical;

  engine::RectTransform& fillRect = UiObject(w, "FillImage", holder.transform(), size);
  engine::Image& fill = fillRect.gameObject().AddComponent<engine::Image>();
  fill.color = glm::vec4(1.0f);
  fill.sprite = item._itemImage;
  fill.fillMethod = engine::UiFillMethod::Vertical;
  fillRect.Stretch();

  // Half the picture plus half the label: for a height of 256 the offset is 128 + 40 = 168 up, and
  // the progress line uses the same distance down.
  engine::Text& title = Label(w, "TitleText", canvas, {0.0f, size.y / 2.0f + kLabelSize.y / 2.0f});
  title.text = Upper(item._name);
  _titleText = title;
  engine::Text& progress = Label(w, "ProgressText", canvas, {0.0f, -(size.y / 2.0f + kLabelSize.y / 2.0f)});
  _progressText = progress;

  // Display only: the engine's slider takes no taps and has no transition or navigation.
  slider.SetFillRect(fillRect);
  slider.SetDirection(engine::Slider::Direction::BottomToTop);
  slider.SetMinValue(0.0f);
  slider.SetMaxValue(static_cast<float>(kFull));
  slider.SetValue(0.0f);
  _itemSlider = slider;
}

// Takes an object named "Canvas", else the owner of any Canvas component, and creates one only
// when both searches fail, so repeated calls share a canvas.
engine::GameObject& ItemManager::SetUpCanvas() {
  engine::World& w = world();
  engine::GameObject* canvas = w.Find("Canvas");
  if (!canvas)
    if (engine::Canvas* any = w.FindObjectOfType<engine::Canvas>()) canvas = &any->gameObject();
  if (!canvas) {
    canvas = &w.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SetReferenceResolution(kCanvasReference);
  }
  // The world's UI system reads the input; the object stands for the scene's event system.
  if (!w.Find("EventSystem")) w.CreateObject("EventSystem");
  return *canvas;
}

}  // namespace PELLORA
