/*
 * Implements the helpers through which parameter widgets store single settings, swap textures and
 * get their editor colour. The Serialize helpers work in both directions: they copy the value out,
 * pass it to the serializator and copy it back, so one call serves loading and saving.
 */
#include "dungeon/gui/widgets/drawer_params.h"

#include <cstdint>
#include <string>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

using namespace EmwDrawerParamsShared;

namespace EmwDrawerParamsShared {

void ParamEditorColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) { r = 0, g = 128, b = 0, a = 255; }

bool SerializeFlag(Vyr::ObjectSerializator* s, bool& flag) {
  // Any byte other than 0 loads as true; on failure the flag is left as it was.
  uint8_t byte = flag ? 1 : 0;
  if (!s->SerializeBytes(&byte, 1)) return false;
  flag = byte != 0;
  return true;
}

bool SerializeByte(Vyr::ObjectSerializator* s, uint8_t& byte) { return s->SerializeBytes(&byte, 1); }

bool SerializeWord(Vyr::ObjectSerializator* s, uint32_t& word) { return s->Serialize32(&word, 1); }

bool SerializeInt(Vyr::ObjectSerializator* s, int32_t& value) {
  // The bits are kept, so -1 travels as 0xFFFFFFFF and returns as -1.
  uint32_t word = static_cast<uint32_t>(value);
  if (!s->Serialize32(&word, 1)) return false;
  value = static_cast<int32_t>(word);
  return true;
}

void ReplaceTexture(Vyr::Texture*& slot, Vyr::Texture* texture) {
  // Taken before the release, so setting the same texture again cannot free it.
  if (texture) texture->AddRef();
  if (slot) slot->Release();
  slot = texture;
}

}  // namespace EmwDrawerParamsShared

// ---- the base of the sprite and widget parameters

void EmwGUIAboveParamBase::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  ParamEditorColour(r, g, b, a);
}

bool EmwGUIAboveParamBase::Serialize(Vyr::ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // Only this exact version is accepted, so raising the constant makes older records fail to load.
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  return SerializeFlag(s, above);
}
