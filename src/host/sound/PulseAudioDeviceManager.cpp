/*
 * Lists, reads and sets PulseAudio input sources through one PulseConnection, taking its lock for
 * each request. It also posts a change when the server's default source changes. The constructor
 * records the current default and then subscribes to server events. Each event asks the server for
 * its info, and the answer reaches defaultSourceIs on the loop thread, which posts only when the
 * name differs.
 */
#include "host/sound/PulseAudioDeviceManager.h"

#include "kit/foundation/Log.h"

namespace zentrel::host {
namespace {

kit::AudioDevice deviceFrom(const PulseConnection::Source& source) { return {source.name, source.description}; }

}  // namespace

PulseAudioDeviceManager::PulseAudioDeviceManager() {
  std::string error;
  connection = PulseConnection::connect("Zentrel devices", error);
  // Without a connection the object stays usable: every method below checks connection and answers
  // empty or false.
  if (!connection) {
    kit::logMessage("sound", "no sound server (" + error + "): no input devices");
    return;
  }
  PulseConnection::Lock lock(*connection);
  lastDefaultSource = connection->defaultSourceName().value_or("");
  // The last default is read before subscribing, so the first event compares against the current
  // name. A failed subscription is only logged; listing and setting devices still work.
  pa_context_set_subscribe_callback(connection->context(), serverChanged, this);
  if (!connection->await(pa_context_subscribe(connection->context(), PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr)))
    kit::logMessage("sound", "cannot follow the sound server's default source: " + connection->lastError());
}

void PulseAudioDeviceManager::serverChanged(pa_context* context, pa_subscription_event_type_t event, std::uint32_t,
                                            void* userdata) {
  if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SERVER) return;
  // The event says only that something of the server changed (the default sink, too): ask.
  const auto operation = pa_context_get_server_info(
      context,
      [](pa_context*, const pa_server_info* info, void* self) {
        if (info && info->default_source_name)
          static_cast<PulseAudioDeviceManager*>(self)->defaultSourceIs(info->default_source_name);
      },
      userdata);
  // Dropping the reference does not cancel the request; its callback still runs when the server
  // answers.
  if (operation) pa_operation_unref(operation);
}

void PulseAudioDeviceManager::defaultSourceIs(const std::string& name) {
  // An event for a sink change repeats the same source name and posts nothing.
  if (name == lastDefaultSource) return;
  lastDefaultSource = name;
  postDefaultInputDeviceChanged();
}

std::vector<kit::AudioDevice> PulseAudioDeviceManager::allInputDevices() {
  if (!connection) return {};
  PulseConnection::Lock lock(*connection);
  std::vector<kit::AudioDevice> devices;
  for (const auto& source : connection->sources().value_or(std::vector<PulseConnection::Source>{}))
    if (!source.isMonitor) devices.push_back(deviceFrom(source));
  return devices;
}

std::optional<kit::AudioDevice> PulseAudioDeviceManager::defaultInputDevice() {
  if (!connection) return std::nullopt;
  PulseConnection::Lock lock(*connection);
  const auto name = connection->defaultSourceName();
  if (!name || name->empty()) return std::nullopt;
  const auto source = connection->source(*name);
  if (!source) return std::nullopt;
  return deviceFrom(*source);
}

bool PulseAudioDeviceManager::setDefaultInputDevice(const kit::AudioDevice& device) {
  if (!connection) return false;
  PulseConnection::Lock lock(*connection);
  bool accepted = false;
  const auto operation = pa_context_set_default_source(
      connection->context(), device.id.c_str(),
      [](pa_context*, int success, void* userdata) { *static_cast<bool*>(userdata) = success != 0; }, &accepted);
  if (!connection->await(operation) || !accepted) {
    kit::logMessage("sound", "the sound server did not make " + device.id + " the default source");
    return false;
  }
  return true;
}

}  // namespace zentrel::host
