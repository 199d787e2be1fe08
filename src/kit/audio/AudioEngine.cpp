#include "kit/audio/AudioEngine.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Log.h"

namespace kit {

AudioEngine::AudioEngine() : AudioEngine(AudioCaptureSource::makeDefault()) {}

AudioEngine::AudioEngine(std::unique_ptr<AudioCaptureSource> captureSource)
    : source(std::move(captureSource)),
      input(source ? std::make_shared<AudioNode>() : nullptr),
      alive(std::make_shared<AudioEngine*>(this)) {}

AudioEngine::~AudioEngine() { stop(); }

void AudioEngine::setOutput(std::shared_ptr<AudioNode> node) {
  std::vector<std::shared_ptr<AudioNode>> order;
  for (auto current = std::move(node); current; current = current->upstream()) order.push_back(current);
  if (!input || order.empty() || order.back() != input) order.clear();
  std::reverse(order.begin(), order.end());
  std::lock_guard lock(graphMutex);
  renderOrder = std::move(order);
}

std::optional<AudioError> AudioEngine::start() {
  if (!source) return AudioError{AudioError::Code::noInputDevice, "the system has no sound input"};
  if (running) return std::nullopt;
  wanted = true;
  retryDelay = firstRetryDelay;
  auto error = open();
  if (error) scheduleRetry();
  return error;
}

void AudioEngine::stop() {
  wanted = false;
  ++retryRound;
  ++opens;
  if (!running) return;
  source->close();
  running = false;
}

std::optional<AudioError> AudioEngine::open() {
  const std::uint64_t thisOpen = ++opens;
  preferredFrames = 0;
  auto error = source->open([this](AudioBuffer& captured) { render(captured); },
                            [weakEngine = std::weak_ptr<AudioEngine*>(alive), thisOpen](const AudioError& reason) {
                              DispatchQueue::main().async([weakEngine, thisOpen, reason] {
                                if (const auto engine = weakEngine.lock()) (*engine)->captureEnded(thisOpen, reason);
                              });
                            });
  running = !error;
  return error;
}

void AudioEngine::captureEnded(std::uint64_t open, const AudioError& reason) {
  if (open != opens || !running) return;
  logMessage("sound", "the sound input ended (" + reason.description() + "); it is tried again");
  source->close();
  running = false;
  retryDelay = firstRetryDelay;
  scheduleRetry();
}

void AudioEngine::scheduleRetry() {
  const std::uint64_t round = ++retryRound;
  DispatchQueue::main().asyncAfter(retryDelay, [weakEngine = std::weak_ptr<AudioEngine*>(alive), round] {
    if (const auto engine = weakEngine.lock()) (*engine)->retry(round);
  });
  retryDelay = std::min(retryDelay * 2.0, longestRetryDelay);
}

void AudioEngine::retry(std::uint64_t round) {
  if (round != retryRound || !wanted || running) return;
  if (open()) {
    scheduleRetry();
    return;
  }
  logMessage("sound", "the sound input is back");
}

void AudioEngine::render(AudioBuffer& captured) {
  {
    std::lock_guard lock(graphMutex);
    if (renderOrder.empty()) return;
    for (const auto& node : renderOrder) node->render(captured);
  }
  const std::size_t wantedFrames = input->tapBufferSize();
  if (wantedFrames == 0 || wantedFrames == preferredFrames) return;
  preferredFrames = wantedFrames;
  source->preferFragmentFrames(wantedFrames);
}

}  // namespace kit
