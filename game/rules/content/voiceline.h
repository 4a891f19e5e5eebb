#pragma once
// Voicelines: short spoken lines a hero says in co-op, that the compendium plays and the unlock
// screens present. A voiceline has one sound file, or numbered variants per hero class found in
// the packages by name.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/content/seasonal_cosmetic.h"

namespace Vyr {
class Sound;
}  // namespace Vyr

class DskVoicelineClass : public Vyr::Object,
                          public IDskResourceClass,
                          public Vyr::IDuplicatable,
                          public DskSeasonalCosmeticProps<DskVoicelineClass> {
  VYR_DECLARE_CLASS(DskVoicelineClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum ResolveState : uint8_t { NOT_RESOLVED = 0, NO_SOUND = 1, ONE_FILE = 2, NUMBERED_FILES = 3 };

  explicit DskVoicelineClass(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  // The sound for a hero of that class (any class when empty), or null. A class other than the
  // voiceline's own is logged as an error, and the request goes on.
  Vyr::Sound* GetSound(const std::string& heroClass);
  // "Sound Override" when set; else the one file, or a random variant of the class (of any class
  // when empty); empty when there is none.
  std::string GetSoundPath(const std::string& heroClass);
  // Finds the sound files in the packages once; the state says what was found.
  ResolveState ResolveSounds();
  // The editor's "Play Sound": any variant, once, in volume group 2.
  void PlaySound();

  const std::string& GetUtfPrefix() const { return utfPrefix_; }
  void SetUtfPrefix(const std::string& prefix);
  const std::string& GetSoundOverride() const { return soundOverride_; }
  void SetSoundOverride(const std::string& path);
  const std::string& GetClassName() const { return className_; }
  void SetClassName(const std::string& name);

  uint8_t category = 0;
  // 0 always available, 4 and 5 never offered, 6 seasonal; others need an unlock.
  uint8_t rarity = 1;
  int32_t shortcut = 0;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;

 private:
  std::string utfPrefix_;
  std::string soundOverride_;
  std::string className_;
  ResolveState state_ = NOT_RESOLVED;
  std::string oneFile_;
  std::multimap<std::string, std::string> variants_;
};

class DskVoicelineManager : public DskListManager<DskVoicelineManager, DskVoicelineClass> {
  VYR_DECLARE_CLASS(DskVoicelineManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "voicelines";

  explicit DskVoicelineManager(std::string name) : DskListManager(std::move(name)) {}

  Vyr::StdListDynGroup<DskVoicelineClass>& Voicelines() { return items_; }
  // The voicelines a hero of the class may use, in manager order: those of no class or of that
  // class; rarity 0 always, 4 and 5 never, any other once per unlocked name (taken from the set).
  std::vector<DskVoicelineClass*> GetAvailableVoicelines(const std::string& className,
                                                         std::set<std::string> unlockedNames);
};
