/*
 * Turns the characters handed out by the root into edits of the widget's label. The constructor
 * puts the widget at the head of the root's receiver list and the destructor takes it out. OnChar
 * deals with backspace and enter first, then filters by allowed characters and the length limit;
 * typed changes reach both the drawer and the widget's event listeners. Lengths and caret
 * positions count characters, not bytes.
 */
#include "engine/gui/gui_input_widget.h"

#include <utf8.h>

#include <algorithm>
#include <list>

#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/utf8_text.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
const char kFactoryChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The root hands characters to its receivers in list order; a new input widget goes first.
void PutFirst(Root* root, ICharEventReceiver* receiver) {
  // Works from a copy because both loops change the root's list. Removing the others and adding
  // them back after the new receiver keeps their relative order.
  std::list<ICharEventReceiver*> others = root->TextListeners();
  for (ICharEventReceiver* r : others) root->RemoveTextListener(r);
  root->AddTextListener(receiver);
  for (ICharEventReceiver* r : others) root->AddTextListener(r);
}
}  // namespace

GUIInputWidget::GUIInputWidget(std::string name, Point3D<float> position)
    : GUIWidget(std::move(name), position, std::string(), 0, false) {
  SetAllowedChars(kFactoryChars);
  if (Root* root = Root::Instance()) PutFirst(root, this);
}

GUIInputWidget::~GUIInputWidget() {
  // Only this widget's own entry leaves the list: another receiver may be first by now.
  if (Root* root = Root::Instance()) root->RemoveTextListener(this);
}

uint32_t GUIInputWidget::GetTextLength() { return static_cast<uint32_t>(Utf8Text::Length(GetLabel())); }

// Replaces the whole set. Null leaves it empty, and then every character is refused.
void GUIInputWidget::SetAllowedChars(const char* text) {
  allowed_.clear();
  if (!text) return;
  std::string valid = Utf8Text::Valid(text);
  for (auto it = valid.begin(); it != valid.end();) allowed_.push_back(utf8::unchecked::next(it));
}

bool GUIInputWidget::Allows(uint32_t c) const {
  // A set holding a single zero switches the filter off.
  if (allowed_.size() == 1 && allowed_[0] == 0) return true;
  return std::find(allowed_.begin(), allowed_.end(), c) != allowed_.end();
}

void GUIInputWidget::SetMaxLabelLength(uint32_t n) {
  maxLength_ = n;
  if (GetTextLength() <= n) return;
  SetLabel(Utf8Text::Prefix(GetLabel(), n));
  SendWidgetEvent(&GUIEventTextChanged);
}

bool GUIInputWidget::OnChar(uint32_t c) {
  auto notify = [this](int code) { IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0); };
  // Editing works on valid UTF-8; a label that came in broken is repaired by the first edit.
  std::string label = Utf8Text::Valid(GetLabel());
  const uint32_t count = static_cast<uint32_t>(Utf8Text::Length(label));
  // The cursor offset is counted from the end of the label: with "abcd" and -1 the caret is 3, so
  // backspace erases "c" and typing "x" gives "abcxd". The clamp keeps the caret inside the label
  // when the text is shorter than the offset reaches.
  const int64_t caret = std::clamp<int64_t>(static_cast<int64_t>(count) + cursorOffset_, 0, count);
  if (c == kBackspace) {
    if (count == 0) return false;
    if (caret >= 1) {
      size_t from = Utf8Text::OffsetOf(label, static_cast<size_t>(caret - 1));
      size_t to = Utf8Text::OffsetOf(label, static_cast<size_t>(caret));
      label.erase(from, to - from);
      SetLabel(label);
    }
    notify(NOTIFY_TEXT_CHANGED);
    SendWidgetEvent(&GUIEventTextChanged);
    return false;
  }
  if (c == kEnter) {
    notify(NOTIFY_ENTER);
    SendWidgetEvent(&GUIEventActivated);
    return false;
  }
  if (c == kBackslash || !Utf8Text::IsScalarValue(c) || !Allows(c)) return false;
  // Tested after the filter, so a disallowed character never reports a full label. The label can
  // already be over the limit, since loading sets the limit without cutting the text.
  if (count >= maxLength_) {
    notify(NOTIFY_TEXT_REFUSED);
    SendWidgetEvent(&GUIEventTextLimitReached);
    return false;
  }
  std::string encoded = Utf8Text::Encode(c);
  if (cursorOffset_ == 0)
    label += encoded;
  else
    label.insert(Utf8Text::OffsetOf(label, static_cast<size_t>(caret)), encoded);
  SetLabel(label);
  notify(NOTIFY_TEXT_CHANGED);
  SendWidgetEvent(&GUIEventTextChanged);
  return false;
}

bool GUIInputWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || (version != 1 && version != 2)) return false;
  if (!s->Serialize32(&maxLength_, 1)) return false;
  // A version 1 record ends here, and the widget keeps the allowed set it already had.
  if (version < 2) return true;
  uint32_t count = static_cast<uint32_t>(allowed_.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // Read one at a time: a count the record cannot hold ends at its last byte, not in memory.
    std::vector<uint32_t> chars;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t c = 0;
      if (!s->Serialize32(&c, 1)) return false;
      chars.push_back(c);
    }
    // Swapped in only after every read succeeded, so a truncated list leaves the old set in place.
    allowed_ = std::move(chars);
    return true;
  }
  return allowed_.empty() || s->Serialize32(allowed_.data(), count);
}

void GUIInputWidget::RegisterProperties(CppClass* cls) {
  using W = GUIInputWidget;
  // Setting goes through SetMaxLabelLength, so lowering the property also cuts a label that is too
  // long and sends the text event.
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Max Label Length", 0, [](W& w) { return w.GetMaxLabelLength(); },
      [](W& w, const uint32_t& v) { w.SetMaxLabelLength(v); }));
}

VYR_IMPLEMENT_CLASS(GUIInputWidget, "GUIInputWidget", nullptr, nullptr, nullptr, &GUIInputWidget::RegisterProperties,
                    VYR_BASE(GUIInputWidget, GUIWidget), VYR_BASE(GUIInputWidget, ICharEventReceiver))

}  // namespace Vyr
