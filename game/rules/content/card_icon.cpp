/*
 * Maps card tags to icons. An icon class is found by its object name, so a card shows an icon for
 * each of its tags that equals the name of an icon class. The class supplies a sprite number and a
 * texture, with a default texture when no override is set.
 */
#include "game/rules/content/card_icon.h"

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/manager_helper.h"

void DskCardIconManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCardIconManager;
  M::RegisterListProperties(cls, "Card Icons");
}

void DskCardIconClass::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskCardIconClass;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, uint32_t>(
      "Sprite ID", 0, [](I& i) { return i.spriteId; }, [](I& i, const uint32_t& v) { i.spriteId = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<I>(
      "Texture Override", 0, [](I& i) { return i.textureOverride; },
      [](I& i, const std::string& v) { i.textureOverride = v; }));
}

VYR_CLASS(DskCardIconClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskCardIconClass)

VYR_CLASS(DskCardIconManager, Vyr::Object)

DskCardIconClass::DskCardIconClass(std::string name) : Object(std::move(name)) {}

bool DskCardIconClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Older versions are accepted and newer ones rejected; the order of the two fields is the record
  // format.
  return DskRecord::SerializeVersion(s, kVersion, version) && version <= kVersion &&
         DskRecord::SerializeU32(s, spriteId) && s->SerializeString(textureOverride);
}

void DskCardIconClass::CollectResources(DskResourceList& list) {
  // The override is passed on as it stands, even when empty; the default texture is not reported
  // from here.
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

const std::string& DskCardIconClass::GetTexture() const {
  // Static because the function returns a reference, which must outlive the call. The other branch
  // refers to the member, so that reference lasts no longer than the icon class and follows later
  // edits.
  static const std::string kDefault = kDefaultTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}

DskCardIconClass* DskCardIconManager::FindByName(const char* name) {
  return DskFindByName<DskCardIconClass>(Instance(), name);
}

std::vector<DskCardIcon> DskCardIconManager::GetIconsOfCard(const DskCardClass& card) {
  std::vector<DskCardIcon> icons;
  // The tags are a sorted set, so icons come out in tag order, not in the order the tags were
  // added, and no tag appears twice. A tag without an icon class is skipped: with tags "a", "b"
  // and "c" and classes for "a" and "c", the result has two entries.
  for (const std::string& tag : card.tags)
    if (auto* icon = DskFindByName<DskCardIconClass>(this, tag.c_str())) icons.emplace_back(icon->GetTexture(), icon->spriteId);
  return icons;
}
