#pragma once
// The form upload of a service window (feedback, newsletter) and the hand-over of its outcome to
// the window's next update on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "launcher/services/services_hooks.h"

namespace Vyr {
class Object;
}

// The status of a completion event, from whichever thread it arrives, kept for the next update.
class OrvCompletionSlot {
 public:
  void Put(int32_t status);
  // The kept status, once.
  std::optional<int32_t> Take();

 private:
  std::mutex mutex_;
  std::optional<int32_t> status_;
};

// One multipart form post. The transfer runs on its own thread; its owner polls it on the main
// thread, so its result is read only after that thread has ended and no other thread ever calls
// into a window. Destroying the upload abandons a running transfer.
class OrvFormUpload {
 public:
  static constexpr int32_t kTimeoutMs = 15000;

  // Starts the post. Without an address nothing is sent; that, and a post the client cannot
  // start, ends the upload at once as an answer with status 0.
  void Start(const std::string& url, const std::map<std::string, std::string>& fields, int32_t timeoutMs = kTimeoutMs);
  // Once the upload has ended: sends {InternetEventRequestFinished, status, no sender} to
  // `receiver` and forgets the upload. Nothing while it runs or when none was started.
  void Poll(Vyr::Object* receiver);
  bool IsActive() const { return active_; }

 private:
  std::unique_ptr<OrvHttpTransfer> transfer_;
  bool active_ = false;
};
