#pragma once
// A named system-wide lock held for the life of the process: an exclusive `flock` on a lock file
// in the runtime folder ($VYR_LOCK_DIR, else $XDG_RUNTIME_DIR, else the temporary folder).
#include <string>

namespace OrvSingleInstance {

// Result codes in the system's numbering, so the caller reports them as it would a mutex's.
constexpr int kOk = 0;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kAlreadyExists = 183;

// The lock file of a name; characters other than letters, digits, '_' and '-' become '_', so the
// name can never leave the folder.
std::string LockPath(const std::string& name);

// Takes the lock of `name`. Returns kOk when this process now holds it (kept until exit or
// Release), else the error: kAlreadyExists when another process holds it, kAccessDenied or
// kInvalidHandle when the file cannot be opened, another errno value otherwise.
int Acquire(const std::string& name);
// Gives the lock of `name` up again (tests); true when it was held.
bool Release(const std::string& name);

}  // namespace OrvSingleInstance
