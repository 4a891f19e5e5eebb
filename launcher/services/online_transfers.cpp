/*
 * Starts downloads, JSON queries and form posts on connections from the engine's pool and returns
 * them behind one polling interface. Each function returns null when no connection is free.
 */
#include "launcher/services/online_transfers.h"

#include <curl/curl.h>

#include <cstdio>

#include "engine/online/internet.h"
#include "engine/storage/root.h"

namespace {

class ConnectionTransfer : public OrvHttpTransfer {
 public:
  // Takes ownership of the handle, which is deleted with this object.
  explicit ConnectionTransfer(Vyr::ConnectionHandle* handle) : handle_(handle) {}
  // The handle's destructor aborts a running transfer and joins its thread.
  ~ConnectionTransfer() override { delete handle_; }
  bool IsRunning() const override { return handle_->IsBusy(); }
  int GetResultCode() const override { return handle_->transferResult.load(); }
  int32_t GetResponseCode() const override { return handle_->httpStatus.load(); }
  // The body is read without the atomic access used for the two codes, so call this once IsRunning
  // is false.
  std::string GetResponseBody() const override { return handle_->responseBody; }

 private:
  Vyr::ConnectionHandle* handle_;
};

}  // namespace

namespace OrvOnlineTransfers {

std::unique_ptr<OrvHttpTransfer> DownloadFile(const std::string& url, const std::string& tempFile) {
  Vyr::ConnectionHandle* handle = Vyr::Internet::Instance()->GetFreeConnection();
  if (!handle) return nullptr;
  // Wrapping the handle at once means the early returns below release it too.
  auto transfer = std::make_unique<ConnectionTransfer>(handle);
  CURL* curl = curl_easy_init();
  if (!curl) return nullptr;
  handle->easyHandle = curl;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  handle->downloadFile = std::fopen(tempFile.c_str(), "wb");
  if (!handle->downloadFile) {
    // The update then reports a failed download.
    curl_easy_cleanup(curl);
    handle->easyHandle = nullptr;
    // The nonzero result makes the downloader's success check fail, though no transfer was
    // started.
    handle->transferResult = CURLE_WRITE_ERROR;
    return transfer;
  }
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // Only web addresses, also after a redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, Vyr::Internet::kUserAgent);
  // libcurl calls the progress function only while NOPROGRESS is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Vyr::ConnectionHandle::ProgressFunction);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, handle);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Vyr::ConnectionHandle::WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, handle->downloadFile);
  // There is no limit on the total time: connecting may take 10 seconds, and a transfer is cut off
  // when it stays below 10 bytes per second for 20 seconds.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 10L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 20L);
  // Starting comes last, since the options must be complete before the transfer runs.
  handle->Start();
  return transfer;
}

std::unique_ptr<OrvHttpTransfer> JsonQuery(const std::string& url, const std::string& body) {
  Vyr::ConnectionHandle* handle = Vyr::Internet::Instance()->GetFreeConnection();
  if (!handle) return nullptr;
  auto transfer = std::make_unique<ConnectionTransfer>(handle);
  handle->JsonQuery(body, url);
  return transfer;
}

std::unique_ptr<OrvHttpTransfer> PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                                          int32_t timeoutMs) {
  Vyr::ConnectionHandle* handle = Vyr::Internet::Instance()->GetFreeConnection();
  if (!handle) return nullptr;
  auto transfer = std::make_unique<ConnectionTransfer>(handle);
  std::map<std::string, std::string> parts;
  // Values end at their first zero byte, so "ab\0cd" is sent as "ab"; without one, find returns
  // npos and the whole value is kept.
  for (const auto& [name, value] : fields) parts[name] = value.substr(0, value.find('\0'));
  handle->ComplexQuery(parts, {}, url, timeoutMs);
  return transfer;
}

}  // namespace OrvOnlineTransfers
