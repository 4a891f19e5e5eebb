#pragma once
// One of the narrator's spoken lines at the end of a run and during unlocks: a content class with its
// text id, sound, hero class, category, when it may play and the torment levels it applies to.
#include <cstdint>
#include <string>

#include "engine/audio/sound.h"
#include "engine/core/interfaces.h"
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class Sound;
}  // namespace Vyr

class DskOctopusVoicelineClass : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskOctopusVoicelineClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Category : uint8_t {
    RUN_VICTORY = 0,
    RUN_DEFEAT = 1,
    ANY_UNLOCK = 2,
    MECHANICAL_UNLOCK = 3,
    COSMETIC_UNLOCK = 4,
    SPECIAL_UNLOCK = 5,
    COMPANION_UNLOCK = 6,
  };
  enum Occurrence : uint8_t { ANY_TIME = 0, FIRST_TIME = 1, LATER_TIMES = 2 };

  explicit DskOctopusVoicelineClass(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The sound override's file.
  void CollectResources(DskResourceList& list) override;

  // The override, else "voices\<name>.ogg".
  std::string GetSoundPath() const;
  // The sound manager's sound at that path, without a reference; null when it cannot load.
  Vyr::Sound* LoadSound();
  // Editor preview: the sound once, in volume group 2.
  void PlaySound();
  // The torment levels the line applies to: the stored range when defined, else 0 to 99.
  uint16_t GetMinTorment() const { return rangeDefined ? minTorment : 0; }
  uint16_t GetMaxTorment() const { return rangeDefined ? maxTorment : 99; }

  std::string utfPrefix;
  std::string soundOverride;
  std::string className;
  uint8_t category = RUN_DEFEAT;
  uint8_t occurrence = ANY_TIME;
  uint16_t minTorment = 0;
  uint16_t maxTorment = 0;
  bool rangeDefined = false;
  // Carried in the record only.
  std::string extraText;
};
