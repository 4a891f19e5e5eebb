#include "launcher/core/launcher_utils.h"

#include <algorithm>
#include <cstdio>

#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "platform/win32/open_url.h"

namespace OrvUtils {

namespace {
OverlayBrowser& Overlay() {
  static OverlayBrowser browser;
  return browser;
}
}  // namespace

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

void OpenURL(const OrvTrackingTags& tags, const std::string& address) {
  std::string tagged = AddTrackingTags(tags, address);
  if (Overlay() && Overlay()(tagged)) return;
  OpenURLWithShell(tagged);
}

bool OpenURLWithShell(const std::string& address) { return Win32::OpenURL(address); }

}  // namespace OrvUtils

namespace OrvStartup {
std::vector<std::string>::const_iterator FindConnectLobbyArg(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "+connect_lobby");
}
}  // namespace OrvStartup
