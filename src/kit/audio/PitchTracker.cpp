#include "kit/audio/PitchTracker.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <utility>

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
// refinedLag sums the midpoint window's bins down to this share of the first. Past the second,
// the even bins are zero and the odd ones fall as 1/d³: this keeps d up to 15.
constexpr double midpointWindowFloor = 1e-3;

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
  // The same Hann weights over the middle half of the block, as refinedLag's midpoint window.
  const std::size_t firstMidpoint = frameCount / 4;
  double firstBinSize = 0.0;
  for (std::size_t d = 0; d < frameCount / 2; ++d) {
    const std::complex<double> step = std::polar(1.0, 2.0 * std::numbers::pi * double(d) / double(frameCount));
    std::complex<double> turn =
        std::polar(1.0, 2.0 * std::numbers::pi * double(d * firstMidpoint) / double(frameCount));
    std::complex<double> sum = 0.0;
    for (std::size_t j = 0; j < window; ++j, turn *= step) sum += double(weights[j]) * turn;
    if (d == 0) {
      firstBinSize = std::abs(sum);
    } else if (std::abs(sum) < midpointWindowFloor * firstBinSize) {
      if (d % 2 == 1) break;
      continue;
    }
    // The terms of d and -d are conjugate: one of them, doubled, stands for both.
    midpointWindowBins[d % 2].push_back({d, d == 0 ? sum : 2.0 * sum});
  }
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

// The period is refined on a correlation that is symmetric about it for any periodic tone:
//   r(τ) = sum over m of h[m] x(m - τ/2) x(m + τ/2),
// each pair of samples weighted by the Hann window h at its midpoint, h spanning the middle half
// of the block so that every pair up to half a block apart lies inside it. With x of period T,
// r(T + u) and r(T - u) sum the same products under the same weights. The correlation that the
// difference function uses weights only the earlier sample of each pair; where the block holds
// under two periods, the window's slope then tilts the peak off the period by several cents.
//
// Smoothing r with a Gaussian a fixed share of the period wide keeps that symmetry while it takes
// out the upper partials and the noise that make r sharp and ragged near its peak. With the block's
// bins X and H(d) = sum over m of h[m] e^(iωdm), ω = 2π / N, the smoothed r is a cosine series
//   s(τ) = sum over n of g[n] A[n] cos(ωnτ / 2),
//   A[n] = sum over d of the parity of n of H(d) X[(n + d) / 2] conj(X[(n - d) / 2]),
// with g[n] = e^(-(ωnσ / 2)² / 2). H(d) falls fast, so a few d suffice; A is real, as the terms
// of d and -d are conjugate. Newton's method finds where s' vanishes.
double PitchTracker::refinedLag(double lag) {
  const double start = lag;
  const double omega = 2.0 * std::numbers::pi / double(fft.size());
  const double sigma = lag * smoothingShare;
  const std::size_t reach = std::max(midpointWindowBins[0].back().d, midpointWindowBins[1].back().d);
  const std::size_t lastTerm =
      std::min(fft.size() - reach - 1, static_cast<std::size_t>(2.0 * gaussianReach / (omega * sigma)));
  // X[k] with X[-k] = conj(X[k]), as (real, imaginary).
  const auto bin = [this](std::ptrdiff_t k) {
    const kiss_fft_cpx value = blockBins[static_cast<std::size_t>(std::abs(k))];
    return std::pair<double, double>(value.r, k < 0 ? -value.i : value.i);
  };
  // g[n] = e^(-a n²) by products: g[n + 1] = g[n] e^(-a (2n + 1)), and that factor shrinks by
  // e^(-2a) from one n to the next.
  const double a = 0.125 * (omega * sigma) * (omega * sigma);
  const double shrink = std::exp(-2.0 * a);
  terms.resize(lastTerm + 1);
  double weight = 1.0, factor = std::exp(-a);
  for (std::size_t n = 1; n <= lastTerm; ++n) {
    weight *= factor;
    factor *= shrink;
    double sum = 0.0;
    for (const auto& [d, value] : midpointWindowBins[n % 2]) {
      // Re H(d) X[(n + d) / 2] conj(X[(n - d) / 2]), written out: std::complex's product guards
      // against infinities on every call, and this is the tracker's innermost loop.
      const auto [ar, ai] = bin((std::ptrdiff_t(n) + std::ptrdiff_t(d)) / 2);
      const auto [br, bi] = bin((std::ptrdiff_t(n) - std::ptrdiff_t(d)) / 2);
      const double productReal = ar * br + ai * bi, productImaginary = ai * br - ar * bi;
      sum += value.real() * productReal - value.imag() * productImaginary;
    }
    terms[n] = weight * sum;
  }
  for (int round = 0; round < newtonRounds; ++round) {
    // e^(iωτ/2) turns by one step per term.
    const std::complex<double> step = std::polar(1.0, 0.5 * omega * lag);
    std::complex<double> turn = step;
    double slope = 0.0, curve = 0.0;
    for (std::size_t n = 1; n <= lastTerm; ++n, turn *= step) {
      const double nn = double(n);
      slope -= nn * terms[n] * turn.imag();
      curve -= nn * nn * terms[n] * turn.real();
    }
    // The peak is where the slope vanishes with the curve turned down; of ω / 2's factors one is
    // left.
    if (curve >= 0.0) return start;
    const double move = slope / curve / (0.5 * omega);
    lag -= move;
    if (std::abs(lag - start) > start * smoothingShare) return start;
    if (std::abs(move) < 1e-6 * lag) break;
  }
  return lag;
}

}  // namespace kit
