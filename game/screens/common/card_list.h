#pragma once
// A deck as a compact scrolling list: one row per card class with its icon, its title in the colour
// of its type, a rarity gem and a count, and a label with the total. Resting the cursor half a second
// on a fully visible row shows the card's tooltip; a controller moves a focus along the rows.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/item_tooltips.h"

class DskCardClass;
class DskCardInstance;
class OrvWidgetList;

namespace Vyr {
class GUIInnerFrame;
class GUIRectWidget;
class GUIScrollbar;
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

class DskCardList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCardList)
 public:
  static constexpr const char* kLayoutFile = "frames\\run_details\\card_list.vyr";
  static constexpr float kWheelSpeed = 2000;
  static constexpr float kScrollbarGap = 10;
  // The tooltip's bottom stands this far below the row's top, plus the list's scroll.
  static constexpr float kTooltipDrop = 335;
  // A focused row is kept this far inside the list's top and bottom edges (plus 10 at the bottom).
  static constexpr float kFocusMargin = 60;

  explicit DskCardList(std::string name = "unnamed");
  ~DskCardList() override;

  // One more card of the instance's class: a new row the first time, else a higher count.
  void AddCard(DskCardInstance* card);
  // Every row goes; the focus with them.
  void RemoveAllCards();
  void UpdateScrollbar();
  // The total label: "run_details_cards" with the sum of the counts.
  void UpdateTotal();
  // A row's tooltip is on only while the row lies wholly inside the list.
  void UpdateItemVisibility();
  // Move the focus a row; false on an empty list (the focus is cleared) or at the end.
  bool SelectPrevious();
  bool SelectNext();
  // Scrolls the focused row into view, 60 inside the list's edges.
  void ScrollToFocused();
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  OrvWidgetList* GetList() const { return list_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_.Get(); }
  Vyr::GUIWidget* GetSeparator() const { return separator_.Get(); }
  Vyr::GUIWidget* GetLayoutRoot() const { return layout_.Get(); }
  DskCardListItemWidget* GetFocusedItem() const { return focused_.GetAs<DskCardListItemWidget>(); }
  // Focuses one of the rows (null clears the focus); a widget that is not a row is refused.
  bool SetFocusedItem(Vyr::GUIWidget* row);
  bool IsScrollbarActive() const { return scrollbarActive_; }
  uint16_t GetCount(DskCardClass* card) const;

 private:
  void BindWidgets();
  // Moves the focus by one row; false at the end.
  bool Select(int step);
  void ScrollTo(float position);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scrollbar_;
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::WeakRef focused_;
  Vyr::StrongRef<Vyr::GUIWidget> separator_;
  std::map<const DskCardClass*, uint16_t> counts_;
  bool scrollbarActive_ = false;
};
