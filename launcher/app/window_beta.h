#pragma once
// The window of a beta build that offers to create a beta profile or to switch profiles, and tells
// its listener once a beta profile was created.
#include <cstdint>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class OrvWindowBeta : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowBeta)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\beta_profile.proto_frm";
  enum Events : int32_t { EV_CANCEL = 1, EV_CREATE = 2, EV_CHANGE = 3 };

  explicit OrvWindowBeta(std::string name = "unnamed");
  ~OrvWindowBeta() override;

  void Initialize();
  // The object told (OrvPedestal::NotifyClicked) once a beta profile was created; a reference is held.
  void SetListener(Vyr::Object* listener);
  Vyr::Object* GetListener() const { return listener_; }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  using GUIFrame::Import;
  bool Import(int type, const std::string& path) override;

  Vyr::GUIButton* GetChangeButton() const { return change_; }

 private:
  Vyr::Object* listener_ = nullptr;  // one reference held
  Vyr::GUITextWidget* message_ = nullptr;
  Vyr::GUIButton* change_ = nullptr;
  Vyr::GUIButton* create_ = nullptr;
  Vyr::GUIButton* cancel_ = nullptr;
};
