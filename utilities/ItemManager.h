#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "utilities/Item.h"
#include "utilities/Singleton.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace PELLORA {

// The reveal of a newly won item: its picture as a black silhouette that fills with white from
// the bottom as its stored progress grows, a title that shows once full, and a progress line.
class ItemManager : public Singleton<ItemManager> {
 public:
  static inline engine::Event<const Item&> OnItemUnlocked;
  static constexpr std::string_view PROGRESS = "PROGRESS : {0}%";
  static constexpr float kFillSeconds = 1.0f;

  std::vector<Item> _items;
  bool _useItemNameAsTitle = false;
  bool _autoCreateItem = false;
  engine::Template _backgroundParticles;  // optional
  engine::Ref<engine::Slider> _itemSlider;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _progressText;
  Item currentItemToUnlock;
  engine::Ref<engine::GameObject> _canvas;  // the canvas object the panel lives on

  void UnlockItem(std::string_view itemName, int progress);
  void UnlockProgress(float newValue);
  void ProgressComplete();
  void CreateItem(const Item& item);
  engine::GameObject& SetUpCanvas();

  // The progress line for a slider value: "PROGRESS : 33%" at 33.9.
  static std::string ProgressLine(float value);
  static std::string TitleFor(const Item& item, bool useItemNameAsTitle);

 protected:
  void OnAwake() override {}
};

}  // namespace PELLORA
