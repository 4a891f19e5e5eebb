/*
 * Runs a download in two steps: Start opens a transfer into the temporary file, and Update, once
 * it has ended, copies the result over the target and reports.
 */
#include "launcher/services/launcher_file_downloader.h"

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "launcher/services/online_transfers.h"

void OrvLauncherFileDownloader::Start() {
  // The previous transfer is abandoned first: destroying it aborts it and joins its thread.
  connection.reset();
  if (url.empty()) return;  // no address configured: downloading is off
  connection = OrvOnlineTransfers::DownloadFile(url, tempFile);
}

void OrvLauncherFileDownloader::Update() {
  if (!connection || connection->IsRunning()) return;
  // Both checks are needed, as a completed transfer may carry an error page, for example with
  // status 404.
  bool success = connection->GetResultCode() == 0 && connection->GetResponseCode() == 200;
  if (!success) {
    Vyr::Log(Vyr::LOG_ERROR, "OrvLauncherFileDownloader: failed to download %s", targetFile.c_str());
  } else {
    Vyr::Log(Vyr::LOG_INFO, "OrvLauncherFileDownloader: Downloaded %s", targetFile.c_str());
    int code = DiskUtils::CopyDiskFile(tempFile, targetFile, true);
    if (code != 0) {
      Vyr::Log(Vyr::LOG_ERROR, "OrvLauncherFileDownloader: failed to update %s (%d)", targetFile.c_str(), code);
    } else if ((code = DiskUtils::RemoveFile(tempFile)) != 0) {
      Vyr::Log(Vyr::LOG_ERROR, "OrvLauncherFileDownloader: failed to delete %s (%d)", tempFile.c_str(), code);
    }
  }
  // The connection is released before the callback, so a callback that calls Start keeps its new
  // transfer.
  connection.reset();
  if (callback) callback(success);
}
