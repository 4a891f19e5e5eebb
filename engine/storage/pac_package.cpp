/*
 * Mounts an archive by reading its entry table into a directory, then serves files by streaming
 * them from disk. The mounting stream is local to the constructor; each opened file gets its own
 * stream on the archive, so readers do not disturb each other's position.
 */
#include "engine/storage/pac_package.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

using namespace PackageShared;

VYR_CLASS(PacPackage, Package)

PacPackage::PacPackage(const std::string& path) : Package(path), path_(path) {
  SimpleFile stream;
  int64_t fileSize = 0;
  MountPac(*this, path_, stream, directory_, fileSize, whole_);
}

File* PacPackage::OpenFile(const std::string& name) {
  auto it = directory_.find(name);
  if (it == directory_.end()) return nullptr;
  // The archive is opened again by path here, so it must still be there after mounting.
  return OpenedOrNull(new PacFile(path_, it->second.offset, it->second.size));
}

void PacPackage::EnumFiles(std::vector<std::string>& names) {
  // Walks the directory backwards, so names come out in the reverse of its order.
  for (auto it = directory_.rbegin(); it != directory_.rend(); ++it) names.push_back(it->first);
}

}  // namespace Vyr
