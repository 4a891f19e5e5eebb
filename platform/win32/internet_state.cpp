#include "platform/win32/internet_state.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace {

std::function<bool()>& Override() {
  static std::function<bool()> connected;
  return connected;
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
    up = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK) && entry->ifa_addr;
  freeifaddrs(list);
  return up;
}

}  // namespace

int InternetGetConnectedState(uint32_t* flags, uint32_t) {
  if (flags) *flags = 0;
  const bool connected = Override() ? Override()() : AnyInterfaceUp();
  return connected ? 1 : 0;
}

namespace Win32StandIn {
void SetInternetStateForTests(std::function<bool()> connected) { Override() = std::move(connected); }
}  // namespace Win32StandIn
