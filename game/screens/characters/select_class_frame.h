#pragma once
// The left frame of hero creation: a button per hero class (locked ones show a lock and cannot be
// chosen), exactly one of them selected, and the selected class's stats and fluff text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/scrollable_widget_grid.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;

// Sent to the frame's parents when the player picks another class; `cls` is the class.
extern const char DskClassSelectedEvent;
struct DskClassSelected : Vyr::Event {
  DskClassSelected(DskCharacterClass* chosen, Vyr::Object* from)
      : Vyr::Event(&DskClassSelectedEvent, 0, from), cls(chosen) {}
  DskCharacterClass* cls;
};
// Sent to the frame's parents by the cards button (no payload).
extern const char DskShowClassDeckEvent;

class DskCharacterClassButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCharacterClassButton)
 public:
  static constexpr const char* kButtonFile = "frames\\char_creat\\char_class_button.vyr";
  static constexpr const char* kLockedButtonFile = "frames\\char_creat\\char_class_button_locked.vyr";
  // The id of the button file's activation, and of the choice the button sends on.
  static constexpr int32_t kFileEventId = 10, kEventId = 20;

  explicit DskCharacterClassButton(std::string name = "unnamed");
  ~DskCharacterClassButton() override;

  // Loads the normal or the locked button file for the class; nothing for a null class.
  void SetCharacterClass(DskCharacterClass* cls);
  void SetSelected(bool selected);
  bool IsSelected() const { return selected_; }
  // The button the gamepad's stick stands on; outlined while the pad drives the screen.
  void SetGamepadHighlighted(bool on) { gamepadHighlighted_ = on; }
  bool IsGamepadHighlighted() const { return gamepadHighlighted_; }
  bool IsLocked() const { return locked_; }
  const std::string& GetClassName() const { return className_; }
  Vyr::GUIWidget* GetButtonFile() const { return buttonFile_.Get(); }
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }
  Vyr::GUISpriteWidget* GetClassIcon() const { return classIcon_.Get(); }

  // The file's activation becomes a choice, sent to the parents, unless this button is already
  // the selection or the pointer is outside the grid.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Runs the grow-in or shrink-out; a button that has shrunk out leaves its parents.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Scaled about its centre while it grows in or shrinks out; outlined while the pad points at it.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  enum AnimState : int32_t { APPEARING = 0, IDLE = 1, DISAPPEARING = 2 };
  static constexpr float kAnimLength = 0.5f, kDisappearSpeed = 1.5f;
  // Restarts the grow-in (at speed 1) or the shrink-out (at speed 1.5).
  void StartAppear();
  void StartDisappear();
  // The drawing scale of the current animation; 1 while idle.
  float GetAnimScale() const;
  AnimState GetAnimState() const { return animState_; }
  bool IsHovered() const { return hovered_; }

  // Set by the grid each frame.
  bool pointerInGrid = true;
  int32_t easeType = 0;

 private:
  Vyr::StrongRef<Vyr::GUIWidget> buttonFile_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> classIcon_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
  std::string className_;
  bool selected_ = false;
  bool locked_ = false;
  bool hovered_ = false;
  bool gamepadHighlighted_ = false;
  AnimState animState_ = IDLE;
  float animTime_ = 0;
  float animSpeed_ = 1;
};

// The scrollable grid of class buttons; keeps exactly one selected.
class DskSelectClassFrameGrid : public DskScrollableWidgetGrid {
  VYR_DECLARE_CLASS(DskSelectClassFrameGrid)
 public:
  static constexpr float kItemSize = 110, kSpacing = 30;

  explicit DskSelectClassFrameGrid(std::string name = "unnamed");

  // Loads the scrollable layout, then centres the inner grid's rows at the top in cells of one size.
  void Init() override;
  // Appends the button to the inner grid (building the layout first) and refreshes the scrollbar.
  void AddButton(DskCharacterClassButton* button);
  std::vector<DskCharacterClassButton*> GetButtons();
  DskCharacterClassButton* GetSelectedButton();
  // The button carrying the gamepad's highlight, or null.
  DskCharacterClassButton* GetHighlightedButton();
  // Moves the highlight `delta` buttons on or back in child order, clamped to the first and the last
  // button; nothing without a highlighted button.
  void MoveClassHighlight(int delta);
  // Columns and rows of the inner grid's last arrangement, at least one each.
  int32_t GetColumnCount();
  int32_t GetRowCount();

  // A choice moves the selection to its sender and goes on to the parents.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Keeps the pad's highlight (else the selection) in view, scrolls only under the pointer or for the pad, tells every
  // button whether the pointer is inside the grid, and takes the input while the pointer is over it.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

 protected:
  bool TakesScrollInput() override { return takesScroll_; }

 private:
  void KeepPadFocusInView();

  bool takesScroll_ = false;
};

class DskSelectClassFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskSelectClassFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\char_creat\\left_wnd_create.proto_frm";
  static constexpr const char* kExtendedFrameFile = "frames\\char_creat\\left_wnd_create_extended.proto_frm";
  static constexpr int32_t kCardsEventId = 10;

  explicit DskSelectClassFrame(std::string name = "unnamed");
  ~DskSelectClassFrame() override;

  // The class of the selected button; null when none is selected or the class is unknown.
  DskCharacterClass* GetSelectedClass();
  // The gamepad's step: the selection moves `step` buttons on or back, clamped to the grid.
  void MoveSelection(int step);
  DskSelectClassFrameGrid* GetGrid() const { return grid_.Get(); }
  Vyr::GUITextWidget* GetClassNameText() const { return className_.Get(); }
  Vyr::GUITextWidget* GetHpValue() const { return hpValue_.Get(); }
  Vyr::GUITextWidget* GetResourceValue() const { return resourceValue_.Get(); }
  Vyr::GUITextWidget* GetFluff() const { return fluff_.Get(); }
  Vyr::GUIButton* GetCardsButton() const { return cardsButton_.Get(); }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // While the frame grows in or shrinks out, its class buttons do the same.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

 private:
  void BindControls();
  void BuildClassGrid();
  void ShowClassStats(DskCharacterClass* cls);

  Vyr::StrongRef<DskSelectClassFrameGrid> grid_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> resourceValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> className_;
  Vyr::StrongRef<Vyr::GUITextWidget> fluff_;
  Vyr::StrongRef<Vyr::GUIButton> cardsButton_;
};

// Whether a class may be chosen; records in the global progress (marked for saving) the unlock of a
// class open from the start, or of any class once a standard run was won to the end.
bool DskIsClassUnlocked(DskCharacterClass* cls);
