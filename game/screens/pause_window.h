#pragma once
// The pause menu over the current screen: awards, options, leaving or abandoning the run, quitting
// and resuming. The screen that opens it decides whether abandoning is allowed.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/frame.h"

namespace Vyr {
class GUIButton;
}

class DskPauseWindow : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskPauseWindow)
 public:
  static constexpr const char* kLayout = "frames\\pause_menu\\pause_menu.proto_frm";
  static constexpr const char* kName = "Dsk Pause";
  enum EventId : int32_t { AVATAR = 0, AWARDS = 1, OPTIONS = 2, ABANDON = 3, LEAVE = 4, EXIT = 5, RESUME = 6 };

  explicit DskPauseWindow(bool abandonAllowed = true);
  // Factories: any given name builds a window that allows abandoning.
  explicit DskPauseWindow(std::string name);
  ~DskPauseWindow() override;

  void Build(bool abandonAllowed);
  void BindButtons(bool abandonAllowed);

  // The pad's Start resumes while the mouse input is not taken.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIButton* GetButton(EventId id) const;

 private:
  Vyr::StrongRef<Vyr::GUIButton> buttons_[7];
};
