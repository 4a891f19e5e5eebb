/*
 * Carries a form post from start to a single outcome event. Start leaves an active upload with or
 * without a transfer, and Poll turns either into one event. The completion slot separately hands a
 * status between threads under a mutex, and a newer status replaces an unread one.
 */
#include "launcher/services/form_upload.h"

#include <utility>

#include "engine/online/internet.h"
#include "engine/storage/root.h"
#include "launcher/services/online_transfers.h"

void OrvCompletionSlot::Put(int32_t status) {
  std::lock_guard<std::mutex> lock(mutex_);
  status_ = status;
}

std::optional<int32_t> OrvCompletionSlot::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(status_, std::nullopt);
}

void OrvFormUpload::Start(const std::string& url, const std::map<std::string, std::string>& fields,
                          int32_t timeoutMs) {
  transfer_.reset();
  active_ = true;
  if (url.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "Form upload: no address configured, nothing sent");
    return;
  }
  transfer_ = OrvOnlineTransfers::PostForm(url, fields, timeoutMs);
}

void OrvFormUpload::Poll(Vyr::Object* receiver) {
  if (!active_ || (transfer_ && transfer_->IsRunning())) return;
  const int32_t status = transfer_ ? transfer_->GetResponseCode() : 0;
  // The state is cleared before the event goes out, so a receiver that starts another upload from
  // its handler does not have it wiped here.
  transfer_.reset();
  active_ = false;
  Vyr::Log(Vyr::LOG_INFO, "Internet::Request finished with code %d", status);
  if (!receiver) return;
  Vyr::Event event(&Vyr::InternetRequestFinishedEvent, status, nullptr);
  receiver->ProcessEvent(&event);
}
