#pragma once
// A hero figure with an animation on a heard arena: sounds land in a recorder, the hero has known
// battle values, and a common-effects manager records what it is asked to spawn.
#include <string>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {

// Records the names of the sounds played.
class SoundRecorder : public EmwSoundOutput {
 public:
  bool IsReady() override { return true; }
  int32_t Play(Vyr::Sound* sound, float, float, bool, float, uint32_t, float, bool, bool,
               Vyr::SoundPriority) override;
  std::vector<std::string> names;
};

// An effect that records where it was spawned.
class RecordingEffect : public DskActionFXBase {
  VYR_DECLARE_CLASS(RecordingEffect)
 public:
  explicit RecordingEffect(std::string name) : DskActionFXBase(std::move(name)) {}
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override { ++spawns; }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override { ++spawns; }
  int spawns = 0;
};

// Records the events it observes.
class EventLog : public Vyr::Object {
 public:
  EventLog() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override;
  size_t Count(const void* kind) const;
  std::vector<const void*> kinds;
  std::vector<uint32_t> clocks;  // the arena's clock at each event
  DskDungeon* arena = nullptr;
};

class FigureFixture : public BattleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The sounds played since the last call.
  std::vector<std::string> Played();
  // Sets the clock and updates the figure once.
  void Step(uint32_t clock, float dt = 0.016f);
  DskCharacterDungeonComponent& Values() { return *hero->piles; }
  // A controller of the kind, as the card blocks create them.
  template <class T>
  Vyr::StrongRef<T> Make() {
    return Vyr::StrongRef<T>(new T());
  }

  SoundRecorder sounds;
  Vyr::StrongRef<DskCommonEffectsManager> effects;
  RecordingEffect* heal = nullptr;
  RecordingEffect* addMana = nullptr;
};

}  // namespace BattleTest
