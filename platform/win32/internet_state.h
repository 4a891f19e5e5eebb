#pragma once
// The WinINet connectivity question: whether the machine has a network connection.
#include <cstdint>
#include <functional>

// 1 when a network interface other than loopback is up, else 0; `flags` (when given) gets 0. The
// interfaces are listed at most once a second of the millisecond clock (Win32::timeGetTime); the
// answer in between is the last one.
int InternetGetConnectedState(uint32_t* flags, uint32_t reserved);

namespace Win32StandIn {
// Replaces the whole answer (tests), taken afresh at every call; null restores the interfaces.
void SetInternetStateForTests(std::function<bool()> connected);
// Replaces the listing of the interfaces alone, answered within the second as the listing is (tests
// of that); null restores the listing. Either way the kept answer is dropped.
void SetInterfaceQueryForTests(std::function<bool()> query);
}  // namespace Win32StandIn
