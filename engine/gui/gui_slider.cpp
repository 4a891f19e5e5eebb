/*
 * Turns mouse presses, drags and stick movement into a step number, and turns that number back
 * into the knob's rectangle. An update first lets the stick move the position, then starts a drag
 * if a press hit the knob or the bar, then follows the cursor while the drag lasts, and sends the
 * activation event when dragging picks another step. The drawer and the base class run last, after
 * the position is settled. The step count never falls below 1 through SetResolution, which the
 * arithmetic on steps_ - 1 relies on.
 */
#include "engine/gui/gui_slider.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/root.h"

namespace Vyr {

void GUISlider::RegisterProperties(CppClass* cls) {
  using W = GUISlider;
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Resolution", 0, [](W& w) { return w.GetResolution(); }, [](W& w, const uint32_t& v) { w.SetResolution(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Scroll Pos", 0, [](W& w) { return w.GetScrollPos(); }, [](W& w, const uint32_t& v) { w.SetScrollPos(v); }));
  // Enabled and Vertical are bound by their byte offset in the object, not through accessors like
  // their neighbours, so code added to SetEnabled or SetVertical would not run for these
  // properties.
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUISlider, enabled_))));
  cls->AddValueProperty(new MemberProp<bool>("Vertical", 0, static_cast<uint32_t>(offsetof(GUISlider, vertical_))));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Allow Jump", 0, [](W& w) { return w.GetAllowJump(); }, [](W& w, const bool& v) { w.SetAllowJump(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Knob Size", 0, [](W& w) { return w.GetKnobSize(); }, [](W& w, const float& v) { w.SetKnobSize(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Glow Enabled", 0, [](W& w) { return w.IsGlowEnabled(); }, [](W& w, const bool& v) { w.SetGlowEnabled(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "GlowPower", 0, [](W& w) { return w.GetGlowPower(); }, [](W& w, const float& v) { w.SetGlowPower(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Require focus under Pad", 0, [](W& w) { return w.GetRequireFocusUnderPad(); },
      [](W& w, const bool& v) { w.SetRequireFocusUnderPad(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Pad multiplier", 0, [](W& w) { return w.GetPadMultiplier(); },
      [](W& w, const float& v) { w.SetPadMultiplier(v); }));
}

GUISlider::GUISlider(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(std::move(name), position, std::string(), 0, false) {
  SetSize(size);
  filterColor_ = IGUIDrawer::GetCurrent()->GetColor(1);
}

// Clamps against the current step count, so set the resolution first: with the default 10 steps,
// asking for 50 stores 9, and raising the resolution to 100 afterwards does not bring 50 back.
void GUISlider::SetScrollPos(uint32_t value) { position_ = std::min(value, steps_ - 1); }

// Zero becomes 1, since steps_ - 1 is unsigned and would wrap to a huge last step. Shrinking pulls
// the position along: step 9 of 10 becomes step 4 when the count drops to 5.
void GUISlider::SetResolution(uint32_t value) {
  steps_ = std::max(value, 1u);
  if (position_ > steps_ - 1) position_ = steps_ - 1;
}

// Size x is the length along the bar and size y its thickness in both orientations. A vertical 150
// by 15 slider at (10, 10) with no offset covers 10 to 25 across and 10 to 160 down.
GUIRect GUISlider::GetSliderRect(Point3D<float> offset) {
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y, length = GetSize().x, t = GetSize().y;
  return vertical_ ? GUIRect{x, y, x + t, y + length} : GUIRect{x, y, x + length, y + t};
}

GUIRect GUISlider::GetKnobRect(Point3D<float> offset) {
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y, length = GetSize().x, t = GetSize().y;
  float d = 0;
  // The knob travels the bar's length less its own size, in whole units. Step 3 of 10 on a 150 bar
  // with a 20 knob gives 3 / 9 * 130 = 43.3, cut to 43. A single step would divide by zero, so the
  // knob then stays at the start.
  if (steps_ > 1)
    d = std::trunc(static_cast<float>(position_) / static_cast<float>(steps_ - 1) * (length - knobSize_));
  return vertical_ ? GUIRect{x, y + d, x + t, y + d + knobSize_} : GUIRect{x + d, y, x + d + knobSize_, y + t};
}

void GUISlider::ScrollAnalog(VyrTime dt, const GUIRect& slider) {
  InputState& input = Root::Instance()->GetInputState();
  VyrController* pad = input.activePad;
  if (!pad || (requireFocusUnderPad_ && !IsMouseInRect(slider))) return;
  float value = vertical_ ? pad->leftStickY : -pad->leftStickX;
  float cross = vertical_ ? pad->leftStickX : pad->leftStickY;
  // A stick pushed clearly across the bar is not taken as scrolling along it.
  if (std::fabs(cross) >= 0.3f) return;
  // The fraction of a step left over is carried to the next update, so slow movement still adds
  // up. At 0.4 steps per update the sums run 0.4, 0.8, 1.2; the third moves one step and keeps
  // 0.2.
  float v = value * dt * static_cast<float>(steps_) * padMultiplier_ + analogRemainder_;
  float whole = std::trunc(v);
  analogRemainder_ = v - whole;
  float next = std::trunc(static_cast<float>(position_) - whole);
  // Clamped while still a float, because converting a negative float to unsigned is undefined: one
  // step back from 0 gives -1 and has to end at 0.
  position_ = static_cast<uint32_t>(std::clamp(next, 0.0f, static_cast<float>(steps_ - 1)));
}

int GUISlider::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  GUIRect slider = GetSliderRect(offset);
  GUIRect knob = GetKnobRect(offset);
  if (!enabled_ || !root) {
    dragging_ = false;
  } else {
    InputState& input = root->GetInputState();
    ScrollAnalog(dt, slider);
    float cursor = static_cast<float>(vertical_ ? input.cursorY : input.cursorX);
    // In pad mode a press counts only while analogScroll is set. A slider with one step never
    // starts a drag.
    if (input.IsKeyPressed(1) && (!input.padMode || input.analogScroll) && steps_ > 1) {
      float knobStart = vertical_ ? knob.top : knob.left;
      bool grab = false;
      if (IsMouseInRect(knob)) {
        grab = true;
      } else if (allowJump_ && IsMouseInRect(slider)) {
        // For a jump the knob is treated as already centred under the cursor. The drag code below
        // runs in this same update and moves the position there.
        knobStart = cursor - knobSize_ / 2;
        grab = true;
      }
      if (grab) {
        dragging_ = true;
        // Remembers where on the knob it was caught, rounded to a whole unit, so the knob does not
        // leap to put its edge under the cursor.
        grabOffset_ = static_cast<int32_t>(std::trunc(cursor - knobStart + 0.5f));
      }
    }
    if (dragging_) {
      Point3D<float> p = GetPosition();
      int32_t travel = static_cast<int32_t>(std::trunc(GetSize().x - knobSize_));
      int32_t start = static_cast<int32_t>(std::trunc(vertical_ ? offset.y + p.y : offset.x + p.x));
      uint32_t next = 0;
      // A knob as long as the bar has nowhere to travel: it stays on the first step.
      if (travel > 0) {
        // The inverse of GetKnobRect, rounded to the nearest step. With the bar starting at 10,
        // travel 130, 10 steps, grab offset 10 and the cursor at 75, c is 65 and 55 / 130 * 9 +
        // 0.5 = 4.3, which picks step 4. A cursor beyond either end is held at the first or last
        // step.
        int32_t c = std::clamp(static_cast<int32_t>(cursor) - grabOffset_, start, start + travel);
        float f = std::trunc(static_cast<float>(c - start) / static_cast<float>(travel) *
                                 static_cast<float>(steps_ - 1) +
                             0.5f);
        next = static_cast<uint32_t>(std::clamp(f, 0.0f, static_cast<float>(steps_ - 1)));
      }
      if (next != position_) {
        position_ = next;
        // A zero result ends the update at once, with no further use of the slider's members, the
        // drawer or the base class.
        if (SendWidgetEvent(&GUIEventActivated) == 0) return 0;
      }
      if (!input.IsKeyDown(1)) dragging_ = false;
    }
  }
  IGUIDrawer::GetCurrent()->UpdateSlider(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUISlider::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawSlider(this, dt, offset, param);
}

bool GUISlider::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&steps_, 1) || !s->Serialize32(&position_, 1) || !s->SerializeBools(&enabled_, 1) ||
      !s->SerializeBools(&vertical_, 1) || !s->Serialize32(&colour, 1) || !s->SerializeBools(&allowJump_, 1))
    return false;
  if (version >= 2) {
    // The float's four bytes travel unchanged inside a 32-bit word; saving copies the same value
    // back. Version 1 records have no knob size, so the current one stays.
    uint32_t bits = 0;
    std::memcpy(&bits, &knobSize_, 4);
    if (!s->Serialize32(&bits, 1)) return false;
    std::memcpy(&knobSize_, &bits, 4);
  }
  filterColor_ = Color(colour);
  // A damaged record must not leave the position beyond the last step.
  if (s->IsLoading()) SetResolution(steps_);
  return true;
}

VYR_CLASS(GUISlider, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUISlider)

}  // namespace Vyr
