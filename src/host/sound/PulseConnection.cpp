/*
 * Wraps a PulseAudio threaded main loop and context, and turns the library's asynchronous requests
 * into blocking calls that wait, with a time-out, for the loop thread to answer. Callers hold the
 * Lock while they call waitUntil, await or the query methods; the loop's wait releases it in the
 * meantime. Each state callback calls signal to wake the waiter. Queries collect results into
 * stack objects through callbacks, which must have finished or been cancelled before await
 * returns.
 */
#include "host/sound/PulseConnection.h"

namespace zentrel::host {
namespace {

PulseConnection::Source sourceFrom(const pa_source_info& info) {
  return {info.name ? info.name : "", info.description ? info.description : "", info.sample_spec,
          info.monitor_of_sink != PA_INVALID_INDEX};
}

struct SourceList {
  std::vector<PulseConnection::Source> sources;
  bool failed = false;
};

void collectSource(pa_context*, const pa_source_info* info, int endOfList, void* userdata) {
  auto* list = static_cast<SourceList*>(userdata);
  if (endOfList < 0) list->failed = true;
  // The library calls this with a negative endOfList on error, a positive one once after the last
  // entry, and zero with each entry.
  if (endOfList == 0 && info) list->sources.push_back(sourceFrom(*info));
}

}  // namespace

PulseConnection::PulseConnection() : loop(pa_threaded_mainloop_new()) {}

// Every early return destroys the partial connection, which is why the destructor checks both loop
// and context for null.
std::unique_ptr<PulseConnection> PulseConnection::connect(const std::string& clientName, std::string& error) {
  std::unique_ptr<PulseConnection> connection(new PulseConnection());
  if (!connection->loop) {
    error = "cannot create a main loop";
    return nullptr;
  }
  connection->pulseContext = pa_context_new(pa_threaded_mainloop_get_api(connection->loop), clientName.c_str());
  if (!connection->pulseContext) {
    error = "cannot create a context";
    return nullptr;
  }
  auto* self = connection.get();
  pa_context_set_state_callback(
      self->pulseContext, [](pa_context*, void* userdata) { static_cast<PulseConnection*>(userdata)->signal(); },
      self);
  // The loop thread starts before connecting so that the state callback can signal the wait below.
  // The lock is then held through connect and waitUntil.
  if (pa_threaded_mainloop_start(self->loop) < 0) {
    error = "cannot start the main loop's thread";
    return nullptr;
  }
  Lock lock(*self);
  // Never start a server: a desktop without one has no sound input.
  if (pa_context_connect(self->pulseContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    error = self->lastError();
    return nullptr;
  }
  const auto settled = [self] {
    const auto state = pa_context_get_state(self->pulseContext);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!self->waitUntil(settled)) {
    error = "the sound server did not answer in time";
    return nullptr;
  }
  // Settling also covers a failed or terminated context, so readiness is checked again here.
  if (pa_context_get_state(self->pulseContext) != PA_CONTEXT_READY) {
    error = self->lastError();
    return nullptr;
  }
  return connection;
}

PulseConnection::~PulseConnection() {
  if (!loop) return;
  if (pulseContext) {
    {
      Lock lock(*this);
      pa_context_set_state_callback(pulseContext, nullptr, nullptr);
      pa_context_set_subscribe_callback(pulseContext, nullptr, nullptr);
      pa_context_disconnect(pulseContext);
      pa_context_unref(pulseContext);
    }
  }
  // Stopping comes after the lock scope closes, since the loop cannot be stopped from a thread
  // that holds its lock. The callbacks were cleared first, so the loop thread no longer calls into
  // this object.
  pa_threaded_mainloop_stop(loop);
  pa_threaded_mainloop_free(loop);
}

std::string PulseConnection::lastError() const { return pa_strerror(pa_context_errno(pulseContext)); }

bool PulseConnection::waitUntil(const std::function<bool()>& done) {
  struct Alarm {
    PulseConnection* connection;
    bool rang = false;
  } alarm{this};
  // The alarm lives on this stack, so its timer event is freed before returning. The result is
  // done() again, so a condition met just as the alarm rang still counts.
  auto* event = pa_context_rttime_new(
      pulseContext, pa_rtclock_now() + timeoutMicroseconds,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata) {
        auto* ringing = static_cast<Alarm*>(userdata);
        ringing->rang = true;
        ringing->connection->signal();
      },
      &alarm);
  while (!done() && !alarm.rang) pa_threaded_mainloop_wait(loop);
  if (event) pa_threaded_mainloop_get_api(loop)->time_free(event);
  return done();
}

bool PulseConnection::await(pa_operation* operation) {
  if (!operation) return false;
  pa_operation_set_state_callback(
      operation, [](pa_operation*, void* userdata) { static_cast<PulseConnection*>(userdata)->signal(); }, this);
  const bool completed =
      waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }) &&
      pa_operation_get_state(operation) == PA_OPERATION_DONE;
  // A request still running after the time-out is cancelled, so its callback cannot later write
  // into the caller's stack data. Only DONE counts as success, not CANCELLED.
  if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return completed;
}

std::optional<PulseConnection::ServerInfo> PulseConnection::serverInfo() {
  std::optional<ServerInfo> answer;
  const auto operation = pa_context_get_server_info(
      pulseContext,
      [](pa_context*, const pa_server_info* info, void* userdata) {
        if (!info) return;
        *static_cast<std::optional<ServerInfo>*>(userdata) =
            ServerInfo{info->server_name ? info->server_name : "",
                       info->default_source_name ? info->default_source_name : ""};
      },
      &answer);
  if (!await(operation)) return std::nullopt;
  return answer;
}

std::optional<std::string> PulseConnection::defaultSourceName() {
  const auto info = serverInfo();
  if (!info) return std::nullopt;
  return info->defaultSourceName;
}

std::optional<std::vector<PulseConnection::Source>> PulseConnection::sources() {
  SourceList list;
  if (!await(pa_context_get_source_info_list(pulseContext, collectSource, &list)) || list.failed) return std::nullopt;
  return std::move(list.sources);
}

std::optional<PulseConnection::Source> PulseConnection::source(const std::string& name) {
  SourceList list;
  if (!await(pa_context_get_source_info_by_name(pulseContext, name.c_str(), collectSource, &list)) || list.failed ||
      list.sources.empty())
    return std::nullopt;
  return list.sources.front();
}

}  // namespace zentrel::host
