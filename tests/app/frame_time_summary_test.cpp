#include <gtest/gtest.h>

#include <limits>

#include "app/FrameTimeSummary.h"

namespace {

TEST(FrameTimeSummary, SumsUpFramesMeanNinetyFifthPercentileAndWorst) {
  app::FrameTimeSummary summary;
  // 19 frames of 10 ms and one of 100 ms: the 95th percentile is still a 10 ms frame.
  for (int i = 0; i < 19; ++i) summary.Add(0.010);
  summary.Add(0.100);
  EXPECT_EQ(summary.frames(), 20u);
  EXPECT_NEAR(summary.MeanMs(), 14.5, 1e-9);
  EXPECT_NEAR(summary.Percentile95Ms(), 10.0, 1e-9);
  EXPECT_NEAR(summary.WorstMs(), 100.0, 1e-9);
  EXPECT_EQ(summary.Line(), "Frame times: 20 frames, mean 14.50 ms, 95th percentile 10.00 ms, worst 100.00 ms");
  // Two slow frames in twenty reach the 95th percentile.
  summary.Add(0.100);
  EXPECT_NEAR(summary.Percentile95Ms(), 100.0, 1e-9);
}

TEST(FrameTimeSummary, NoFramesAndBadTimesGiveZeros) {
  app::FrameTimeSummary summary;
  summary.Add(-1.0);
  summary.Add(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(summary.frames(), 0u);
  EXPECT_EQ(summary.Line(), "Frame times: 0 frames, mean 0.00 ms, 95th percentile 0.00 ms, worst 0.00 ms");
}

}  // namespace
