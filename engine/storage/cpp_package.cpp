/*
 * Serves files compiled into the program by looking their names up in a shared table of bytes and
 * wrapping each match in a memory file.
 */
#include "engine/storage/cpp_package.h"

#include <algorithm>
#include <cerrno>
#include <climits>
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

VYR_CLASS(CppPackage, Package)

File* CppPackage::OpenFile(const std::string& name) {
  // Held through the lookup and the construction, so the entry `it` points to is read entirely
  // under the table's mutex. An unknown name gives null.
  std::lock_guard<std::mutex> lock(g_builtInMutex);
  auto it = BuiltInBytes().find(name);
  if (it == BuiltInBytes().end()) return nullptr;
  return new MemoryFile(it->second.first, static_cast<int>(it->second.second), nullptr);
}

void CppPackage::EnumFiles(std::vector<std::string>& names) {
  const auto& builtIn = BuiltInFileNames();
  // Appends, so names the caller has already gathered stay in front.
  names.insert(names.end(), builtIn.begin(), builtIn.end());
}

}  // namespace Vyr
