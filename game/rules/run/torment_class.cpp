/*
 * Defines a torment as loadable content: registers its editable properties, reads and writes its
 * record, and supplies its texts and icon. Artifacts and modifiers sit in two groups that only
 * reference their members. The two groups are saved differently: modifiers through their group's
 * serialized flag, artifacts as names inside the record. Loading therefore needs the artifact
 * manager to know the artifacts already.
 */
#include "game/rules/run/torment_class.h"

#include <utility>

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/torment_modifier.h"
#include "game/rules/run/unlock_data.h"

VYR_CLASS(DskTormentClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskTormentClass)

void DskTormentClass::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskTormentClass;
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", T::ARTIFACTS, DskArtifactClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Modifiers", T::MODIFIERS, DskTormentModifier::StaticClass()));
  Vyr::AddMemberField(cls, "Sprite ID", &T::spriteId);
  Vyr::AddMemberField(cls, "Texture Override", &T::textureOverride);
  Vyr::AddMemberField(cls, "UTF Prefix", &T::utfPrefix);
  Vyr::AddMemberField(cls, "Torment points", &T::tormentPoints);
  Vyr::AddMemberField(cls, "Is unlocked first", &T::isUnlockedFirst);
  Vyr::AddMemberField(cls, "Can be chosen by companion", &T::canBeChosenByCompanion);
  Vyr::AddMemberField(cls, "Has param", &T::hasParam);
  Vyr::AddMemberField(cls, "Param min", &T::paramMin);
  Vyr::AddMemberField(cls, "Param max", &T::paramMax);
  Vyr::AddMemberField(cls, "Param default", &T::paramDefault);
}

DskTormentClass::DskTormentClass(std::string name) : DynGroupHelper(std::move(name)) {
  // The artifacts belong to the artifact manager: the record names them.
  artifacts_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Only this group carries the serialized flag. The artifacts group lacks it, which is why
  // Serialize writes the artifact names itself.
  modifiers_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(ARTIFACTS, &artifacts_);
  SetGroup(MODIFIERS, &modifiers_);
}

// The groups are members of this class and are destroyed before the base destructor runs, so they
// are detached here while they still exist.
DskTormentClass::~DskTormentClass() { RemoveAllGroups(true); }

bool DskTormentClass::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = 0;
  // A record newer than kVersion is refused, since its extra fields could not be read. The fields
  // below must keep their order, because nothing in the stream names them.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  if (!s->SerializeString(utfPrefix) || !s->SerializeString(textureOverride) || !DskRecord::SerializeU32(s, spriteId) ||
      !s->Serialize16(&tormentPoints, 1) || !DskRecord::SerializeBool(s, isUnlockedFirst))
    return false;
  uint32_t count = static_cast<uint32_t>(artifacts_.Size());
  if (!s->Serialize32(&count, 1)) return false;
  if (s->IsLoading()) {
    // Each name takes at least its 4-byte length.
    Vyr::File* file = s->GetFile();
    // The count is widened to 64 bits before multiplying. In 32 bits, 0x40000000 names times 4
    // would wrap to 0 and pass the check.
    if (file && int64_t(count) * 4 > DskRecord::BytesLeft(file)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      std::string name;
      if (!s->SerializeString(name)) return false;
      // An unknown name is logged and dropped, and loading goes on. Saving afterwards writes only
      // the artifacts that were found.
      if (DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(name))
        InsertObject(artifact, Vyr::VYR_GROUP_DEFAULT, 0);
      else
        Vyr::Log(Vyr::LOG_ERROR, "DskTormentClass::Serialize -> Failed to load artifact: %s", name.c_str());
    }
  } else {
    for (DskArtifactClass* artifact : artifacts_.Members()) {
      std::string name = artifact->GetName();
      if (!s->SerializeString(name)) return false;
    }
  }
  // Later versions only append fields. A version 2 record ends after reservedText, so a freshly
  // built object keeps canBeChosenByCompanion and hasParam at false. A new field belongs at the
  // end, behind its own version check and with kVersion raised.
  if (version >= 2 && !s->SerializeString(reservedText)) return false;
  if (version >= 3 && !DskRecord::SerializeBool(s, canBeChosenByCompanion)) return false;
  if (version >= 4 && !(DskRecord::SerializeBool(s, hasParam) && DskRecord::SerializeI32(s, paramMin) &&
                        DskRecord::SerializeI32(s, paramMax) && DskRecord::SerializeI32(s, paramDefault)))
    return false;
  return true;
}

void DskTormentClass::CollectResources(DskResourceList& list) {
  // Only the override is listed here; the default sheet that GetIconTextureName falls back to is
  // not.
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

// A class without a text id (the torment grid's combined icon) has neither name nor description.
std::string DskTormentClass::GetLocalizedName() const {
  if (utfPrefix.empty()) return {};
  return Vyr::Root::Get()->GetStringTable().GetString(utfPrefix + "_name");
}

std::string DskTormentClass::GetDescription(int32_t value, bool useValue) const {
  if (utfPrefix.empty()) return {};
  const std::string pattern = Vyr::Root::Get()->GetStringTable().GetString(utfPrefix + "_desc");
  // The value counts only when useValue is set: 15 with useValue off still prints as "0".
  return Vyr::FormatString(pattern, 1, useValue ? std::to_string(value) : std::string("0"));
}

// Returns a reference, so the default has to be a static string. With an override the reference
// points into this object and must not outlive it.
const std::string& DskTormentClass::GetIconTextureName() const {
  static const std::string kDefault = kDefaultTexture;
  return textureOverride.empty() ? kDefault : textureOverride;
}

Vyr::Texture* DskTormentClass::GetIconTexture() const {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(GetIconTextureName(), true);
  // A failed load can come back as the shared null texture. It is turned into a null pointer for
  // the caller, and the reference obtained with it is given back first.
  if (texture && texture == Vyr::Texture::PeekNullTexture()) {
    texture->Release();
    return nullptr;
  }
  return texture;
}
