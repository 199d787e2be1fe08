#include "host/sound/PulseCaptureSource.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

using kit::AudioError;

// Until the engine says what its tap takes: the smaller of the taps' blocks. Shorter fragments
// would only wake the server, the players (through the sink's latency) and us more often.
constexpr std::size_t firstFragmentFrames = 1024;
// PipeWire runs its whole graph, the players included, in periods no longer than the shortest
// fragment a recording asks for: there fragments are never shorter than this (about 43 ms, as
// long as a terminal visualizer's), and a short tap takes two blocks from one fragment.
constexpr std::size_t shortestPipeWireFragmentFrames = 2048;
constexpr std::uint32_t fallbackRate = 48000;

pa_buffer_attr recordAttributes(std::size_t frames, const pa_sample_spec& sampleSpec) {
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(frames * pa_frame_size(&sampleSpec));
  return attributes;
}

}  // namespace

std::optional<AudioError> PulseCaptureSource::open(Handler handler, EndHandler ended) {
  if (connection) return std::nullopt;
  std::string error;
  connection = PulseConnection::connect("Zentrel", error);
  if (!connection) return AudioError{AudioError::Code::noInputDevice, "no sound server: " + error};

  std::optional<AudioError> failure;
  {
    PulseConnection::Lock lock(*connection);
    const auto server = connection->serverInfo();
    const auto source = server && !server->defaultSourceName.empty() ? connection->source(server->defaultSourceName)
                                                                     : std::nullopt;
    shortestFragmentFrames = server && server->serverName.find("PipeWire") != std::string::npos
                                 ? shortestPipeWireFragmentFrames
                                 : 0;
    if (!source) {
      failure = AudioError{AudioError::Code::noInputDevice, "the sound server has no default source"};
    } else {
      receiver = std::move(handler);
      endReceiver = std::move(ended);
      failure = connectStream(*source);
    }
  }
  if (failure) close();
  return failure;
}

std::optional<AudioError> PulseCaptureSource::connectStream(const PulseConnection::Source& source) {
  const std::uint32_t rate = pa_sample_spec_valid(&source.sampleSpec) ? source.sampleSpec.rate : fallbackRate;
  const std::uint8_t channels = source.sampleSpec.channels >= 2 ? 2 : 1;
  sampleSpec = pa_sample_spec{PA_SAMPLE_FLOAT32NE, rate, channels};
  streamFormat = kit::AudioFormat{static_cast<double>(sampleSpec.rate), sampleSpec.channels};

  stream = pa_stream_new(connection->context(), "Dock visualizer input", &sampleSpec, nullptr);
  if (!stream) return AudioError{AudioError::Code::deviceUnavailable, connection->lastError()};
  pa_stream_set_state_callback(stream, streamStateChanged, this);
  pa_stream_set_read_callback(stream, readFragments, this);

  // No latency adjustment: asked for, the server would lower the source's latency, and with it
  // the sink's that the monitor hears, to a fragment, so that every player refilled that often.
  const pa_buffer_attr attributes = recordAttributes(std::max(firstFragmentFrames, shortestFragmentFrames), sampleSpec);
  if (pa_stream_connect_record(stream, nullptr, &attributes, PA_STREAM_NOFLAGS) < 0)
    return AudioError{AudioError::Code::deviceUnavailable, connection->lastError()};
  const auto settled = [this] {
    const auto state = pa_stream_get_state(stream);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  if (!connection->waitUntil(settled))
    return AudioError{AudioError::Code::deviceUnavailable, "the sound server did not open the stream in time"};
  if (pa_stream_get_state(stream) != PA_STREAM_READY)
    return AudioError{AudioError::Code::deviceUnavailable, connection->lastError()};
  recording = true;
  kit::logMessage("sound", "capturing " + source.name + " (" + source.description + ") at " +
                               std::to_string(sampleSpec.rate) + " Hz, " + std::to_string(channels) + " channel(s)");
  return std::nullopt;
}

// A stream that fails while recording (the server quit, the source vanished) delivers nothing
// more: the engine hears of it once and opens the source again later.
void PulseCaptureSource::streamStateChanged(pa_stream* stream, void* userdata) {
  auto* self = static_cast<PulseCaptureSource*>(userdata);
  if (self->recording && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
    self->recording = false;
    const AudioError reason{AudioError::Code::deviceUnavailable,
                            "the capture stream ended: " + self->connection->lastError()};
    if (const auto ended = std::exchange(self->endReceiver, nullptr)) ended(reason);
  }
  self->connection->signal();
}

// Loop thread, from the read callback, with the loop's lock held.
void PulseCaptureSource::preferFragmentFrames(std::size_t frames) {
  if (!stream || !recording) return;
  const pa_buffer_attr attributes = recordAttributes(std::max(frames, shortestFragmentFrames), sampleSpec);
  if (auto* operation = pa_stream_set_buffer_attr(stream, &attributes, nullptr, nullptr))
    pa_operation_unref(operation);
}

void PulseCaptureSource::readFragments(pa_stream* stream, std::size_t, void* userdata) {
  auto* self = static_cast<PulseCaptureSource*>(userdata);
  while (pa_stream_readable_size(stream) > 0) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    if (pa_stream_peek(stream, &data, &bytes) < 0) return;
    if (bytes == 0) return;
    // A hole (data null) is a gap in the recording: nothing to analyse.
    if (data) self->deliver(static_cast<const float*>(data), bytes / sizeof(float) / self->streamFormat.channelCount);
    pa_stream_drop(stream);
  }
}

void PulseCaptureSource::deliver(const float* samples, std::size_t frames) {
  if (frames == 0 || !receiver) return;
  // Fragments keep one length: the buffer is made once and refilled.
  if (fragment.frameLength() != frames || !(fragment.format() == streamFormat))
    fragment = kit::AudioBuffer(streamFormat, frames);
  const std::size_t channels = streamFormat.channelCount;
  for (std::size_t c = 0; c < channels; ++c) {
    auto channel = fragment.channel(c);
    for (std::size_t f = 0; f < frames; ++f) channel[f] = samples[f * channels + c];
  }
  receiver(fragment);
}

void PulseCaptureSource::close() {
  if (!connection) return;
  if (stream) {
    PulseConnection::Lock lock(*connection);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
    recording = false;
  }
  connection.reset();
  receiver = nullptr;
  endReceiver = nullptr;
}

}  // namespace zentrel::host
