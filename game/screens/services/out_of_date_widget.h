#pragma once
// The prompt the co-op selection shows while the version check finds this copy older than the newest
// build in use: quit the game (to let it update) or go back.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}

// The prompt's Back: sent to its parents with the prompt as sender.
extern const char DskOutOfDateCloseEvent;

class DskOutOfDateWidget : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskOutOfDateWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayoutFile = "frames\\char_sel_scrn_mlt\\game_out_of_date_message.proto_frm";
  enum EventId : int32_t { QUIT = 100, BACK = 101 };

  explicit DskOutOfDateWidget(std::string name = "unnamed");
  ~DskOutOfDateWidget() override;

  // 0 when Quit or Back was clicked, 1 for everything else.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The pad's Y quits and its B goes back, as the buttons do.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetQuitButton() const { return quit_.Get(); }
  Vyr::GUIButton* GetBackButton() const { return back_.Get(); }

 private:
  void Quit();
  void Back();

  Vyr::StrongRef<Vyr::GUIButton> quit_;
  Vyr::StrongRef<Vyr::GUIButton> back_;
};
