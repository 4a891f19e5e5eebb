/*
 * Publishes an emoticon's fields as properties, saves and loads them, and plays its sound. Both
 * play methods take the name from GetSoundName, which falls back to the default sound, and pass
 * the playing itself to WithSound as a callback, so that lookup and reference handling sit in one
 * place. Only the overrides are reported as resources, not the default sound.
 */
#include "game/rules/content/emoticon_class.h"

#include <algorithm>
#include <utility>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "game/rules/content/content_record.h"

namespace {
// The sound of that name with the lookup's reference dropped again while another holds it, so that
// the sound stays cached.
template <class Play>
void WithSound(const std::string& name, Play play) {
  Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(name, true);
  // A sound that cannot be found plays nothing and is no error for the caller.
  if (!sound) return;
  play(sound);
  // The count is read after playing, when the player may have taken a reference of its own. At 2
  // the lookup's reference goes and 1 remains; at 1 it is the last one and is kept.
  if (sound->GetRefCount() > 1) sound->Release();
}
}  // namespace

VYR_CLASS(DskEmoticonClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskEmoticonClass)

void DskEmoticonClass::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskEmoticonClass;
  Vyr::AddMemberField(cls, "Sprite ID", &E::spriteId);
  Vyr::AddMemberField(cls, "Texture Override", &E::textureOverride);
  // Uses the accessors instead of the field so that an edited value is clamped: 1.5 becomes 1.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<E, float>(
      "Sound volume", 0, [](E& e) { return e.GetSoundVolume(); }, [](E& e, const float& v) { e.SetSoundVolume(v); }));
  Vyr::AddMemberField(cls, "Sound Override", &E::soundOverride);
  Vyr::AddMemberField(cls, "UTF Prefix", &E::utfPrefix);
  Vyr::AddMemberField(cls, "Rarity", &E::rarity);
  DskSeasonalCosmeticProps<E>::RegisterProperties(cls);
  Vyr::AddMemberField(cls, "Class", &E::className);
  Vyr::AddMemberField(cls, "Shortcut", &E::shortcut);
  Vyr::AddMemberField(cls, "Is Battle", &E::isBattle);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<E>("Play sound", [](E& e) { e.PlaySound(); }));
}

// Bases are initialised before members, so the name is still whole when Object gets it and is
// moved only afterwards.
DskEmoticonClass::DskEmoticonClass(std::string name) : Object(name), utfPrefix(std::move(name)) {}

void DskEmoticonClass::SetSoundVolume(float volume) { soundVolume_ = std::clamp(volume, 0.0f, 1.0f); }

bool DskEmoticonClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Older versions are accepted and handled below; a newer one is refused because its layout is
  // unknown here.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  // The order of the calls is the layout of the record. The reserved fields hold their place in
  // it, so dropping them would shift what follows.
  bool ok = DskRecord::SerializeI32(s, spriteId) && s->SerializeString(textureOverride) &&
            s->SerializeString(utfPrefix) && s->SerializeString(className) && s->SerializeString(soundOverride) &&
            DskRecord::SerializeFloat(s, soundVolume_) && DskRecord::SerializeByte(s, rarity) &&
            DskRecord::SerializeI32(s, shortcut) && DskRecord::SerializeBool(s, isBattle) &&
            DskRecord::SerializeBool(s, reservedFlag) && s->SerializeString(reservedText);
  // A version 1 record ends before the season, which then keeps the values it has. Saving sets the
  // version to 2, so it writes the season.
  if (ok && version >= 2) ok = SerializeSeason(s);
  return ok;
}

void DskEmoticonClass::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), soundOverride, list);
  AddResourceEntry(Vyr::Texture::StaticClass(), textureOverride, list);
}

const std::string& DskEmoticonClass::GetSoundName() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kDefault = kDefaultSound;
  return soundOverride.empty() ? kDefault : soundOverride;
}

void DskEmoticonClass::PlaySound() {
  WithSound(GetSoundName(), [this](Vyr::Sound* sound) {
    EmwSoundOutput::Get()->Play(sound, soundVolume_, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
  });
}

void DskEmoticonClass::PlaySoundInDungeon(EmwDungeonBase& scene, float x, float y, float pitch) {
  // Capturing by reference is enough, as WithSound runs the callback before it returns and does
  // not store it.
  WithSound(GetSoundName(), [&](Vyr::Sound* sound) {
    scene.PlayDungSound(sound, x, y, soundVolume_, pitch, 0.0f, EDSP_HIGH);
  });
}
