/*
 * Collects frame durations in seconds and works out the mean, 95th percentile and maximum in
 * milliseconds from the whole list at each call.
 */
#include "app/FrameTimeSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {

void FrameTimeSummary::Add(double seconds) {
  // A NaN would break the ordering that nth_element and max_element rely on.
  if (std::isfinite(seconds) && seconds >= 0.0) frames_.push_back(seconds);
}

double FrameTimeSummary::MeanMs() const {
  if (frames_.empty()) return 0.0;
  return 1000.0 * std::accumulate(frames_.begin(), frames_.end(), 0.0) / static_cast<double>(frames_.size());
}

double FrameTimeSummary::Percentile95Ms() const {
  if (frames_.empty()) return 0.0;
  std::vector<double> sorted = frames_;
  // For 50 frames 0.95 * 50 = 47.5 rounds up to rank 48, index 47. Selection reorders its range,
  // hence the copy.
  const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  const size_t index = std::max<size_t>(rank, 1) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return 1000.0 * sorted[index];
}

double FrameTimeSummary::WorstMs() const {
  if (frames_.empty()) return 0.0;
  return 1000.0 * *std::max_element(frames_.begin(), frames_.end());
}

std::string FrameTimeSummary::Line() const {
  char line[160];
  std::snprintf(line, sizeof line, "Frame times: %zu frames, mean %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                frames(), MeanMs(), Percentile95Ms(), WorstMs());
  return line;
}

}  // namespace app
