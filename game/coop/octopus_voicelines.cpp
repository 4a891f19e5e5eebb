/*
 * Makes a voiceline record editable through registered properties, storable through one versioned
 * Serialize, and playable. The sound's path is not cached: GetSoundPath works it out on each
 * request, LoadSound passes it to the sound manager, and PlaySound plays the result. The manager
 * class adds only its list properties here.
 */
#include "game/coop/octopus_voicelines.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "game/content/content_record.h"
#include "game/content/manager_helper.h"

namespace {

// Rounds to the nearest integer and clamps before the cast, so out-of-range input stops at the
// ends instead of wrapping: -3 gives 0, 2.6 gives 3 and 70000 gives 65535.
uint16_t ToLevel(float value) { return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 65535L)); }

void RegisterOctopusVoicelineProperties(Vyr::CppClass* cls) {
  using O = DskOctopusVoicelineClass;
  Vyr::AddMemberField(cls, "Utf Prefix", &O::utfPrefix);
  Vyr::AddMemberField(cls, "Sound Override", &O::soundOverride);
  Vyr::AddMemberField(cls, "Class", &O::className);
  Vyr::AddMemberField(cls, "Category", &O::category);
  Vyr::AddMemberField(cls, "Occurence", &O::occurrence);
  // Shows the two 16-bit levels as one float pair, x for the minimum and y for the maximum. Each
  // is converted separately on the way back.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<O, Vyr::Point2D<float>>(
      "Min-max torment", 0,
      [](O& o) { return Vyr::Point2D<float>{static_cast<float>(o.minTorment), static_cast<float>(o.maxTorment)}; },
      [](O& o, const Vyr::Point2D<float>& v) {
        o.minTorment = ToLevel(v.x);
        o.maxTorment = ToLevel(v.y);
      }));
  Vyr::AddMemberField(cls, "Define torment range", &O::rangeDefined);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<O>("Play Sound", [](O& o) { o.PlaySound(); }));
}

void RegisterOctopusVoicelineManagerProperties(Vyr::CppClass* cls) {
  using M = DskOctopusVoicelineManager;
  M::RegisterListProperties(cls, "Octopus voicelines");
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskOctopusVoicelineClass, "DskOctopusVoicelineClass",
                    &Vyr::NamedFactoryOf<DskOctopusVoicelineClass>, &Vyr::DefaultFactoryOf<DskOctopusVoicelineClass>,
                    nullptr, &RegisterOctopusVoicelineProperties, VYR_BASE(DskOctopusVoicelineClass, Vyr::Object),
                    VYR_BASE(DskOctopusVoicelineClass, IDskResourceClass),
                    VYR_BASE(DskOctopusVoicelineClass, Vyr::IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(DskOctopusVoicelineClass)

VYR_IMPLEMENT_CLASS(DskOctopusVoicelineManager, "DskOctopusVoicelineManager",
                    &Vyr::NamedFactoryOf<DskOctopusVoicelineManager>,
                    &Vyr::DefaultFactoryOf<DskOctopusVoicelineManager>, nullptr,
                    &RegisterOctopusVoicelineManagerProperties, VYR_BASE(DskOctopusVoicelineManager, Vyr::Object))

DskOctopusVoicelineClass::DskOctopusVoicelineClass(std::string name) : Object(name), utfPrefix(std::move(name)) {}

// The order of the calls is the stored layout, so new fields go at the end behind a higher
// version. Version 1 ends after maxTorment, 2 adds extraText and 3 adds rangeDefined; fields
// beyond the record's version keep the values they had. A version above kVersion is refused before
// any field is touched.
bool DskOctopusVoicelineClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  bool ok = s->SerializeString(utfPrefix) && s->SerializeString(soundOverride) && s->SerializeString(className) &&
            DskRecord::SerializeByte(s, category) && DskRecord::SerializeByte(s, occurrence) &&
            s->Serialize16(&minTorment, 1) && s->Serialize16(&maxTorment, 1);
  if (ok && version >= 2) ok = s->SerializeString(extraText);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, rangeDefined);
  return ok;
}

void DskOctopusVoicelineClass::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), soundOverride, list);
}

std::string DskOctopusVoicelineClass::GetSoundPath() const {
  // A record named "line_a" without an override gives "voices\line_a.ogg". An override is used as
  // it stands, so it carries its own folder and extension.
  return soundOverride.empty() ? "voices\\" + GetName() + ".ogg" : soundOverride;
}

Vyr::Sound* DskOctopusVoicelineClass::LoadSound() {
  return Vyr::SoundManager::Instance()->GetSound(GetSoundPath(), false);
}

void DskOctopusVoicelineClass::PlaySound() {
  if (Vyr::Sound* sound = LoadSound())
    EmwSoundOutput::Get()->Play(sound, 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
}
