#pragma once

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::host {

// A connection to the user's PulseAudio server (PipeWire serves the same protocol), with its own
// threaded main loop: callbacks run on that loop's thread, holding the loop's lock. Callers on
// other threads take the lock (Lock) around every use of the context, and every wait on the
// server is bounded by `timeoutMicroseconds`.
class PulseConnection {
 public:
  static constexpr pa_usec_t timeoutMicroseconds = 1'000'000;

  // A source as the server lists it.
  struct Source {
    std::string name;
    std::string description;
    pa_sample_spec sampleSpec{};
    // The monitor of an output (what a sink plays), rather than an input.
    bool isMonitor = false;
  };

  // Holds the loop's lock for its lifetime.
  class Lock {
   public:
    explicit Lock(const PulseConnection& connection) : loop(connection.loop) { pa_threaded_mainloop_lock(loop); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { pa_threaded_mainloop_unlock(loop); }

   private:
    pa_threaded_mainloop* loop;
  };

  // A ready connection, or null with the reason in `error` (no server, refused, too slow).
  static std::unique_ptr<PulseConnection> connect(const std::string& clientName, std::string& error);
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;
  // Disconnects and stops the loop's thread: no callback runs once it returns.
  ~PulseConnection();

  pa_context* context() const { return pulseContext; }
  // Why the last request failed, from the server.
  std::string lastError() const;

  struct ServerInfo {
    // "pulseaudio", or "PulseAudio (on PipeWire 0.3.65)" and the like.
    std::string serverName;
    std::string defaultSourceName;
  };

  // The queries below need the lock held; each answers none when the server did not answer in time.
  std::optional<ServerInfo> serverInfo();
  std::optional<std::string> defaultSourceName();
  std::optional<std::vector<Source>> sources();
  std::optional<Source> source(const std::string& name);

  // Lock held: waits until `operation` completes, or cancels it after the timeout; releases it.
  // Answers whether it completed.
  bool await(pa_operation* operation);
  // Lock held: waits until `done` answers true or the timeout passes; answers `done()`.
  bool waitUntil(const std::function<bool()>& done);
  // From a callback: wakes the waiter.
  void signal() { pa_threaded_mainloop_signal(loop, 0); }

 private:
  PulseConnection();

  pa_threaded_mainloop* loop = nullptr;
  pa_context* pulseContext = nullptr;
};

}  // namespace zentrel::host
