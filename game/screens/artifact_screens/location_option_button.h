#pragma once
// One option of a location column: a button showing its action's title and price, a description
// filled with the offered items, its state in colour, the teammates who used it, item tooltips, a
// digit hotkey and the gamepad focus outline.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_screen.h"
#include "game/screens/artifact_screens/location_option_player_icons.h"
#include "game/screens/common/item_tooltips.h"

namespace Vyr {
class GUIInnerFrame;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskLocationActionInstance;
class DskLocationOptionPlayerIcons;
class DskLocationWidget;

class DskLocationOptionButton : public Vyr::GUIWidget, public IDskLocationOption {
  VYR_DECLARE_CLASS(DskLocationOptionButton)
 public:
  static constexpr const char* kFrameFile = "frames\\adventure\\adventure_location_option_button.vyr";
  // The sprite code of the gemstone the price suffix " (-N\s@)" shows.
  static constexpr const char* kPriceIconCode = "@";
  static constexpr float kTooltipDelay = 0.5f;
  // Title and description tint, inner frame and text colours, and the glow's alpha when used.
  static constexpr uint32_t kDimmedTint = 0xC8B4B4B4u, kPlainTint = 0xFFFFFFFFu;
  static constexpr uint32_t kAvailableFrame = 0xC8CDB991u, kAvailableTitle = 0xFFCDB991u;
  static constexpr uint32_t kGrey = 0xFFB4B4B4u, kUnaffordableTitle = 0xFFFF6040u;
  static constexpr uint8_t kUsedGlowAlpha = 20;

  explicit DskLocationOptionButton(std::string name = "unnamed");
  ~DskLocationOptionButton() override;

  // Loads the button's frame (a plain stand-in with a title and a description when no package has
  // it), gives it the option index as event id, keeps the action and shows its title; the
  // description follows on the next update.
  void Setup(DskLocationActionInstance* action, int32_t index);
  // Enables the button only while available and colours it; a state above 3 reads as unavailable.
  void SetState(uint8_t state);
  // Takes the items over and shows them in the description.
  void SetItems(DskLocationItemList items);
  // The text ids of the price suffix when the hero's gemstones fall short and the rest is paid in
  // HP: the gemstones it still pays and the HP ("\1", "\2"), or the HP alone ("\1").
  static constexpr const char* kHpPriceText = "adventure_location_price_hp";
  static constexpr const char* kHpOnlyPriceText = "adventure_location_price_hp_only";
  // The action's title, followed by its price when it costs something: in gemstones, or in the
  // gemstones the hero has and the HP that pays for the rest.
  void RefreshTitle() override;
  // What paying now would take from the hero: its gemstones and, when they fall short, this much HP.
  void SetPayment(int32_t gemstones, int32_t hp);
  int32_t GetHpPrice() const { return hpPrice_; }
  void SetTitle(const std::string& text, bool isTextId);
  // The description with the items' names filled in, or the alternative description when an item
  // has no name.
  void RefreshDescription();

  // The inner button's event id.
  int32_t GetEventId() override;
  void SetEventId(int32_t id) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  DskLocationActionInstance* GetAction() const override { return action_.Get(); }
  uint8_t GetState() const override { return state_; }
  const DskLocationItemList& GetItems() const { return items_; }
  Vyr::GUITextWidget* GetTitleLabel() const;
  Vyr::GUITextWidget* GetDescriptionLabel() const;
  Vyr::GUIWidget* GetInnerButton() const;
  Vyr::GUIInnerFrame* GetInnerFrame() const;
  Vyr::GUISpriteWidget* GetBackgroundGlow() const;
  DskLocationOptionPlayerIcons* GetPlayerIcons() const;
  bool GetFocusHighlight() const { return focusHighlight_ != 0; }
  bool IsDescriptionOutdated() const { return descriptionOutdated_ != 0; }
  float GetItemHoverTime() const { return itemHoverTime_; }

  // A virtual-key code, 0 for none; the screen sets it.
  int32_t hotkey = 0;

 private:
  // The column refreshes the items in place; the screen's actions change them when they run.
  friend class DskLocationWidget;
  friend class DskLocationGUI;
  void ShowItemTooltips();

  Vyr::WeakRef innerButton_, innerFrame_, backgroundGlow_, title_, description_, playerIcons_;
  Vyr::StrongRef<DskLocationActionInstance> action_;
  uint8_t state_ = STATE_AVAILABLE;
  int32_t gemstones_ = 0, hpPrice_ = 0;
  DskLocationItemList items_;
  DskTooltips::ItemTooltipCache tooltipCache_;
  std::string descriptionText_, alternativeDescriptionText_;
  uint8_t descriptionIsTextId_ = 0, alternativeIsTextId_ = 0;
  uint8_t focusHighlight_ = 0;
  uint8_t descriptionOutdated_ = 0;
  float itemHoverTime_ = 0;
};
