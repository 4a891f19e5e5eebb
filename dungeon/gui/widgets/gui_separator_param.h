#pragma once
// A widget that restyles the separator it sits in: style, flip, mirror, text alignment and middle
// decoration. The dungeon drawer reads it when it draws the separator; it draws nothing itself.
#include <cstdint>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class EmwGUISeparatorParam : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(EmwGUISeparatorParam)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 2;

  explicit EmwGUISeparatorParam(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  // The first separator parameter of the widget's first group, or null.
  static EmwGUISeparatorParam* Of(Vyr::GUIWidget* widget);

  int32_t separatorStyle = 5;
  bool flip = false;
  bool mirror = false;
  int32_t textAlign = 2;
  bool middleDecoration = true;
};
