/*
 * Keeps each request's game time in call order and logs it.
 */
#include "engine/platform/ReviewRequester.h"

#include "engine/core/Log.h"

namespace engine {

void ReviewRequester::RequestReview(double gameSeconds) {
  requests_.push_back(gameSeconds);
  Log::Info("In-app review requested");
}

}  // namespace engine
