#pragma once
// The small modal prompt that asks to confirm retiring a hero (mode 0) or abandoning a defeated one
// (mode 1). It retires nothing itself: on OK it announces the confirmation to its observers and
// parents, and whoever opened it carries it out.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}

// The player confirmed the prompt (no id, no object).
extern const char DskRetireCharacterConfirmedEvent;

class DskRetireCharacterFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskRetireCharacterFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : int32_t { RETIRE = 0, ABANDON = 1 };
  enum EventId : int32_t { OK = 1, CANCEL = 2 };
  static constexpr const char* kRetireLayout = "frames\\char_sel_scrn_mlt\\retire_character_title.proto_frm";
  static constexpr const char* kAbandonLayout = "frames\\char_sel_scrn_mlt\\abandon_character.proto_frm";

  // Mode 1 is the abandon prompt "Abandon", every other mode the retire prompt "Retire".
  explicit DskRetireCharacterFrame(int32_t mode);
  // The factories' prompt: the retire prompt.
  explicit DskRetireCharacterFrame(std::string name = "unnamed");
  ~DskRetireCharacterFrame() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The pad's confirm button confirms, its back button cancels.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Tells the observers, then the parents until one consumes it, and closes the prompt.
  void Confirm();

  Vyr::GUIButton* GetOkButton() const { return ok_.Get(); }
  Vyr::GUIButton* GetCancelButton() const { return cancel_.Get(); }

 private:
  void Build(int32_t mode);

  Vyr::StrongRef<Vyr::GUIButton> ok_;
  Vyr::StrongRef<Vyr::GUIButton> cancel_;
  bool answered_ = false;
};
