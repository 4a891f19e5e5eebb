#pragma once
// The volume question of GetDiskFreeSpaceEx: how many bytes the calling user may still write.
#include <cstdint>
#include <functional>
#include <string>

namespace Win32 {

// The bytes the caller may still write on the volume holding `pathUtf8`; false with the system's
// error text when the question cannot be answered (a missing folder, say).
bool GetDiskFreeSpaceEx(const std::string& pathUtf8, uint64_t& freeBytesAvailable, std::string& error);

}  // namespace Win32

namespace Win32StandIn {
// Answers the free-space question instead of the file system (tests): it sees the path asked
// about and fills the bytes or the error text. Null restores the file system.
using DiskFreeSpaceQuery = std::function<bool(const std::string& path, uint64_t& available, std::string& error)>;
void SetDiskFreeSpaceForTests(DiskFreeSpaceQuery query);
}  // namespace Win32StandIn
