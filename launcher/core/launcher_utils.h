#pragma once
// Small services of the launcher layer that many screens call.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

// Which campaign an opened address is attributed to; zero members add nothing.
struct OrvTrackingTags {
  uint8_t source = 0;    // 1 "Emberwold", 2 "Duskvane"
  uint8_t campaign = 0;  // 1 "Launcher", 2 "InGame"
  uint8_t medium = 0;    // 1 "Pedestal", 3 "DuskvaneMenu"
};

namespace OrvUtils {

// The GUI screen size: the root's design (override) size when set, else the display mode's; 1280 x 720
// while neither is set.
int32_t GetScreenWidth();
int32_t GetScreenHeight();

// "\^RRGGBB" (upper-case, alpha ignored), the text, "\^^".
std::string ColorToMarkup(const std::string& text, Vyr::Color color);
// Every part between separators, empty ones included; an empty text gives one empty part.
std::vector<std::string> SplitString(const std::string& text, char separator);
// The distinct parts of the text split at commas, sorted; empty parts count.
std::set<std::string> SplitToSet(const std::string& text);

// The address with "utm_source", "utm_campaign" and "utm_medium" query parameters for the non-zero
// members of the record.
std::string AddTrackingTags(const OrvTrackingTags& tags, const std::string& address);

// Opens the tagged address in the platform overlay's browser when one is available, else in the
// system browser; false when neither took it.
bool OpenURL(const OrvTrackingTags& tags, const std::string& address);
// Hands the address to the system browser; only http and https addresses are opened.
bool OpenURLWithShell(const std::string& address);

// The online platform installs its overlay browser here: it answers true when it showed the page.
using OverlayBrowser = std::function<bool(const std::string& address)>;
void SetOverlayBrowser(OverlayBrowser browser);

// A system message box. Buttons: 1 OK and Cancel, 2 Yes and No, 3 Yes, No and Cancel, else OK.
// Icon: 0 information, 1 warning, 2 error, 3 question, else none. The captions, when given, replace
// those of OK and Yes, of No, and of Cancel. Answers 0 for OK, 1 for Yes, 2 for No, 3 for anything
// else (Cancel, a closed box, or no box because there is no display).
int ShowMessageBox(const std::string& title, const std::string& text, int buttons, int icon,
                   const char* firstCaption = nullptr, const char* secondCaption = nullptr,
                   const char* thirdCaption = nullptr);

// Raises a failure of the given kind for the crash handler to catch: 0 access violation,
// 1 terminate, 2 unexpected, 3 pure virtual call, 4 invalid parameter, 5 out of memory then stack
// overflow, 6 abort, 7 arms the floating-point traps (returns), 8 SIGILL, 9 SIGINT, 10 SIGSEGV,
// 11 SIGTERM, 12 structured exception, 13 a thrown int. Other kinds log and return.
void CrashTest(int kind);

}  // namespace OrvUtils

namespace OrvStartup {
// The position of the first argument equal to "+connect_lobby", or the end of the list.
std::vector<std::string>::const_iterator FindConnectLobbyArg(const std::vector<std::string>& arguments);
}  // namespace OrvStartup
