#pragma once
// Asked in the co-op party when the party changed since the hero last agreed to stay with it, or on
// the last floor: stay with this party or leave it. The answer goes to the observers.
#include <string>

#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr

// Sent to the observers as {tag, 0, the frame}.
extern const char DskStayInPartyChosenEvent;
extern const char DskLeavePartyChosenEvent;

class DskStayInPartyFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskStayInPartyFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kInstanceName = "Stay in party";
  static constexpr const char* kLayout = "frames\\stay_in_party\\wnd_stay_in_party.proto_frm";
  enum : int32_t { kStayId = 101, kLeaveId = 102 };

  explicit DskStayInPartyFrame(std::string name = "unnamed");
  ~DskStayInPartyFrame() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetStayButton() const { return stay_; }
  Vyr::GUIButton* GetLeaveButton() const { return leave_; }

 private:
  // Closes the frame, then tells the observers; their answer.
  int Answer(const char& kind);

  Vyr::GUIButton* stay_ = nullptr;  // one reference each
  Vyr::GUIButton* leave_ = nullptr;
  bool answered_ = false;
};
