#pragma once
// A deck as a compact scrolling list: one row per card class with its icon, its title in the colour
// of its type, a rarity gem and a count, and a label with the total. Resting the cursor half a second
// on a fully visible row shows the card's tooltip; a controller moves a focus along the rows.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/card_list_item_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

class DskCardListItemWidget;

class DskCardClass;
class DskCardInstance;
class OrvWidgetList;

namespace Vyr {
class GUIScrollbar;
}  // namespace Vyr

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

namespace DskCardListShared {

// The insert flag that puts a member after the others.
constexpr uint32_t kAppend = 1;
void RegisterControls(Vyr::CppClass* cls);
template <class T>
Vyr::StrongRef<T> Find(Vyr::Object* root, const char* path) {
  return Vyr::StrongRef<T>(Vyr::Cast<T>(GUIUtils::FindByPath(root, path)));
}

}  // namespace DskCardListShared
