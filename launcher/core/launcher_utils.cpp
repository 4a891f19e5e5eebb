#include "launcher/core/launcher_utils.h"

#include <algorithm>
#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "platform/win32/message_box.h"
#include "platform/win32/open_url.h"

namespace OrvUtils {

namespace {
OverlayBrowser& Overlay() {
  static OverlayBrowser browser;
  return browser;
}
}  // namespace

int32_t GetScreenWidth() {
  const int32_t width = Vyr::Root::Get()->GetSettings().DesignWidth();
  return width > 0 ? width : 1280;
}

int32_t GetScreenHeight() {
  const int32_t height = Vyr::Root::Get()->GetSettings().DesignHeight();
  return height > 0 ? height : 720;
}

std::string ColorToMarkup(const std::string& text, Vyr::Color color) {
  char hex[8];
  std::snprintf(hex, sizeof(hex), "%02X%02X%02X", color.r(), color.g(), color.b());
  return "\\^" + std::string(hex) + text + "\\^^";
}

std::vector<std::string> SplitString(const std::string& text, char separator) {
  return Vyr::SplitString(text, separator);
}

std::set<std::string> SplitToSet(const std::string& text) {
  std::vector<std::string> parts = SplitString(text, ',');
  return std::set<std::string>(parts.begin(), parts.end());
}

std::string AddTrackingTags(const OrvTrackingTags& tags, const std::string& address) {
  static const char* const kSources[] = {nullptr, "Emberwold", "Duskvane"};
  static const char* const kCampaigns[] = {nullptr, "Launcher", "InGame"};
  static const char* const kMedia[] = {nullptr, "Pedestal", nullptr, "DuskvaneMenu"};
  auto pick = [](const char* const* names, size_t count, uint8_t value) -> const char* {
    return value < count ? names[value] : nullptr;
  };
  std::string result = address;
  if (tags.source) {
    result += address.find('?') == std::string::npos ? "?" : "&";
    const char* name = pick(kSources, std::size(kSources), tags.source);
    result += "utm_source=" + std::string(name ? name : "");
  }
  if (tags.campaign) {
    const char* name = pick(kCampaigns, std::size(kCampaigns), tags.campaign);
    result += "&utm_campaign=" + std::string(name ? name : "");
  }
  if (tags.medium) {
    const char* name = pick(kMedia, std::size(kMedia), tags.medium);
    result += "&utm_medium=" + std::string(name ? name : "");
  }
  return result;
}

void SetOverlayBrowser(OverlayBrowser browser) { Overlay() = std::move(browser); }

bool OpenURL(const OrvTrackingTags& tags, const std::string& address) {
  std::string tagged = AddTrackingTags(tags, address);
  if (Overlay() && Overlay()(tagged)) return true;
  return OpenURLWithShell(tagged);
}

bool OpenURLWithShell(const std::string& address) { return Win32::OpenURL(address); }

int ShowMessageBox(const std::string& title, const std::string& text, int buttons, int icon,
                   const char* firstCaption, const char* secondCaption, const char* thirdCaption) {
  Win32::MessageBoxRequest request;
  request.title = title;
  request.text = text;
  switch (buttons) {
    case 1:
      request.buttons = Win32::MB_OKCANCEL;
      break;
    case 2:
      request.buttons = Win32::MB_YESNO;
      break;
    case 3:
      request.buttons = Win32::MB_YESNOCANCEL;
      break;
    default:
      request.buttons = Win32::MB_OK;
      break;
  }
  static const uint32_t kIcons[] = {Win32::MB_ICONINFORMATION, Win32::MB_ICONWARNING, Win32::MB_ICONERROR,
                                    Win32::MB_ICONQUESTION};
  request.icon = icon >= 0 && icon < 4 ? kIcons[icon] : 0;
  if (firstCaption) request.okYesCaption = firstCaption;
  if (secondCaption) request.noCaption = secondCaption;
  if (thirdCaption) request.cancelCaption = thirdCaption;
  switch (Win32::ShowMessageBox(request)) {
    case Win32::IDOK:
      return 0;
    case Win32::IDYES:
      return 1;
    case Win32::IDNO:
      return 2;
    default:
      return 3;
  }
}

// Calls its pure operation while its own part is being built, before the derived part exists. The
// call goes through a pointer the compiler cannot see through, and the classes have external
// linkage so the compiler cannot know every override: it stays a real virtual call.
struct PureCallProbe;
PureCallProbe* volatile g_pureCallProbe = nullptr;
struct PureCallProbe {
  PureCallProbe() {
    g_pureCallProbe = this;
    CallPure();
  }
  virtual ~PureCallProbe() = default;
  static void CallPure() { g_pureCallProbe->Pure(); }
  virtual void Pure() = 0;
};
struct PureCallDerived : PureCallProbe {
  void Pure() override {}
};

namespace {

// Keeps the blocks reachable, so the allocations cannot be optimised away.
void* volatile g_memorySink = nullptr;

void ExhaustMemory() {
  constexpr size_t kBlock = size_t(64) << 20;
  for (;;) {
    // The no-throw form still runs the installed new handler until it gives up.
    char* block = new (std::nothrow) char[kBlock];
    if (!block) return;
    void* previous = g_memorySink;
    std::memcpy(block, &previous, sizeof previous);
    g_memorySink = block;
  }
}

int OverflowStack(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return OverflowStack(depth + 1) + frame[0];
}

[[gnu::noinline]] void Throw(int value) { throw value; }

void ThrowThroughNoexcept() noexcept {
  // An exception leaving a function that promised none: the unexpected path ends in terminate.
  Throw(2);
}

}  // namespace

void CrashTest(int kind) {
  if (kind < 0 || kind > 13) {
    Vyr::Log(Vyr::LOG_INFO, "Unknown exception type specified.");
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "Testing Exception: %d", kind);
  switch (kind) {
    case 0: {
      // A volatile target: the compiler may drop a plain store through a null pointer.
      volatile int* volatile nowhere = nullptr;
      *nowhere = 0;
      break;
    }
    case 1:
      std::terminate();
    case 2:
      ThrowThroughNoexcept();
      break;
    case 3: {
      PureCallDerived probe;
      break;
    }
    case 4:
      // The platform's formatted printing has no invalid-parameter handler; its C library ends
      // such a call with abort.
      std::abort();
    case 5:
      ExhaustMemory();
      OverflowStack(0);
      break;
    case 6:
      std::abort();
    case 7:
      feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW);
      break;
    case 8:
      std::raise(SIGILL);
      break;
    case 9:
      std::raise(SIGINT);
      break;
    case 10:
      std::raise(SIGSEGV);
      break;
    case 11:
      std::raise(SIGTERM);
      break;
    case 12:
      // A fault of no other kind: the crash handler reports it as a structured exception.
      std::raise(SIGBUS);
      break;
    case 13:
      throw 13;
  }
}

}  // namespace OrvUtils

namespace OrvStartup {
std::vector<std::string>::const_iterator FindConnectLobbyArg(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "+connect_lobby");
}
}  // namespace OrvStartup
