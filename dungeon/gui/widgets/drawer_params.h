#pragma once
// What the widgets that restyle their parent share: the corner flag bits, the base of the "above"
// parameters, and the record and property helpers of their settings.
#include <cstdint>
#include <string>

#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

// Corner flag bits shared by the corner settings.
enum EmwCornerBits : uint8_t {
  EMW_CORNER_TOP_LEFT = 1,
  EMW_CORNER_TOP_RIGHT = 2,
  EMW_CORNER_BOTTOM_RIGHT = 4,
  EMW_CORNER_BOTTOM_LEFT = 8,
  EMW_CORNERS_ALL = 15,
};

// "Above": the parent is drawn in its frame's top layer. Shared by the sprite and the widget
// parameter, which differ only in the class the drawer looks for.
class EmwGUIAboveParamBase : public Vyr::GUIWidget {
 public:
  static constexpr uint8_t kRecordVersion = 1;

  explicit EmwGUIAboveParamBase(std::string name) : GUIWidget(name, {}, {}, 0, false) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;

  bool above = false;
};

namespace EmwDrawerParamsShared {

// The editor shows every drawer parameter in the launcher's parameter green.
void ParamEditorColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a);
// One setting of a parameter's record, by its stored width.
bool SerializeFlag(Vyr::ObjectSerializator* s, bool& flag);
bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& byte);
bool SerializeWord(Vyr::ObjectSerializator* s, uint32_t& word);
bool SerializeInt(Vyr::ObjectSerializator* s, int32_t& value);

// Writes the texture's name, or reads one and hands the loaded texture (or null) to `set`.
template <class Set>
bool SerializeTextureName(Vyr::ObjectSerializator* s, Vyr::Texture* texture, Set set) {
  std::string name = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) set(Vyr::TextureManager::FindTexture(name));
  return true;
}
// Holds one reference to `texture` in `slot`, releasing the texture it held.
void ReplaceTexture(Vyr::Texture*& slot, Vyr::Texture* texture);
template <class C>
void AddColour(Vyr::CppClass* cls, const char* name, uint32_t C::*member) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, Vyr::Color>(
      name, 0, [member](C& c) { return Vyr::Color(c.*member); },
      [member](C& c, const Vyr::Color& v) { c.*member = v.argb; }));
}
template <class C>
void AddBool(Vyr::CppClass* cls, const char* name, bool C::*member) {
  Vyr::AddMemberField(cls, name, member);
}
template <class C>
void AddInt(Vyr::CppClass* cls, const char* name, int32_t C::*member) {
  Vyr::AddMemberField(cls, name, member);
}

// One bit of a corner byte shown as its own flag.
template <class C>
void AddCornerBit(Vyr::CppClass* cls, const std::string& name, uint8_t C::*member, uint8_t bit) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      name, 0, [member, bit](C& c) { return (c.*member & bit) != 0; },
      [member, bit](C& c, const bool& on) {
        c.*member = static_cast<uint8_t>(on ? (c.*member | bit) : (c.*member & ~bit));
      }));
}
template <class C>
void AddCorners(Vyr::CppClass* cls, const std::string& group, uint8_t C::*member) {
  AddCornerBit(cls, group + "\\top left", member, EMW_CORNER_TOP_LEFT);
  AddCornerBit(cls, group + "\\top right", member, EMW_CORNER_TOP_RIGHT);
  AddCornerBit(cls, group + "\\bottom right", member, EMW_CORNER_BOTTOM_RIGHT);
  AddCornerBit(cls, group + "\\bottom left", member, EMW_CORNER_BOTTOM_LEFT);
}
template <class P>
P* FindParam(Vyr::GUIWidget* widget, Vyr::VyrGroup group) {
  return widget ? Vyr::Cast<P>(widget->FindObject(nullptr, P::StaticClass(), group)) : nullptr;
}
template <class P>
void RegisterAboveProperty(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, bool>(
      "Above", 0, [](P& p) { return p.above; }, [](P& p, const bool& v) { p.above = v; }));
}

}  // namespace EmwDrawerParamsShared
