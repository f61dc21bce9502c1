#pragma once

#include <string>

#include <glm/glm.hpp>

namespace PELLORA {

// One item of the unlock panel's catalogue.
struct Item {
  std::string _name;  // also the key of its stored progress
  std::string _title;
  std::string _itemImage;  // the picture's sprite name
  // The picture's size in pixels (the panel is built at this size).
  glm::vec2 _itemImageSize{256.0f, 256.0f};
  bool _isUnlocked = false;
};

}  // namespace PELLORA
