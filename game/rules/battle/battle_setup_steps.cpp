/*
 * Two independent steps of a battle's start: one turns the hero's floor and save time into the
 * arena's music file names, the other gives each hero a battle component.
 */
#include "game/rules/battle/battle_setup_steps.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/dungeon.h"

namespace {

constexpr int32_t kFloorsPerCycle = 12;

// The arena number of a floor position 1..11 (12 has its own music).
int32_t ArenaNumber(int32_t position) {
  struct Range {
    int32_t first, last;
  };
  static constexpr Range kRanges[] = {{1, 4}, {5, 8}, {9, 11}};
  for (size_t i = 0; i < std::size(kRanges); ++i)
    if (position >= kRanges[i].first && position <= kRanges[i].last) return static_cast<int32_t>(i) + 1;
  // The ranges cover 1 to 11 and the caller handles 12 itself, so no position it passes gets here.
  return 5;
}

// "music\arena<number>_<variant><suffix>.ogg"
std::string ArenaTrack(int32_t number, int32_t variant, const char* suffix) {
  return "music\\arena" + std::to_string(number) + "_" + std::to_string(variant) + suffix + ".ogg";
}

// Creates, inserts and initialises one hero's battle component.
void CreateComponent(Vyr::Object* hero, bool locallyDriven) {
  if (auto* character = Vyr::Cast<IDskBattleCharacter>(hero)) character->CreateDungeonComponent(locallyDriven);
}

}  // namespace

void DskSelectArenaMusic(DskDungeon* arena, IDskBattleCharacter* hero) {
  int32_t currentFloor = 0, lastSaveTime = 0;
  if (!arena || !hero || !hero->GetFloorAndSaveTime(currentFloor, lastSaveTime)) return;
  const int32_t floor = std::max<int32_t>(currentFloor, 1);
  // Floors repeat in cycles of twelve: floor 17 gives (17 - 1) % 12 + 1 = 5, arena 2, and floor 24
  // gives 12.
  const int32_t position = (floor - 1) % kFloorsPerCycle + 1;
  if (position == kFloorsPerCycle) {
    arena->musicFile = "music\\arena4.ogg";
    arena->battleLayerFile = "music\\arena4_battle.ogg";
    return;
  }
  const int32_t arenaNumber = ArenaNumber(position);
  // Yields 1 or 2, fixed for a given save and floor. Save time 7 at position 4 gives 11 % 2 = 1,
  // so variant 2. The 64-bit sum cannot overflow, and adding 2 keeps a negative remainder from
  // giving variant 0.
  const int32_t variant = static_cast<int32_t>((static_cast<int64_t>(lastSaveTime) + position) % 2 + 2) % 2 + 1;
  arena->musicFile = ArenaTrack(arenaNumber, variant, "");
  arena->battleLayerFile = ArenaTrack(arenaNumber, variant, "_battle");
}

bool DskCreateHeroDungeonComponents(DskBattleControllerBase* controller) {
  if (!controller) return true;
  CreateComponent(controller->GetLocalCharacter(), true);
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  const bool drivesOthers = controller->IsSinglePlayer();
  // The list may hold the local hero too, who already has a component and must not get a second.
  for (Vyr::Object* hero : heroes)
    if (hero != controller->GetLocalCharacter()) CreateComponent(hero, drivesOthers);
  return true;
}
