#pragma once
// The WinINet connectivity question: whether the machine has a network connection.
#include <cstdint>
#include <functional>

// 1 when a network interface other than loopback is up, else 0; `flags` (when given) gets 0.
int InternetGetConnectedState(uint32_t* flags, uint32_t reserved);

namespace Win32StandIn {
// Replaces the interface test (tests); null restores it.
void SetInternetStateForTests(std::function<bool()> connected);
}  // namespace Win32StandIn
