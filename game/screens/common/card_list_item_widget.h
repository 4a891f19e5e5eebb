#pragma once
// A row of the card list: a card class's icon, its title in the colour of its type, a rarity gem and
// a count; resting the cursor on it shows the card's tooltip.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/item_tooltips.h"

class DskCardClass;
namespace Vyr {
class GUIInnerFrame;
class GUIRectWidget;
class GUITextWidget;
}  // namespace Vyr

class DskCardListItemWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCardListItemWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\run_details\\card_list_item.vyr";
  static constexpr float kTooltipDelay = 0.5f;
  // The highlight runs from 0 to 1 in an eighth of a second.
  static constexpr float kHighlightSpeed = 8.0f;
  static constexpr uint32_t kIdleColour = 0x14D2AC39u, kHighlightColour = 0x32D5CDC6u;
  // The title's colour by card type (attack, skill, influence, status): the types' hues, light enough
  // to read on the game's dark frames through the rows' faint tint.
  static constexpr uint32_t kTypeColours[4] = {0xFFFF9888u, 0xFF5CC0FFu, 0xFF5CD65Cu, 0xFFE098F0u};
  // Rarities 0 to 2 show these gems; the higher ones none.
  static constexpr uint32_t kGemSprites[3] = {5, 6, 7};

  explicit DskCardListItemWidget(std::string name = "unnamed");
  ~DskCardListItemWidget() override;

  // Builds the row from its layout for the class: icon, title, gem.
  void Setup(DskCardClass* card);
  // "X" and the count.
  void SetCount(uint16_t count);
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskCardClass* GetCardClass() const { return cardClass_.Get(); }
  float GetHoverTime() const { return hoverTime_; }
  float GetHighlight() const { return highlight_; }
  bool IsTooltipEnabled() const { return tooltipEnabled_; }
  void SetTooltipEnabled(bool enabled) { tooltipEnabled_ = enabled; }
  float GetTooltipHeight() const { return tooltipHeight_; }
  void SetTooltipHeight(float height) { tooltipHeight_ = height; }
  Vyr::GUIRectWidget* GetBackground() const { return background_.Get(); }
  Vyr::GUIInnerFrame* GetInnerFrame() const { return innerFrame_.Get(); }

 private:
  void SetCardIcon();
  void SetCardTypeLabel();
  void SetCardRarityGem();

  Vyr::StrongRef<Vyr::GUITextWidget> count_;
  Vyr::StrongRef<DskCardClass> cardClass_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> innerFrame_;
  Vyr::StrongRef<Vyr::GUIRectWidget> background_;
  Vyr::StrongRef<Vyr::GUIWidget> item_;
  DskTooltips::ItemTooltipCache tooltipCache_;
  float hoverTime_ = 0;
  bool tooltipEnabled_ = true;
  float highlight_ = 0;
  float tooltipHeight_ = 0;
};
