/*
 * Carries reads and writes to one SimpleFile2 and settles what becomes of the written bytes when
 * the file is closed. The constructor derives both names and notes in commit_ whether a rename is
 * due; Write and WriteAllAndClose record trouble in writeFailed_, which is never cleared, and
 * Close consults both. A caller who needs to know whether the save took effect must call Close or
 * WriteAllAndClose, because the destructor drops the result.
 */
#include "engine/storage/save_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(SaveFile, "SaveFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new SaveFile(); }, nullptr, nullptr, VYR_BASE(SaveFile, File))

SaveFile::SaveFile(const std::string& path, const char* mode) {
  SetName(path);
  if (!mode) mode = "rb";
  commit_ = std::strchr(mode, 'w') != nullptr;
  if (!file_.Open(commit_ ? tempName_ : name_, mode)) return;
  // A temporary file left by an interrupted save may be longer than what is written now.
  if (commit_ && !file_.Truncate(0)) {
    Log(LOG_ERROR, "SaveFile -> could not empty %s (code %d)", tempName_.c_str(), errno);
    // Closing here makes IsOpen false, so a later Close returns false before it reaches the
    // rename.
    file_.Close();
  }
}

SaveFile::~SaveFile() { Close(); }

void SaveFile::SetName(const std::string& name) {
  name_ = name;
  tempName_ = name + ".tmp";
}

int SaveFile::Read(void* buffer, int count) {
  if (count <= 0) return 0;
  int64_t got = file_.Read(buffer, static_cast<size_t>(count));
  if (got < 0) {
    Log(LOG_ERROR, "SimpleFile2::Read() failed (code %d).", errno);
    got = 0;
  }
  // The part of the buffer that was not filled is zeroed: with count 8 and 3 bytes read, bytes 3
  // to 7 become 0 and the result is 3.
  if (got < count) std::memset(static_cast<uint8_t*>(buffer) + got, 0, static_cast<size_t>(count - got));
  return static_cast<int>(got);
}

int SaveFile::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  if (file_.Write(buffer, static_cast<size_t>(count)) < 0) {
    Log(LOG_ERROR, "SimpleFile2::Write() failed (code %d).", errno);
    writeFailed_ = true;
    return 0;
  }
  return count;
}

int SaveFile::Seek(int offset, int origin) {
  if (!file_.IsOpen()) return 0;
  int64_t before = file_.Seek(0, SEEK_FROM_CURRENT);
  if (origin == SEEK_FROM_START || origin == SEEK_FROM_CURRENT || origin == SEEK_FROM_END) file_.Seek(offset, origin);
  // The result is the position before the move, not after it. An unknown origin moves nothing.
  return static_cast<int>(before);
}

bool SaveFile::IsEOF() {
  if (!file_.IsOpen()) return false;
  int64_t position = file_.Seek(0, SEEK_FROM_CURRENT);
  int64_t end = file_.Seek(0, SEEK_FROM_END);
  if (position == end) return true;
  file_.Seek(position, SEEK_FROM_START);
  return false;
}

bool SaveFile::Close() {
  if (!file_.IsOpen()) return false;
  file_.Close();
  if (!commit_) return true;
  commit_ = false;
  if (writeFailed_) {
    // An incomplete version must never replace the good one.
    return Vyr::Fail("SaveFile::Close() -> %s not committed: a write failed", name_.c_str());
  }
  int result = DiskUtils::RenameFile(tempName_, name_);
  if (result != DISK_UTILS_OK) return Vyr::Fail("SaveFile::Close() -> failed with code %d", result);
  return true;
}

bool SaveFile::WriteAllAndClose(const void* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) {
    Log(LOG_ERROR, "SaveFile -> %zu bytes are too many for %s", size, name_.c_str());
    // Nothing is written, but the flag makes Close refuse the commit; otherwise an empty temporary
    // file would replace the old version.
    writeFailed_ = true;
  } else if (size > 0) {
    Write(data, static_cast<int>(size));
  }
  return Close();
}

}  // namespace Vyr
