/*
 * Keeps a hero class's record and editable fields in step and finds its display name and texture.
 * The record grows only at its end, each addition guarded by a version test, so older records stay
 * readable. Texts and textures are looked up by name when asked for and not held here.
 */
#include "game/rules/content/character_class.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"

void DskCharacterClass::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCharacterClass;
  Vyr::AddMemberField(cls, "UTF Prefix", &C::utfPrefix);
  Vyr::AddMemberField(cls, "Start HP", &C::startHp);
  Vyr::AddMemberField(cls, "Start Gemstones", &C::startGemstones);
  Vyr::AddMemberField(cls, "Portrait Sprite ID", &C::portraitSpriteId);
  Vyr::AddMemberField(cls, "Texture Override", &C::textureOverride);
  Vyr::AddMemberField(cls, "Class Icon Sprite ID", &C::classIconSpriteId);
  Vyr::AddMemberField(cls, "Class Icon Big Sprite ID", &C::classIconBigSpriteId);
}

VYR_IMPLEMENT_CLASS(DskCharacterClass, "DskCharacterClass", &Vyr::NamedFactoryOf<DskCharacterClass>,
                    &Vyr::DefaultFactoryOf<DskCharacterClass>, nullptr, &DskCharacterClass::RegisterProperties,
                    VYR_BASE(DskCharacterClass, IDskResourceClass), VYR_BASE(DskCharacterClass, Vyr::Object),
                    VYR_BASE(DskCharacterClass, Vyr::IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(DskCharacterClass)

DskCharacterClass::DskCharacterClass(std::string name) : Object(std::move(name)) {}

bool DskCharacterClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // A newer record is refused before any field is changed, since its layout is not known here.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // This order is the layout shared by all versions. A field put in between would shift everything
  // read after it from existing records; new ones go behind a version test of their own.
  bool ok = s->SerializeString(utfPrefix) && DskRecord::SerializeU32(s, startHp) &&
            DskRecord::SerializeU32(s, startGemstones) && DskRecord::SerializeU32(s, portraitSpriteId) &&
            s->SerializeString(textureOverride) && DskRecord::SerializeU32(s, classIconSpriteId) &&
            DskRecord::SerializeU32(s, classIconBigSpriteId);
  // A version 2 record fills the reserved pair and stops there: unlockedFromStart_ keeps its
  // value, false in a new object.
  if (ok && version >= 2) ok = s->SerializeString(reservedText) && DskRecord::SerializeBool(s, reservedFlag);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, unlockedFromStart_);
  return ok;
}

void DskCharacterClass::CollectResources(DskResourceList& list) {
  // The member is passed as it is, so an empty override does not bring in the default texture's
  // name.
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

std::string DskCharacterClass::GetDisplayName() const {
  // A prefix of "knight" asks the string table for "knight_disp_name".
  return Vyr::Root::Get()->GetStringTable().GetString(utfPrefix + "_disp_name");
}

const std::string& DskCharacterClass::GetTextureName() const {
  // Static, as the returned reference must stay valid after the call.
  static const std::string kDefault = kDefaultTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}

Vyr::Texture* DskCharacterClass::GetTexture() const {
  return Vyr::TextureManager::Get()->GetTexture(GetTextureName(), false);
}
