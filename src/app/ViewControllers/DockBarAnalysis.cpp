#include "app/ViewControllers/DockBarAnalysis.h"

#include <cmath>
#include <numeric>

#include "app/Visualizers/WholeNumber.h"

namespace zentrel {
namespace {

// 70 to the power 1/63: the 64 bands span 20 to 1400 Hz.
constexpr double toneBandRatio = 1.069762255231775;
constexpr double lowestToneBand = 20.0;

// Spectrum levels in dB are placed on this range before they become bar lengths.
constexpr double spectrumFloor = 250.0;
constexpr double spectrumRange = 229.8;

struct GainRow {
  long long lowest;
  long long highest;
  double factor;
};
// The louder the level shown, the less it is amplified; the ranges are inclusive.
constexpr GainRow gainTable[] = {
    {0, 10, 800.0}, {11, 15, 250.0}, {16, 20, 100.0}, {21, 25, 48.0}, {26, 30, 30.0}, {31, 35, 18.0},
    {36, 40, 8.0},  {41, 45, 7.0},   {46, 50, 5.0},   {51, 55, 4.0},  {56, 70, 3.0},  {71, 95, 2.0},
};
constexpr double gainOutsideTable = 1.0;

}  // namespace

std::array<double, toneBarCount> toneBinFrequencyUpperLimits() {
  std::array<double, toneBarCount> band{};
  for (std::size_t i = 0; i < toneBarCount; ++i)
    band[i] = lowestToneBand * std::pow(toneBandRatio, static_cast<double>(i));
  std::array<double, toneBarCount> limits{};
  for (std::size_t i = 0; i + 1 < toneBarCount; ++i) limits[i] = band[i] + (band[i + 1] - band[i]) * 0.5;
  const std::size_t last = toneBarCount - 1;
  limits[last] = band[last] + (band[last] - band[last - 1]) * 0.5;
  return limits;
}

double fourierBarLength(float a, float b, int fftSize, double scale) {
  const float magnitude = std::sqrt(a * a + b * b);
  const float normalised = (magnitude + magnitude) * (1.0f / static_cast<float>(fftSize));
  const double decibels = 20.0f * std::log10(normalised);
  const double n = (decibels + spectrumFloor) / spectrumRange;
  const double length = (1.0 - n) * scale;
  return std::isfinite(length) ? length : 0.0;
}

double toneBarNumber(float pitch, std::span<const double, toneBarCount> upperLimits) {
  const auto limit = [&](std::size_t k) { return static_cast<float>(upperLimits[k]); };
  if (limit(0) > pitch) return 1;
  if (limit(toneBarCount - 1) < pitch) return static_cast<double>(toneBarCount);
  for (std::size_t k = 0; k + 1 < toneBarCount; ++k)
    if (limit(k) <= pitch && pitch <= limit(k + 1)) return static_cast<double>(k + 1);
  // Only a pitch that is no number gets here; the caller skips those.
  return 1;
}

std::optional<long long> rollingAveragePercent(std::span<const double> samples) {
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
  const auto percent = truncatedToWholeNumber(sum / static_cast<double>(rollingAverageLength) * 100.0);
  if (!percent) return std::nullopt;
  return static_cast<long long>(*percent);
}

double ruloFactorForAverage(long long average) {
  for (const auto& row : gainTable)
    if (average >= row.lowest && average <= row.highest) return row.factor;
  return gainOutsideTable;
}

}  // namespace zentrel
