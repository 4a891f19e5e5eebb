/*
 * Reports the free bytes of a volume from the file system, or from an installed query, which then
 * replaces the file system entirely.
 */
#include "platform/win32/disk_space.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

Win32StandIn::DiskFreeSpaceQuery& Override() {
  static Win32StandIn::DiskFreeSpaceQuery query;
  return query;
}

}  // namespace

namespace Win32 {

bool GetDiskFreeSpaceEx(const std::string& pathUtf8, uint64_t& freeBytesAvailable, std::string& error) {
  if (Override()) return Override()(pathUtf8, freeBytesAvailable, error);
  // With an error code passed in, a failed lookup is reported here instead of thrown;
  // freeBytesAvailable then keeps its old value.
  std::error_code code;
  const std::filesystem::space_info info = std::filesystem::space(pathUtf8, code);
  if (code) {
    error = code.message();
    return false;
  }
  freeBytesAvailable = info.available;
  return true;
}

}  // namespace Win32

namespace Win32StandIn {
void SetDiskFreeSpaceForTests(DiskFreeSpaceQuery query) { Override() = std::move(query); }
}  // namespace Win32StandIn
