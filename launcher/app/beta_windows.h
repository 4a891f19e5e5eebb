#pragma once
// Windows of beta builds: OrvWindowBeta offers to create a beta profile or to switch profiles,
// OrvWindowNoBeta says there is no beta of the product, OrvWindowBetaWarning warns with accept and
// reject buttons (which both only close it for now).
#include <string>

#include "engine/gui/frame.h"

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

class OrvWindowNoBeta : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowNoBeta)
 public:
  static constexpr const char* kFrameFile = "frames\\no_beta.proto_frm";
  // The frame's closing button.
  static constexpr const char* kCloseButton = "btnClose";
  enum Events : int32_t { EV_CLOSE = 1 };

  explicit OrvWindowNoBeta(std::string name = "unnamed");
  ~OrvWindowNoBeta() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
};

class OrvWindowBetaWarning : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowBetaWarning)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\beta_warning.proto_frm";
  enum Events : int32_t { EV_REJECT = 1, EV_ACCEPT = 2 };

  explicit OrvWindowBetaWarning(std::string name = "unnamed");
  ~OrvWindowBetaWarning() override;

  void Initialize();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  using GUIFrame::Import;
  bool Import(int type, const std::string& path) override;

 private:
  Vyr::GUITextWidget* message_ = nullptr;
  Vyr::GUIButton* accept_ = nullptr;
  Vyr::GUIButton* reject_ = nullptr;
};
