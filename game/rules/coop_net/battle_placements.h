#pragma once
// Where the heroes and the monsters of a battle start: the heroes' start slots (one sector each)
// and positions, the monsters chosen for the battle and the free places found for them in their
// hero's sector, and the records that carry both to the board.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/online/peer_id.h"
#include "game/rules/run/monster_placement.h"

class DskBattleControllerBase;
class DskBattleControllerMulti;
class DskCharacterObj;
class DskDungeon;
class DskMonsterClass;
namespace Vyr {
class File;
class Object;
}

struct DskCharacterPlacement {
  Vyr::VariantId player;
  uint32_t slot = 0;
  uint32_t colour = 0;
  Vyr::Point2D<float> position{0, 0};
  uint32_t facing = 0;
};

struct DskStartPosition {
  Vyr::Point2D<float> position{0, 0};
  uint32_t facing = 0;
};

// 0 .. sectors - 1 of the arena's space, shuffled with the shared generator.
std::vector<uint32_t> DskShuffleStartSlots(DskBattleControllerBase* controller);
// Takes the hero's slot from the list: its remembered slot when still free, else the last one.
uint32_t DskTakeStartSlot(std::vector<uint32_t>& slots, Vyr::Object* hero);
// The middle of sector `slot` of `sectors` around the centre, 55 units out, facing inward.
DskStartPosition DskComputeStartPosition(uint32_t slot, uint32_t sectors, Vyr::Point2D<float> centre);
// Places and creates every hero's figure on the arena directly.
void DskPlaceCharactersSingle(DskBattleControllerBase* controller);
// The co-op server's start slots and positions of every hero, by player.
std::vector<DskCharacterPlacement> DskComputeCharacterPlacements(DskBattleControllerMulti* controller);

// The placement lists as they travel (message 12 and 13 after the type byte). A reader answers false,
// leaving the list empty, when the count outruns the bytes left, a record is cut short, a position
// is not a number or a monster's hero is no hero id.
void WriteCharacterPlacements(Vyr::File* stream, const std::vector<DskCharacterPlacement>& placements);
bool ReadCharacterPlacements(Vyr::File* stream, std::vector<DskCharacterPlacement>& placements);
void WriteMonsterPlacements(Vyr::File* stream, const std::vector<DskMonsterPlacement>& placements);
bool ReadMonsterPlacements(Vyr::File* stream, std::vector<DskMonsterPlacement>& placements);

// The monsters of the battle with their places, one group per hero in a shuffled hero order.
std::vector<DskMonsterPlacement> DskComputeMonsterPlacements(DskBattleControllerBase* controller);
// A free place for the monster in the hero's sector by the spawn pattern, or none.
bool DskFindMonsterPlace(DskDungeon* arena, uint32_t slot, DskMonsterClass* monster, uint8_t pattern,
                         Vyr::Point2D<float>& place);
DskMonsterPlacement DskMakeMonsterPlacement(DskMonsterClass* monster, Vyr::Point2D<float> place,
                                            DskCharacterObj* hero);
// Creates the monsters' figures in order; a record whose class is unknown is skipped with an error.
void DskApplyMonsterPlacements(DskDungeon* arena, const std::vector<DskMonsterPlacement>& placements);

