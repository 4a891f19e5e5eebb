#pragma once
// The services' HTTP requests over the engine's HTTP client.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "launcher/services/services_hooks.h"

namespace OrvOnlineTransfers {

// A GET of `url` whose body goes to the file `tempFile` (certificate checks on, redirects followed,
// 10 s connect time-out, aborted below 10 bytes/s for 20 s); null when no connection is available.
std::unique_ptr<OrvHttpTransfer> DownloadFile(const std::string& url, const std::string& tempFile);
// A JSON POST; null when no connection is available.
std::unique_ptr<OrvHttpTransfer> JsonQuery(const std::string& url, const std::string& body);
// A multipart form POST: one plain part per field in name order, its content the value up to its
// first zero byte; the whole transfer limited to `timeoutMs`. Null when no connection is available;
// a post the client cannot start is a finished transfer without an answer.
std::unique_ptr<OrvHttpTransfer> PostForm(const std::string& url, const std::map<std::string, std::string>& fields,
                                          int32_t timeoutMs);

}  // namespace OrvOnlineTransfers
