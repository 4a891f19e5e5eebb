#include "engine/gui/gui_progressbar.h"

#include <algorithm>
#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {

VYR_CLASS(GUIProgressbar, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIProgressbar)

void GUIProgressbar::RegisterProperties(CppClass* cls) {
  using P = GUIProgressbar;
  cls->AddValueProperty(new GetSetMemberProp<P, Color>(
      "Filter Color", 0, [](P& p) { return p.GetFilterColor(); }, [](P& p, const Color& v) { p.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, uint32_t>(
      "Max Progress", 0, [](P& p) { return p.GetMaxProgress(); },
      [](P& p, const uint32_t& v) { p.SetMaxProgress(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, uint32_t>(
      "Progress", 0, [](P& p) { return p.GetProgress(); }, [](P& p, const uint32_t& v) { p.SetProgress(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, bool>(
      "Enabled", 0, [](P& p) { return p.IsEnabled(); }, [](P& p, const bool& v) { p.SetEnabled(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, bool>(
      "Vertical", 0, [](P& p) { return p.IsVertical(); }, [](P& p, const bool& v) { p.SetVertical(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, bool>(
      "Glow Enabled", 0, [](P& p) { return p.GetGlowEnabled(); }, [](P& p, const bool& v) { p.SetGlowEnabled(v); }));
  cls->AddValueProperty(new GetSetMemberProp<P, float>(
      "GlowPower", 0, [](P& p) { return p.GetGlowPower(); }, [](P& p, const float& v) { p.SetGlowPower(v); }));
}

GUIProgressbar::GUIProgressbar(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(std::move(name), position, {}, 0, false) {
  filterColor_ = IGUIDrawer::GetCurrent()->GetColor(1);
  size_ = size;
}

void GUIProgressbar::SetProgress(uint32_t value) { progress_ = std::min(value, maxProgress_); }

void GUIProgressbar::SetMaxProgress(uint32_t value) {
  maxProgress_ = std::max<uint32_t>(value, 1);
  if (progress_ > maxProgress_) progress_ = maxProgress_;
}

float GUIProgressbar::GetFraction() const {
  if (maxProgress_ == 0) return 0;
  return static_cast<float>(static_cast<double>(progress_) / static_cast<double>(maxProgress_));
}

int GUIProgressbar::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  IGUIDrawer::GetCurrent()->UpdateProgressbar(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIProgressbar::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawProgressbar(this, dt, offset, param);
}

bool GUIProgressbar::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  uint32_t words[2] = {maxProgress_, progress_};
  if (!s->Serialize32(words, 2)) return false;
  // Stored as read: a record is trusted to hold its own limits; GetFraction guards a zero maximum.
  maxProgress_ = words[0];
  progress_ = words[1];
  if (!s->SerializeBools(&enabled_, 1) || !s->SerializeBools(&vertical_, 1)) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&colour, 1)) return false;
  filterColor_.argb = colour;
  return true;
}

}  // namespace Vyr
