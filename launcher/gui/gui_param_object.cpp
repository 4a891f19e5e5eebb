/*
 * Offers the button type as an editable property and stores it in the stream behind the base
 * widget's data.
 */
#include "launcher/gui/gui_param_object.h"

#include <cstddef>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"

void OrvGUIParamObject::RegisterProperties(Vyr::CppClass* cls) {
  using W = OrvGUIParamObject;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "Button type", 0, [](W& w) { return w.GetButtonType(); }, [](W& w, const int32_t& v) { w.SetButtonType(v); }));
}

OrvGUIParamObject::OrvGUIParamObject(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}, "") {
  SetSize({0, 0});
}

bool OrvGUIParamObject::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // One path serves reading and writing: on reading, the stream's byte replaces the local one, and
  // a version other than 1 ends the call before buttonType_ is changed.
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  uint32_t type = static_cast<uint32_t>(buttonType_);
  if (!s->Serialize32(&type, 1)) return false;
  buttonType_ = static_cast<int32_t>(type);
  return true;
}

VYR_CLASS(OrvGUIParamObject, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(OrvGUIParamObject)
