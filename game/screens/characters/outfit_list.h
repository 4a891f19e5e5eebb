#pragma once
// The outfits a class may wear, one item per look, in the customisation frame: exactly one item is
// selected, a click on another visible item selects it and dresses the new hero in town.
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "launcher/gui/widget_list.h"

class DskOutfitListItem;

// Sent by an item to its observers when it is clicked; the sender is the item.
extern const char DskOutfitItemClickedEvent;

class DskOutfitList : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskOutfitList)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The wheel scrolls this many units per second and notch.
  static constexpr float kWheelSpeed = 2000;

  explicit DskOutfitList(std::string name = "unnamed");
  ~DskOutfitList() override;

  // Finds "Scroll" and "Outfit list", creating each when it is missing.
  void BindControls();
  // Appends the item sized to the list's width; the scrollbar is a child, and so shows, only while
  // the items overflow.
  void AddOutfitListItem(DskOutfitListItem* item);
  void ClearLooks();
  std::vector<DskOutfitListItem*> GetItems() const;
  DskOutfitListItem* GetSelectedItem() const;
  // Moves the selection `step` items on or back, clamped to the list; nothing without a selection.
  void MoveSelection(int step);
  // The item carrying the gamepad's highlight, or null.
  DskOutfitListItem* GetHighlightedItem() const;
  // Moves the highlight `delta` items on or back, clamped to the list; nothing without a highlighted item.
  void MoveOutfitHighlight(int delta);

  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_.Get(); }
  OrvWidgetList* GetList() const { return list_.Get(); }
  bool IsScrollingOn() const { return scrollingOn_; }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

 private:
  void ProcessItemEvent(Vyr::Object* sender);
  // The scrollbar's position limited to 0 ... range - page.
  void SetScrollPosition(float position);

  Vyr::StrongRef<Vyr::GUIScrollbar> scrollbar_;
  Vyr::StrongRef<OrvWidgetList> list_;
  bool scrollingOn_ = false;
};

namespace DskOutfitListShared {

bool PadActive();

}  // namespace DskOutfitListShared
