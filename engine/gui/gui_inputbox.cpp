/*
 * Each update moves the caret from the navigation keys, collects text from the gamepad keyboard,
 * handles a click through Focus, then advances the blink and calls the current drawer. Typed
 * characters arrive separately through OnChar, which passes them to the base only while the box is
 * enabled and focused. Both paths share cursorOffset_, which counts back from the end of the text,
 * so 0 is the end and minus the text length is the start. A current drawer must exist before a box
 * is constructed, updated or rendered.
 */
#include "engine/gui/gui_inputbox.h"

#include <algorithm>
#include <cstddef>
#include <utf8.h>
#include <utility>

#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/font_record.h"
#include "engine/gui/input_box.h"
#include "engine/gui/utf8_text.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
constexpr int kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyRight = 39;
// Seconds an arrow key is held before it repeats, then seconds between repeats; Navigate takes at
// most one step per update.
constexpr float kRepeatDelay = 0.5f, kRepeatStep = 0.025f;

bool Released(const InputState& input, int key) { return !input.blocked && (input.keys[key] & KEY_RELEASED); }
}  // namespace

VYR_CLASS(GUIInputbox, GUIInputWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIInputbox)

void GUIInputbox::RegisterProperties(CppClass* cls) {
  using W = GUIInputbox;
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  // Goes through SetFont so that a font set as a property also moves the held reference.
  cls->AddValueProperty(new GetSetPointerProp<W, Font>(
      "Font", 0, Font::StaticClass(), [](W& w) { return w.GetFont(); }, [](W& w, Font* f) { w.SetFont(f); }));
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUIInputbox, enabled_))));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Text Navigation", 0, [](W& w) { return w.GetTextNavigation(); },
      [](W& w, const bool& v) { w.SetTextNavigation(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Enable multiple lines", 0, [](W& w) { return w.GetMultiLine(); },
      [](W& w, const bool& v) { w.SetMultiLine(v); }));
}

GUIInputbox::GUIInputbox(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIInputWidget(std::move(name), position) {
  SetSize(size);
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  SetFont(drawer->GetFont(0));
  filterColor_ = drawer->GetColor(1);
}

GUIInputbox::~GUIInputbox() { SetFont(nullptr); }

// The new font gains its reference before the old one loses its own: setting the same font again
// takes a count of 1 to 2 and back, not through 0.
void GUIInputbox::SetFont(Font* font) {
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

// Returns true even for a character it drops. A multi-line box turns 13 into the line feed 10
// first, so the base does not see its kEnter code.
bool GUIInputbox::OnChar(uint32_t c) {
  if (!enabled_ || !HasFocus(this)) return true;
  if (multiLine_ && c == 13) c = 10;
  return GUIInputWidget::OnChar(c);
}

void GUIInputbox::BlockInput() {
  if (Root* root = Root::Instance()) {
    root->GetInputState().blocked = 1;
    root->GetInputState().autoUnblock = 1;
  }
}

// The flag lasts until the next UpdateWidget clears it, so the click position is fresh only while
// the flag is set.
void GUIInputbox::StoreClick() {
  clickedWhileFocused_ = true;
  if (Root* root = Root::Instance())
    clickPosition_ = {static_cast<float>(root->GetInputState().cursorX),
                      static_cast<float>(root->GetInputState().cursorY)};
  BlockInput();
}

// The excess is dropped at the wrap: 1.19 plus 0.02 passes 1.2 and restarts at 0, not at 0.01.
void GUIInputbox::AdvanceBlink(VyrTime dt) {
  blinkTime_ += dt;
  if (blinkTime_ > kBlinkPeriod) blinkTime_ = 0;
}

// Returns 0 when the box already had the focus or nobody had it, and 1 when another widget held
// it, whether or not that widget gave way.
int GUIInputbox::Focus() {
  GUIGamepadKeyboard& pad = GetGamepadKeyboard();
  // The keyboard hooks may be unset, so each is tested before its call. The flag makes later
  // updates poll for the finished text.
  if (pad.UsesGamepadTextInput && pad.UsesGamepadTextInput()) {
    waitingForGamepadText_ = true;
    if (pad.ShowGamepadTextInput)
      pad.ShowGamepadTextInput(0, multiLine_, maxLength_, GetLabel(), gamepadInputDescription_);
  }
  if (HasFocus(this)) {
    StoreClick();
    return 0;
  }
  if (GUIWidget* other = GetFocus()) {
    // The focus moves last, so both callbacks run before FocusedWidget names this box.
    if (other->CanReleaseFocus(this)) {
      other->OnFocusLost(this);
      OnFocusGained(other);
      FocusedWidget = this;
    }
    return 1;
  }
  FocusedWidget = this;
  OnFocusGained(nullptr);
  cursorOffset_ = 0;
  BlockInput();
  return 0;
}

void GUIInputbox::Navigate(VyrTime dt) {
  InputState& input = Root::Instance()->GetInputState();
  bool step = false;
  if (repeating_) {
    holdTime_ += dt;
    if (holdTime_ >= kRepeatDelay) {
      repeatTime_ += dt;
      if (repeatTime_ >= kRepeatStep) {
        step = true;
        repeatTime_ -= kRepeatStep;
      }
    }
  }
  // A fresh press steps at once and restarts both timers; a press of any other key ends the
  // repeat.
  if (input.IsKeyPressed(kKeyLeft) || input.IsKeyPressed(kKeyRight)) {
    repeating_ = true;
    step = true;
    holdTime_ = repeatTime_ = 0;
  } else if (input.IsAnyPressed()) {
    repeating_ = false;
  }
  if (Released(input, kKeyLeft) || Released(input, kKeyRight)) repeating_ = false;
  const int32_t length = static_cast<int32_t>(GetTextLength());
  if (step) {
    // Each step puts the blink at the same phase, leaving 0.49 of the 1.2 second period before it
    // wraps.
    blinkTime_ = 0.71f;
    if (input.IsKeyDown(kKeyLeft))
      --cursorOffset_;
    else if (input.IsKeyDown(kKeyRight))
      ++cursorOffset_;
    // With 5 code points the range is -5 to 0, so Left at -5 gives -6 and is pulled back to -5.
    cursorOffset_ = std::clamp(cursorOffset_, -length, 0);
  }
  if (input.IsKeyPressed(kKeyHome)) cursorOffset_ = -length;
  if (input.IsKeyPressed(kKeyEnd)) cursorOffset_ = 0;
}

void GUIInputbox::TakeGamepadText() {
  GUIGamepadKeyboard& pad = GetGamepadKeyboard();
  if (!pad.TakeGamepadText) return;
  // The keyboard hands its text out once: later frames bring nothing, and the text already typed
  // in must stay.
  std::string text = pad.TakeGamepadText();
  if (text.empty()) return;
  // utf8::next throws on malformed input, so the text goes through Utf8Text::Valid before the loop
  // below.
  text = Utf8Text::Valid(text);
  // The keyboard's text replaces the label. Feeding it through OnChar applies the same checks as
  // typing, including the enabled and focus tests.
  SetLabel(std::string());
  cursorOffset_ = 0;
  for (auto it = text.begin(); it != text.end();) OnChar(utf8::next(it, text.end()));
}

int GUIInputbox::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  // Sampled before the click is handled, so a box that gains the focus in this update starts to
  // navigate in the next one.
  const bool focused = HasFocus(this);
  if (root && focused && enabled_ && textNavigation_) Navigate(dt);
  GUIGamepadKeyboard& pad = GetGamepadKeyboard();
  if (focused && waitingForGamepadText_ && pad.UsesGamepadTextInput && pad.UsesGamepadTextInput())
    TakeGamepadText();
  const bool over = IsMouseOver(offset);
  // The glow changes by 8 per second and so fades fully in 0.125 seconds; a dt of 0.05 moves it by
  // 0.4.
  glow_ = over ? std::min(glow_ + 8 * dt, 1.0f) : std::max(glow_ - 8 * dt, 0.0f);
  clickedWhileFocused_ = false;
  if (root && over && (FilterMouseInput(root->GetInputState().IsKeyPressed(1)) || IsTouchGesture(GESTURE_TAP))) {
    // A result of 0 ends the update here: the blink, the drawer and the base are skipped for this
    // frame.
    if (Focus() == 0) return 0;
  }
  AdvanceBlink(dt);
  IGUIDrawer::GetCurrent()->UpdateInputbox(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIInputbox::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawInputbox(this, dt, offset, param);
}

bool GUIInputbox::Serialize(ObjectSerializator* s) {
  if (!GUIInputWidget::Serialize(s)) return false;
  // Starts as the current version for saving; loading overwrites it, hence the range check.
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > kRecordVersion) return false;
  if (!SerializeFontReference(s, font_, [this](Font* font) { SetFont(font); })) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&colour, 1) || !s->SerializeBools(&enabled_, 1)) return false;
  filterColor_ = Color(colour);
  // Fields added by later versions come last. A version 2 record ends after masked_, so loading it
  // leaves textNavigation_ and multiLine_ as they were.
  if (version >= 2 && !s->SerializeBools(&masked_, 1)) return false;
  if (version >= 3 && !s->SerializeBools(&textNavigation_, 1)) return false;
  if (version >= 4 && !s->SerializeBools(&multiLine_, 1)) return false;
  return true;
}

}  // namespace Vyr
