#pragma once

#include <string>

namespace PELLORA {

// One local notification text.
struct Notification {
  std::string title;
  std::string message;
};

}  // namespace PELLORA
