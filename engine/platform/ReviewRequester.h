#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

// Our stand-in for the store's in-app review prompt: it shows nothing and keeps the game time
// of every request, for tests and the debug log. Outlives scene loads like every system.
class ReviewRequester final : public System {
 public:
  // Asks for a review at `gameSeconds`; the store decides whether to show it, so the game never
  // learns the outcome.
  void RequestReview(double gameSeconds);

  // Game seconds of each request, oldest first.
  const std::vector<double>& requests() const { return requests_; }

 private:
  std::vector<double> requests_;
};

}  // namespace engine
