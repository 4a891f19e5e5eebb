/*
 * Finds and plays the sound of a voiceline. A request runs from PlaySound or GetSound through
 * GetSoundPath to ResolveSounds, which searches the packages by file name and remembers the
 * outcome in state_. The text setters and loading reset that state, so the next request that needs
 * it searches again.
 */
#include "game/rules/content/voiceline_class.h"

#include <iterator>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/content_record.h"

VYR_CLASS(DskVoicelineClass, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskVoicelineClass)

void DskVoicelineClass::RegisterProperties(Vyr::CppClass* cls) {
  using V = DskVoicelineClass;
  // Prefix, override and class use setters because a change must drop the remembered search.
  // Rarity, category and shortcut play no part in finding files and are written directly.
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<V>(
      "Utf Prefix", 0, [](V& v) { return v.GetUtfPrefix(); }, [](V& v, const std::string& t) { v.SetUtfPrefix(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<V>(
      "Sound Override", 0, [](V& v) { return v.GetSoundOverride(); },
      [](V& v, const std::string& t) { v.SetSoundOverride(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<V, uint8_t>(
      "Rarity", 0, [](V& v) { return v.rarity; }, [](V& v, const uint8_t& r) { v.rarity = r; }));
  DskSeasonalCosmeticProps<V>::RegisterProperties(cls);
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<V>(
      "Class", 0, [](V& v) { return v.GetClassName(); }, [](V& v, const std::string& t) { v.SetClassName(t); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<V, uint8_t>(
      "Category", 0, [](V& v) { return v.category; }, [](V& v, const uint8_t& c) { v.category = c; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<V, int32_t>(
      "Shortcut", 0, [](V& v) { return v.shortcut; }, [](V& v, const int32_t& s) { v.shortcut = s; }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<V>("Play Sound", [](V& v) { v.PlaySound(); }));
}

// The base is built before the members, so the name is copied into Object first and only then
// moved into the prefix, which thus starts equal to the name.
DskVoicelineClass::DskVoicelineClass(std::string name) : Object(name), utfPrefix_(std::move(name)) {}

void DskVoicelineClass::SetUtfPrefix(const std::string& prefix) {
  utfPrefix_ = prefix;
  state_ = NOT_RESOLVED;
}

void DskVoicelineClass::SetSoundOverride(const std::string& path) {
  soundOverride_ = path;
  state_ = NOT_RESOLVED;
}

void DskVoicelineClass::SetClassName(const std::string& name) {
  className_ = name;
  state_ = NOT_RESOLVED;
}

// Older records are accepted: version 1 ends after reservedFlag, version 2 adds reservedText and
// version 3 the season. What a record lacks keeps its current value. A new field belongs at the
// end behind its own version check.
bool DskVoicelineClass::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version > kVersion) return false;
  bool ok = s->SerializeString(utfPrefix_) && s->SerializeString(soundOverride_) && s->SerializeString(className_) &&
            DskRecord::SerializeByte(s, category) && DskRecord::SerializeByte(s, rarity) &&
            DskRecord::SerializeI32(s, shortcut) && DskRecord::SerializeBool(s, reservedFlag);
  if (ok && version >= 2) ok = s->SerializeString(reservedText);
  if (ok && version >= 3) ok = SerializeSeason(s);
  // Loading may have replaced the prefix or class, even when it failed halfway, so earlier search
  // results no longer count.
  if (s->IsLoading()) state_ = NOT_RESOLVED;
  return ok;
}

// Lists only the override; files found by name in the packages are not added here.
void DskVoicelineClass::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Sound::StaticClass(), soundOverride_, list);
}

DskVoicelineClass::ResolveState DskVoicelineClass::ResolveSounds() {
  if (state_ != NOT_RESOLVED) return state_;
  variants_.clear();
  oneFile_ = "voices\\" + utfPrefix_ + ".ogg";
  // A single file wins over numbered ones: if it exists, no variant is looked for.
  if (DskPackagesHold(oneFile_)) return state_ = ONE_FILE;
  std::vector<std::string> classes;
  // The voiceline's own class narrows the search to that class. Otherwise each class of the
  // character manager is tried, and without a manager there are none to try.
  if (!className_.empty()) {
    classes.push_back(className_);
  } else if (DskCharacterManager* characters = DskCharacterManager::Instance()) {
    for (DskCharacterClass* cls : characters->Classes().Members()) classes.push_back(cls->GetName());
  }
  for (const std::string& cls : classes)
    for (int n = 0;; ++n) {
      // Numbers start at 0 and the first gap ends the search: for prefix "hi" and class "Mage",
      // files hi_Mage_0, hi_Mage_1 and hi_Mage_3 give two variants.
      std::string path = "voices\\" + utfPrefix_ + "_" + cls + "_" + std::to_string(n) + ".ogg";
      if (!DskPackagesHold(path)) break;
      variants_.emplace(cls, path);
    }
  return state_ = variants_.empty() ? NO_SOUND : NUMBERED_FILES;
}

std::string DskVoicelineClass::GetSoundPath(const std::string& heroClass) {
  if (!soundOverride_.empty()) return soundOverride_;
  switch (ResolveSounds()) {
    case ONE_FILE:
      return oneFile_;
    case NUMBERED_FILES: {
      // Without a hero class the draw covers all variants alike, so a class with three files comes
      // up three times as often as one with a single file.
      auto [first, last] = heroClass.empty() ? std::make_pair(variants_.begin(), variants_.end())
                                             : variants_.equal_range(heroClass);
      auto count = std::distance(first, last);
      // A class may have no variants, and the modulo below must not divide by zero. With three
      // variants a draw of 7 gives 7 % 3 = 1, the second one.
      if (count == 0) return std::string();
      std::advance(first, Vyr::VisualRandomEngine().Next() % static_cast<uint32_t>(count));
      return first->second;
    }
    default:
      return std::string();
  }
}

Vyr::Sound* DskVoicelineClass::GetSound(const std::string& heroClass) {
  // After the error a single file or the override still plays, while numbered files, searched only
  // for the voiceline's own class, yield null.
  if (!heroClass.empty() && !className_.empty() && heroClass != className_)
    Vyr::Log(Vyr::LOG_ERROR, "DskVoicelineClass::GetSound(%s) -> wrong character class, expected empty or %s",
             heroClass.c_str(), className_.c_str());
  std::string path = GetSoundPath(heroClass);
  return path.empty() ? nullptr : Vyr::SoundManager::Instance()->GetSound(path, false);
}

void DskVoicelineClass::PlaySound() {
  if (Vyr::Sound* sound = GetSound(std::string()))
    EmwSoundOutput::Get()->Play(sound, 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false, Vyr::SP_MEDIUM);
}
