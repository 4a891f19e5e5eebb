/*
 * Moves one card icon between its record, its two editable properties and the card face. An empty
 * texture override means the common sheet: the record keeps it empty and GetTexture puts the
 * default in on each call.
 */
#include "game/rules/content/card_icon_class.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskCardIconClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCardIconClass)

void DskCardIconClass::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskCardIconClass;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, uint32_t>(
      "Sprite ID", 0, [](I& i) { return i.spriteId; }, [](I& i, const uint32_t& v) { i.spriteId = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<I>(
      "Texture Override", 0, [](I& i) { return i.textureOverride; },
      [](I& i, const std::string& v) { i.textureOverride = v; }));
}

DskCardIconClass::DskCardIconClass(std::string name) : Object(std::move(name)) {}

bool DskCardIconClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // A version above kVersion ends the chain before any field is read. Sprite id first, texture
  // name second is the record's layout, so the order must stay.
  return DskRecord::SerializeVersion(s, kVersion, version) && version <= kVersion &&
         DskRecord::SerializeU32(s, spriteId) && s->SerializeString(textureOverride);
}

// Only the override is handed on: the default sheet is not named here when the override is empty.
void DskCardIconClass::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

const std::string& DskCardIconClass::GetTexture() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string kDefault = kDefaultTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}
