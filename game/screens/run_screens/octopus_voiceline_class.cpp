/*
 * Describes a narrator line as a content record that can be edited, saved and previewed.
 * RegisterProperties exposes the fields to the editor, Serialize reads or writes the same fields
 * in a fixed order, and CollectResources reports the sound override. GetSoundPath decides which
 * file belongs to the line, LoadSound fetches it through the sound manager, and PlaySound plays
 * the result.
 */
#include "game/screens/run_screens/octopus_voiceline_class.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "launcher/app/app.h"

namespace {
// Rounds to the nearest whole number before clamping, so 12.6 becomes 13, -3 becomes 0 and 70000
// becomes 65535 instead of wrapping in the cast.
uint16_t ToLevel(float value) { return static_cast<uint16_t>(std::clamp(std::lround(value), 0L, 65535L)); }
}  // namespace

VYR_CLASS(DskOctopusVoicelineClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskOctopusVoicelineClass)

void DskOctopusVoicelineClass::RegisterProperties(Vyr::CppClass* cls) {
  using O = DskOctopusVoicelineClass;
  Vyr::AddMemberField(cls, "Utf Prefix", &O::utfPrefix);
  Vyr::AddMemberField(cls, "Sound Override", &O::soundOverride);
  Vyr::AddMemberField(cls, "Class", &O::className);
  Vyr::AddMemberField(cls, "Category", &O::category);
  Vyr::AddMemberField(cls, "Occurence", &O::occurrence);
  // The editor sees the two limits as one float point, x the lower and y the upper; the setter
  // does not check that x is below y.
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

// The name also becomes the first text id. The base is initialised before the members, so the name
// is copied there before it is moved from.
DskOctopusVoicelineClass::DskOctopusVoicelineClass(std::string name) : Object(name), utfPrefix(std::move(name)) {}

bool DskOctopusVoicelineClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  bool ok = s->SerializeString(utfPrefix) && s->SerializeString(soundOverride) && s->SerializeString(className) &&
            DskRecord::SerializeByte(s, category) && DskRecord::SerializeByte(s, occurrence) &&
            s->Serialize16(&minTorment, 1) && s->Serialize16(&maxTorment, 1);
  // The field order is the record layout, so new fields go at the end behind a version test. A
  // version 1 record leaves extraText and rangeDefined untouched; with rangeDefined false the line
  // applies to torment 0 to 99.
  if (ok && version >= 2) ok = s->SerializeString(extraText);
  if (ok && version >= 3) ok = DskRecord::SerializeBool(s, rangeDefined);
  return ok;
}

void DskOctopusVoicelineClass::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), soundOverride, list);
}

std::string DskOctopusVoicelineClass::GetSoundPath() const {
  return soundOverride.empty() ? "voices\\" + GetName() + ".ogg" : soundOverride;
}

Vyr::Sound* DskOctopusVoicelineClass::LoadSound() {
  return Vyr::SoundManager::Instance()->GetSound(GetSoundPath(), false);
}

void DskOctopusVoicelineClass::PlaySound() {
  if (Vyr::Sound* sound = LoadSound())
    EmwSoundOutput::Get()->Play(sound, 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
}
