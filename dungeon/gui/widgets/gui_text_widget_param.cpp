/*
 * Holds the switch for automatic font fitting together with the cache that picks the font. Of goes
 * down from a text widget or frame to the parameter, while GetChosenFont goes up from the
 * parameter and asks the cache for a font based on the one set there. Beyond the base widget's
 * data, only the switch is saved, not the cache.
 */
#include "dungeon/gui/widgets/gui_text_widget_param.h"

#include "dungeon/gui/widgets/drawer_params.h"
#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/text/font.h"

VYR_CLASS(EmwGUITextWidgetParam, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(EmwGUITextWidgetParam)

void EmwGUITextWidgetParam::RegisterProperties(Vyr::CppClass* cls) {
  using P = EmwGUITextWidgetParam;
  Vyr::AddMemberField(cls, "Auto select font size to fit", &P::autoSelect);
  cls->AddValueProperty(new Vyr::GetSetPointerProp<P, Vyr::Font>(
      " Chosen font", Vyr::ValueProperty::FLAG_READ_ONLY, Vyr::Font::StaticClass(),
      [](P& p) { return p.GetChosenFont(); }));
}

EmwGUITextWidgetParam::EmwGUITextWidgetParam(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

void EmwGUITextWidgetParam::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  EmwDrawerParamsShared::ParamEditorColour(r, g, b, a);
}

EmwGUITextWidgetParam* EmwGUITextWidgetParam::Of(Vyr::GUIWidget* widget) {
  if (!widget) return nullptr;
  const Vyr::VyrGroup group = Vyr::Cast<Vyr::GUIFrame>(widget) ? static_cast<Vyr::VyrGroup>(Vyr::VYR_GROUP_MULTIPLE)
                                                                : static_cast<Vyr::VyrGroup>(Vyr::GUIWidget::WIDGETS);
  return Vyr::Cast<EmwGUITextWidgetParam>(widget->FindObject(nullptr, StaticClass(), group));
}

Vyr::Font* EmwGUITextWidgetParam::GetChosenFont() {
  if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(FindParent(nullptr, Vyr::GUITextWidget::StaticClass(), false)))
    return cache.GetFont(text, text->GetFont());
  if (auto* frame = Vyr::Cast<Vyr::GUIFrame>(FindParent(nullptr, Vyr::GUIFrame::StaticClass(), false))) {
    // Set before the call, since GetFont is given only the frame and its font; it stays set in
    // this cache afterwards.
    cache.skipMissingSizes = 1;
    return cache.GetFont(frame, frame->GetFont());
  }
  return nullptr;
}

bool EmwGUITextWidgetParam::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // A record of a version other than 1 is refused, so a new layout needs both a new number and a
  // branch here for the old records.
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  uint8_t on = autoSelect ? 1 : 0;
  if (!s->SerializeBytes(&on, 1)) return false;
  autoSelect = on != 0;
  return true;
}
