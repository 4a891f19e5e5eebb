#pragma once
// The narrator's spoken lines at the end of a run and during unlocks: content classes loaded from
// the folder "octopus voicelines", each with its text id, sound, hero class, category and the
// torment levels it applies to.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/rules/content/list_manager.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class AppLoaderLayer;
class Sound;
}  // namespace Vyr
class DskCharacterClass;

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

class DskOctopusVoicelineManager : public DskListManager<DskOctopusVoicelineManager, DskOctopusVoicelineClass> {
  VYR_DECLARE_CLASS(DskOctopusVoicelineManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFolder = "octopus voicelines";

  explicit DskOctopusVoicelineManager(std::string name = "unnamed") : DskListManager(std::move(name)) {}

  Vyr::StdListDynGroup<DskOctopusVoicelineClass>& Lines() { return items_; }
};

// Chooses the narrator's lines for an event, favouring those heard less often, and plays them.
namespace DskOctopusVoicelineSystem {

struct Candidate {
  DskOctopusVoicelineClass* voiceline = nullptr;
  // One until ComputeWeights makes it a running sum.
  uint32_t weight = 1;
};

// The manager's lines, in load order, for the class, torment level, category and occurrence (1 the
// first time, 2 later). The any-unlock category and the four unlock categories match each other.
std::vector<Candidate> CollectCandidates(const std::string& className, int32_t torment, uint8_t category,
                                         uint8_t occurrence);
// Weights the lines played least the highest (from the game's played list) and makes them running
// sums; returns the total.
uint32_t ComputeWeights(std::vector<Candidate>& candidates);
// One weighted draw from the shared generator; null when there is nothing to draw.
DskOctopusVoicelineClass* GetRandomVoicelines(const std::vector<Candidate>& candidates, uint32_t total);
// `count` draws; after each the lines not drawn become a little more likely.
std::vector<DskOctopusVoicelineClass*> DrawVoicelines(std::vector<Candidate> candidates, uint32_t total,
                                                      uint32_t count);
std::vector<DskOctopusVoicelineClass*> GetVoicelineForUnlock(const DskCharacterClass* heroClass, int32_t torment,
                                                             uint8_t category, bool firstTime, uint32_t count);
// The line for a finished run of the class at the torment level, won or lost, the first time or a later
// one; null without a class (logged) or without a matching line.
DskOctopusVoicelineClass* GetVoicelineForRunFinish(const DskCharacterClass* heroClass, int32_t torment, bool defeated,
                                                   bool firstTime);

// What the caller keeps of the line being spoken.
struct Player {
  Vyr::StrongRef<DskOctopusVoicelineClass> current;
  Vyr::StrongRef<Vyr::Sound> sound;
  int32_t instance = -1;
};
using Queue = std::deque<Vyr::StrongRef<DskOctopusVoicelineClass>>;

// Stops the line still playing, if any.
void Stop(Player& player);
// Stops the line still playing, then speaks the queue's front with its balloon and records it as
// played. A line without a sound is neither shown nor heard but still leaves the queue as played.
void PlayNext(Queue& queue, Player& player);
// The narrator's balloon on the run summary screen, replacing an earlier one; nothing without the screen.
void ShowBalloon(const std::string& text, float duration);

}  // namespace DskOctopusVoicelineSystem
