#pragma once
// Fetches one file over HTTPS into a temporary file and, when the transfer succeeded, copies it
// over the target file. Its owner polls it once per frame on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "launcher/services/services_hooks.h"

class OrvLauncherFileDownloader {
 public:
  OrvLauncherFileDownloader() = default;
  OrvLauncherFileDownloader(std::string target, std::string temporary, std::string url)
      : targetFile(std::move(target)), tempFile(std::move(temporary)), url(std::move(url)) {}

  // Begins a transfer, abandoning any previous one. Without an address or a connection nothing
  // starts and no callback follows.
  void Start();
  // Finishes a completed transfer and reports it to the callback.
  void Update();
  bool IsBusy() const { return connection != nullptr; }

  std::string targetFile;
  std::string tempFile;
  std::string url;
  std::unique_ptr<OrvHttpTransfer> connection;
  std::function<void(bool success)> callback;
};
