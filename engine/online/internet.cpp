/*
 * Runs HTTP POST requests through libcurl, each on a thread of its own. A handle comes from
 * GetFreeConnection; a query method prepares its easy handle and StartTransfer starts the thread,
 * where Run performs the transfer, splits the response and calls onFinished. An abort is only a
 * flag, which ProgressFunction passes on to libcurl. All handles stand in one process-wide list
 * with its own mutex; code that needs both locks takes ConnectionMutex before HandleListMutex, and
 * new code must keep that order.
 */
#include "engine/online/internet.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log_fail.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {

const char InternetRequestFinishedEvent = 0;
// A reference and not a second constant: both names have one address, and the address is what
// identifies the event kind.
const char& InternetEventRequestFinished = InternetRequestFinishedEvent;

namespace {

// Redirects and addresses from configuration may name any scheme libcurl knows; only the web's.
constexpr const char* kAllowedProtocols = "http,https";

}  // namespace

std::mutex& Internet::ConnectionMutex() {
  // Allocated once and never deleted, so a thread or a destructor that runs late in process exit
  // can still lock it.
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::mutex& Internet::HandleListMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::mutex& Internet::ProgressMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

// Process-wide, so a handle that outlives its client still leaves a valid list.
std::list<ConnectionHandle*>& Internet::Handles() {
  static std::list<ConnectionHandle*>* handles = new std::list<ConnectionHandle*>;
  return *handles;
}

size_t Internet::GetHandleCount() {
  std::lock_guard<std::mutex> lock(HandleListMutex());
  return Handles().size();
}

Internet* Internet::Instance() {
  // The lock makes the check and the creation one step, so two threads can't both create a client.
  // The mutex is not recursive: calling Instance or GetFreeConnection while holding it would
  // deadlock.
  std::lock_guard<std::mutex> lock(ConnectionMutex());
  if (!Singleton<Internet>::Instance()) new Internet;
  return Singleton<Internet>::Instance();
}

Internet::~Internet() {
  // Held to the end of the body, so no handle is created while transfers are being stopped. A
  // handle's destructor takes only the list mutex, which each poll releases again, so
  // self-deleting handles can leave the list during the wait.
  std::lock_guard<std::mutex> lock(ConnectionMutex());
  auto running = [] {
    std::lock_guard<std::mutex> listLock(HandleListMutex());
    return std::any_of(Handles().begin(), Handles().end(), [](ConnectionHandle* h) { return h->IsRunning(); });
  };
  {
    std::lock_guard<std::mutex> listLock(HandleListMutex());
    // A handle must take the list lock to remove itself before its memory goes, so the pointers
    // stay valid throughout this loop.
    for (ConnectionHandle* handle : Handles()) handle->abort = true;
  }
  // Idle handles belong to their owners; only transfers still running are waited for.
  bool stillRunning = running();
  // At most twenty pauses of 50 ms, one second in total; a transfer notices the flag when libcurl
  // next calls its progress function.
  for (int waited = 0; stillRunning && waited < 1000; waited += 50) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stillRunning = running();
  }
  if (curlInitialised_) {
    // libcurl's global state must outlive every transfer that still uses it.
    if (stillRunning)
      Log(LOG_WARNING, "Internet: transfers still running at shutdown, libcurl left initialised");
    else
      curl_global_cleanup();
  }
}

ConnectionHandle* Internet::GetFreeConnection() {
  std::lock_guard<std::mutex> lock(ConnectionMutex());
  if (Singleton<Internet>::Instance() != this) return nullptr;
  if (!curlInitialised_) {
    // libcurl is initialised with the first handle, under ConnectionMutex. After a failure the
    // flag stays false, so the next call tries again.
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return nullptr;
    curlInitialised_ = true;
  }
  auto* handle = new ConnectionHandle;
  std::lock_guard<std::mutex> listLock(HandleListMutex());
  Handles().push_back(handle);
  return handle;
}

void Internet::PostForm(const std::string& url, const std::map<std::string, std::string>& fields, int32_t timeoutMs,
                        Object* listener) {
  ConnectionHandle* handle = GetFreeConnection();
  if (!handle) return;
  // Everything is set before the start, because the thread may finish and delete the handle at
  // once. After a successful start the handle must not be touched here.
  handle->onFinished = &Internet::Request;
  handle->listener = listener;
  handle->SetDeleteWhenDone(true);
  // A form that never started would never delete itself.
  if (!handle->StartComplexQuery(fields, {}, url, timeoutMs)) delete handle;
}

void Internet::Request(ConnectionHandle* handle, Object* listener) {
  int32_t status = handle->httpStatus.load();
  Log(LOG_INFO, "Internet::Request finished with code %d", status);
  if (listener) {
    // The event lives on this stack, so a listener must not keep its address after ProcessEvent
    // returns.
    Event event(&InternetRequestFinishedEvent, status, nullptr);
    listener->ProcessEvent(&event);
  }
}

ConnectionHandle::~ConnectionHandle() {
  // The thread uses the members released below, so a running transfer is stopped and joined first.
  if (IsRunning()) {
    abort = true;
    Join();
  }
  ReleaseRequest();
  if (easyHandle) curl_easy_cleanup(easyHandle);
  easyHandle = nullptr;
  if (downloadFile) std::fclose(downloadFile);
  downloadFile = nullptr;
  {
    std::lock_guard<std::mutex> lock(Internet::HandleListMutex());
    Internet::Handles().remove(this);
  }
  listener.Reset();
}

// Run leaves the form and the headers in place; the next query or the destructor frees them here.
// libcurl reads both during a transfer without a copy, so this may be called only when none is
// running. The nulls make a repeated call do nothing.
void ConnectionHandle::ReleaseRequest() {
  if (form) curl_mime_free(form);
  form = nullptr;
  if (headerList) curl_slist_free_all(headerList);
  headerList = nullptr;
}

float ConnectionHandle::GetUploadProgress() {
  std::lock_guard<std::mutex> lock(Internet::ProgressMutex());
  return uploadProgress;
}

float ConnectionHandle::GetDownloadProgress() {
  std::lock_guard<std::mutex> lock(Internet::ProgressMutex());
  return downloadProgress;
}

int ConnectionHandle::ProgressFunction(void* data, curl_off_t downloadTotal, curl_off_t downloadNow,
                                       curl_off_t uploadTotal, curl_off_t uploadNow) {
  auto* handle = static_cast<ConnectionHandle*>(data);
  {
    // An unknown total arrives as 0 and gives progress 0 instead of a division by zero; 256 of
    // 1024 bytes gives 0.25.
    std::lock_guard<std::mutex> lock(Internet::ProgressMutex());
    handle->downloadProgress =
        downloadTotal > 0 ? static_cast<float>(static_cast<double>(downloadNow) / static_cast<double>(downloadTotal)) : 0;
    handle->uploadProgress =
        uploadTotal > 0 ? static_cast<float>(static_cast<double>(uploadNow) / static_cast<double>(uploadTotal)) : 0;
  }
  // A nonzero result makes libcurl end the transfer with an error, which is how an abort takes
  // effect.
  return handle->abort.load() ? 1 : 0;
}

size_t ConnectionHandle::WriteToText(char* data, size_t size, size_t count, void* handle) {
  size_t bytes = size * count;
  // Comparing with the room left avoids an overflowing sum. With 16777000 of 16777216 bytes held,
  // a chunk of 216 still fits and one of 217 does not.
  std::string& response = static_cast<ConnectionHandle*>(handle)->rawResponse;
  // A server decides how much it sends; past the bound the transfer stops and fails.
  if (bytes > kMaxResponseBytes - response.size()) {
    return Vyr::Fail("ConnectionHandle -> response larger than %d bytes, transfer stopped",
                     static_cast<int>(kMaxResponseBytes));
  }
  response.append(data, bytes);
  return bytes;
}

size_t ConnectionHandle::WriteToFile(char* data, size_t size, size_t count, void* file) {
  // With an item size of 1 the result is a byte count; a short write, as on a full disk, differs
  // from what libcurl expects and fails the transfer.
  return std::fwrite(data, 1, size * count, static_cast<std::FILE*>(file));
}

bool ConnectionHandle::PrepareEasyHandle(const std::string& url) {
  ReleaseRequest();
  if (easyHandle) curl_easy_cleanup(easyHandle);
  easyHandle = curl_easy_init();
  if (!easyHandle) return false;
  // libcurl copies the address, so the caller's string may go once this returns.
  curl_easy_setopt(easyHandle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easyHandle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(easyHandle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(easyHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easyHandle, CURLOPT_FOLLOWLOCATION, 1L);
  // The progress function also carries the abort request, so every request installs it.
  curl_easy_setopt(easyHandle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easyHandle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easyHandle, CURLOPT_XFERINFOFUNCTION, &ConnectionHandle::ProgressFunction);
  curl_easy_setopt(easyHandle, CURLOPT_USERAGENT, Internet::kUserAgent);
  // Headers arrive in the same stream as the body, so Run can separate them by the header size
  // libcurl reports.
  curl_easy_setopt(easyHandle, CURLOPT_HEADER, 1L);
  curl_easy_setopt(easyHandle, CURLOPT_WRITEFUNCTION, &ConnectionHandle::WriteToText);
  curl_easy_setopt(easyHandle, CURLOPT_WRITEDATA, this);
  // A body announced as larger than the bound is refused before it is received.
  curl_easy_setopt(easyHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
  return true;
}

void ConnectionHandle::ComplexQuery(const std::map<std::string, std::string>& fields,
                                    const std::map<std::string, std::string>& files, const std::string& url,
                                    int32_t timeoutMs) {
  StartComplexQuery(fields, files, url, timeoutMs);
}

bool ConnectionHandle::StartComplexQuery(const std::map<std::string, std::string>& fields,
                                         const std::map<std::string, std::string>& files, const std::string& url,
                                         int32_t timeoutMs) {
  // This test must come before PrepareEasyHandle, which frees the form and the easy handle a
  // running transfer is using.
  if (IsRunning()) return Vyr::Fail("ConnectionHandle::StartComplexQuery -> Busy");
  if (!PrepareEasyHandle(url)) return false;
  form = curl_mime_init(easyHandle);
  for (const auto& [name, value] : fields) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name.c_str());
    // The explicit size lets a value contain zero bytes, and libcurl copies the data.
    curl_mime_data(part, value.data(), value.size());
  }
  for (const auto& [fileName, content] : files) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, "file[]");
    curl_mime_filename(part, fileName.c_str());
    curl_mime_data(part, content.data(), content.size());
  }
  // An empty "Expect:" turns off the expect-continue exchange.
  headerList = curl_slist_append(headerList, "Expect:");
  curl_easy_setopt(easyHandle, CURLOPT_HTTPHEADER, headerList);
  curl_easy_setopt(easyHandle, CURLOPT_MIMEPOST, form);
  // Zero is libcurl's own setting for no limit, so 0 and negative values both leave the transfer
  // without one.
  if (timeoutMs >= 0) curl_easy_setopt(easyHandle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  return StartTransfer("ConnectionHandle::ComplexQuery -> %s");
}

void ConnectionHandle::JsonQuery(const std::string& body, const std::string& url, int32_t timeoutMs) {
  if (IsRunning()) {
    return Vyr::Fail<void>("ConnectionHandle::JsonQuery -> Busy");
  }
  if (!PrepareEasyHandle(url)) return;
  headerList = curl_slist_append(headerList, "Accept: text/plain");
  headerList = curl_slist_append(headerList, "Content-Type: application/json");
  // libcurl keeps only a pointer to the posted data, so the body is copied into a member that
  // lasts until the thread has sent it.
  jsonBody = body;
  curl_easy_setopt(easyHandle, CURLOPT_POSTFIELDSIZE, static_cast<long>(jsonBody.size()));
  curl_easy_setopt(easyHandle, CURLOPT_POSTFIELDS, jsonBody.c_str());
  curl_easy_setopt(easyHandle, CURLOPT_HTTPHEADER, headerList);
  if (timeoutMs > 0) curl_easy_setopt(easyHandle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  StartTransfer("ConnectionHandle::JsonQuery -> %s");
}

bool ConnectionHandle::StartTransfer(const char* what) {
  transferResult = CURLE_OK;
  // Clears an abort left from an earlier transfer, which would otherwise stop this one at its
  // first progress call.
  abort = false;
  std::shared_ptr<std::atomic<int>> early = std::make_shared<std::atomic<int>>(CURLE_OK);
  earlyResult_ = early;
  Start();
  // `this` may already be deleted by its own thread here; only `early` is read.
  int result = early->load();
  // Logs only a failure the thread has stored by now; one that comes later shows in transferResult
  // alone.
  if (result != CURLE_OK)
    Log(LOG_ERROR, what, curl_easy_strerror(static_cast<CURLcode>(result)));
  return true;
}

void ConnectionHandle::Run() {
  if (auto install = GetPlatformHooks().InstallCrashHandler) install(false, true);
  std::shared_ptr<std::atomic<int>> early = earlyResult_;
  httpStatus = -1;
  rawResponse.clear();
  responseHeaders.clear();
  responseBody.clear();
  long headerSize = 0;
  if (easyHandle) {
    CURLcode result = curl_easy_perform(easyHandle);
    long status = 0;
    // Both values belong to the easy handle and must be read before its cleanup. Without a
    // response the status stays 0.
    curl_easy_getinfo(easyHandle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easyHandle, CURLINFO_HEADER_SIZE, &headerSize);
    curl_easy_cleanup(easyHandle);
    easyHandle = nullptr;
    transferResult = result;
    // The status leaves -1 before the response strings are filled, so a changed status does not
    // yet mean that the body can be read.
    httpStatus = static_cast<int32_t>(status);
  } else {
    transferResult = CURLE_FAILED_INIT;
    httpStatus = 0;
  }
  early->store(transferResult.load());
  // A failed transfer delivers no partial text, even when a status such as 200 had already
  // arrived.
  if (transferResult != CURLE_OK) rawResponse.clear();
  if (!rawResponse.empty()) {
    // With 300 header bytes in a text of 1000, the body is the last 700. The bounds keep substr in
    // range when the reported size exceeds the text kept.
    size_t split = std::min(static_cast<size_t>(std::max(headerSize, 0L)), rawResponse.size());
    responseHeaders = rawResponse.substr(0, split);
    responseBody = rawResponse.substr(split);
    rawResponse.clear();
  }
  // Closing the file before onFinished flushes it, so the callback can read the whole download.
  if (downloadFile) {
    std::fclose(downloadFile);
    downloadFile = nullptr;
  }
  if (onFinished) onFinished(this, listener.GetAs<Object>());
}

}  // namespace Vyr
