#pragma once
// The HTTP client: every request runs on a connection handle of its own, one thread per transfer,
// with the libcurl easy interface. Only http and https are followed, certificates are verified.
// Addresses are the callers' configuration; nothing is built in.
#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/storage/thread.h"

namespace Vyr {

// Kind of the event a PostForm listener receives: a Vyr::Event whose param is the HTTP status
// (0 when no response came) and whose sender is null.
extern const char InternetRequestFinishedEvent;
extern const char& InternetEventRequestFinished;

class ConnectionHandle;

class Internet : public Singleton<Internet> {
 public:
  static constexpr const char* kUserAgent = "Brassfern / HTTP Client 1.0";

  // The client, created on first use; Singleton<Internet>::DestroyCurrent destroys it (at exit
  // too): the running transfers are aborted and waited for, at most a second.
  static Internet* Instance();

  // A new idle handle, owned by the caller unless it sets delete-when-done; null when libcurl
  // cannot be initialised or the client is going away.
  ConnectionHandle* GetFreeConnection();
  // Posts `fields` as a multipart form on a self-deleting handle; its end is logged and reported
  // to `listener` (which is held weakly) with InternetRequestFinishedEvent. A negative timeout
  // sets no time limit.
  void PostForm(const std::string& url, const std::map<std::string, std::string>& fields, int32_t timeoutMs,
                Object* listener);
  // The finish function of PostForm; runs on the transfer's thread.
  static void Request(ConnectionHandle* handle, Object* listener);

  // Live handles, idle or running.
  static size_t GetHandleCount();

  // Process-wide locks: creation and destruction, the handle list, and the progress values.
  static std::mutex& ConnectionMutex();
  static std::mutex& HandleListMutex();
  static std::mutex& ProgressMutex();

  ~Internet();

 private:
  Internet() = default;
  friend class ConnectionHandle;

  static std::list<ConnectionHandle*>& Handles();

  bool curlInitialised_ = false;
};

class ConnectionHandle : public Thread {
 public:
  // The most a response kept in memory (headers and body) may hold.
  static constexpr size_t kMaxResponseBytes = 16u << 20;

  ~ConnectionHandle() override;

  // A multipart POST of `fields` (name -> value) and `files` (file name -> content, each sent as
  // a part named "file[]"). Refused with a log line while the handle is busy.
  void ComplexQuery(const std::map<std::string, std::string>& fields, const std::map<std::string, std::string>& files,
                    const std::string& url, int32_t timeoutMs);
  // A POST of `body` as application/json; above 0, `timeoutMs` limits the whole transfer.
  void JsonQuery(const std::string& body, const std::string& url, int32_t timeoutMs = 0);

  // The transfer body: performs the prepared easy handle, splits the response, calls onFinished.
  void Run() override;

  // The busy flag: a transfer is running on the handle's thread.
  bool IsBusy() const { return IsRunning(); }
  // Asks the running transfer to stop; it ends as a failed transfer.
  void Abort() { abort = true; }
  float GetUploadProgress();
  float GetDownloadProgress();

  // Transfer callbacks for callers that configure easyHandle themselves (data = the handle, or
  // the open file for WriteToFile).
  static int ProgressFunction(void* handle, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                              curl_off_t uploadNow);
  static size_t WriteToText(char* data, size_t size, size_t count, void* handle);
  static size_t WriteToFile(char* data, size_t size, size_t count, void* file);

  CURL* easyHandle = nullptr;
  std::atomic<int> transferResult{CURLE_OK};
  curl_mime* form = nullptr;
  curl_slist* headerList = nullptr;
  std::string responseHeaders;
  std::string responseBody;
  // -1 while running, 0 for a new handle or when no response came.
  std::atomic<int32_t> httpStatus{0};
  std::string rawResponse;
  std::FILE* downloadFile = nullptr;
  std::string jsonBody;
  float uploadProgress = 0;
  float downloadProgress = 0;
  std::function<void(ConnectionHandle*, Object*)> onFinished;
  WeakRef listener;
  std::atomic<bool> abort{false};

 private:
  friend class Internet;
  ConnectionHandle() = default;
  // Releases what an earlier transfer left and creates the easy handle with the options every
  // request shares; false when it cannot.
  bool PrepareEasyHandle(const std::string& url);
  // Both return true when the transfer's thread was started.
  bool StartComplexQuery(const std::map<std::string, std::string>& fields,
                         const std::map<std::string, std::string>& files, const std::string& url, int32_t timeoutMs);
  bool StartTransfer(const char* what);
  void ReleaseRequest();

  // The starting thread reads the early result through its own reference: a self-deleting handle
  // may be gone by then.
  std::shared_ptr<std::atomic<int>> earlyResult_ = std::make_shared<std::atomic<int>>(CURLE_OK);
};

}  // namespace Vyr
