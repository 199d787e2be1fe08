#include "kit/audio/AudioEngine.h"

#include <algorithm>
#include <utility>

namespace kit {

AudioEngine::AudioEngine() : AudioEngine(AudioCaptureSource::makeDefault()) {}

AudioEngine::AudioEngine(std::unique_ptr<AudioCaptureSource> captureSource)
    : source(std::move(captureSource)), input(source ? std::make_shared<AudioNode>() : nullptr) {}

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
  if (auto error = source->open([this](const AudioBuffer& captured) { render(captured); })) return error;
  running = true;
  return std::nullopt;
}

void AudioEngine::stop() {
  if (!running) return;
  source->close();
  running = false;
}

void AudioEngine::render(const AudioBuffer& captured) {
  std::lock_guard lock(graphMutex);
  if (renderOrder.empty()) return;
  scratch = captured;
  for (const auto& node : renderOrder) node->render(scratch);
}

}  // namespace kit
