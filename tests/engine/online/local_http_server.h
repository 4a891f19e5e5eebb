#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests: one connection at a time, one request
// per connection. The handler sees the parsed request and returns the raw bytes to answer, or
// nothing to hold the connection open until Answer() gives it its answer, the client hangs up, the
// server stops or Release() is called.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VyrTest {

// Waits (without measuring anything) until `done` holds or a generous limit passed.
template <class Fn>
bool WaitFor(Fn done) {
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

class LocalHttpServer {
 public:
  using Handler = std::function<std::optional<std::string>(const HttpRequest&)>;
  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Requests received so far.
  std::vector<HttpRequest> Requests();
  // Waits until `count` requests arrived (or a generous limit passed); false on the limit.
  bool WaitForRequests(size_t count);
  // Lets held connections close without an answer.
  void Release();
  // Queues raw bytes for a held connection: the one held now or the next one held.
  void Answer(const std::string& raw);

  static std::string Response(int status, const std::string& body,
                              const std::string& extraHeaders = std::string());

 private:
  void Serve();
  void HandleConnection(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> serving_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<HttpRequest> requests_;
  std::vector<std::string> answers_;
  std::thread thread_;
};

}  // namespace VyrTest
