/*
 * Stores how a character looks: the names of its hierarchy, animation object and avatar texture,
 * with offsets and collider sizes. Serialize reads the fields common to all versions and then the
 * parts later versions added; CollectResources lists the named resources. The avatar texture is
 * found by name on request, with a default for an empty override.
 */
#include "game/rules/content/character_look.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/anim_obj.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/content_record.h"

namespace {
// x comes before y in the record, and a failed x leaves y untouched.
bool SerializePoint(Vyr::ObjectSerializator* s, Vyr::Point2D<float>& p) {
  return DskRecord::SerializeFloat(s, p.x) && DskRecord::SerializeFloat(s, p.y);
}
}  // namespace

void DskCharacterLook::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskCharacterLook;
  Vyr::AddMemberField(cls, "Rarity", &L::rarity);
  DskSeasonalCosmeticProps<L>::RegisterProperties(cls);
  Vyr::AddMemberField(cls, "Dung Hierarchy", &L::dungHierarchy);
  Vyr::AddMemberField(cls, "Anim Obj", &L::animObj);
  Vyr::AddMemberField(cls, "Anim Obj offset", &L::animObjOffset);
  Vyr::AddMemberField(cls, "Anim Obj reference size", &L::animObjReferenceSize);
  Vyr::AddMemberField(cls, "Dungeon shield offset", &L::dungeonShieldOffset);
  Vyr::AddMemberField(cls, "Collider size", &L::colliderSize);
  Vyr::AddMemberField(cls, "Collider center offset", &L::colliderCenterOffset);
  Vyr::AddMemberField(cls, "Texture Override", &L::textureOverride);
  Vyr::AddMemberField(cls, "Default Avatar", &L::defaultAvatar);
  Vyr::AddMemberField(cls, "Class", &L::className);
}

VYR_CLASS(DskCharacterLook, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterLook)

DskCharacterLook::DskCharacterLook(std::string name) : Object(std::move(name)) {}

bool DskCharacterLook::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Records from version 1 up to kVersion share the block below; a newer one is refused before any
  // member changes.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // The record has an order of its own, not that of the properties: rarity is registered first but
  // stored third. Moving a line in RegisterProperties leaves the files readable, moving one here
  // does not.
  bool ok = s->SerializeString(dungHierarchy) && s->SerializeString(animObj) && DskRecord::SerializeByte(s, rarity) &&
            SerializePoint(s, animObjOffset) && SerializePoint(s, animObjReferenceSize) &&
            SerializePoint(s, dungeonShieldOffset) && DskRecord::SerializeFloat(s, colliderSize.x) &&
            DskRecord::SerializeFloat(s, colliderSize.y) && DskRecord::SerializeFloat(s, colliderSize.z) &&
            DskRecord::SerializeFloat(s, colliderCenterOffset) && s->SerializeString(textureOverride) &&
            DskRecord::SerializeU32(s, defaultAvatar) && DskRecord::SerializeBool(s, reservedFlag);
  // Each version adds one part at the end. A version 2 record gives reservedText and stops, so the
  // class name and season keep the values they had. Once a part fails, `ok` keeps the later ones
  // from being read.
  if (ok && version >= 2) ok = s->SerializeString(reservedText);
  if (ok && version >= 3) ok = s->SerializeString(className);
  if (ok && version >= 4) ok = SerializeSeason(s);
  return ok;
}

// Each name is listed with the class of resource it stands for. The default avatar texture is not
// among them, as the override is passed unchanged even when empty.
void DskCharacterLook::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::HierHierarchy::StaticClass(), dungHierarchy, list);
  AddResourceEntry(Vyr::AnimObj::StaticClass(), animObj, list);
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

const std::string& DskCharacterLook::GetAvatarTextureName() const {
  // The result refers either to this static or to the member, never to a temporary; in the second
  // case it changes when textureOverride does.
  static const std::string kDefault = kDefaultAvatarTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}

Vyr::Texture* DskCharacterLook::GetAvatarTexture() const {
  // Asked for on each call, so a changed override shows at the next one without any reset.
  return Vyr::TextureManager::Get()->GetTexture(GetAvatarTextureName(), false);
}
