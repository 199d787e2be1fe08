#include "kit/audio/AudioNode.h"

#include <utility>

#include "kit/audio/AudioLog.h"

namespace kit {

AudioNode::AudioNode(std::shared_ptr<AudioNode> upstream) : source(std::move(upstream)) {}

bool AudioNode::installTap(std::size_t bufferSize, AudioNodeTapBlock block) {
  {
    std::lock_guard lock(tapMutex);
    if (tap) {
      log("a tap is already installed on this node; the new tap is not installed", generalLog, LogLevel::fault,
          __FILE__, __func__, __LINE__);
      return false;
    }
    if (!frames || frames->frameLength() != bufferSize) frames.emplace(bufferSize);
    tap = std::move(block);
  }
  // Outside the lock: the observer may start or stop capture, which waits for the capture thread.
  if (tapObserver) tapObserver();
  return true;
}

void AudioNode::removeTap() {
  {
    std::lock_guard lock(tapMutex);
    if (!tap) return;
    tap = nullptr;
  }
  if (tapObserver) tapObserver();
}

std::size_t AudioNode::tapBufferSize() {
  std::lock_guard lock(tapMutex);
  return tap && frames ? frames->frameLength() : 0;
}

void AudioNode::render(AudioBuffer& buffer) {
  process(buffer);
  // The block runs under the lock, so that removeTap waits for a block in progress.
  std::lock_guard lock(tapMutex);
  if (tap) frames->append(buffer, tap);
}

}  // namespace kit
