#pragma once
// What the battle asks of a hero's run state. The run state implements it; the battle reaches the
// hero only through this and the hero's piles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"

namespace Vyr {
class Object;
}
class DskCardInstance;
class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;
struct EmwGenerationOptions;

class IDskBattleCharacter {
  VYR_DECLARE_INTERFACE(IDskBattleCharacter)
 public:
  // Whether this hero's cards live in this machine's piles: false only for this machine's copy of
  // another co-op player's hero, whose cards are played elsewhere.
  virtual bool HoldsLocalPiles() { return true; }
  // The hero's battle piles (its object group 2), or null outside a battle.
  virtual DskCharacterDungeonComponent* GetDungeonComponent() = 0;
  // The run deck in deck order.
  virtual std::vector<DskCardInstance*> GetDeckCards() = 0;
  // The single-player companions (object group 6), in group order.
  virtual std::vector<Vyr::Object*> GetCompanions() = 0;
  virtual int16_t GetCurrentHP() = 0;
  virtual int16_t GetMaxHP() = 0;
  // The run-map floor index of the hero's current floor (shifted past the map's split).
  virtual int32_t GetMapFloorIndex() = 0;
  // The hero's ARGB colour in the sector colour pool.
  virtual uint32_t GetSectorColor() = 0;
  // Run log entries the battle pushes: entering a location of a kind (1 = battle), a marker text.
  virtual void PushEnterLocationEvent(uint8_t locationKind) = 0;
  virtual void PushMarkerRunEvent(const std::string& text) = 0;
  // Raises the run's counter of hero deaths seen.
  virtual void CountHeroDeathSeen() = 0;
  // Raises the run's counter of monsters this hero killed.
  virtual void CountMonsterKilled() = 0;
  // Logs a score entry of that kind (a boss killed, DskMonsterObj::BossScore) to the run.
  virtual void PushScoreRunEvent(uint32_t scoreType) = 0;
  // The run's gemstones, none for a hero without a run; a change of them is pushed as a run event.
  virtual std::optional<int32_t> GetRunGemstones() { return std::nullopt; }
  virtual void PushGemstonesChange(int16_t change) {}

  // The hero's figure on the board: its hierarchy file, the offset of its overhead display, its
  // voice name and its footprint (width and extents; the figure places it).
  virtual std::string GetDungeonHierarchy() { return std::string(); }
  virtual Vyr::Point2D<float> GetOverheadOffset() { return {0.0f, -50.0f}; }
  virtual std::string GetVoiceName() { return std::string(); }
  virtual EmwDeltoidShape GetFootprint() { return EmwDeltoidShape(); }
  // Whether the hero is played on this machine (a single-player or the local co-op hero).
  virtual bool IsLocal() { return true; }

  // The battle's set-up and what it hands on. Each answers nothing for an object without a run.
  // The hero's run state as the screens, the analytics and the achievements take it.
  virtual DskCharacterInstanceBase* GetRunHero() { return nullptr; }
  // Makes and takes the hero's battle piles (object group 2), driven on this machine or not.
  virtual void CreateDungeonComponent(bool locallyDriven) {}
  // The arena description of the hero's current floor; false when its run map has none.
  virtual bool FillArenaDescription(EmwGenerationOptions& out) { return false; }
  // The hero's current floor and the time of its last save, which pick the arena's music.
  virtual bool GetFloorAndSaveTime(int32_t& floor, int32_t& saveTime) { return false; }
  // Whether the hero is a single-player companion, which shows the two cards it would play.
  virtual bool IsCompanion() { return false; }
  // A companion chooses those cards (style 1, then style 0 without the first) and shows them on its piles.
  virtual void ShowCompanionPair() {}
};

namespace DskBattlePiles {
// The battle piles of a hero given as an object; null for an object that is no hero.
DskCharacterDungeonComponent* PilesOf(Vyr::Object* hero);
}  // namespace DskBattlePiles
