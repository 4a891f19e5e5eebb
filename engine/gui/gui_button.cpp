/*
 * Runs a push button. Each update advances the appear timer and, once it has passed 0.75 on an
 * enabled button, moves the hover glow and hands mouse and touch input to ClickStep. ClickStep
 * keeps `down` and `freshPress_` from one update to the next and sends the activation event; when
 * it returns 0 the update ends before the drawer and the base widget are reached.
 */
#include "engine/gui/gui_button.h"
#include "engine/gui/font_record.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

void GUIButton::RegisterProperties(CppClass* cls) {
  using W = GUIButton;
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Anim Timer", 0, [](W& w) { return w.GetAnimTimer(); }, [](W& w, const float& v) { w.SetAnimTimer(v); }));
  cls->AddValueProperty(new GetSetPointerProp<W, Font>(
      "Font", 0, Font::StaticClass(), [](W& w) { return w.GetFont(); }, [](W& w, Font* f) { w.SetFont(f); }));
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUIButton, enabled_))));
  cls->AddValueProperty(new MemberProp<bool>("Toggle", 0, static_cast<uint32_t>(offsetof(GUIButton, toggle_))));
}

GUIButton::GUIButton(std::string name, Point3D<float> position, int32_t eventId, float animTimer, bool enabled,
                     bool useTable, Point2D<float> size)
    : GUIWidget(name, position, name, eventId, useTable), animTimer_(animTimer), enabled_(enabled) {
  SetSize(size);
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  // Font and colour come from the drawer that is current at construction; a later change of drawer
  // leaves them as they are.
  SetFont(drawer->GetFont(drawer->GetFontKind(2)));
  filterColor_ = drawer->GetColor(7);
}

GUIButton::~GUIButton() { SetFont(nullptr); }

void GUIButton::SetFont(Font* font) {
  // The new font is referenced before the old one is released, so setting the same font again
  // cannot drop its last reference.
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

void GUIButton::Notify(int code) { IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0); }

int GUIButton::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  if (pressHighlight > 0) pressHighlight = std::max(pressHighlight - static_cast<float>(dt), 0.0f);
  // A negative timer is a delay that runs at normal speed; from 0 it runs at double speed. A
  // button started at -0.5 waits half a second, accepts clicks about 0.375 seconds later and is at
  // 1 after another 0.125.
  if (animTimer_ < 0)
    animTimer_ += dt;
  else if (animTimer_ < 1)
    animTimer_ = std::min(animTimer_ + 2 * dt, 1.0f);
  if (animTimer_ > 0.75f && enabled_) {
    if (IsMouseOver(offset)) {
      // Sent only when the glow starts from nothing, so a pointer that leaves and returns before
      // the glow has faded gives no second notice.
      if (glow_ == 0) Notify(NOTIFY_HOVER);
      glow_ = std::min(glow_ + 6 * dt, 1.0f);
    } else {
      glow_ = std::max(glow_ - 6 * dt, 0.0f);
    }
    if (ClickStep(offset) == 0) return 0;
  } else if (IsMouseOver(offset)) {
    Root* root = Root::Instance();
    bool mousePress = root && root->GetInputState().IsKeyPressed(1);
    // A disabled button, or one still appearing, only reports the press to the drawer: `down` does
    // not change and no event is sent.
    bool press = TouchSource() ? (IsTouchGesture(GESTURE_TAP) || FilterMouseInput(mousePress)) : mousePress;
    if (press) Notify(NOTIFY_PRESSED_INACTIVE);
  }
  IGUIDrawer::GetCurrent()->UpdateButton(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIButton::ClickStep(Point3D<float> offset) {
  Root* root = Root::Instance();
  if (!root) return 1;
  InputState& input = root->GetInputState();
  const bool leftWentUp = !input.blocked && (input.keys[1] & KEY_RELEASED);
  const bool press = FilterMouseInput(input.IsKeyPressed(1));
  const bool release = FilterMouseInput(leftWentUp);
  const bool tap = IsTouchGesture(GESTURE_TAP);
  // Has to be read before `freshPress_` is cleared below: with a touch source, a press made in the
  // previous step counts as released in this one.
  const bool touchRelease = TouchSource() != nullptr && freshPress_;
  const bool over = IsMouseOver(offset);
  if (over) {
    freshPress_ = false;
    if (press || tap) {
      freshPress_ = !down;
      down = true;
      // When the left button also went up in this step, input is left unblocked here and the
      // release branch below does the blocking.
      if (!leftWentUp) {
        input.blocked = 1;
        input.autoUnblock = 1;
      }
      Notify(NOTIFY_PRESSED);
      if (tap && SendWidgetEvent(&GUIEventActivated) == 0) return 0;
    }
    if (down && (release || touchRelease)) {
      Notify(NOTIFY_RELEASED);
      input.blocked = 1;
      input.autoUnblock = 1;
      if (!(toggle_ && freshPress_)) down = false;
      if (!tap && SendWidgetEvent(&GUIEventActivated) == 0) return 0;
    }
  }
  // Reached with the pointer off the button too: a release there lifts a non-toggle button without
  // sending the activation event.
  if (!toggle_ && (release || touchRelease)) down = false;
  return 1;
}

int GUIButton::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawButton(this, dt, offset, param);
}

bool GUIButton::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  if (!SerializeFontReference(s, font_, [this](Font* font) { SetFont(font); })) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&colour, 1) || !s->SerializeBools(&enabled_, 1)) return false;
  filterColor_ = Color(colour);
  uint32_t timer;
  // The timer travels as its raw 32 bits, so it comes back exactly; the field is set only after
  // both remaining reads have succeeded.
  std::memcpy(&timer, &animTimer_, 4);
  if (!s->Serialize32(&timer, 1) || !s->SerializeBools(&toggle_, 1)) return false;
  std::memcpy(&animTimer_, &timer, 4);
  return true;
}

VYR_CLASS(GUIButton, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIButton)

}  // namespace Vyr
