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
      normalised(frameCount / 2 + 1) {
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
    const double lag = refinedLag(*dip, interpolatedLag(*dip));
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
  const std::complex<double> firstTurn = std::polar(1.0, std::numbers::pi / double(window));
  const std::complex<double> stepBack = std::polar(1.0, -2.0 * std::numbers::pi / double(window));
  double plain = 0.0;
  std::complex<double> turning = 0.0;
  std::complex<double> turn = firstTurn;
  for (std::size_t j = 0; j < window; ++j) {
    const double square = double(frames[j]) * frames[j];
    plain += square;
    turning += turn * square;
    turn *= std::conj(stepBack);
  }
  const double scale = 1.0 / double(fft.size());
  for (std::size_t lag = 0; lag < difference.size(); ++lag) {
    if (lag > 0) {
      const double entering = double(frames[lag + window - 1]) * frames[lag + window - 1];
      const double leaving = double(frames[lag - 1]) * frames[lag - 1];
      plain += entering - leaving;
      turning = stepBack * (turning + firstTurn * (entering - leaving));
    }
    const double shiftedEnergy = 0.5 * plain - 0.5 * turning.real();
    difference[lag] = std::max(0.0, headEnergy + shiftedEnergy - 2.0 * scale * correlation[lag]);
  }

  normalised[0] = 1.0;
  double runningSum = 0.0;
  for (std::size_t lag = 1; lag < difference.size(); ++lag) {
    runningSum += difference[lag];
    normalised[lag] = runningSum > 0.0 ? difference[lag] * double(lag) / runningSum : 1.0;
  }
}

// The lowest point of the first run of lags below the threshold: the shortest clear period,
// so that a tone is not read an octave low at twice its period.
std::optional<std::size_t> PitchTracker::dipLag(std::size_t shortestLag) const {
  const std::size_t last = normalised.size() - 2;
  std::size_t lag = shortestLag;
  while (lag <= last && normalised[lag] >= dipThreshold) ++lag;
  if (lag > last) return std::nullopt;
  std::size_t lowest = lag;
  for (; lag <= last && normalised[lag] < dipThreshold; ++lag)
    if (normalised[lag] < normalised[lowest]) lowest = lag;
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

double PitchTracker::refinedLag(std::size_t dip, double lag) const {
  const auto reach = std::max<std::size_t>(2, dip / 4);
  const std::size_t first = dip > reach ? dip - reach : 1;
  const std::size_t last = std::min(dip + reach, difference.size() - 1);
  // Two rounds: the second fits with the frequency that the first found.
  for (int round = 0; round < 2; ++round) {
    const double omega = 2.0 * std::numbers::pi / lag;
    // Normal equations of the fit, in lags relative to the dip to keep the sums well scaled.
    double n = 0, c = 0, s = 0, cc = 0, ss = 0, cs = 0, y = 0, yc = 0, ys = 0;
    const double stepCos = std::cos(omega), stepSin = std::sin(omega);
    double cosine = std::cos(omega * (double(first) - double(dip)));
    double sine = std::sin(omega * (double(first) - double(dip)));
    for (std::size_t k = first; k <= last; ++k) {
      const double value = difference[k];
      n += 1;
      c += cosine;
      s += sine;
      cc += cosine * cosine;
      ss += sine * sine;
      cs += cosine * sine;
      y += value;
      yc += value * cosine;
      ys += value * sine;
      const double nextCosine = cosine * stepCos - sine * stepSin;
      sine = sine * stepCos + cosine * stepSin;
      cosine = nextCosine;
    }
    // Solve [n c s; c cc cs; s cs ss] (a, b, d) = (y, yc, ys) by Cramer's rule; only b and d
    // (the cosine and sine weights) are needed.
    const double det = n * (cc * ss - cs * cs) - c * (c * ss - cs * s) + s * (c * cs - cc * s);
    if (std::abs(det) < 1e-12) return lag;
    const double b = (n * (yc * ss - cs * ys) - y * (c * ss - cs * s) + s * (c * ys - yc * s)) / det;
    const double d = (n * (cc * ys - yc * cs) - c * (c * ys - yc * s) + y * (c * cs - cc * s)) / det;
    // a + b cos + d sin is lowest where the phase is that of (b, d) plus half a turn.
    const double phase = std::atan2(d, b) + std::numbers::pi;
    double offset = phase / omega;
    const double period = 2.0 * std::numbers::pi / omega;
    offset -= period * std::round((offset - (lag - double(dip))) / period);
    const double refined = double(dip) + offset;
    if (std::abs(refined - lag) > double(reach)) return lag;
    lag = refined;
  }
  return lag;
}

}  // namespace kit
