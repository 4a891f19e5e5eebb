#pragma once
// How the card list window looks and behaves, loaded from a ".vyr" file or made by the caller; the
// window follows it live.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"

class DskCardsFrameSettings : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCardsFrameSettings)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  static constexpr int32_t kChangedEventId = 1;

  explicit DskCardsFrameSettings(std::string name = "unnamed") : Object(std::move(name)) {}

  // Version byte, then the fields in property order; the confirm flag from version 2, the upgrade
  // flag from version 3. A newer version is refused, and so is a card width below 1, which the grid
  // divides by.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Each setter stores the value and tells the parents.
  void SetSize(Vyr::Point2D<float> value);
  void SetTitle(std::string value);
  void SetTranslateTitle(bool value);
  void SetCardCountInTitle(bool value);
  void SetCardWidth(int32_t value);
  void SetHorizontalSpacing(int32_t value);
  void SetVerticalSpacing(int32_t value);
  void SetCardsToSelect(int32_t value);
  void SetShowScrollbar(bool value);
  void SetConfirmPresent(bool value);
  void SetShowUpgradesOnClick(bool value);

  Vyr::Point2D<float> size{1650, 800};
  std::string title;
  bool translateTitle = false;
  bool cardCountInTitle = false;
  int32_t cardWidth = 165;
  int32_t horizontalSpacing = 30;
  int32_t verticalSpacing = 30;
  int32_t cardsToSelect = 0;
  bool showScrollbar = true;
  bool confirmPresent = false;
  bool showUpgradesOnClick = false;

 private:
  void Changed();
};
