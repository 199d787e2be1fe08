#include "support/LoopbackHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

// Codes not listed get the phrase "Status".
const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// send may write only part, so it loops; MSG_NOSIGNAL makes a peer that hung up give an error
// instead of SIGPIPE.
bool sendAll(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Reads one request: the head up to the empty line, then Content-Length bytes of body.
bool readRequest(int connection, LoopbackHTTPServer::Request& request) {
  std::string bytes;
  char buffer[4096];
  std::size_t headEnd;
  // Bytes read past the blank line are the start of the body. A peer that closes or fails first
  // leaves the request unread and unrecorded.
  while ((headEnd = bytes.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  std::istringstream head(bytes.substr(0, headEnd));
  std::string line;
  std::getline(head, line);
  // The first line gives method and target; its trailing CR, being whitespace, is dropped by the
  // stream.
  std::istringstream(line) >> request.method >> request.target;
  while (std::getline(head, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    if (!value.empty() && value.back() == '\r') value.pop_back();
    // Lines without a colon are skipped, leading spaces and the CR are trimmed from values, and a
    // repeated name keeps its last value.
    request.headers[lowercase(line.substr(0, colon))] = value;
  }
  request.body = bytes.substr(headEnd + 4);
  const auto length = request.headers.find("content-length");
  // Without Content-Length the body is whatever came with the head; with it, reading goes on until
  // at least that many bytes have arrived.
  const std::size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (request.body.size() < wanted) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

LoopbackHTTPServer::Reply LoopbackHTTPServer::respond(int status, const std::string& body,
                                                      const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string raw = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
  for (const auto& [name, value] : headers) raw += name + ": " + value + "\r\n";
  // A 204 carries no body, so it gets no Content-Length; every reply asks the client to close.
  if (status != 204) raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  raw += "Connection: close\r\n\r\n" + body;
  return Reply{Reply::Kind::Respond, raw};
}

LoopbackHTTPServer::LoopbackHTTPServer(std::function<Reply(const Request&)> route) : route(std::move(route)) {
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("loopback server: no socket");
  port = ntohs(address.sin_port);
  // Started last, once the port is known.
  thread = std::thread([this] { serve(); });
}

LoopbackHTTPServer::~LoopbackHTTPServer() {
  {
    // Set under the mutex, so a Silent handler cannot test the flag and then miss the notify.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  stopped.notify_all();
  ::shutdown(listener, SHUT_RDWR);  // wakes the accept
  thread.join();
  ::close(listener);
  // Read without the lock: the acceptor, the only thread that appends, has been joined.
  for (auto& connection : connections) connection.join();
}

std::string LoopbackHTTPServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<LoopbackHTTPServer::Request> LoopbackHTTPServer::requests() const {
  std::lock_guard lock(mutex);
  return received;
}

void LoopbackHTTPServer::serve() {
  while (!stopping) {
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // Failed accepts, such as the one shutdown wakes, return to the loop test.
    if (connection < 0) continue;
    std::lock_guard lock(mutex);
    connections.emplace_back([this, connection] {
      handle(connection);
      ::close(connection);
    });
  }
}

void LoopbackHTTPServer::handle(int connection) {
  Request request;
  // Recorded before routing, so requests() shows a request whose reply is withheld.
  if (!readRequest(connection, request)) return;
  {
    std::lock_guard lock(mutex);
    received.push_back(request);
  }
  const Reply reply = route(request);
  switch (reply.kind) {
    case Reply::Kind::Respond:
      sendAll(connection, reply.raw);
      break;
    case Reply::Kind::Silent: {
      std::unique_lock lock(mutex);
      stopped.wait(lock, [this] { return stopping.load(); });
      break;
    }
    case Reply::Kind::Endless: {
      // Streams 64 KiB chunks of 'x' until a send fails or stopping is set.
      const std::string chunk(64 * 1024, 'x');
      if (!sendAll(connection, reply.raw)) return;
      while (!stopping && sendAll(connection, chunk)) {
      }
      break;
    }
  }
}

}  // namespace testsupport
