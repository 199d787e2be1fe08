/*
 * Keeps one process-wide factory in a function-local static; makeDefault answers null until a
 * factory is installed, and otherwise whatever the factory answers.
 */
#include "kit/audio/AudioCaptureSource.h"

#include <utility>

namespace kit {
namespace {

AudioCaptureSource::Factory& installedFactory() {
  static AudioCaptureSource::Factory factory;
  return factory;
}

}  // namespace

void AudioCaptureSource::setFactory(Factory factory) { installedFactory() = std::move(factory); }

std::unique_ptr<AudioCaptureSource> AudioCaptureSource::makeDefault() {
  const auto& factory = installedFactory();
  return factory ? factory() : nullptr;
}

}  // namespace kit
