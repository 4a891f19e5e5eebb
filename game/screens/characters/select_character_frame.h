#pragma once
// The save-slot frame on the left of the character select screens: the scrolling hero list, the
// "Select All" checkbox, the Create button and the scroll bar. It turns its children's clicks into
// the screen's events and tells the items whether they are in view.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "game/screens/characters/character_select_list.h"
#include "game/screens/characters/character_select_list_widget.h"

class DskCharacterInstanceBase;
class DskCharacterSelectListWidget;

// The Create button was clicked (no payload).
extern const char DskCreateCharacterRequestedEvent;
// "Select All" changed the items' checkboxes (no payload).
extern const char DskCharacterChecksChangedEvent;

class DskSelectCharacterFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskSelectCharacterFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kCoopFile = "frames\\char_sel_scrn_mlt\\lft_wnd_mlt.proto_frm";
  static constexpr const char* kSingleFile = "frames\\char_sel_scrn_sngl\\lft_wnd_sngl.proto_frm";
  enum EventId : int32_t { SELECT_ALL = 0, CREATE = 1 };
  enum Mode : int32_t { SINGLE_PLAYER_MODE = 0, COOP_MODE = 1 };
  // Room between two items, and how far a wheel notch moves the list per second.
  static constexpr float kItemSpacing = 10;
  static constexpr float kWheelSpeed = 2000;
  // Where the scroll bar stands when the content is higher than the list, and where it is parked.
  static constexpr float kScrollbarShownX = 479, kScrollbarHiddenX = 1479, kScrollbarY = 122;

  explicit DskSelectCharacterFrame(std::string name = "unnamed", int32_t mode = 1);
  ~DskSelectCharacterFrame() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Appends an item for the hero; the first item of an empty list is selected.
  void AddCharacter(DskCharacterInstanceBase* hero);
  // Applies "Select All" to the unselected items.
  void RefreshItemButtons();
  void UpdateScrollbar();
  void ResetScroll();
  void ScrollToHighlighted();
  std::vector<DskCharacterInstanceBase*> GetCheckedCharacters();
  std::optional<int32_t> GetHighlightedIndex();

  int32_t GetMode() const { return mode_; }
  DskCharacterSelectListWidget* GetList() const { return list_.Get(); }
  Vyr::GUICheckbox* GetSelectAllCheckbox() const { return selectAll_.Get(); }
  Vyr::GUIWidget* GetSelectAllLabel() const { return selectAllLabel_.Get(); }
  Vyr::GUIButton* GetCreateButton() const { return createButton_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_.Get(); }
  // The height of the items from the first one's top to below the last one.
  float ContentHeight();

 private:
  void BindWidgets();
  // Lays the items out from the offset down.
  void LayOut(uint32_t offset);
  void UpdateItemVisibility();
  uint32_t MaxScroll();

  int32_t mode_ = 1;
  Vyr::StrongRef<DskCharacterSelectListWidget> list_;
  Vyr::StrongRef<Vyr::GUICheckbox> selectAll_;
  Vyr::StrongRef<Vyr::GUIWidget> selectAllLabel_;
  Vyr::StrongRef<Vyr::GUIButton> createButton_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scrollbar_;
  uint32_t appliedOffset_ = 0;
};
