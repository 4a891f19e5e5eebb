/*
 * Sends each living target to a sector and ring worked out by GetDestination, which Prepare and
 * Execute share. Prepare only reports the first such target's destination through the card's
 * parameters. Execute looks up a free point for the destination, spawns effects, adds a lock that
 * holds the card's context, and starts the move where the monster is authoritative. Sector and
 * ring travel through channels as one number, with the ring as the last decimal digit.
 */
#include "game/rules/blocks/move_monster_card_block.h"

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/blocks/move_context_lock_logic_obj.h"

using namespace DskBlockSupport;

void DskMoveMonsterCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMoveMonsterCardBlock;
  AddEffectGroup(cls, "Effects on source", M::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on target", M::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Style", &M::style);
  Vyr::AddMemberField(cls, "Speed", &M::speed, &M::SetSpeed);
  Vyr::AddMemberField(cls, "Destination sector", &M::destinationSector);
  Vyr::AddMemberField(cls, "Destination range", &M::destinationRange);
  Vyr::AddMemberField(cls, "Destination subsector channel", &M::destinationChannel);
  Vyr::AddMemberField(cls, "Source Calculation Subsector", &M::sourceFromChannel);
  Vyr::AddMemberField(cls, "Source Calculation Subsector channel", &M::sourceChannel);
}

VYR_CLASS(DskMoveMonsterCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskMoveMonsterCardBlock)

DskMoveMonsterCardBlock::DskMoveMonsterCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

DskMoveMonsterCardBlock::~DskMoveMonsterCardBlock() { RemoveAllGroups(true); }

bool DskMoveMonsterCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  float stored = speed;
  // The leading fields belong to every version, and later ones follow behind version checks. A new
  // field has to go at the end with its own check, or older data would be read out of step.
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeFloat(s, stored) || !DskRecord::SerializeByte(s, style) ||
      !DskRecord::SerializeByte(s, destinationSector) || !DskRecord::SerializeByte(s, destinationRange))
    return false;
  SetSpeed(stored);
  // Version 1 data ends here, so the channel fields keep the values they already have.
  if (version < 2) return true;
  if (!DskRecord::SerializeByte(s, destinationChannel)) return false;
  if (version < 3) return true;
  // The optional channel is stored as a flag, followed by the index only when the flag is set.
  bool present = outputChannel.has_value();
  uint8_t output = outputChannel.value_or(0);
  if (!DskRecord::SerializeByte(s, sourceFromChannel) || !DskRecord::SerializeByte(s, sourceChannel) ||
      !DskRecord::SerializeBool(s, present))
    return false;
  if (!present) return true;
  if (!DskRecord::SerializeByte(s, output)) return false;
  outputChannel = output;
  return true;
}

DskMoveMonsterCardBlock::Destination DskMoveMonsterCardBlock::GetDestination(const DskCardContext& context,
                                                                             DskMonsterObj* monster) const {
  // Defaults for a context without a board: one sector, and ring 2, which RANGE_SAME passes on and
  // RANGE_OTHER turns into 0.
  int32_t sectors = 1;
  int32_t sourceSector = 0;
  int32_t sourceRing = 2;
  int32_t characterSector = 0;
  if (sourceFromChannel != 0) {
    // A channel value of 31 means sector 3, ring 1.
    const int16_t packed = ChannelOf(context, sourceChannel);
    sourceSector = packed / 10;
    sourceRing = packed % 10;
  }
  if (context.dungeon) {
    const DskDungeonSpace& space = context.dungeon->GetSpace();
    sectors = static_cast<int32_t>(space.GetSectorCount());
    // The monster's position counts only when no channel supplies the source.
    if (sourceFromChannel == 0 && monster) {
      sourceSector = space.GetSectorIndex(monster->x, monster->y);
      sourceRing = space.GetRangeRing(monster->x, monster->y);
    }
    // Without a playing hero the hero's sector falls back to the source, so SECTOR_OF_CHARACTER
    // leaves the sector unchanged.
    characterSector = context.character ? space.GetSectorIndex(context.character->x, context.character->y)
                                        : sourceSector;
  }
  // The sector count is a divisor below, so it must not be zero.
  if (sectors < 1) sectors = 1;

  int32_t sector = sourceSector;
  switch (destinationSector) {
    case SECTOR_OF_CHARACTER:
      sector = characterSector;
      break;
    case SECTOR_NEXT:
      sector = (sourceSector + 1) % sectors;
      break;
    case SECTOR_PREVIOUS:
      // Adding the count first keeps the dividend from going negative at sector 0: with 8 sectors,
      // (0 + 8 - 1) % 8 is 7.
      sector = (sourceSector + sectors - 1) % sectors;
      break;
    case SECTOR_FROM_CHANNEL:
      sector = ChannelOf(context, destinationChannel) / 10;
      break;
    default:
      break;
  }
  int32_t ring = sourceRing;
  switch (destinationRange) {
    case RANGE_OTHER:
      // Ring 0 becomes 1, and every other ring becomes 0.
      ring = sourceRing == 0 ? 1 : 0;
      break;
    case RANGE_INNER:
      ring = 0;
      break;
    case RANGE_OUTER:
      ring = 1;
      break;
    case RANGE_RANDOM:
      // The lowest bit of one draw picks ring 0 or 1. The engine is shared, so each call with this
      // setting advances it for other users as well.
      ring = static_cast<int32_t>(Vyr::SharedRandomEngine().Next() & 1u);
      break;
    case RANGE_FROM_CHANNEL:
      ring = ChannelOf(context, destinationChannel) % 10;
      break;
    default:
      break;
  }
  return {static_cast<uint8_t>(ring), sector};
}

bool DskMoveMonsterCardBlock::Prepare(DskCardContext context, uint32_t) {
  if (!outputChannel || !context.params) return true;
  for (DskMultiplayerObj* target : context.targets) {
    auto* monster = Vyr::Cast<DskMonsterObj>(target);
    if (!monster || monster->IsDead()) continue;
    const Destination destination = GetDestination(context, monster);
    // The context is a copy, but its parameters are reached through a pointer, so the value
    // outlives this call. Sector 5 with ring 1 is written as 51.
    context.params->WriteChannel(*outputChannel, static_cast<int16_t>(destination.sector * 10 + destination.ring));
    // One channel holds one destination, so the search stops at the first living monster.
    break;
  }
  return true;
}

void DskMoveMonsterCardBlock::Execute(DskCardContext context, EffectOrigin) {
  DskDungeon* arena = context.dungeon;
  for (DskMultiplayerObj* target : context.targets) {
    auto* monster = Vyr::Cast<DskMonsterObj>(target);
    if (!monster) {
      Vyr::Log(Vyr::LOG_WARNING, "DskMoveMonsterCardBlock::Execute -> target is not a monster");
      continue;
    }
    if (monster->IsDead()) continue;
    const Destination destination = GetDestination(context, monster);
    std::optional<Vyr::Point2D<float>> point =
        DskDungeonHelpers::FindMoveDestination(arena, monster, destination.sector, destination.ring);
    if (!point) {
      Vyr::Log(Vyr::LOG_WARNING, "DskMoveMonsterCardBlock::Execute -> no valid destination in sector %d ring %d",
               static_cast<int>(destination.sector), static_cast<int>(destination.ring));
      // With no place found the monster's own position is the goal, so effects, lock and move
      // still go ahead as for any other target.
      point = Vyr::Point2D<float>{monster->x, monster->y};
    }
    SpawnEffects(effects_[EFFECTS_ON_TARGET], arena, monster);
    if (arena) {
      // Each moved monster gets its own lock, on every machine that has a board. It is added
      // before the move is started, so the context is already held when the move begins.
      Vyr::StrongRef<DskMoveContextLockLogicObj> lock(new DskMoveContextLockLogicObj(context, monster));
      arena->AddLogicObject(lock.Get(), false);
    }
    if (monster->authoritative) DskDungeonHelpers::MoveMonsterTo(arena, monster, speed, style, nullptr, *point);
  }
  // Played once after all targets, even if none of them could be moved.
  SpawnEffects(effects_[EFFECTS_ON_SOURCE], arena, context.character);
}

void DskMoveMonsterCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}
