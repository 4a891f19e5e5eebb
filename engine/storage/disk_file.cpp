/*
 * Implements the File interface by forwarding to a SimpleFile stream, narrowing sizes and
 * positions to int on the way.
 */
#include "engine/storage/disk_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"

namespace Vyr {

// The first factory yields null, so no file comes from a name alone; the second makes an unopened
// one.
VYR_IMPLEMENT_CLASS(DiskFile, "DiskFile", [](const char*) -> Object* { return nullptr; },
                    []() -> RefObj* { return new DiskFile(); }, nullptr, nullptr, VYR_BASE(DiskFile, File))

DiskFile::DiskFile(const std::string& path, const char* mode) : name_(path) { stream_.Open(path, mode); }

int DiskFile::Read(void* buffer, int count) {
  // A negative count must stop here, as the cast to size_t would turn -1 into a huge size.
  if (count <= 0) return 0;
  return static_cast<int>(stream_.Read(buffer, static_cast<size_t>(count)));
}

int DiskFile::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(stream_.Write(buffer, static_cast<size_t>(count)));
}

int DiskFile::Seek(int offset, int origin) {
  // A closed file answers 0, which looks the same as position 0.
  if (!stream_.IsOpen()) return 0;
  return static_cast<int>(stream_.Seek(offset, origin));
}

bool DiskFile::IsEOF() { return stream_.IsEOF(); }

}  // namespace Vyr
