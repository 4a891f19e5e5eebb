#pragma once
// The services' requests go to a local HTTP server that holds each one until the test answers it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/services/services_hooks.h"
#include "tests/engine/online/local_http_server.h"

namespace ServicesTest {

// Waits until the transfer has its answer, or a generous limit passed.
inline bool WaitDone(const std::unique_ptr<OrvHttpTransfer>& transfer) {
  return VyrTest::WaitFor([&] { return !transfer || !transfer->IsRunning(); });
}

class LocalNetwork {
 public:
  LocalNetwork() : server([](const VyrTest::HttpRequest&) -> std::optional<std::string> { return std::nullopt; }) {}

  std::string Url(const std::string& path) const { return server.Url(path); }
  std::vector<VyrTest::HttpRequest> Requests() { return server.Requests(); }
  // The `index`th request, once it arrived.
  VyrTest::HttpRequest Request(size_t index) {
    if (!server.WaitForRequests(index + 1)) return {};
    return server.Requests()[index];
  }
  // Answers the request held now (or the next one) and waits until `transfer` has the answer.
  void Answer(int status, const std::string& body, const std::unique_ptr<OrvHttpTransfer>& transfer) {
    server.Answer(VyrTest::LocalHttpServer::Response(status, body));
    WaitDone(transfer);
  }

  VyrTest::LocalHttpServer server;
};

}  // namespace ServicesTest
