// The sample cards' blocks, the influences the battle names, and monster turns of attack and wait.
#include "tools/content_builder/dsk_battle_content.h"

#include "game/rules/blocks/cant_play_card_block.h"
#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/blocks/card_add_card_block.h"
#include "game/rules/blocks/draw_card_block.h"
#include "game/rules/blocks/param_card_block.h"
#include "game/rules/blocks/stat_blocks.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/monsters/monster_action_sequence.h"
#include "game/rules/monsters/monster_functional_action_base.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

// Channels of the sample cards' values: damage, block, cards drawn.
constexpr uint8_t kDamageChannel = 0;
constexpr uint8_t kBlockChannel = 1;
constexpr uint8_t kDrawChannel = 2;

// Makes a new block on each call, so two cards never share one. The caller picks who is hit, while
// the amount is left to the card's damage channel; that is why one maker serves cards of different
// strength.
DskCardBlockBase* Damage(uint8_t receivers) {
  auto* damage = new DskDamageCardBlock("Damage");
  damage->receivers = receivers;
  damage->channelA = kDamageChannel;
  damage->range = {0, 32767};
  return damage;
}

DskCardBlockBase* GainBlock() {
  auto* gain = new DskParamCardBlock();
  gain->SetType(STAT_BLOCK);
  gain->receivers = RECEIVERS_SELF;
  // This is the number of a channel, not an amount of block: 1 means that the card's second value
  // is read.
  gain->value = kBlockChannel;
  return gain;
}

// A powder keg into the playing hero's discard pile.
DskCardBlockBase* KindleKeg() {
  auto* add = new DskCardAddCardBlock("Kindle");
  add->receivers = RECEIVERS_SELF;
  // The count is fixed here, so unlike the other makers this one reads none of the card's
  // channels.
  add->count = COUNT_ONE;
  add->characterClass = DskCardAddCardBlock::kNoClass;
  add->destPile = PILE_DISCARD;
  add->cardNames = {kPowderKegCard};
  return add;
}

DskCardBlockBase* Draw() {
  auto* draw = new DskDrawCardBlock("Draw");
  draw->receivers = RECEIVERS_SELF;
  // The count mode and the channel belong together: COUNT_CHANNEL makes the block take its number
  // from channel 2 instead of a fixed count.
  draw->count = COUNT_CHANNEL;
  draw->channel = kDrawChannel;
  return draw;
}

}  // namespace

// Walks a table of card names and block makers. A card with several effects has several rows, and
// its blocks are added in row order: common_bonfire gets its damage first and the keg second.
// Blocks are added without looking for earlier ones, so a second call on the same manager would
// double them.
void AddSampleCardBlocks(DskCardManager* cards) {
  const struct {
    const char* card;
    // A plain function pointer, which takes only lambdas without captures that return exactly this
    // type. Damage needs an argument and is therefore wrapped, and the common_cinder row has to
    // spell out its return type because it creates a derived class.
    DskCardBlockBase* (*make)();
  } blocks[] = {
      {"wayfarer_strike", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_strike_honed", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_shutter", &GainBlock},
      {"wayfarer_shutter_barred", &GainBlock},
      {"wayfarer_wick_flare", [] { return Damage(RECEIVERS_TARGETS); }},
      {"common_quick_step", &Draw},
      {"common_bonfire", [] { return Damage(RECEIVERS_MONSTERS); }},
      {"common_bonfire", &KindleKeg},
      {"common_cinder", []() -> DskCardBlockBase* { return new DskCantPlayCardBlock("Cannot be played"); }},
      {"wayfarer_spark_jab", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_hook_swing", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_sweeping_glow", [] { return Damage(RECEIVERS_MONSTERS); }},
      {"wayfarer_brace", &GainBlock},
      {"wayfarer_sidestep", &GainBlock},
      {"wayfarer_sidestep", &Draw},
      {"wayfarer_lantern_smash", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_guarded_swing", [] { return Damage(RECEIVERS_TARGETS); }},
      {"wayfarer_guarded_swing", &GainBlock},
      {"wayfarer_hush", &GainBlock},
      {"wayfarer_bastion", &GainBlock},
      {"wayfarer_bastion", &Draw},
      {"common_ember_ward", &GainBlock},
      {"common_dawn_blaze", [] { return Damage(RECEIVERS_MONSTERS); }},
      {"bellwarden_toll", [] { return Damage(RECEIVERS_TARGETS); }},
      {"bellwarden_muffle", &GainBlock},
      {"bellwarden_peal", [] { return Damage(RECEIVERS_MONSTERS); }},
      {"bellwarden_knell", [] { return Damage(RECEIVERS_TARGETS); }},
  };
  // A name the manager does not know is skipped silently, so a misspelt row leaves its card
  // without the block. The maker runs only after the card is found, so a skipped row allocates
  // nothing.
  for (const auto& entry : blocks)
    if (DskCardClass* card = cards->FindCardClass(entry.card))
      card->InsertObject(entry.make(), DskCardClass::ON_PLAY, 1);
}

void AddBattleInfluences(DskInfluenceManager* influences) {
  // The resources add up in one counter per hero.
  for (const char* name : {kScrewsInfluence, kCrystalsInfluence, kCoresInfluence})
    NewInfluence(influences, name, "DskCountingInfluence", "resource", 1, 1);
  NewInfluence(influences, kSpeedUpInfluence, "DskSpeedUpMonsterActionsInfluence", "", 0, 0);
}

DskMonsterActionBase* AttackThenWait(DskMonsterAttackAction* attack, const char* waitName) {
  // The sequence is named after its attack: ash_cleave becomes ash_cleave_then_wait. The attack
  // goes on as a list of one.
  return AttacksThenWait(std::string(attack->GetName()) + "_then_wait", {attack}, waitName);
}

// The list must hold at least one attack, since its first element is read without a check.
DskMonsterActionBase* AttacksThenWait(const std::string& name, const std::vector<DskMonsterAttackAction*>& attacks,
                                      const char* waitName) {
  auto* turns = new DskMonsterActionSequence(name);
  // Whichever turn the sequence shows as its intent, the first attack's effect shows with it.
  turns->intentFx = attacks.front()->intentFx;
  // The order of insertion is the order of the turns, so the wait has to be added after this loop.
  // Two attacks give a cycle of three turns: first attack, second attack, wait.
  for (DskMonsterAttackAction* attack : attacks) turns->InsertObject(attack, DskMonsterIntentListAction::INTENTS, 1);
  auto* wait = new DskMonsterSpecialAction(waitName);
  wait->specialType = DskMonsterSpecialAction::WAIT;
  turns->InsertObject(wait, DskMonsterIntentListAction::INTENTS, 1);
  return turns;
}

}  // namespace Vyr::Content
