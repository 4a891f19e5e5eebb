#pragma once
// Two small parts of single-player companions: the window in which the player gives up one of the
// hero's two companions for an offered one (or turns the offer down), and the companion slot of the
// hero details panel.
#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/battle_gui/widgets/message_box.h"

class DskMessageBox;

// Sent to the frame's observers and parents once a retirement is confirmed; `companion` was retired.
extern const char DskCompanionRetiredEvent;

struct DskCompanionRetired : Vyr::Event {
  DskCompanionRetired(DskCharacterInstanceCompanion* retired, Vyr::Object* from)
      : Vyr::Event(&DskCompanionRetiredEvent, 0, from), companion(retired) {}
  DskCharacterInstanceCompanion* companion;
};

class DskCompanionRetireFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskCompanionRetireFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\retire_companion\\retire_companion.proto_frm";
  // The frame file's button ids: the two Retire buttons, Reject, and the three details buttons.
  enum ButtonId : int32_t { RETIRE_FIRST = 1, RETIRE_SECOND = 2, REJECT = 3, DETAILS_FIRST = 4 };
  static constexpr int kPanels = 3;

  explicit DskCompanionRetireFrame(std::string name = "unnamed");
  ~DskCompanionRetireFrame() override;

  // The two current companions and the offered one, each shown in its panel.
  void SetCompanions(DskCharacterInstanceCompanion* first, DskCharacterInstanceCompanion* second,
                     DskCharacterInstanceCompanion* offered);
  // Asks, in a message box, whether to retire current companion 0 or 1.
  void ConfirmRetire(int32_t index);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // The direction, 0 to 15, in which a figure at the origin looks at the point (screen pixels).
  static int32_t FacingAngle(float pointX, float pointY, float originX, float originY);

  DskMessageBox* GetConfirmBox() const;
  // A confirmation box is up and not yet answered (an answered box fades out before it goes).
  bool IsConfirmOpen() const;
  int32_t GetPendingRetire() const { return pendingRetire_; }
  Vyr::GUIWidget* GetPanel(int index) const { return panels_[static_cast<size_t>(index)].Get(); }
  Vyr::HierHierarchyWidget* GetAvatarHierarchy(int index) const { return avatars_[static_cast<size_t>(index)].Get(); }
  Vyr::GUIButton* GetActionButton(int index) const { return actionButtons_[static_cast<size_t>(index)].Get(); }
  DskCharacterInstanceCompanion* GetCompanion(int index) const { return companions_[static_cast<size_t>(index)].Get(); }

 private:
  void FillCompanionPanel(Vyr::GUIWidget* panel, DskCharacterInstanceCompanion* companion, int index);
  void Close();
  // The character details screen of the companion in panel `index`.
  void OpenDetails(int32_t index);
  // The three action buttons become the pad's targets the first time the frame's list is empty.
  void RegisterPadTargets();
  // The Reject glyph, the controller's Reject, and the details of the panel whose action the pointer is on;
  // true when it acted.
  bool UpdatePadAndDetails(Vyr::Point3D<float> offset);

  std::array<Vyr::StrongRef<Vyr::HierHierarchyWidget>, kPanels> avatars_;
  std::array<Vyr::StrongRef<Vyr::GUIWidget>, kPanels> panels_;
  std::array<Vyr::StrongRef<Vyr::GUIButton>, kPanels> actionButtons_;
  std::array<Vyr::StrongRef<Vyr::GUIButton>, kPanels> detailsButtons_;
  std::array<Vyr::StrongRef<DskCharacterInstanceCompanion>, kPanels> companions_;
  Vyr::WeakRef confirmBox_;
  int32_t pendingRetire_ = -1;
};

namespace DskCompanionRetireFrameShared {

void RegisterControls(Vyr::CppClass* cls);
// The companion class's name text id: its object name and "_name".
std::string NameId(DskCharacterInstanceCompanion* companion);
std::string HitPoints(DskCharacterInstanceCompanion* companion, const char* format);

}  // namespace DskCompanionRetireFrameShared
