#pragma once
// The development start straight into a battle: with the "debug_battle" setting holding a seed, the
// game starts a run of the sample hero once its main menu is up and enters the battle of the run's
// first floor, seeded with that number, through the battle's own start states. The navigator goes
// from the menu to the battle screen, and the battle takes the application's screens through the
// player's own way in: the menu goes, the town is only held, the run's bars show. This object is
// the battle's runner and drives it as any battle the application shows is driven.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/battle/battle_runner.h"

class DskBattleControllerSingle;
class DskBattleGUI;
class DskCharacterInstanceSingle;
class DskDungeon;

class DskDebugBattle : public DskBattleRunner {
  VYR_DECLARE_CLASS(DskDebugBattle)
 public:
  static constexpr const char* kInstanceName = "Debug Battle";
  // The content's sample hero.
  static constexpr const char* kHeroClass = "wayfarer";

  // The seed the settings ask for; 0: no debug battle.
  static uint32_t RequestedSeed();
  // Starts the run, and queues its first battle in the application after the menu (at once without a
  // navigator); null (with an error logged) when the sample hero's class is not loaded or there is
  // no application. Instance() answers once the battle is entered.
  static DskDebugBattle* Start(uint32_t seed);
  // The running one, or null.
  static DskDebugBattle* Instance();

  explicit DskDebugBattle(std::string name = kInstanceName);
  ~DskDebugBattle() override;

  uint32_t GetSeed() const { return seed_; }
  DskCharacterInstanceSingle* GetHero() const { return hero_.Get(); }
  DskBattleControllerSingle* GetController() const { return controller_.Get(); }
  DskBattleGUI* GetScreen() const { return screen_.Get(); }

  // Waits for the arena's generation while the battle starts, so that a seed plays the same frames
  // however long the worker takes on a loaded machine.
  int Update(Vyr::VyrTime elapsed) override;
  // The battle's end is looked at on its board: no screen follows it.
  bool StaysAtItsEnd() const override { return true; }

 private:
  // The sample hero at the start of a run whose map comes from the seed, on its first floor.
  bool BeginRun(uint32_t seed);
  void BeginBattle();

  uint32_t seed_ = 0;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  Vyr::StrongRef<DskBattleControllerSingle> controller_;
  Vyr::StrongRef<DskBattleGUI> screen_;
};
