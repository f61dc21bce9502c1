#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

// Opens web links in the desktop's browser through its opener ("xdg-open"), started with an
// argument vector and never through a shell, so a link cannot smuggle a command. Only http and
// https links are opened; anything else is refused with an error line. Without a desktop
// (headless) the link is only logged.
class LinkOpener final : public System {
 public:
  static constexpr std::string_view kOpener = "xdg-open";

  explicit LinkOpener(bool headless) : headless_(headless) {}

  // True when the link was handed to the opener (or, headless, logged as it would have been).
  bool Open(const std::string& link);

  // http or https, a host after "://", and no control characters or spaces.
  static bool IsWebLink(std::string_view link);

  // Links accepted so far, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool headless_;
  std::vector<std::string> opened_;
};

}  // namespace engine
