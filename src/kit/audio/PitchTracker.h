#pragma once

#include <kiss_fftr.h>

#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "kit/audio/RealFft.h"

namespace kit {

struct PitchEstimate {
  // Hertz; the last pitch found while the input is silent or has no clear period, 0 before any.
  float pitch = 0.0f;
  // The root mean square of the block: grows with the input level, 0 for silence.
  float amplitude = 0.0f;
};

// Follows the pitch of one channel, block by block, with the YIN difference function.
//
// d(lag) compares the first half of the block, weighted by a Hann window, with the block shifted
// by lag; its cross term comes from one correlation by FFT rather than lag by lag. For a tone,
// d is a raised cosine in lag times a factor that an unweighted window would make ripple with the
// partial period at the window's end; the Hann weights flatten that factor, which matters at low
// pitches where the block holds only a few periods.
//
// The period is the lowest point of the first clear dip of d's cumulative-mean-normalised form
// (or of a fairly deep dip at a half or a third of it, which noise can lift above the threshold),
// placed between lags by a parabola through the three lags around it. It is then refined to where
// a correlation that weights each pair of samples at its midpoint, smoothed by a Gaussian an eighth
// of the period wide, peaks: for any periodic tone that correlation is symmetric about the period,
// and so is its smoothed form, even where the block holds under two periods, while the smoothing
// averages out the noise that makes the raw dip wander at low pitches, where it spans hundreds of
// lags.
//
// Periods up to half the block are found: down to 23.4 Hz for 4096 frames at 48 kHz.
class PitchTracker {
 public:
  // `frameCount` is the block size; it must be even and at least 64.
  explicit PitchTracker(std::size_t frameCount);

  // `frames` holds the block's frameCount samples.
  PitchEstimate track(std::span<const float> frames, double sampleRate);

 private:
  void computeDifference(std::span<const float> frames);
  void extendDifference(std::size_t through);
  double normalisedAt(std::size_t lag);
  std::optional<std::size_t> dipLag(std::size_t shortestLag);
  std::optional<std::size_t> dipNear(std::size_t around, std::size_t shortestLag) const;
  double interpolatedLag(std::size_t lag) const;
  double refinedLag(double lag);

  RealFft fft;
  std::size_t window;
  std::vector<float> weights;
  std::vector<float> weightedHead;
  std::vector<float> correlation;
  std::vector<kiss_fft_cpx> headBins;
  std::vector<kiss_fft_cpx> blockBins;
  std::vector<double> difference;
  std::vector<double> normalised;
  // e^(iθ[0]) and e^(-i (θ[j + 1] - θ[j])) of computeDifference's rotating sum.
  std::complex<double> firstTurn;
  std::complex<double> stepBack;
  // The bins H(d) of refinedLag that count, d from 0 on.
  struct WindowBin {
    std::size_t d;
    std::complex<double> value;
  };
  // By the parity of d, as each term of refinedLag sums only d of its own parity; doubled past
  // d = 0 for the conjugate term of -d.
  std::array<std::vector<WindowBin>, 2> midpointWindowBins;
  // g[n] A[n] of refinedLag.
  std::vector<double> terms;
  // Where extendDifference stands in the block being tracked: the lags computed so far and the
  // running sums that move from one lag to the next.
  struct Scan {
    std::span<const float> frames;
    double headEnergy = 0.0;
    double plain = 0.0;
    std::complex<double> turning = 0.0;
    double runningSum = 0.0;
    std::size_t computed = 0;
  };
  Scan scan;
  float lastPitch = 0.0f;
};

}  // namespace kit
