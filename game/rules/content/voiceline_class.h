#pragma once
// A voiceline: a short spoken line a hero says in co-op, with one sound file or numbered variants per
// hero class found in the packages by name.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/interfaces.h"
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
