#include "launcher/core/replace_file.h"

#include <climits>

#include "engine/storage/file.h"

bool OrvReplaceFile(const std::string& path, std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  // "c" flushes the temporary file to the disk before it replaces the old one.
  Vyr::StrongRef<Vyr::SaveFile> file(new Vyr::SaveFile(path, "wc"));
  if (!file->IsOpen()) return false;
  int count = static_cast<int>(bytes.size());
  bool written = count == 0 || file->Write(bytes.data(), count) == count;
  bool closed = file->Close();
  return written && closed;
}
