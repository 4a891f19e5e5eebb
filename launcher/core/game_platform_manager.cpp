/*
 * Looks up a launcher game id in the product table and turns the requested action into a tagged
 * store address or a run address. OpenProductPage is the entry by id: it hands over to
 * OpenStorePage or LaunchProduct, which can also be called directly with numbers and check them
 * again. The addresses and products start empty and come in through the setters and Products(), so
 * until they are filled the page actions return false.
 */
#include "launcher/core/game_platform_manager.h"

#include <cstdio>
#include <thread>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/launcher_utils.h"

namespace {
constexpr uint8_t kThisGameProductCode = 2;

// The first number that is set, else the second; only an all-digit number may go into an address.
const std::string* PickStoreNumber(const OrvProductInfo& info) {
  // The choice looks at emptiness alone: with "12a" and "34" the first is chosen, fails the digit
  // test and gives null, and the second is not tried. The pointer leads into `info`, so it must
  // not outlive that record.
  const std::string& chosen = info.firstAppNumber.empty() ? info.secondAppNumber : info.firstAppNumber;
  return OrvGamePlatformManager::IsAllDigits(chosen) ? &chosen : nullptr;
}
}  // namespace

OrvGamePlatformManager::OrvGamePlatformManager() = default;

OrvGamePlatformManager::~OrvGamePlatformManager() {
  Vyr::Log(Vyr::LOG_INFO, "STEAM Platform manager destroyed");
}

OrvGamePlatformManager* OrvGamePlatformManager::Instance() {
  // The qualified name reaches the base class's lookup; a plain Instance() would call this method
  // again without end.
  if (OrvGamePlatformManager* existing = Singleton<OrvGamePlatformManager>::Instance()) return existing;
  auto* created = new OrvGamePlatformManager();
  Vyr::Log(Vyr::LOG_INFO, "STEAM Platform manager created");
  return created;
}

const OrvProductInfo& OrvGamePlatformManager::GetProductInfo(int gameId) const {
  static const OrvProductInfo empty;
  auto it = products_.find(gameId);
  return it == products_.end() ? empty : it->second;
}

bool OrvGamePlatformManager::IsAllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

uint32_t OrvGamePlatformManager::ParseLeadingNumber(const std::string& text) {
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Tested after each digit, so the 64-bit value cannot wrap however long the text is:
    // 4294967295 passes, 4294967296 gives 0.
    if (value > 0xFFFFFFFFull) return 0;
  }
  return static_cast<uint32_t>(value);
}

bool OrvGamePlatformManager::OpenProductPage(int gameId, int action, OrvLinkContext context) {
  const OrvProductInfo& info = GetProductInfo(gameId);
  if (info.firstAppNumber.empty() && info.secondAppNumber.empty()) return false;
  switch (action) {
    case ACTION_STORE_CART:
    case ACTION_STORE_PAGE: {
      const std::string* number = PickStoreNumber(info);
      if (!number) {
        Vyr::Log(Vyr::LOG_WARNING, "Product %d: store number is not a decimal number", gameId);
        return false;
      }
      OrvStoreLinkTags tags{kThisGameProductCode, context.campaign, context.medium};
      return OpenStorePage(tags, *number, action == ACTION_STORE_CART);
    }
    case ACTION_SPREAD_THE_WORD:
      if (spreadTheWordAddress_.empty()) return false;
      OrvUtils::OpenURL(OrvTrackingTags{}, spreadTheWordAddress_);
      return true;
    case ACTION_LAUNCH:
      return LaunchProduct(info.firstAppNumber, info.secondAppNumber);
    default:
      return false;
  }
}

bool OrvGamePlatformManager::OpenStorePage(const OrvStoreLinkTags& tags, const std::string& appNumber,
                                           bool addToCart) {
  // The number ends up in an address: anything but digits could change where it leads.
  if (storePageAddress_.empty() || !IsAllDigits(appNumber)) return false;
  std::string address = storePageAddress_ + appNumber;
  address = OrvUtils::AddTrackingTags(OrvTrackingTags{tags.product, tags.campaign, tags.medium}, address);
  // The tags come first because they open the query: product 2 gives "?utm_source=Duskvane", after
  // which "&addtocart=2" is a further parameter.
  if (addToCart) address += "&addtocart=2";
  // OpenURL takes the overlay's browser when the platform offers one, else the system browser.
  OrvUtils::OpenURL(OrvTrackingTags{}, address);
  return true;
}

bool OrvGamePlatformManager::LaunchProduct(const std::string& firstNumber, const std::string& secondNumber) {
  uint32_t number = ParseLeadingNumber(firstNumber);
  // 0 stands for no usable number, so "x7" and "480b" launch 480.
  if (number == 0) number = ParseLeadingNumber(secondNumber);
  if (number == 0) return false;
  // Copied out of the hook table for the detached thread, which may still run while the root
  // closes and must not refer to this call's locals.
  Vyr::Hook<void(const std::string&)> opener = GetOrvLauncherHooks().openRunAddress;
  if (!opener) return Vyr::Fail("Cannot launch product %u: no program starter", number);
  char address[64];
  std::snprintf(address, sizeof(address), "steam://run/%lu/", static_cast<unsigned long>(number));
  std::thread([opener, copy = std::string(address)] { opener(copy); }).detach();
  Vyr::Root::Get()->Close();
  return true;
}
