#pragma once
// A pad that the program sees only through the XInput stand-in: the feed installed, an XInput source
// in the root's input sources, and one frame of input at a time.
#include <cstdint>
#include <utility>

#include "engine/app/x_input_source.h"
#include "engine/storage/root.h"
#include "platform/xinput/xinput.h"

namespace VyrTest {

class XInputPad {
 public:
  explicit XInputPad(Vyr::Root* root) : root_(root), source_(new Vyr::XInputSource("xinput")) {
    XInput::SetBackend(&feed_);
    root_->InsertObject(source_, Vyr::Root::INPUT_SOURCES, 1);
    source_->Attach();
  }
  ~XInputPad() {
    root_->RemoveObject(source_);
    XInput::SetBackend(nullptr);
  }
  XInputPad(const XInputPad&) = delete;
  XInputPad& operator=(const XInputPad&) = delete;

  // Pad 0 holds `buttons` (XINPUT_GAMEPAD_* bits) while `update` runs: the source polls first and the
  // frame's input edges end after it, as in the program's frame.
  template <class Update>
  void Frame(uint16_t buttons, Update&& update) {
    XInput::XINPUT_GAMEPAD pad{};
    pad.wButtons = buttons;
    feed_.Set(0, pad);
    source_->Poll();
    std::forward<Update>(update)();
    root_->GetInputState().Update(0.016f);
  }

 private:
  Vyr::Root* root_;
  XInput::Feed feed_;
  Vyr::XInputSource* source_;  // owned by the root's input sources
};

}  // namespace VyrTest
