#include "platform/win32/internet_state.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>
#include <utility>

#include "platform/win32/clock.h"

namespace {

// Listing the interfaces costs more than a frame can spare: the answer stands for this long.
constexpr uint32_t kInterfaceAnswerMilliseconds = 1000;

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

// The interface answer and when it was taken, by the platform's millisecond clock.
struct InterfaceAnswer {
  std::mutex lock;
  std::function<bool()> query;  // empty: the machine's interfaces
  bool known = false;
  bool up = false;
  uint32_t takenAt = 0;
};

InterfaceAnswer& Answer() {
  static InterfaceAnswer answer;
  return answer;
}

bool InterfacesUp() {
  InterfaceAnswer& a = Answer();
  std::lock_guard<std::mutex> guard(a.lock);
  const uint32_t now = Win32::timeGetTime();
  // Unsigned difference: right across the clock's wrap.
  if (!a.known || now - a.takenAt >= kInterfaceAnswerMilliseconds) {
    a.up = a.query ? a.query() : AnyInterfaceUp();
    a.takenAt = now;
    a.known = true;
  }
  return a.up;
}

}  // namespace

int InternetGetConnectedState(uint32_t* flags, uint32_t) {
  if (flags) *flags = 0;
  const bool connected = Override() ? Override()() : InterfacesUp();
  return connected ? 1 : 0;
}

namespace Win32StandIn {
void SetInternetStateForTests(std::function<bool()> connected) { Override() = std::move(connected); }

void SetInterfaceQueryForTests(std::function<bool()> query) {
  InterfaceAnswer& a = Answer();
  std::lock_guard<std::mutex> guard(a.lock);
  a.query = std::move(query);
  a.known = false;
}
}  // namespace Win32StandIn
