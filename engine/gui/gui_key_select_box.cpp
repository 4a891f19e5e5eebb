/*
 * While the box has the focus, the next press is taken by CaptureKey, which stores the code,
 * rebuilds the label and gives the focus up. UpdateWidget replaces the input box's own update and
 * calls GUIWidget's directly, so there is no caret navigation, glow or gamepad keyboard here.
 * SetKey and the string setters do not touch the label; UpdateLabel has to be called after them.
 */
#include "engine/gui/gui_key_select_box.h"

#include <algorithm>

#include "engine/gui/i_gui_drawer.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"

namespace Vyr {

namespace {
constexpr int kKeyEscape = 27;
}  // namespace

VYR_CLASS(GUIKeySelectBox, GUIInputbox)
VYR_BUILDABLE_FROM_STREAMS(GUIKeySelectBox)

GUIKeySelectBox::GUIKeySelectBox(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIInputbox(std::move(name), position, size) {
  UpdateLabel();
}

void GUIKeySelectBox::UpdateLabel() {
  // These key codes equal their ASCII characters, so 65 is shown as "A". Other codes are looked up
  // by prefix and number: prefix "key_" and code 112 give the id "key_112".
  if ((key_ >= '0' && key_ <= '9') || (key_ >= 'A' && key_ <= 'Z')) {
    SetLabel(std::string(1, static_cast<char>(key_)));
    return;
  }
  const std::string code = std::to_string(key_);
  Root* root = Root::Instance();
  if (!root) {
    SetLabel(code);
    return;
  }
  StringTable& table = root->GetStringTable();
  const std::string id = keyNamePrefix_ + code;
  if (table.HasString(id)) {
    SetLabel(table.GetString(id));
    return;
  }
  // A box given no pattern shows the code: an empty id would ask the table for a string without a name.
  if (namelessKeyPattern_.empty()) {
    SetLabel(code);
    return;
  }
  const std::string pattern = table.GetString(namelessKeyPattern_);
  SetLabel(FormatString(pattern, 1, code));
}

// Acts on whichever widget holds the focus; if that widget refuses, the focus stays where it is.
void GUIKeySelectBox::ReleaseFocus() {
  GUIWidget* focused = GetFocus();
  if (!focused || !focused->CanReleaseFocus(nullptr)) return;
  focused->OnFocusLost(nullptr);
  FocusedWidget.Reset();
}

void GUIKeySelectBox::CaptureKey() {
  InputState& input = Root::Instance()->GetInputState();
  // Codes 0-254 are keys and mouse buttons; the last entry of the key table is the pads' code.
  int key = kPadKey;
  // The lowest code wins when several are pressed at once: 16 and 65 together give 16.
  for (int k = 0; k < kPadKey; ++k) {
    if (input.IsKeyPressed(k)) {
      key = k;
      break;
    }
  }
  if (key == kImeProcessKey) {
    // The old key and the focus are kept, so the box goes on waiting, unless Escape is down, which
    // ends the wait.
    refused_ = true;
    feedbackTime_ = kFeedbackTime;
    if (input.IsKeyDown(kKeyEscape)) {
      UpdateLabel();
      ReleaseFocus();
      input.blocked = 1;
      input.autoUnblock = 1;
    }
    return;
  }
  for (GUIKeySelectBox* other : Instances()) {
    if (other != this && other->key_ == key) {
      // Must run before key_ is overwritten: if this box holds 65 and the other 66, pressing 66
      // leaves the other with 65.
      other->key_ = key_;
      other->UpdateLabel();
      break;
    }
  }
  key_ = static_cast<uint8_t>(key);
  UpdateLabel();
  ReleaseFocus();
}

int GUIKeySelectBox::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  GUIRect rect = GUIWidget::GetRect(offset);
  // Clamping to 0 makes the exact comparison below work. Counting down before the capture gives a
  // new refusal its full 2 seconds.
  feedbackTime_ = std::max(feedbackTime_ - dt, 0.0f);
  if (feedbackTime_ == 0) refused_ = false;
  // Comes before the click handling, so the press that gives the box the focus is not itself taken
  // as the key.
  if (root && HasFocus(this) && enabled_ && root->GetInputState().IsAnyPressed()) CaptureKey();
  clickedWhileFocused_ = false;
  if (root && root->GetInputState().IsKeyPressed(1) && IsMouseInRect(rect)) {
    if (HasFocus(this)) {
      StoreClick();
      return 0;
    }
    if (SetFocus(this)) {
      cursorOffset_ = 0;
      BlockInput();
      return 0;
    }
  }
  AdvanceBlink(dt);
  IGUIDrawer::GetCurrent()->UpdateKeySelectBox(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIKeySelectBox::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawKeySelectBox(this, dt, offset, param);
}

bool GUIKeySelectBox::Serialize(ObjectSerializator* s) {
  if (!GUIInputbox::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // The order of these calls is the record's layout, and the first failure stops the rest. The
  // refusal state is not stored.
  return s->SerializeBytes(&version, 1) && s->SerializeString(keyNamePrefix_) &&
         s->SerializeString(namelessKeyPattern_) && s->SerializeString(feedbackText_) &&
         s->SerializeBytes(&key_, 1) && s->Serialize32(&reserved_, 1);
}

}  // namespace Vyr
