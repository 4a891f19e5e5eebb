/*
 * Holds one style number for an inner frame, offers it to the editor and stores it after the base
 * widget's data and a version byte.
 */
#include "dungeon/gui/widgets/gui_inner_frame_param.h"

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"

using namespace EmwDrawerParamsShared;

VYR_CLASS(EmwGUIInnerFrameParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUIInnerFrameParam)

void EmwGUIInnerFrameParam::RegisterProperties(Vyr::CppClass* cls) {
  AddInt(cls, "Style", &EmwGUIInnerFrameParam::style);
}

EmwGUIInnerFrameParam::EmwGUIInnerFrameParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

void EmwGUIInnerFrameParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUIInnerFrameParam* EmwGUIInnerFrameParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUIInnerFrameParam>(widget, Vyr::VYR_GROUP_MULTIPLE);
}

bool EmwGUIInnerFrameParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // The stored version must match exactly, so raising kRecordVersion makes existing records fail
  // to load unless this test is widened too.
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  return SerializeInt(s, style);
}
