#pragma once
// The status popup of a running join on the co-op selection: a status line, Cancel and, when the flow
// allows it, a second choice (host now and stay open); the buttons are sent to the popup's parents.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

class DskCharacterSelectJoinPopup : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskCharacterSelectJoinPopup)
 public:
  enum : int32_t { kCancelId = 1, kSecondId = 2 };

  explicit DskCharacterSelectJoinPopup(std::string name = "Join Popup");
  ~DskCharacterSelectJoinPopup() override;

  // A plain status shows the id through the string table; otherwise the id's text has its
  // placeholder filled with the parameter.
  void SetStatus(const std::string& textId, const std::optional<std::string>& parameter, bool plain);
  void SetButtonsEnabled(bool enabled);
  // Attaches the second button beside the cancel button, both 10 units from the centre.
  void ShowSecondButton();
  bool IsSecondShown() const { return secondShown_; }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetCancelButton() const { return cancel_.Get(); }
  Vyr::GUIButton* GetSecondButton() const { return second_.Get(); }
  Vyr::GUITextWidget* GetLabel() const { return label_.Get(); }

 protected:
  // Imports the frame file and binds the buttons and the label by these names.
  void Build(const char* frameFile, const char* cancelName, const char* secondName, const char* labelName);
  void SendToParents(const char& tag, Vyr::Object* sender);

 private:
  Vyr::StrongRef<Vyr::GUIButton> cancel_;
  Vyr::StrongRef<Vyr::GUIButton> second_;
  Vyr::StrongRef<Vyr::GUITextWidget> label_;
  bool secondShown_ = false;
};
