#pragma once
// The left frame of hero creation: a button per hero class (locked ones show a lock and cannot be
// chosen), exactly one of them selected, and the selected class's stats and fluff text.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskSelectClassFrameGrid;

// Sent to the frame's parents when the player picks another class; `cls` is the class.
extern const char DskClassSelectedEvent;

struct DskClassSelected : Vyr::Event {
  DskClassSelected(DskCharacterClass* chosen, Vyr::Object* from)
      : Vyr::Event(&DskClassSelectedEvent, 0, from), cls(chosen) {}
  DskCharacterClass* cls;
};
// Sent to the frame's parents by the cards button (no payload).
extern const char DskShowClassDeckEvent;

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

namespace DskSelectClassFrameShared {

void RegisterControls(Vyr::CppClass* cls);

}  // namespace DskSelectClassFrameShared
