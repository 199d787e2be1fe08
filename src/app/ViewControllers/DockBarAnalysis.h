#pragma once

#include <array>
#include <optional>
#include <span>

// The arithmetic that turns the taps' results into what the visualizer views draw, and the gain
// that follows the level shown. Kept to the precision the bars were tuned with: single precision
// where noted.
namespace zentrel {

inline constexpr std::size_t fourierBarCount = 64;
inline constexpr std::size_t toneBarCount = 64;
inline constexpr std::size_t rollingAverageLength = 66;

// The upper frequency limit of each pitch band, in hertz: the bands lie geometrically from 20 to
// 1400 Hz and each reaches halfway to the next.
std::array<double, toneBarCount> toneBinFrequencyUpperLimits();

// The length of the spectrum bar of one pair of power values, as a fraction of the view: quieter
// pairs give longer bars. `scale` is the placement's spectrum scale. A length that is no finite
// number comes back as 0.0.
double fourierBarLength(float a, float b, int fftSize, double scale);

// The bar, 1 to 64, of `pitch` (hertz) among the band limits, each compared in single precision.
double toneBarNumber(float pitch, std::span<const double, toneBarCount> upperLimits);

// The percentage level of the rolling average, truncated; none when it cannot be counted.
std::optional<long long> rollingAveragePercent(std::span<const double> samples);

// The gain for the rolling average's percentage.
double ruloFactorForAverage(long long average);

}  // namespace zentrel
