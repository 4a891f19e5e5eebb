#pragma once
// Two small parts of single-player companions: the window in which the player gives up one of the
// hero's two companions for an offered one (or turns the offer down), and the companion slot of the
// hero details panel.
#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/hier_hierachy_widget.h"
#include "engine/core/singleton.h"
#include "engine/gui/frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_companion.h"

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
  Vyr::HierHierachyWidget* GetAvatarHierarchy(int index) const { return avatars_[static_cast<size_t>(index)].Get(); }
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

  std::array<Vyr::StrongRef<Vyr::HierHierachyWidget>, kPanels> avatars_;
  std::array<Vyr::StrongRef<Vyr::GUIWidget>, kPanels> panels_;
  std::array<Vyr::StrongRef<Vyr::GUIButton>, kPanels> actionButtons_;
  std::array<Vyr::StrongRef<Vyr::GUIButton>, kPanels> detailsButtons_;
  std::array<Vyr::StrongRef<DskCharacterInstanceCompanion>, kPanels> companions_;
  Vyr::WeakRef confirmBox_;
  int32_t pendingRetire_ = -1;
};

class DskCompanionSelectScreenWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCompanionSelectScreenWidget)
 public:
  static constexpr const char* kPresentFile = "frames\\char_sel_scrn_sngl\\companion_present_widget.vyr";
  static constexpr const char* kLockedFile = "frames\\char_sel_scrn_sngl\\companion_locked_widget.vyr";
  static constexpr int32_t kCheckStatsEventId = 2137;
  // The direction the figure faces.
  static constexpr int32_t kFigureDirection = 11;

  explicit DskCompanionSelectScreenWidget(std::string name = "unnamed");
  ~DskCompanionSelectScreenWidget() override;

  void SetCompanion(DskCharacterInstanceCompanion* companion);
  // The locked placeholder; no companion is held.
  void SetLocked();
  // "Check Stats" opens the held companion's character details screen; a locked slot ignores it.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskCharacterInstanceCompanion* GetCompanion() const { return companion_.Get(); }
  Vyr::GUIWidget* GetContent() const { return content_.Get(); }
  Vyr::GUITextWidget* GetNameLabel() const { return nameLabel_.Get(); }
  Vyr::GUITextWidget* GetHpLabel() const { return hpLabel_.Get(); }
  Vyr::HierHierachyWidget* GetHierarchy() const { return hierarchy_.Get(); }
  Vyr::GUIButton* GetCheckStatsButton() const { return checkStats_.Get(); }

 private:
  void ClearContent();
  void Refresh();

  Vyr::StrongRef<Vyr::GUIWidget> content_;
  Vyr::StrongRef<Vyr::GUIButton> checkStats_;
  Vyr::StrongRef<Vyr::GUITextWidget> nameLabel_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpLabel_;
  Vyr::StrongRef<Vyr::HierHierachyWidget> hierarchy_;
  Vyr::StrongRef<DskCharacterInstanceCompanion> companion_;
};
