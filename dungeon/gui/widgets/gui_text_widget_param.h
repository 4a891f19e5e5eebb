#pragma once
// A widget that lets the drawer pick a smaller font for its parent's text (a text widget, else a
// frame's title) when the text does not fit.
#include <cstdint>
#include <string>

#include "dungeon/gui/widgets/auto_font.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class Font;
}

class EmwGUITextWidgetParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUITextWidgetParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit EmwGUITextWidgetParam(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The font chosen for the parent's text; null without a text-widget or frame parent.
  Vyr::Font* GetChosenFont();

  // The parameter under a text widget (first group) or a frame (any group), or null.
  static EmwGUITextWidgetParam* Of(Vyr::GUIWidget* widget);

  bool autoSelect = false;
  EmwAutoFontCache cache;
};
