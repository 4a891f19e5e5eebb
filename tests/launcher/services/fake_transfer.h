#pragma once
// An HTTP request that the test finishes by hand.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "launcher/services/services_hooks.h"

namespace ServicesTest {

struct TransferState {
  std::string url;
  std::string payload;  // the temporary file or the JSON body
  bool running = true;
  bool destroyed = false;
  int result = 0;
  int32_t code = 200;
  std::string body;
  void Finish(int32_t status, const std::string& answer, int curlResult = 0) {
    code = status;
    body = answer;
    result = curlResult;
    running = false;
  }
};

class FakeTransfer : public OrvHttpTransfer {
 public:
  explicit FakeTransfer(std::shared_ptr<TransferState> state) : state_(std::move(state)) {}
  ~FakeTransfer() override { state_->destroyed = true; }
  bool IsRunning() const override { return state_->running; }
  int GetResultCode() const override { return state_->result; }
  int32_t GetResponseCode() const override { return state_->code; }
  std::string GetResponseBody() const override { return state_->body; }

 private:
  std::shared_ptr<TransferState> state_;
};

// Binds the services' network edges to transfers the test finishes; each request is recorded. A
// finished download writes its answer into the temporary file, as the real transfer does.
struct FakeNetwork {
  FakeNetwork() {
    OrvServicesHooks& hooks = GetOrvServicesHooks();
    hooks.downloadFile = [this](const std::string& url, const std::string& temp) {
      auto state = std::make_shared<TransferState>();
      state->url = url;
      state->payload = temp;
      downloads.push_back(state);
      return std::make_unique<FakeTransfer>(state);
    };
    hooks.jsonQuery = [this](const std::string& url, const std::string& body) {
      auto state = std::make_shared<TransferState>();
      state->url = url;
      state->payload = body;
      queries.push_back(state);
      return std::make_unique<FakeTransfer>(state);
    };
  }
  static void FinishDownload(TransferState& state, int32_t code, const std::string& content) {
    std::ofstream(state.payload, std::ios::binary) << content;
    state.Finish(code, "");
  }
  std::vector<std::shared_ptr<TransferState>> downloads;
  std::vector<std::shared_ptr<TransferState>> queries;
};

}  // namespace ServicesTest
