#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

// The frame times of a windowed run, summed up in one log line at its end so a player or a
// maintainer can quote how smoothly a machine runs the game.
class FrameTimeSummary {
 public:
  void Add(double seconds);
  size_t frames() const { return frames_.size(); }

  // Milliseconds; all 0 without frames.
  double MeanMs() const;
  double Percentile95Ms() const;  // nearest rank: 95 % of the frames took at most this
  double WorstMs() const;

  // "Frame times: N frames, mean X ms, 95th percentile Y ms, worst Z ms" — the one place that
  // words the line, so any later note joins it here.
  std::string Line() const;

 private:
  std::vector<double> frames_;  // seconds
};

}  // namespace app
