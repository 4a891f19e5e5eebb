/*
 * Works out a card's damage per target and turns it into queued hits. Prepare predicts the damage
 * on living monsters and adds it to per-monster totals in the params; Execute then asks GetDamage
 * for its receivers. Both use the params' memo, so the number found first for a context and target
 * is the one used on play, before a last clamp for monsters. The queued hit names this block as
 * observer, and the damage and death events that reach ProcessEvent run the matching child group
 * through OnTargetEvent.
 */
#include "game/rules/blocks/damage_card_block.h"

#include <algorithm>
#include <cmath>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_feature_alter_incoming_damage.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/operand.h"

using namespace DskBlockSupport;

void DskDamageCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskDamageCardBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", D::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", D::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  AddBlockGroup(cls, "Blocks on target death", D::BLOCKS_ON_DEATH);
  AddBlockGroup(cls, "Blocks on target damage", D::BLOCKS_ON_DAMAGE);
  Vyr::AddMemberField(cls, "Receivers", &D::receivers);
  Vyr::AddMemberField(cls, "Piercing", &D::piercing);
  Vyr::AddMemberField(cls, "Default swist", &D::defaultSwoosh);
  Vyr::AddMemberField(cls, "Swist look", &D::swooshLook);
  Vyr::AddMemberField(cls, "(OnDamage, OnDeath): Save damage to channel", &D::saveDamageToChannel);
  Vyr::AddMemberField(cls, "(OnDamage, OnDeath): Damage channel", &D::damageChannel);
  Vyr::AddMemberField(cls, "Save calculated damage to channel", &D::saveCalculatedDamage);
  Vyr::AddMemberField(cls, "Calculated damage channel", &D::calculatedDamageChannel);
  Vyr::AddMemberField(cls, "Ignore stun (currently unused)", &D::ignoreStun);
  Vyr::AddMemberField(cls, "Increment damage", &D::incrementDamage);
}

namespace {

// Plays the whole list on the figure (nothing without an arena or a figure).
using DskMonsterActionRules::SpawnEffects;

// The operand a feature keeps among its children, if any.
DskOperand* OperandOf(DskMonsterFeatureAlterIncomingDamage* feature) {
  for (uint32_t g = 0; g < feature->GetGroupCount(); ++g) {
    std::vector<Vyr::Object*> members;
    feature->EnumObjects(static_cast<Vyr::VyrGroup>(g), members);
    for (Vyr::Object* member : members)
      if (auto* operand = Vyr::Cast<DskOperand>(member)) return operand;
  }
  return nullptr;
}

// Brings a value into the range a hit can carry: -5 becomes 0 and 40000 becomes 32767.
int16_t ToDamage(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, 0, 32767)); }

}  // namespace

VYR_CLASS(DskDamageCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskDamageCardBlock)

DskDamageCardBlock::DskDamageCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // Groups 0 and 1 are the effect lists, 2 and 3 the block lists. The loop installs 0 with 2, then
  // 1 with 3, so the array indices must stay in step with the Groups enum.
  SetGroupCount(4);
  for (int i = 0; i < 2; ++i) {
    effects_[i].flags = kOwnedAndSaved;
    blocks_[i].flags = kOwnedAndSaved;
    SetGroup(static_cast<Vyr::VyrGroup>(EFFECTS_ON_SOURCE + i), &effects_[i]);
    SetGroup(static_cast<Vyr::VyrGroup>(BLOCKS_ON_DEATH + i), &blocks_[i]);
  }
}

DskDamageCardBlock::~DskDamageCardBlock() { RemoveAllGroups(true); }

bool DskDamageCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version)) return false;
  if (!DskRecord::SerializeByte(s, receivers) || !DskRecord::SerializeByte(s, channelA) ||
      !DskRecord::SerializeFloat(s, multiplierA) || !DskRecord::SerializeByte(s, operation) ||
      !DskRecord::SerializeByte(s, channelB) || !DskRecord::SerializeFloat(s, multiplierB) ||
      !DskRecord::SerializeI16(s, range.x) || !DskRecord::SerializeI16(s, range.y) ||
      !DskRecord::SerializeBool(s, piercing) || !DskRecord::SerializeBool(s, defaultSwoosh) ||
      !DskRecord::SerializeBool(s, saveDamageToChannel) || !DskRecord::SerializeByte(s, damageChannel) ||
      !DskRecord::SerializeBool(s, ignoreStun) || !DskRecord::SerializeBool(s, incrementDamage))
    return false;
  // Newer fields follow at the end: a version 1 stream stops above and leaves the look and the
  // calculated damage settings as they are, and version 2 adds the look only.
  if (version >= 2) {
    // Only the low byte of the look is kept.
    uint8_t look = static_cast<uint8_t>(swooshLook);
    if (!DskRecord::SerializeByte(s, look)) return false;
    // This assignment also runs when saving, so a look of 300 becomes 44 in the live block as well
    // as in the stream.
    swooshLook = look;
  }
  return version < 3 ||
         (DskRecord::SerializeBool(s, saveCalculatedDamage) && DskRecord::SerializeByte(s, calculatedDamageChannel));
}

bool DskDamageCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  PrepareDamage(context, prepareFlags);
  return true;
}

void DskDamageCardBlock::PrepareDamage(const DskCardContext& context, uint32_t prepareFlags) {
  if (!context.params) return;
  const bool show = (prepareFlags & kPreview) != 0 && incrementDamage;
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* monster = Vyr::Cast<DskMonsterObj>(receiver);
    if (!monster || monster->IsDead()) continue;
    auto& predictedDamage = context.params->predictedDamage;
    // The totals are shared by the blocks that use these params. If a first block deals 5 and a
    // second 4 to the same monster, the second passes 5 as the earlier damage to the influence
    // hooks and leaves a total of 9.
    const auto found = predictedDamage.find(static_cast<int32_t>(monster->id));
    const int16_t so_far = found == predictedDamage.end() ? 0 : found->second;
    const int16_t damage = GetDamage(context, monster, prepareFlags, so_far);
    predictedDamage[static_cast<int32_t>(monster->id)] = DskSaturate<int16_t>(double(so_far) + double(damage));
    if (show) {
      monster->incomingDamage = DskSaturate<int32_t>(double(monster->incomingDamage) + double(damage));
      // The last value keeps the latest positive total and is not cleared here when the total is 0
      // or less.
      if (monster->incomingDamage > 0) monster->lastIncomingDamage = monster->incomingDamage;
    }
  }
}

int16_t DskDamageCardBlock::GetDamage(const DskCardContext& context, DskMultiplayerObj* target, uint32_t prepareFlags,
                                      std::optional<int16_t> predicted) {
  if (!context.params || !target) return ComputeDamage(context, target, prepareFlags, predicted);
  // The key mixes the context with the target, so one block can hold a damage for each target. The
  // first caller's flags and prediction decide the stored value: when Prepare has stored one,
  // Execute gets that number and its own arguments have no effect.
  const auto key = static_cast<int32_t>(DskBlockSupport::ContextHash(context, target->id));
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  for (size_t i = 0; i + 1 < memo.size(); i += 2)
    if (memo[i] == key) return static_cast<int16_t>(memo[i + 1]);
  const int16_t damage = ComputeDamage(context, target, prepareFlags, predicted);
  memo.push_back(key);
  memo.push_back(damage);
  return damage;
}

int16_t DskDamageCardBlock::ComputeDamage(const DskCardContext& context, DskMultiplayerObj* target,
                                          uint32_t prepareFlags, std::optional<int16_t> predicted) {
  int64_t damage = context.params ? EvaluateOperation(*context.params) : 0;
  // An amount of 0 or less ends here, so influences and features cannot raise it and no hook runs.
  if (damage <= 0) return 0;
  DskInfluenceController* influences = context.dungeon ? context.dungeon->GetInfluenceController() : nullptr;
  DskInfluenceHooks::DamageHighlight highlight;
  highlight.requested = (prepareFlags & kPreview) != 0;
  highlight.heroRequestsGlobal = incrementDamage;
  damage = DskInfluenceHooks::ModifyCardDamage(influences, context, target, static_cast<int32_t>(damage),
                                               predicted.value_or(0), predicted.has_value(), highlight);
  auto* monster = Vyr::Cast<DskMonsterObj>(target);
  if (monster) {
    if (DskMonsterClass* cls = monster->GetMonsterClass()) {
      // Strong references in a separate list keep the features alive and the loop valid even if a
      // feature's Execute changes the class's own list.
      std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                                  cls->Features().Members().end());
      // Features apply in list order, each to the result of the one before, cut to 0 to 32767 on
      // the way in.
      for (auto& feature : features)
        if (auto* alter = Vyr::Cast<DskMonsterFeatureAlterIncomingDamage>(feature.Get()))
          if (DskOperandApplies(OperandOf(alter), context.dungeon, monster))
            damage = alter->Execute(monster, context.dungeon, static_cast<int32_t>(ToDamage(damage)));
    }
    const int64_t hp = monster->hitPoints;
    // Block is used up before hit points unless the hit is piercing. With 10 hit points and 4
    // block, reach is 14: damage 4 leaves 10 and calls nothing, 5 leaves 9 and calls the damage
    // hook, 14 calls the damage hook and the kill hook. Piercing makes reach 10, so damage 1
    // already counts.
    const int64_t reach = hp + (piercing ? 0 : monster->block);
    // Both hooks run while the damage is worked out, before a hit is queued, and a preview reaches
    // them as well. With params, the memo in GetDamage keeps a later call for the same context and
    // target from running them again.
    if (reach - damage < hp)
      DskInfluenceHooks::OnCardDamagesMonster(influences, context.character, monster, context,
                                              static_cast<int32_t>(ToDamage(damage)));
    if (damage >= reach) DskInfluenceHooks::OnCardKillsMonster(influences, context.character, monster, context);
  }
  return ToDamage(damage);
}

void DskDamageCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.character) SpawnEffects(effects_[0], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    if (!receiver) continue;
    // The memo answers here for a monster prepared with the same params and context; a hero, whom
    // PrepareDamage skips, is computed now.
    const int16_t damage = GetDamage(context, receiver, 0, std::nullopt);
    // Each receiver overwrites the channel, so with several the last one's damage remains.
    if (saveCalculatedDamage && context.params) context.params->WriteChannel(calculatedDamageChannel, damage);
    if (auto* monster = Vyr::Cast<DskMonsterObj>(receiver))
      DamageMonster(context.dungeon, monster, context.character, damage, piercing, context);
    else if (auto* hero = Vyr::Cast<DskCharacterObj>(receiver))
      DamageCharacter(context.dungeon, hero, context.character, damage, piercing, context);
  }
}

uint32_t DskDamageCardBlock::HitDuration(DskDungeon* arena) {
  return DskBattleTiming::Scaled(kHitMs, DskBattleTiming::MonsterSpeed(arena));
}

DskHit DskDamageCardBlock::CardHit(DskDungeon* arena, DskCharacterObj* attacker, int16_t damage, bool piercingHit,
                                   const DskCardContext& context) {
  // The look is passed on only if the default swoosh is on, and a missing attacker gives source id
  // 0. Naming this block as observer ties the hit's events to ProcessEvent.
  return {.amount = damage,
          .flags = static_cast<uint8_t>(kFromCard | (piercingHit ? kPiercing : 0)),
          .sourceId = attacker ? attacker->id : 0,
          .swoosh = defaultSwoosh ? std::optional<uint32_t>(static_cast<uint32_t>(swooshLook)) : std::nullopt,
          .durationMs = HitDuration(arena),
          .context = &context,
          .observer = this};
}

namespace {
// The copy's targets narrowed to the one being hit.
void NarrowTo(DskCardContext& context, DskMultiplayerObj* target) {
  // Only the caller's copy shrinks: targets {A, B, C} become {B} when B is hit, and a target that
  // is not in the list leaves it empty.
  std::erase_if(context.targets, [target](DskMultiplayerObj* t) { return t != target; });
}
}  // namespace

void DskDamageCardBlock::DamageMonster(DskDungeon* arena, DskMonsterObj* target, DskCharacterObj* attacker,
                                       int16_t damage, bool piercingHit, DskCardContext context) {
  if (!target) return;
  // Effects play even where the target is not authoritative, but the hit is queued only where it
  // is. A dead target gets no effects, yet its hit still goes to the queue.
  if (!target->IsDead()) SpawnEffects(effects_[1], arena, target);
  if (!target->authoritative) return;
  NarrowTo(context, target);
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // This clamp comes after the memo, so it changes the damage dealt but not the calculated damage
  // saved to a channel. DamageCharacter has no such step.
  damage = ToDamage(DskInfluenceHooks::ClampFinalCardDamage(influences, context, target, damage, 0, false));
  DskBattleHits::Queue(target, CardHit(arena, attacker, damage, piercingHit, context));
}

void DskDamageCardBlock::DamageCharacter(DskDungeon* arena, DskCharacterObj* target, DskCharacterObj* attacker,
                                         int16_t damage, bool piercingHit, DskCardContext context) {
  if (!target) return;
  if (!target->IsDead()) SpawnEffects(effects_[1], arena, target);
  if (!target->authoritative) return;
  NarrowTo(context, target);
  DskBattleHits::Queue(target, CardHit(arena, attacker, damage, piercingHit, context));
}

int DskDamageCardBlock::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskEventObjControllerTargetDamaged::kKind) {
    auto* damaged = static_cast<DskEventObjControllerTargetDamaged*>(event);
    OnTargetEvent(damaged->hpLost, damaged->context, BLOCKS_ON_DAMAGE);
  } else if (event->kind == &DskEventObjControllerTargetKilled::kKind) {
    auto* killed = static_cast<DskEventObjControllerTargetKilled*>(event);
    OnTargetEvent(killed->hpLost, killed->context, BLOCKS_ON_DEATH);
  } else if (event->kind == &DskEventCharacterDamaged::kKind || event->kind == &DskEventCharacterKilled::kKind) {
    auto* hit = static_cast<DskEventCharacterDamaged*>(event);
    // Character events carry their context by pointer, and one without a context runs no blocks.
    if (hit->context)
      OnTargetEvent(hit->hpLost, *hit->context,
                    event->kind == &DskEventCharacterKilled::kKind ? BLOCKS_ON_DEATH : BLOCKS_ON_DAMAGE);
  }
  return 1;
}

void DskDamageCardBlock::OnTargetEvent(int32_t damage, const DskCardContext& context, Vyr::VyrGroup group) {
  // Written before the children run, so that they can read the hit points lost from the channel.
  if (saveDamageToChannel && context.params)
    context.params->WriteChannel(damageChannel, DskSaturate<int16_t>(double(damage)));
  // Keeps the block alive while its own list runs, even if a child drops the last other reference.
  Vyr::StrongRef<DskDamageCardBlock> self(this);
  ExecuteAll(Blocks(group), context, std::nullopt);
}

void DskDamageCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_)
    for (DskActionFXBase* effect : effects.Members()) effect->CollectResources(list);
  for (auto& blocks : blocks_) CollectAll(blocks, list);
}
