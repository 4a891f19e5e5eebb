#pragma once
// An emoticon: a small picture with a sound that a player shows to the other players.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/content/seasonal_cosmetic.h"

class EmwDungeonBase;

class DskEmoticonClass : public Vyr::Object,
                         public IDskResourceClass,
                         public Vyr::IDuplicatable,
                         public DskSeasonalCosmeticProps<DskEmoticonClass> {
  VYR_DECLARE_CLASS(DskEmoticonClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  static constexpr const char* kDefaultSound = "sound_emw\\emoticon_show.ogg";

  explicit DskEmoticonClass(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The sound override, then the texture override.
  void CollectResources(DskResourceList& list) override;

  // The override, else the common emote sound.
  const std::string& GetSoundName() const;
  // Plays the sound once at the emote's volume in volume group 2.
  void PlaySound();
  // Plays the sound at a board position of the scene.
  void PlaySoundInDungeon(EmwDungeonBase& scene, float x, float y, float pitch);

  float GetSoundVolume() const { return soundVolume_; }
  // Clamped to [0, 1].
  void SetSoundVolume(float volume);

  int32_t spriteId = 0;
  std::string textureOverride;
  std::string soundOverride;
  std::string utfPrefix;
  // 6 is seasonal.
  uint8_t rarity = 1;
  // The hero class the emote belongs to; empty for every hero.
  std::string className;
  int32_t shortcut = 0;
  // A battle emote, else a universal one.
  bool isBattle = false;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;

 private:
  float soundVolume_ = 1.0f;
};
