#include "engine/gui/gui_scrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/root.h"

namespace Vyr {

void GUIScrollbar::RegisterProperties(CppClass* cls) {
  using W = GUIScrollbar;
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Resolution", 0, [](W& w) { return w.GetResolution(); }, [](W& w, const uint32_t& v) { w.SetResolution(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Scroll Pos", 0, [](W& w) { return w.GetScrollPos(); }, [](W& w, const uint32_t& v) { w.SetScrollPos(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Displayed elements", 0, [](W& w) { return w.GetDisplayed(); },
      [](W& w, const uint32_t& v) { w.SetDisplayed(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Display arrows", 0, [](W& w) { return w.HasArrows(); }, [](W& w, const bool& v) { w.SetArrows(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Smooth", 0, [](W& w) { return w.IsSmooth(); }, [](W& w, const bool& v) { w.SetSmooth(v); }));
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUIScrollbar, enabled_))));
  cls->AddValueProperty(
      new MemberProp<bool>("Vertical", 0, static_cast<uint32_t>(offsetof(GUIScrollbar, vertical_))));
}

GUIScrollbar::GUIScrollbar(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(std::move(name), position, std::string(), 0, false) {
  SetSize(size);
  filterColor_ = IGUIDrawer::GetCurrent()->GetColor(1);
}

uint32_t GUIScrollbar::GetScrollPos() const {
  if (!smoothActive_) return position_;
  float shown = std::trunc(smoothPos_ + 0.375f);
  return shown > 0 ? static_cast<uint32_t>(shown) : 0u;
}

void GUIScrollbar::SetScrollPos(uint32_t value) {
  position_ = std::min(value, GetRange());
  smoothActive_ = smooth_;
}

void GUIScrollbar::SetResolution(uint32_t value) {
  count_ = std::max(value, 1u);
  if (position_ > GetRange()) position_ = GetRange();
}

GUIRect GUIScrollbar::GetRect(Point3D<float> offset) {
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y;
  float length = GetSize().x, t = GetSize().y, a = ArrowSize();
  if (vertical_) return {x, y + a, x + t, y + length - a};
  return {x + a, y, x + length - a, y + t};
}

float GUIScrollbar::ThumbLength() {
  float usable = GetSize().x - 2 - 2 * ArrowSize();
  if (count_ <= 1) return GetSize().y;
  // A view larger than the list would make the thumb longer than the track.
  return std::min(static_cast<float>(displayed_) / static_cast<float>(count_), 1.0f) * usable;
}

GUIRect GUIScrollbar::GetThumbRect(Point3D<float> offset) {
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y;
  float t = GetSize().y, a = ArrowSize();
  float thumb = ThumbLength();
  GUIRect r = vertical_ ? GUIRect{x, y + a + 1, x + t, y + a + 1 + thumb} : GUIRect{x + a + 1, y, x + a + 1 + thumb, y + t};
  if (count_ > 1 && GetRange() > 0) {
    float usable = GetSize().x - 2 - 2 * a;
    float step = (usable - thumb) / static_cast<float>(GetRange());
    float move = std::trunc(static_cast<float>(GetScrollPos()) * step);
    if (vertical_) {
      r.top += move;
      r.bottom += move;
    } else {
      r.left += move;
      r.right += move;
    }
  }
  return r;
}

void GUIScrollbar::AnimateSmooth(VyrTime dt) {
  float target = static_cast<float>(position_);
  const float omega = 13.333333f;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float c = smoothPos_ - target;
  float k = (smoothVelocity_ + omega * c) * dt;
  smoothVelocity_ = (smoothVelocity_ - omega * k) * e;
  smoothPos_ = target + (c + k) * e;
  if (std::fabs(target - smoothPos_) < 0.01f) {
    smoothPos_ = target;
    smoothActive_ = false;
  }
}

void GUIScrollbar::ScrollAnalog(VyrTime dt, const GUIRect& track) {
  Root* root = Root::Instance();
  if (!root) return;
  InputState& input = root->GetInputState();
  if (flags_ & FLAG_ANALOG_OVER_FRAME) {
    auto* frame = static_cast<GUIWidget*>(FindParent(nullptr, GUIFrame::StaticClass(), true));
    if (!frame || !IsMouseInRect(frame->GetRect({}))) return;
  } else if ((flags_ & FLAG_GLOW_ON_TRACK) && !IsMouseInRect(track)) {
    return;
  }
  VyrController* pad = input.activePad;
  if (!pad || !(input.analogScroll || (flags_ & FLAG_ANALOG_ALWAYS))) return;
  bool firstPair = flags_ & FLAG_ANALOG_FIRST_PAIR;
  float value = vertical_ ? (firstPair ? pad->leftStickY : pad->rightStickY)
                          : -(firstPair ? pad->leftStickX : pad->rightStickX);
  float amount = value * dt * static_cast<float>(count_) * analogMultiplier_;
  float v = 2 * amount + analogRemainder_;
  float whole = std::trunc(v);
  analogRemainder_ = v - whole;
  int64_t next = static_cast<int64_t>(GetScrollPos()) - static_cast<int64_t>(whole);
  next = std::clamp<int64_t>(next, 0, static_cast<int64_t>(count_) - 1);
  smoothActive_ = smooth_;
  position_ = std::min(static_cast<uint32_t>(next), GetRange());
}

int GUIScrollbar::HandleArrows(Point3D<float> offset) {
  Root* root = Root::Instance();
  if (!root || !enabled_) return 1;
  Point3D<float> p = GetPosition();
  float x = offset.x + p.x, y = offset.y + p.y;
  float length = GetSize().x, t = GetSize().y;
  GUIRect first{x, y, x + t, y + t};
  GUIRect second = vertical_ ? GUIRect{x, y + length - t, x + t, y + length} : GUIRect{x + length - t, y, x + length, y + t};
  bool pressed = root->GetInputState().IsKeyPressed(1);
  if (pressed && IsMouseInRect(first) && position_ > 0) {
    --position_;
    if (SendWidgetEvent(&GUIEventActivated) == 0) return 0;
  }
  if (pressed && IsMouseInRect(second) && position_ < GetRange()) {
    ++position_;
    if (SendWidgetEvent(&GUIEventActivated) == 0) return 0;
  }
  return 1;
}

int GUIScrollbar::Drag(Point3D<float> offset) {
  InputState& input = Root::Instance()->GetInputState();
  Point3D<float> p = GetPosition();
  float along = vertical_ ? offset.y + p.y : offset.x + p.x;
  int32_t start = static_cast<int32_t>(std::trunc(along));
  if (arrows_) start += static_cast<int32_t>(std::trunc(GetSize().y)) + 1;
  float usable = GetSize().x - 2 - 2 * ArrowSize();
  uint32_t range = GetRange();
  float step = range ? (usable - ThumbLength()) / static_cast<float>(range) : 0.0f;
  int32_t end = static_cast<int32_t>(std::trunc(static_cast<float>(start) + step * static_cast<float>(range)));
  uint32_t next = 0;
  if (end > start) {
    int32_t c = static_cast<int32_t>(AlongBar(input.cursorX, input.cursorY)) - grabOffset_;
    c = std::clamp(c, start, end);
    float f = std::trunc(static_cast<float>(c - start) / static_cast<float>(end - start) * static_cast<float>(range) + 0.5f);
    next = std::min(static_cast<uint32_t>(std::max(f, 0.0f)), range);
  }
  if (next != position_) {
    position_ = next;
    if (SendWidgetEvent(&GUIEventActivated) == 0) return 0;
  }
  if (!input.IsKeyDown(1)) dragging_ = false;
  return 1;
}

void GUIScrollbar::Jump(const GUIRect& track) {
  const InputState& input = Root::Instance()->GetInputState();
  float thumb = ThumbLength();
  float trackStart = vertical_ ? track.top : track.left;
  float trackLength = vertical_ ? track.bottom - track.top : track.right - track.left;
  float room = trackLength - thumb;
  float ratio = room > 0 ? (AlongBar(input.cursorX, input.cursorY) - trackStart - thumb / 2) / room : 0.0f;
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  uint32_t range = GetRange();
  position_ = std::min(static_cast<uint32_t>(std::trunc(ratio * static_cast<float>(range) + 0.375f)), range);
  smoothActive_ = smooth_;
}

int GUIScrollbar::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  Root* root = Root::Instance();
  if (smooth_) AnimateSmooth(dt);
  GUIRect track = GetRect(offset);
  ScrollAnalog(dt, track);
  if (arrows_ && HandleArrows(offset) == 0) return 0;
  GUIRect thumb = GetThumbRect(offset);
  if (!enabled_ || !root) {
    dragging_ = false;
  } else {
    InputState& input = root->GetInputState();
    bool pressed = input.IsKeyPressed(1);
    if (smooth_) {
      bool hot = IsMouseInRect(thumb) || ((flags_ & FLAG_GLOW_ON_TRACK) && IsMouseInRect(track));
      glow_ = hot ? std::min(glow_ + 3 * dt, 1.0f) : std::max(glow_ - 3 * dt, 0.0f);
      if (pressed && IsMouseInRect(track)) dragging_ = true;
      if (dragging_) Jump(track);
    } else if (pressed && IsMouseInRect(thumb) && count_ > 1) {
      dragging_ = true;
      float thumbStart = vertical_ ? thumb.top : thumb.left;
      grabOffset_ = static_cast<int32_t>(AlongBar(input.cursorX, input.cursorY) - thumbStart);
    }
    if (dragging_) {
      if (!input.IsKeyDown(1)) {
        dragging_ = false;
      } else if (!smooth_ && Drag(offset) == 0) {
        return 0;
      }
    }
  }
  if (root) {
    if (auto* touch = dynamic_cast<VyrTouchInputSource*>(root->GetInputState().GetTouchSource()))
      touch->scrollbarDragging = (enabled_ && dragging_) ? 1 : 0;
  }
  IGUIDrawer::GetCurrent()->UpdateScrollbar(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIScrollbar::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawScrollbar(this, dt, offset, param);
}

bool GUIScrollbar::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&count_, 1) || !s->Serialize32(&position_, 1) || !s->SerializeBools(&enabled_, 1) ||
      !s->SerializeBools(&vertical_, 1))
    return false;
  if (version >= 2 && !s->Serialize32(&colour, 1)) return false;
  if (version >= 3 && !s->Serialize32(&displayed_, 1)) return false;
  if (version >= 4 && !s->SerializeBools(&smooth_, 1)) return false;
  if (version == 5) {
    uint8_t glowOnTrack = 0;
    if (!s->SerializeBytes(&glowOnTrack, 1)) return false;
    if (glowOnTrack) flags_ |= FLAG_GLOW_ON_TRACK;
  } else if (version >= 6 && !s->Serialize32(&flags_, 1)) {
    return false;
  }
  filterColor_ = Color(colour);
  if (s->IsLoading()) smoothPos_ = static_cast<float>(position_);
  return true;
}

VYR_CLASS(GUIScrollbar, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIScrollbar)

}  // namespace Vyr
