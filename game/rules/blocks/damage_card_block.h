#pragma once
// The block that deals a card's damage: an amount from two channels, changed and clamped by the
// battle's influences and the target monster's features, shown on the monsters while the player
// aims, and handed on play to hit controllers whose events run the block's damage and death groups.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_block_operation.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/monsters/battle_hits.h"

class DskCharacterObj;
class DskDungeon;
class DskMonsterObj;
class DskMultiplayerObj;

class DskDamageCardBlock : public DskCardBlockBase, public DskCardBlockOperationHelper<DskDamageCardBlock> {
  VYR_DECLARE_CLASS(DskDamageCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Groups : Vyr::VyrGroup {
    EFFECTS_ON_SOURCE = 0,
    EFFECTS_ON_TARGET = 1,
    BLOCKS_ON_DEATH = 2,
    BLOCKS_ON_DAMAGE = 3,
  };
  // Hit flags: every card hit carries the card mark; piercing hits ignore block.
  static constexpr uint8_t kFromCard = DskHit::kFromCard;
  static constexpr uint8_t kPiercing = 0x20;
  static constexpr uint32_t kHitMs = 250;

  explicit DskDamageCardBlock(std::string name = "unnamed");
  ~DskDamageCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Predicts the damage on every living monster receiver; never refuses.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  void PrepareDamage(const DskCardContext& context, uint32_t prepareFlags);
  // The damage for one target, computed once per play and target and then read from the memo.
  int16_t GetDamage(const DskCardContext& context, DskMultiplayerObj* target, uint32_t prepareFlags,
                    std::optional<int16_t> predicted);
  // The formula itself: the channels, the influences, the monster's features; 0 to 32767.
  int16_t ComputeDamage(const DskCardContext& context, DskMultiplayerObj* target, uint32_t prepareFlags,
                        std::optional<int16_t> predicted);
  void DamageMonster(DskDungeon* arena, DskMonsterObj* target, DskCharacterObj* attacker, int16_t damage,
                     bool piercingHit, DskCardContext context);
  void DamageCharacter(DskDungeon* arena, DskCharacterObj* target, DskCharacterObj* attacker, int16_t damage,
                       bool piercingHit, DskCardContext context);
  // A hit controller's damage or death: the damage saved when asked, then the group's blocks.
  void OnTargetEvent(int32_t damage, const DskCardContext& context, Vyr::VyrGroup group);

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group - BLOCKS_ON_DEATH]; }

  uint8_t receivers = 1;
  bool piercing = false;
  bool defaultSwoosh = false;
  int32_t swooshLook = 0;
  bool saveDamageToChannel = false;
  uint8_t damageChannel = 6;
  // Stored and saved; nothing reads it.
  bool ignoreStun = false;
  bool incrementDamage = true;
  bool saveCalculatedDamage = false;
  uint8_t calculatedDamageChannel = 6;

 private:
  // The hit's duration at the current monster speed, whole milliseconds.
  static uint32_t HitDuration(DskDungeon* arena);
  // The card's hit on one target, observed by the block.
  DskHit CardHit(DskDungeon* arena, DskCharacterObj* attacker, int16_t damage, bool piercingHit,
                 const DskCardContext& context);
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
