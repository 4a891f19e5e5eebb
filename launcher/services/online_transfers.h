#pragma once
// The services' HTTP requests over the engine's HTTP client; the wiring binds the services' network
// edges to them.
#include <memory>
#include <string>

#include "launcher/services/services_hooks.h"

namespace OrvOnlineTransfers {

// A GET of `url` into the file `tempFile`; null when no connection is available.
std::unique_ptr<OrvHttpTransfer> DownloadFile(const std::string& url, const std::string& tempFile);
// A JSON POST; null when no connection is available.
std::unique_ptr<OrvHttpTransfer> JsonQuery(const std::string& url, const std::string& body);

}  // namespace OrvOnlineTransfers
