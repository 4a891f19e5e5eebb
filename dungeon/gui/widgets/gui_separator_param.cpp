/*
 * Holds a separator's style settings as a child widget, exposes them as properties and saves them
 * in a versioned record. Of finds the settings, starting from the widget that contains them.
 */
#include "dungeon/gui/widgets/gui_separator_param.h"

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"

using namespace EmwDrawerParamsShared;

VYR_CLASS(EmwGUISeparatorParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUISeparatorParam)

void EmwGUISeparatorParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUISeparatorParam;
  AddInt(cls, "Separator style", &P::separatorStyle);
  AddBool(cls, "Flip", &P::flip);
  AddBool(cls, "Mirror", &P::mirror);
  AddInt(cls, "Text align", &P::textAlign);
  AddBool(cls, "Stylish\\Middle decoration", &P::middleDecoration);
}

EmwGUISeparatorParam::EmwGUISeparatorParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

void EmwGUISeparatorParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

EmwGUISeparatorParam* EmwGUISeparatorParam::Of(Vyr::GUIWidget* widget) {
  return FindParam<EmwGUISeparatorParam>(widget, Vyr::GUIWidget::WIDGETS);
}

// Later versions only add fields at the end, so a newer record reads as the newest this knows.
bool EmwGUISeparatorParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version == 0) return false;
  if (!SerializeInt(s, separatorStyle) || !SerializeFlag(s, flip) || !SerializeFlag(s, mirror)) return false;
  // Version 1 records end after the mirror flag, so textAlign and middleDecoration keep the values
  // they had, 2 and true in a new object. The order of the fields is the record format and must
  // stay as it is.
  if (version > 1 && (!SerializeInt(s, textAlign) || !SerializeFlag(s, middleDecoration))) return false;
  return true;
}
