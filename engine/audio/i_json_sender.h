#pragma once
// The abstract JSON request through which the SteelSeries lighting talks to its local service;
// the launcher supplies senders on top of the engine's HTTP client.
#include <cstdint>
#include <memory>
#include <string>

namespace Vyr {

class IJsonSender {
 public:
  virtual ~IJsonSender() = default;
  // Starts a POST of `body` to `address` (a full URL); returns at once. The request is given up (and
  // finishes without a status) when it has not ended after `timeoutMs`.
  virtual void Send(const std::string& address, const std::string& body, int32_t timeoutMs) = 0;
  virtual bool IsFinished() = 0;
  virtual void Cancel() = 0;
  // Nothing sent, or the request has ended: the sender may take another.
  virtual bool IsIdle() = 0;
  // The HTTP status; 0 when no connection was made.
  virtual int GetResponseCode() = 0;
  virtual std::string GetResponseBody() = 0;
};

class IJsonSenderFactory {
 public:
  virtual ~IJsonSenderFactory() = default;
  virtual std::unique_ptr<IJsonSender> Create() = 0;
};

}  // namespace Vyr
