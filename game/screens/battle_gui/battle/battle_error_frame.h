#pragma once
// The small message frame that reports a failed battle or co-op transition: a headline, the error
// code with its own text, and an OK button. Whoever observes it decides when it goes; without
// observers it closes itself on OK.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

// Sent to the frame's observers when the player confirmed the message; the frame is the sender.
struct DskEventBattleErrorClosed : Vyr::Event {
  static const char kKind;
  explicit DskEventBattleErrorClosed(Vyr::Object* frame) : Vyr::Event(&kKind, 0, frame) {}
};

class DskBattleErrorFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskBattleErrorFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayout = "frames\\error_messages\\connection_error_msg.proto_frm";

  explicit DskBattleErrorFrame(std::string name = "unnamed", int32_t errorCode = 0);
  ~DskBattleErrorFrame() override;

  // Any activation notifies the observers, then closes the frame when nobody observes it. Always 1.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  Vyr::GUIButton* GetOkButton() const { return ok_.Get(); }
  Vyr::GUITextWidget* GetLabel() const { return label_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIButton> ok_;
  Vyr::StrongRef<Vyr::GUITextWidget> label_;
};
