/*
 * Checks the pure helpers the Dock bar uses to turn audio into bar sizes. They map a spectrum pair
 * to a bar length, a pitch to a geometric band, a rolling average to an amplification factor, and
 * a list of levels to a whole-number percentage. Each test runs a table of inputs through one free
 * function and compares the results with fixed values, within a tolerance for the floating-point
 * ones.
 */
#include "app/ViewControllers/DockBarAnalysis.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(DockBarAnalysis, SpectrumPairsBecomeBarLengths) {
  // Each row feeds one pair of spectrum values twice, with only the last argument changed; bottom
  // and side hold the expected length for each call, to within 5e-5.
  const struct {
    const char* name;
    float a;
    float b;
    double bottom;
    double side;
  } cases[] = {
      // dB −36.1236, n 0.930707.
      {"one full bin", 1.0f, 0.0f, 0.0866, 0.1039},
      // The loudest pair gives the shortest bar.
      {"both full", 1.0f, 1.0f, 0.0702, 0.0843},
      {"very quiet", 0.000001f, 0.0f, 0.7394, 0.8872},
      // log10(0) is −∞: the bar is stored as 0.0.
      {"silence", 0.0f, 0.0f, 0.0, 0.0},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0, 0.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(zentrel::fourierBarLength(row.a, row.b, 128, 1.25), row.bottom, 5e-5);
    EXPECT_NEAR(zentrel::fourierBarLength(row.a, row.b, 128, 1.5), row.side, 5e-5);
  }
}

TEST(DockBarAnalysis, PitchBandsRunGeometricallyFrom20To1400Hz) {
  // Successive limits grow by the same ratio, about 1.0698 (22.1415 / 20.6976 and 23.6862 /
  // 22.1415), which makes the bands geometric.
  const auto limits = zentrel::toneBinFrequencyUpperLimits();
  EXPECT_NEAR(limits[0], 20.6976, 1e-4);
  EXPECT_NEAR(limits[1], 22.1415, 1e-4);
  EXPECT_NEAR(limits[2], 23.6862, 1e-4);
  EXPECT_NEAR(limits[62], 1354.351, 1e-3);
  EXPECT_NEAR(limits[63], 1445.649, 1e-3);
}

// Bars count from 1. A pitch above limits[n−1] and up to limits[n] gets bar n. Everything at or
// below limits[1] gets bar 1, even 0 Hz under limits[0]. Anything above limits[63] gets bar 64.
TEST(DockBarAnalysis, PitchFindsItsBar) {
  const auto limits = zentrel::toneBinFrequencyUpperLimits();
  const struct {
    float pitch;
    double bar;
  } cases[] = {
      {0.0f, 1}, {20.0f, 1}, {21.0f, 1}, {22.5f, 2},
      // On a limit: the lower bar takes it.
      {static_cast<float>(limits[1]), 1}, {440.0f, 46}, {1400.0f, 63}, {1445.0f, 63}, {1500.0f, 64},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.pitch);
    EXPECT_EQ(zentrel::toneBarNumber(row.pitch, limits), row.bar);
  }
}

// Rows sit on both sides of each step of the table: for example, 10 still gives 800 and 11 drops
// to 250. Exact equality is checked because the factors are table values, not computed ones.
TEST(DockBarAnalysis, GainFollowsTheRollingAverage) {
  const struct {
    long long average;
    double factor;
  } cases[] = {
      {0, 800.0}, {10, 800.0}, {11, 250.0}, {15, 250.0}, {16, 100.0}, {25, 48.0}, {30, 30.0}, {35, 18.0},
      {40, 8.0},  {45, 7.0},   {50, 5.0},   {55, 4.0},   {56, 3.0},   {70, 3.0},  {71, 2.0},  {85, 2.0},
      {87, 2.0},  {95, 2.0},   {96, 1.0},   {1000, 1.0},
      // Below the table: unamplified.
      {-1, 1.0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.average);
    EXPECT_EQ(zentrel::ruloFactorForAverage(row.average), row.factor);
  }
}

TEST(DockBarAnalysis, RollingAverageIsAPercentageOfTheLevelsShown) {
  // With 66 levels, one 0.5 among zeros averages well under one per cent (0.5 / 66 × 100 ≈ 0.76)
  // and comes out as 0. All levels at 0.5 give 50.
  std::vector<double> samples(66, 0.0);
  samples.back() = 0.5;
  EXPECT_EQ(zentrel::rollingAveragePercent(samples), 0);
  samples.assign(66, 0.5);
  EXPECT_EQ(zentrel::rollingAveragePercent(samples), 50);
  // An infinite level, or one so large that the percentage cannot be held as an integer, gives no
  // value rather than a number.
  samples.back() = std::numeric_limits<double>::infinity();
  EXPECT_EQ(zentrel::rollingAveragePercent(samples), std::nullopt);
  samples.back() = 1e300;
  EXPECT_EQ(zentrel::rollingAveragePercent(samples), std::nullopt);
}

}  // namespace
