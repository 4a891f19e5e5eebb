/*
 * Runs a loopback HTTP server on a thread of its own, so that a test can script raw replies and
 * inspect what the client sent. The constructor binds the socket and starts Serve, which accepts a
 * connection, hands it to HandleConnection and closes it before taking the next. HandleConnection
 * reads the whole request, asks the handler, records the request and then sends the answer or
 * waits for one. mutex_ guards the recorded requests and the queued answers, and changed_ wakes
 * both the test and a held connection.
 */
#include "tests/engine/online/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace VyrTest {

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, so test processes running side by side do not
  // collide; getsockname reads the choice back.
  address.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listenFd_, 8) != 0)
    throw std::runtime_error("bind");
  socklen_t length = sizeof(address);
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&LocalHttpServer::Serve, this);
  // A child forked from this process keeps the locks its threads held: the server thread has done
  // its start-up (which allocates) before a test may fork, so that no child inherits a held lock.
  while (!serving_) std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  changed_.notify_all();
  // The join comes before the close because Serve still polls listenFd_. The waiting loops look at
  // stopping_ at least every 20 ms.
  thread_.join();
  ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LocalHttpServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool LocalHttpServer::WaitForRequests(size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The count is the total since the start, not since this call, so requests that already arrived
  // satisfy it at once.
  return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return requests_.size() >= count; });
}

void LocalHttpServer::Answer(const std::string& raw) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(raw);
  }
  changed_.notify_all();
}

namespace {
// True once the client has closed its side (a held request has nothing more to read).
bool PeerClosed(int fd) {
  char byte;
  // Peeking leaves the byte in place and never blocks: 0 means the client closed, EAGAIN that it
  // is connected but quiet.
  ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}
}  // namespace

void LocalHttpServer::Release() {
  // Never reset, so requests held later are also closed without an answer.
  released_ = true;
  changed_.notify_all();
}

// Each extra header must bring its own line end, as the blank line follows directly.
std::string LocalHttpServer::Response(int status, const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void LocalHttpServer::Serve() {
  serving_ = true;
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    HandleConnection(fd);
    ::close(fd);
  }
}

void LocalHttpServer::HandleConnection(int fd) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t contentLength = 0;
  HttpRequest request;
  char buffer[4096];
  while (!stopping_) {
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n <= 0) return;
    data.append(buffer, static_cast<size_t>(n));
    // The search covers all the data so far, so a separator split over two reads is still found;
    // the headers are parsed once.
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      size_t lineEnd = data.find("\r\n");
      std::string first = data.substr(0, lineEnd);
      size_t space = first.find(' ');
      request.method = first.substr(0, space);
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters give "/a".
      request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
      size_t pos = lineEnd + 2;
      while (pos < headerEnd) {
        size_t end = data.find("\r\n", pos);
        std::string line = data.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string name = line.substr(0, colon);
          std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
          std::string value = line.substr(colon + 1);
          value.erase(0, value.find_first_not_of(' '));
          request.headers[name] = value;
        }
        pos = end + 2;
      }
      auto length = request.headers.find("content-length");
      if (length != request.headers.end()) contentLength = std::strtoul(length->second.c_str(), nullptr, 10);
    }
  }
  if (headerEnd == std::string::npos) return;
  request.body = data.substr(headerEnd + 4, contentLength);
  std::optional<std::string> answer = handler_(request);
  {
    // Recorded after the handler ran, so once WaitForRequests returns, the handler is done with
    // that request.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  changed_.notify_all();
  while (!answer) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The timeout is needed because a client hanging up does not signal changed_.
    changed_.wait_for(lock, std::chrono::milliseconds(20),
                      [&] { return stopping_.load() || released_.load() || !answers_.empty(); });
    if (stopping_ || released_) return;
    // An abandoned request takes no answer: the next one gets it.
    if (PeerClosed(fd)) return;
    if (!answers_.empty()) {
      answer = std::move(answers_.front());
      answers_.erase(answers_.begin());
    }
  }
  size_t sent = 0;
  while (sent < answer->size()) {
    // send may take only a part, hence the loop; MSG_NOSIGNAL keeps a closed client from raising
    // SIGPIPE.
    ssize_t n = ::send(fd, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace VyrTest
