/*
 * Declares a list row that its owner drives through a few calls. After construction the owner
 * fills in a hero, tells the row when it scrolls into view and sets the selection; the row answers
 * with events to its parents. Highlight, selection and view are independent flags, and the
 * checkbox follows from them and from the hero.
 */
#pragma once
// One saved hero in the save-slot frame's list: class, floor, torment points, last played date,
// torments and a marker for an unfinished reward or location; out of view it takes no input.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/characters/character_select_list.h"

class DskCharacterInstanceBase;
class DskTormentGrid;

class DskCharacterSelectListItemWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterSelectListItemWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFile = "frames\\char_sel_scrn_mlt\\char_list_item.vyr";
  // Alpha is the top byte, here fully opaque. It colours the interaction frame of a highlighted or
  // selected row; 0 hides that frame.
  static constexpr uint32_t kHighlightColor = 0xFFE6DFCAu;
  // COOP keeps the checkbox and the pad hint, SINGLE_PLAYER removes the box and never sets the
  // hint.
  enum Mode : int32_t { SINGLE_PLAYER = 0, COOP = 1 };

  explicit DskCharacterSelectListItemWidget(std::string name = "unnamed", int32_t mode = COOP);
  ~DskCharacterSelectListItemWidget() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Shows the hero; the frame has set the class, floor and chasm texts before.
  void Fill(DskCharacterInstanceBase* hero);
  void SetHighlighted(bool highlighted);
  void SetSelected(bool selected);
  void SetCheckboxTooltip(const std::string& textId);
  // Asks the hero anew each time, so the answer follows changes to it, and is false before Fill.
  bool IsUsable() const { return DskIsHeroUsable(character_); }
  // Out of view an item is neither hovered, clicked nor updated, and its checkbox is hidden.
  void SetInView(bool inView);

  bool IsInView() const { return inView_; }
  bool IsHighlighted() const { return highlighted_; }
  bool IsSelected() const { return selected_; }
  bool ShowsLastPlayed() const { return showLastPlayed_; }
  int32_t GetMode() const { return mode_; }
  DskCharacterInstanceBase* GetCharacter() const { return character_; }
  Vyr::GUIWidget* GetContent() const { return content_.Get(); }
  Vyr::GUITextWidget* GetClassNameText() const { return className_.Get(); }
  Vyr::GUISpriteWidget* GetClassIcon() const { return classIcon_.Get(); }
  Vyr::GUITextWidget* GetFloorValue() const { return floorValue_.Get(); }
  Vyr::GUITextWidget* GetChasmValue() const { return chasmValue_.Get(); }
  Vyr::GUIWidget* GetChasmIcon() const { return chasmIcon_.Get(); }
  // Not null even in single-player mode, where the box is merely detached.
  Vyr::GUICheckbox* GetCheckbox() const { return checkbox_.Get(); }
  // Null with the large text interface, where the date and time are not looked up, or if the
  // layout file lacks them.
  Vyr::GUITextWidget* GetLastPlayedDate() const { return lastPlayedDate_.Get(); }
  Vyr::GUITextWidget* GetLastPlayedTime() const { return lastPlayedTime_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return tormentGrid_.Get(); }
  Vyr::GUISpriteWidget* GetRewardsIcon() const { return rewardsIcon_.Get(); }
  Vyr::GUIInnerFrame* GetInteractionFrame() const { return interactionFrame_.Get(); }
  Vyr::GUISpriteWidget* GetMouseOverGlow() const { return mouseOverGlow_.Get(); }
  Vyr::GUISpriteWidget* GetLeftSelected() const { return leftSelected_.Get(); }
  Vyr::GUISpriteWidget* GetRightSelected() const { return rightSelected_.Get(); }

  int32_t index = 0;

 private:
  void Build();
  // Called on every update as well as on highlighting, since the player may switch between mouse
  // and pad at any time.
  void UpdatePadHint();

  Vyr::StrongRef<Vyr::GUIWidget> content_;
  // Parts that Build finds by a plain lookup, such as this one, may be null; those it gets or
  // creates are there for the row's lifetime.
  Vyr::StrongRef<Vyr::GUITextWidget> className_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> classIcon_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> chasmValue_;
  Vyr::StrongRef<Vyr::GUIWidget> chasmIcon_;
  Vyr::StrongRef<Vyr::GUICheckbox> checkbox_;
  Vyr::StrongRef<Vyr::GUITextWidget> padHint_;
  Vyr::StrongRef<Vyr::GUITextWidget> lastPlayedDate_;
  Vyr::StrongRef<Vyr::GUITextWidget> lastPlayedTime_;
  Vyr::StrongRef<DskTormentGrid> tormentGrid_;
  Vyr::StrongRef<Vyr::GUIWidget> rewards_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> rewardsIcon_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> innerFrame_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> mouseOverGlow_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> leftSelected_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> rightSelected_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> interactionFrame_;
  bool highlighted_ = false;
  bool selected_ = false;
  // The tick from before the selection; it has a meaning only while selected_ is true.
  bool savedChecked_ = false;
  DskCharacterInstanceBase* character_ = nullptr;  // held by the screen
  // A new row starts out of view and ignores the mouse until SetInView(true).
  bool inView_ = false;
  bool showLastPlayed_ = true;
  int32_t mode_ = COOP;
};
