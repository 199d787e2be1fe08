/*
 * Keeps capture state on the main thread and renders each captured buffer, on the capture thread,
 * through the nodes from input to output. start marks the input as wanted and opens it.
 * tapsChanged, called by setOutput and by the rendered nodes' tap observers, opens or closes
 * capture according to whether any rendered node has a tap. Failed opens and ended captures retry
 * with doubling delays, and numbered opens and retry rounds make older reports and retries stale.
 */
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

// stop closes the source, so its handlers, which hold this raw pointer, are not called after
// destruction.
AudioEngine::~AudioEngine() { stop(); }

void AudioEngine::setOutput(std::shared_ptr<AudioNode> node) {
  std::vector<std::shared_ptr<AudioNode>> order;
  // Walks upstream from the output. For an output Fader whose upstream is the input, this gives
  // [Fader, input], which is kept only because it ends at the input and is then reversed to
  // [input, Fader].
  for (auto current = std::move(node); current; current = current->upstream()) order.push_back(current);
  if (!input || order.empty() || order.back() != input) order.clear();
  std::reverse(order.begin(), order.end());
  for (const auto& rendered : order) {
    // Each rendered node reaches the engine through a weak pointer, so a node that outlives the
    // engine calls nothing.
    rendered->setTapObserver([weakEngine = std::weak_ptr<AudioEngine*>(alive)] {
      if (const auto engine = weakEngine.lock()) (*engine)->tapsChanged();
    });
  }
  {
    std::lock_guard lock(graphMutex);
    renderOrder = std::move(order);
  }
  tapsChanged();
}

std::optional<AudioError> AudioEngine::start() {
  if (!source) return AudioError{AudioError::Code::noInputDevice, "the system has no sound input"};
  if (running) return std::nullopt;
  wanted = true;
  retryDelay = firstRetryDelay;
  auto error = open();
  if (error)
    scheduleRetry();
  else
    tapsChanged();
  return error;
}

void AudioEngine::stop() {
  wanted = false;
  // Bumping retryRound makes any scheduled retry stale.
  ++retryRound;
  retryPending = false;
  close();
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
  capturing = running = !error;
  return error;
}

void AudioEngine::close() {
  ++opens;
  if (!capturing) return;
  source->close();
  capturing = false;
}

bool AudioEngine::isListened() {
  // renderOrder is written only on this thread: reading it needs no lock here.
  return std::any_of(renderOrder.begin(), renderOrder.end(),
                     [](const std::shared_ptr<AudioNode>& node) { return node->tapBufferSize() > 0; });
}

void AudioEngine::tapsChanged() {
  if (!wanted) return;
  if (!isListened()) {
    if (capturing) {
      DispatchQueue::main().async([weakEngine = std::weak_ptr<AudioEngine*>(alive)] {
        if (const auto engine = weakEngine.lock()) (*engine)->closeUnlessListened();
      });
    }
    return;
  }
  // A pending retry opens the input in its time; without one the input is opened now.
  if (capturing || retryPending) return;
  if (const auto error = open()) {
    logMessage("sound", "the sound input cannot be opened (" + error->description() + "); it is tried again");
    retryDelay = firstRetryDelay;
    scheduleRetry();
  }
}

void AudioEngine::closeUnlessListened() {
  if (!wanted || !capturing || isListened()) return;
  close();
}

void AudioEngine::captureEnded(std::uint64_t open, const AudioError& reason) {
  // Only the current open's report counts; one that arrives after a later close or reopen is
  // ignored.
  if (open != opens || !capturing) return;
  logMessage("sound", "the sound input ended (" + reason.description() + "); it is tried again");
  close();
  running = false;
  retryDelay = firstRetryDelay;
  scheduleRetry();
}

void AudioEngine::scheduleRetry() {
  const std::uint64_t round = ++retryRound;
  retryPending = true;
  DispatchQueue::main().asyncAfter(retryDelay, [weakEngine = std::weak_ptr<AudioEngine*>(alive), round] {
    if (const auto engine = weakEngine.lock()) (*engine)->retry(round);
  });
  // The delay doubles for the next retry: 0.5, 1, 2, 4, 8 seconds, then stays at 8.
  retryDelay = std::min(retryDelay * 2.0, longestRetryDelay);
}

// While no tap watches, the retries end; the next tap opens the input.
void AudioEngine::retry(std::uint64_t round) {
  if (round != retryRound) return;
  retryPending = false;
  if (!wanted || capturing || !isListened()) return;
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
  // Only the input node's tap length steers the fragment size: a 1024-frame tap sends
  // preferFragmentFrames(1024) once, until that length changes or another open resets
  // preferredFrames.
  const std::size_t wantedFrames = input->tapBufferSize();
  if (wantedFrames == 0 || wantedFrames == preferredFrames) return;
  preferredFrames = wantedFrames;
  source->preferFragmentFrames(wantedFrames);
}

}  // namespace kit
