#include "kit/audio/PitchTracker.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

#include "kit/audio/RootMeanSquare.h"

namespace kit {
namespace {

// Below this level (about -100 dBFS) a block is taken for silence.
constexpr float silenceLevel = 1e-5f;
// Highest pitch looked for; it bounds the shortest lag searched.
constexpr double highestPitch = 4000.0;
// A dip of the normalised difference below this marks a period (YIN's absolute threshold).
constexpr double dipThreshold = 0.15;
// A dip at a half or a third of the period found is taken below this (see dipLag).
constexpr double noisyDipThreshold = 0.35;
// refinedLag: the smoothing Gaussian's width as a share of the period, the number of its widths
// (in bins) summed, and Newton's steps, of which two or three settle it.
constexpr double smoothingShare = 0.125;
constexpr double gaussianReach = 4.0;
constexpr int newtonRounds = 6;

}  // namespace

PitchTracker::PitchTracker(std::size_t frameCount)
    : fft(frameCount),
      window(frameCount / 2),
      weights(frameCount / 2),
      weightedHead(frameCount, 0.0f),
      correlation(frameCount),
      headBins(fft.binCount()),
      blockBins(fft.binCount()),
      difference(frameCount / 2 + 1),
      normalised(frameCount / 2 + 1),
      firstTurn(std::polar(1.0, std::numbers::pi / double(window))),
      stepBack(std::polar(1.0, -2.0 * std::numbers::pi / double(window))) {
  if (frameCount < 64) throw std::invalid_argument("PitchTracker: the block is too short");
  for (std::size_t j = 0; j < window; ++j)
    weights[j] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (double(j) + 0.5) / double(window)));
}

PitchEstimate PitchTracker::track(std::span<const float> frames, double sampleRate) {
  if (frames.size() != fft.size()) throw std::invalid_argument("PitchTracker::track: wrong frame count");
  const float amplitude = rootMeanSquare(frames);
  if (amplitude < silenceLevel) return {lastPitch, amplitude};

  computeDifference(frames);
  const auto shortestLag = std::max<std::size_t>(2, static_cast<std::size_t>(sampleRate / highestPitch));
  if (const auto dip = dipLag(shortestLag)) {
    const double lag = refinedLag(interpolatedLag(*dip));
    lastPitch = static_cast<float>(sampleRate / lag);
  }
  return {lastPitch, amplitude};
}

// d(lag) = sum over j of w[j] (x[j] - x[j + lag])^2
//        = sum w[j] x[j]^2 + sum w[j] x[j + lag]^2 - 2 sum w[j] x[j] x[j + lag].
// The cross term is the circular correlation of w x with the block, by FFT; w is zero from
// `window` on and lag never passes the block's length minus `window`, so nothing wraps around.
// The middle term slides the Hann weights 1/2 - 1/2 cos(θ[j]) along x^2: a running sum for the
// constant half and a rotating one for the cosine half, with no transform at all.
void PitchTracker::computeDifference(std::span<const float> frames) {
  double headEnergy = 0.0;
  for (std::size_t j = 0; j < window; ++j) {
    weightedHead[j] = weights[j] * frames[j];
    headEnergy += double(weightedHead[j]) * frames[j];
  }
  fft.forward(frames, blockBins);
  fft.forward(weightedHead, headBins);
  for (std::size_t k = 0; k < headBins.size(); ++k) {
    const kiss_fft_cpx h = headBins[k], x = blockBins[k];
    headBins[k] = {h.r * x.r + h.i * x.i, h.r * x.i - h.i * x.r};
  }
  fft.inverse(headBins, correlation);

  // plain = sum x[j + lag]^2 and turning = sum e^(iθ[j]) x[j + lag]^2 over j < window, with
  // θ[j] = 2π (j + 1/2) / window; moving one lag on rotates `turning` back by one step.
  scan = Scan{frames, headEnergy};
  std::complex<double> turn = firstTurn;
  for (std::size_t j = 0; j < window; ++j) {
    const double square = double(frames[j]) * frames[j];
    scan.plain += square;
    scan.turning += turn * square;
    turn *= std::conj(stepBack);
  }
}

// d and its normalised form are found lag by lag, only as far as the search for the period looks:
// a high tone needs a few dozen lags of the thousands.
void PitchTracker::extendDifference(std::size_t through) {
  if (scan.computed > through) return;
  const double scale = 1.0 / double(fft.size());
  const auto frames = scan.frames;
  for (; scan.computed <= through && scan.computed < difference.size(); ++scan.computed) {
    const std::size_t lag = scan.computed;
    if (lag > 0) {
      const double entering = double(frames[lag + window - 1]) * frames[lag + window - 1];
      const double leaving = double(frames[lag - 1]) * frames[lag - 1];
      scan.plain += entering - leaving;
      scan.turning = stepBack * (scan.turning + firstTurn * (entering - leaving));
    }
    const double shiftedEnergy = 0.5 * scan.plain - 0.5 * scan.turning.real();
    difference[lag] = std::max(0.0, scan.headEnergy + shiftedEnergy - 2.0 * scale * correlation[lag]);
    if (lag == 0) {
      normalised[0] = 1.0;
      continue;
    }
    scan.runningSum += difference[lag];
    normalised[lag] = scan.runningSum > 0.0 ? difference[lag] * double(lag) / scan.runningSum : 1.0;
  }
}

double PitchTracker::normalisedAt(std::size_t lag) {
  extendDifference(lag);
  return normalised[lag];
}

// The lowest point of the first run of lags below the threshold: the shortest clear period,
// so that a tone is not read an octave low at twice its period. Noise can lift the true period's
// dip just above the threshold while the dip at twice or three times the period stays under it;
// a dip at a half or a third of the one found that is still fairly deep is the period then.
std::optional<std::size_t> PitchTracker::dipLag(std::size_t shortestLag) {
  const std::size_t last = normalised.size() - 2;
  std::size_t lag = shortestLag;
  while (lag <= last && normalisedAt(lag) >= dipThreshold) ++lag;
  if (lag > last) return std::nullopt;
  std::size_t lowest = lag;
  for (; lag <= last && normalisedAt(lag) < dipThreshold; ++lag)
    if (normalised[lag] < normalised[lowest]) lowest = lag;
  // One lag past the dip, for interpolatedLag.
  extendDifference(lowest + 1);
  for (const std::size_t part : {3, 2})
    if (const auto shorter = dipNear(lowest / part, shortestLag)) return shorter;
  return lowest;
}

// The lowest lag within an eighth of `around` on either side, if it is a dip below the noisy
// threshold and not the edge of the range looked at. `around` lies well before the dip found, so
// every lag looked at is known.
std::optional<std::size_t> PitchTracker::dipNear(std::size_t around, std::size_t shortestLag) const {
  const std::size_t reach = std::max<std::size_t>(2, around / 8);
  if (around < shortestLag + reach) return std::nullopt;
  const std::size_t first = around - reach, last = around + reach;
  std::size_t lowest = first;
  for (std::size_t lag = first; lag <= last; ++lag)
    if (normalised[lag] < normalised[lowest]) lowest = lag;
  if (lowest == first || lowest == last || normalised[lowest] >= noisyDipThreshold) return std::nullopt;
  return lowest;
}

double PitchTracker::interpolatedLag(std::size_t lag) const {
  const double before = difference[lag - 1];
  const double at = difference[lag];
  const double after = difference[lag + 1];
  const double curvature = before - 2.0 * at + after;
  if (curvature <= 0.0) return double(lag);
  return double(lag) + std::clamp(0.5 * (before - after) / curvature, -1.0, 1.0);
}

// The correlation c(lag) = sum over j of w[j] x[j] x[j + lag] of a periodic block is symmetric
// about its period T: c(T + u) = c(T - u), up to the Hann weights' tiny edge effects. Smoothing c
// with a symmetric kernel keeps that symmetry, so the smoothed c still peaks exactly at T, while
// the kernel, a Gaussian a fixed share of the period wide, takes out the upper partials and the
// noise that make c sharp and ragged there. c is the inverse transform of the cross spectrum P
// that computeDifference left in headBins, so both the smoothing and the value between lags come
// from one sum over the bins, a Gaussian's worth of them:
//   c(lag) = Re sum over k of g[k] P[k] e^(iωk lag), ω = 2π / N, g[k] = e^(-(ωkσ)² / 2),
// with its derivatives from the same sum; Newton's method finds where c' vanishes.
double PitchTracker::refinedLag(double lag) {
  const double start = lag;
  const double omega = 2.0 * std::numbers::pi / double(fft.size());
  const double sigma = lag * smoothingShare;
  const std::size_t lastBin = std::min(headBins.size() - 2, static_cast<std::size_t>(gaussianReach / (omega * sigma)));
  // g[k] = e^(-a k²) by products: g[k + 1] = g[k] e^(-a (2k + 1)), and that factor shrinks by
  // e^(-2a) from one k to the next.
  const double a = 0.5 * (omega * sigma) * (omega * sigma);
  const double shrink = std::exp(-2.0 * a);
  smoothing.resize(lastBin + 1);
  double weight = 1.0, factor = std::exp(-a);
  for (std::size_t k = 1; k <= lastBin; ++k) {
    weight *= factor;
    factor *= shrink;
    smoothing[k] = weight;
  }
  for (int round = 0; round < newtonRounds; ++round) {
    // z = e^(iω lag) turns by one step per bin.
    const std::complex<double> step = std::polar(1.0, omega * lag);
    std::complex<double> turn = step;
    double slope = 0.0, curve = 0.0;
    for (std::size_t k = 1; k <= lastBin; ++k, turn *= step) {
      const std::complex<double> term = smoothing[k] * std::complex<double>(headBins[k].r, headBins[k].i) * turn;
      const double kk = double(k);
      slope -= kk * term.imag();
      curve -= kk * kk * term.real();
    }
    // The peak is where the slope vanishes with the curve turned down; ω's factors cancel.
    if (curve >= 0.0) return start;
    const double move = slope / curve / omega;
    lag -= move;
    if (std::abs(lag - start) > start * smoothingShare) return start;
    if (std::abs(move) < 1e-6 * lag) break;
  }
  return lag;
}

}  // namespace kit
