#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/System.h"

namespace engine {

class World;

// Opens a web link in the system browser. Only absolute http and https addresses with no blanks
// or control characters are opened, and the address reaches the browser launcher (xdg-open) as
// one argument of its own, never through a shell. Headless runs, and tests, log the link instead.
class LinkOpener final : public System {
 public:
  enum class Mode { Launch, LogOnly };
  static constexpr std::string_view kLauncher = "xdg-open";

  explicit LinkOpener(Mode mode = Mode::LogOnly) : mode_(mode) {}

  // Whether `url` is a link this opener will hand on.
  static bool IsSafe(std::string_view url);
  // False (with an error line) for a link that is not safe or a launcher that cannot start.
  bool Open(std::string_view url);

  // Reaps launchers that have exited.
  void EndFrame(World& world) override;

  Mode mode() const { return mode_; }
  // Every link handed on (launched or logged), oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Mode mode_;
  std::vector<std::string> opened_;
  std::vector<pid_t> running_;
};

}  // namespace engine
