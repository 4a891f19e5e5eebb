#pragma once
// The outfits a class may wear, one item per look, in the customisation frame: exactly one item is
// selected, a click on another visible item selects it and dresses the new hero in town.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/list_box.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/gui/widget_list.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent by an item to its observers when it is clicked; the sender is the item.
extern const char DskOutfitItemClickedEvent;

class DskOutfitListItem : public EmwGUIListBoxSection, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskOutfitListItem)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kItemFile = "frames\\char_creat\\outfit_list_item.vyr";
  static constexpr float kHeight = 35;
  // Sprites of the item file's texture by state: plain, pointer over, selected.
  static constexpr uint32_t kPlainSprite = 116, kHoverSprite = 140, kSelectedHoverSprite = 142,
                            kSelectedBackgroundSprite = 143;

  explicit DskOutfitListItem(std::string name = "unnamed");
  ~DskOutfitListItem() override;

  void SetLookName(const std::string& look) { lookName_ = look; }
  const std::string& GetLookName() const { return lookName_; }
  Vyr::GUITextWidget* GetNameLabel() const { return nameLabel_.Get(); }
  Vyr::GUISpriteWidget* GetHoverSprite() const { return hoverSprite_.Get(); }
  Vyr::GUISpriteWidget* GetBackground() const { return background_.Get(); }
  bool IsPadHovered() const { return padHovered_; }

  // A left click on an unselected item tells the observers, and the frame's update ends there.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool selected = false;
  // The item the gamepad's stick stands on; drawn as under the pointer while the pad drives the screen.
  bool gamepadHighlighted = false;

 private:
  // The hover and background sprites after the item's state.
  void ShowState(bool over);

  Vyr::StrongRef<Vyr::GUIWidget> itemFile_;
  Vyr::StrongRef<Vyr::GUITextWidget> nameLabel_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> hoverSprite_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> background_;
  bool padHovered_ = false;
  std::string lookName_;
};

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
