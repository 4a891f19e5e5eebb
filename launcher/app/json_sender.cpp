/*
 * Wraps one owned HTTP connection as a JSON sender, with a flag that tells "nothing sent yet" from
 * "request done".
 */
#include "launcher/app/json_sender.h"

#include "engine/online/internet.h"

OrvJsonSenderConnection::OrvJsonSenderConnection(Vyr::ConnectionHandle* connection) : connection_(connection) {}

OrvJsonSenderConnection::~OrvJsonSenderConnection() { delete connection_; }

void OrvJsonSenderConnection::Send(const std::string& address, const std::string& body, int32_t timeoutMs) {
  if (!connection_) return;
  connection_->JsonQuery(body, address, timeoutMs);
  sent_ = true;
}

// Before the first Send this is false while IsIdle is true; with a null connection both are true,
// so waiting callers do not hang.
bool OrvJsonSenderConnection::IsFinished() { return !connection_ || (sent_ && !connection_->IsBusy()); }

void OrvJsonSenderConnection::Cancel() {
  if (connection_) connection_->Abort();
}

// The flag is set only with a connection present, so it also guards the pointer here and below.
bool OrvJsonSenderConnection::IsIdle() { return !sent_ || !connection_->IsBusy(); }

int OrvJsonSenderConnection::GetResponseCode() { return sent_ ? connection_->httpStatus.load() : -1; }

std::string OrvJsonSenderConnection::GetResponseBody() { return sent_ ? connection_->responseBody : std::string(); }

std::unique_ptr<Vyr::IJsonSender> OrvSendConnectionFactory::Create() {
  return std::make_unique<OrvJsonSenderConnection>(Vyr::Internet::Instance()->GetFreeConnection());
}
