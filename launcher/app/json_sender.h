#pragma once
// The JSON senders the SteelSeries lighting talks through, on top of the engine's HTTP client.
#include <memory>
#include <string>

#include "engine/audio/i_json_sender.h"

namespace Vyr {
class ConnectionHandle;
}

class OrvJsonSenderConnection : public Vyr::IJsonSender {
 public:
  // Takes ownership of the connection (may be null).
  explicit OrvJsonSenderConnection(Vyr::ConnectionHandle* connection);
  ~OrvJsonSenderConnection() override;
  OrvJsonSenderConnection(const OrvJsonSenderConnection&) = delete;
  OrvJsonSenderConnection& operator=(const OrvJsonSenderConnection&) = delete;

  void Send(const std::string& address, const std::string& body, int32_t timeoutMs) override;
  bool IsFinished() override;
  void Cancel() override;
  bool IsIdle() override;
  int GetResponseCode() override;
  std::string GetResponseBody() override;

 private:
  Vyr::ConnectionHandle* connection_ = nullptr;
  bool sent_ = false;
};

class OrvSendConnectionFactory : public Vyr::IJsonSenderFactory {
 public:
  OrvSendConnectionFactory() = default;
  OrvSendConnectionFactory(const OrvSendConnectionFactory&) = delete;
  OrvSendConnectionFactory& operator=(const OrvSendConnectionFactory&) = delete;
  // A sender holding a free connection of the HTTP client.
  std::unique_ptr<Vyr::IJsonSender> Create() override;
};
