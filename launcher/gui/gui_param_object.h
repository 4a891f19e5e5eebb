#pragma once
// An invisible widget that a frame file places under a button to choose the button's drawing
// style ("Button type": 2, 3 the default, 4 or 5).
#include <cstdint>

#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class OrvGUIParamObject : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvGUIParamObject)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  explicit OrvGUIParamObject(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  int32_t GetButtonType() const { return buttonType_; }
  void SetButtonType(int32_t type) { buttonType_ = type; }

 private:
  int32_t buttonType_ = 3;
};
