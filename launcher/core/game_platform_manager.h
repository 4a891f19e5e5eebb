#pragma once
// The launcher's products (the maker's games) on the store platform: a launcher game id names a
// product's application numbers, and the manager opens its store page, the maker's spread-the-word
// page, or starts the product through the store client and closes the launcher.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/singleton.h"

struct OrvProductInfo {
  std::string firstAppNumber;   // decimal; may be empty
  std::string secondAppNumber;  // an alternative number of the same product; may be empty
  int32_t kind = 0;             // stored by the configuration, not read here
};

struct OrvLinkContext {
  uint8_t campaign = 0;  // 1 launcher, 2 in game
  uint8_t medium = 0;    // 1 pedestal, 2 upsell, 3 game menu
  std::string text;      // carried along
};

// The store-link tags of an opened store page.
struct OrvStoreLinkTags {
  uint8_t product = 0;
  uint8_t campaign = 0;
  uint8_t medium = 0;
};

class OrvGamePlatformManager : public Vyr::Singleton<OrvGamePlatformManager> {
 public:
  enum Action : int {
    ACTION_STORE_CART = 1,
    ACTION_NONE = 2,
    ACTION_SPREAD_THE_WORD = 3,
    ACTION_STORE_PAGE = 4,
    ACTION_LAUNCH = 5,
  };

  OrvGamePlatformManager();
  ~OrvGamePlatformManager() override;

  // The manager, created on first use ("STEAM Platform manager created").
  static OrvGamePlatformManager* Instance();

  // The record of the id, or a shared empty record.
  const OrvProductInfo& GetProductInfo(int gameId) const;
  // The product table; the launcher configuration fills and refills it.
  std::map<int, OrvProductInfo>& Products() { return products_; }

  // Performs a product action; true when it was performed.
  bool OpenProductPage(int gameId, int action, OrvLinkContext context);
  // Opens the store page of the application number, tagged; with `addToCart` straight into the cart.
  // False when nothing was opened (no store address configured, a number that is not all digits).
  bool OpenStorePage(const OrvStoreLinkTags& tags, const std::string& appNumber, bool addToCart);
  // Starts the product through the store client (the first number with leading digits, else the
  // second) and closes the root. False, with the root left open, when neither gives a number.
  bool LaunchProduct(const std::string& firstNumber, const std::string& secondNumber);

  // Configuration: the store's application page (the number is appended) and the maker's
  // spread-the-word page. Empty (the default) means that page is not opened.
  void SetStorePageAddress(std::string address) { storePageAddress_ = std::move(address); }
  void SetSpreadTheWordAddress(std::string address) { spreadTheWordAddress_ = std::move(address); }
  const std::string& GetStorePageAddress() const { return storePageAddress_; }
  const std::string& GetSpreadTheWordAddress() const { return spreadTheWordAddress_; }

  // The leading decimal digits of `text` as a number; 0 without digits or when it exceeds 32 bits.
  static uint32_t ParseLeadingNumber(const std::string& text);
  // True for a non-empty text of decimal digits only.
  static bool IsAllDigits(const std::string& text);

 private:
  std::map<int, OrvProductInfo> products_;
  std::string storePageAddress_;
  std::string spreadTheWordAddress_;
};
