#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "kit/audio/AudioBuffer.h"
#include "kit/audio/FrameAccumulator.h"

namespace kit {

// Called on the capture thread with each buffer of the tap's size.
using AudioNodeTapBlock = std::function<void(const AudioBuffer& buffer)>;

// A node of the audio engine's graph: it takes its upstream node's output (none for the input
// node), may change it, and hands it on. One tap at a time can watch what it hands on.
//
// Threads: taps are installed and removed on the main thread; `render` runs on the capture
// thread. Once removeTap returns, the block is not running and is not called again.
class AudioNode {
 public:
  explicit AudioNode(std::shared_ptr<AudioNode> upstream = nullptr);
  AudioNode(const AudioNode&) = delete;
  AudioNode& operator=(const AudioNode&) = delete;
  virtual ~AudioNode() = default;

  const std::shared_ptr<AudioNode>& upstream() const { return source; }

  // One tap per node: installing a second is the caller's fault. As on the platform this stands
  // for, it is reported (a fault entry in the log) and the installed tap stays; the answer is
  // false. `bufferSize` frames, consecutive and not overlapping, reach `block` each time.
  bool installTap(std::size_t bufferSize, AudioNodeTapBlock block);
  // Removes the installed tap, if any. The frames it had gathered towards its next buffer stay:
  // a tap installed again with the same size goes on from them, so that a tap replaced more
  // often than its buffer fills still delivers. A tap of another size starts afresh.
  void removeTap();
  // The installed tap's buffer size; 0 without a tap. Any thread.
  std::size_t tapBufferSize();
  // Main thread: called after each installation and removal of a tap. The engine that pulls
  // this node sets it, so that it captures only while a tap watches.
  void setTapObserver(std::function<void()> observer) { tapObserver = std::move(observer); }

  // Capture thread: processes `buffer` in place, then lets the tap see it.
  void render(AudioBuffer& buffer);

 protected:
  virtual void process(AudioBuffer&) {}

 private:
  std::shared_ptr<AudioNode> source;
  std::mutex tapMutex;
  // Both under tapMutex. The frames outlive the tap that gathered them (see removeTap).
  std::optional<FrameAccumulator> frames;
  AudioNodeTapBlock tap;
  std::function<void()> tapObserver;
};

}  // namespace kit
