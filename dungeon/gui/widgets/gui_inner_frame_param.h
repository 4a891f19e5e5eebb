#pragma once
// A widget that restyles the inner frame it sits in; the dungeon drawer reads it when it draws the
// inner frame, and it draws nothing itself.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwGUIInnerFrameParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUIInnerFrameParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;

  explicit EmwGUIInnerFrameParam(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first inner-frame parameter in any of the widget's groups, or null.
  static EmwGUIInnerFrameParam* Of(Vyr::GUIWidget* widget);

  int32_t style = 9;
};
