// The sample monsters: two families of two, each with a boss and a way to fight, and the balance
// data of floors 1 to 12.
#include <algorithm>
#include <vector>

#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_feature_buff_on_hit.h"
#include "game/rules/monsters/monster_feature_on_damage.h"
#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"
#include "game/rules/monsters/monster_feature_on_damage_return_damage.h"
#include "game/rules/monsters/monster_feature_push_action.h"
#include "game/rules/monsters/monster_action_block.h"
#include "game/rules/monsters/monster_action_buff.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_card_fx_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_progress_bar_frames.h"

namespace Vyr::Content {

namespace {

struct SampleMonster {
  const char* name;
  const char* family;
  bool boss;
  uint16_t firstFloor, lastFloor;
  int32_t points;
  int32_t maxHp;
  Point2D<int32_t> startingHp;
  Point2D<int32_t> strength;
  // Clear of the figure's head: the rats lie low.
  float barOffset;
};

const SampleMonster kMonsters[] = {
    {kSampleMonsterRat, kSampleFamilyVermin, false, 1, 12, 20, 14, {10, 14}, {2, 3}, -35.0f},
    {kSampleMonsterRatKing, kSampleFamilyVermin, true, 3, 12, 100, 100, {100, 100}, {4, 5}, -60.0f},
    {kSampleMonsterGhoul, kSampleFamilyDead, false, 2, 12, 35, 28, {22, 28}, {2, 3}, kSampleBarOffset},
    {kSampleMonsterBarrowLord, kSampleFamilyDead, true, 6, 12, 100, 160, {160, 160}, {4, 5}, kSampleBossBarOffset},
};

DskMonsterAttackAction* Attack(const char* name, int32_t type, uint8_t target, float multiplier) {
  auto* attack = new DskMonsterAttackAction(name);
  attack->type = type;
  attack->SetTarget(target);
  attack->damageMultiplier = multiplier;
  AddSampleAttackEffects(attack);
  return attack;
}

DskMonsterActionBlock* Block(const char* name, int32_t low, int32_t high) {
  auto* block = new DskMonsterActionBlock(name);
  block->SetMaxBlock(high);
  block->SetMinBlock(low);
  block->defaultEffects = true;
  return block;
}

// Attacks take turns with a turn of waiting; where two attacks follow each other the second hits
// harder, a turn to block. The rat bites whoever stands in front of it, then gnashes; the ghoul
// steps back and raises its guard, claws and then rends; the rat king spits at every hero, grows as
// its spit hurts and urges its vermin on; the barrow lord strikes hard, shields itself at the start
// of each turn and answers wounds in kind. A boss never moves: with no living hero in its sector (a fallen companion's,
// or a second boss's of a torment) the barrow lord guards instead of its strike.
void AddBehaviour(DskMonsterClass* monster) {
  const std::string name = monster->GetName();
  if (name == kSampleMonsterRat) {
    monster->InsertObject(
        AttacksThenWait("bite_gnash_then_wait",
                        {Attack("bite", DskMonsterAttackAction::MELEE, DskMonsterAttackAction::TARGET_SECTOR, 1.0f),
                         Attack("gnash", DskMonsterAttackAction::MELEE, DskMonsterAttackAction::TARGET_SECTOR, 1.5f)},
                        "lurk"),
        DskMonsterClass::INTENTS, 1);
  } else if (name == kSampleMonsterGhoul) {
    auto* retreat = new DskMonsterActionMove("retreat");
    retreat->type = DskMonsterActionMove::REPOSITION;
    retreat->InsertObject(Block("guard", 3, 6), DskMonsterActionBase::ACTION_CHAIN, 1);
    monster->InsertObject(retreat, DskMonsterClass::INTENTS, 1);
    monster->InsertObject(
        AttacksThenWait("claw_rend_then_wait",
                        {Attack("claw", DskMonsterAttackAction::MELEE, DskMonsterAttackAction::TARGET_SECTOR, 1.0f),
                         Attack("rend", DskMonsterAttackAction::MELEE, DskMonsterAttackAction::TARGET_SECTOR, 1.5f)},
                        "hunch"),
        DskMonsterClass::INTENTS, 1);
  } else if (name == kSampleMonsterRatKing) {
    auto* rally = new DskMonsterActionBuff("rally");
    rally->buffOthers = true;
    rally->buffSelf = false;
    rally->breakWhenNoOthers = true;
    rally->familyFilter = kSampleFamilyVermin;
    rally->value = 2;
    monster->InsertObject(rally, DskMonsterClass::INTENTS, 1);
    monster->InsertObject(
        AttackThenWait(Attack("spit", DskMonsterAttackAction::MISSILE, DskMonsterAttackAction::TARGET_ALL, 1.0f), "preen"),
        DskMonsterClass::INTENTS, 1);
    auto* grow = new DskMonsterFeatureBuffOnHit("feeding_frenzy");
    grow->inputMultiplier = 0.5f;
    grow->SetValueRange({1, 3});
    monster->InsertObject(grow, DskMonsterClass::FEATURES, 1);
  } else if (name == kSampleMonsterBarrowLord) {
    monster->InsertObject(
        AttackThenWait(Attack("cleave", DskMonsterAttackAction::MELEE, DskMonsterAttackAction::TARGET_SECTOR, 1.5f), "brood"),
        DskMonsterClass::INTENTS, 1);
    monster->InsertObject(Block("barrow_guard", 3, 6), DskMonsterClass::INTENTS, 1);
    auto* bulwark = new DskMonsterFeaturePushAction("bulwark");
    bulwark->InsertObject(Block("bulwark_block", 2, 4), DskMonsterFeaturePushAction::ACTIONS, 1);
    monster->InsertObject(bulwark, DskMonsterClass::FEATURES, 1);
    auto* vengeance = new DskMonsterFeatureOnDamage("vengeance");
    auto* answer = new DskMonsterFeatureOnDamage_ReturnDamage("answer");
    answer->inputMode = DskMonsterFeatureOnDamage_ReturnDamage::INPUT_HP;
    answer->SetInputMultiplier(0.25f);
    answer->SetExtra(1);
    vengeance->InsertObject(answer, DskMonsterFeatureOnDamage::ACTIONS, 1);
    auto* riposte = new DskMonsterAttackAction("riposte");
    answer->InsertObject(riposte, DskMonsterFeatureOnDamage_PerformAction::ACTION, 1);
    monster->InsertObject(vengeance, DskMonsterClass::FEATURES, 1);
    riposte->SetDamageSource(DskMonsterAttackAction::SOURCE_FEATURE);
    riposte->SetTarget(DskMonsterAttackAction::TARGET_FROM_FEATURE);
  }
}

// What a monster's tooltip and floating texts show: the names of both families' monsters, of every
// action kind's default prefix and of the features, and the tooltip's own labels.
constexpr SampleString kTexts[] = {
    {"mon_crypt_rat_name", "Crypt Rat"},
    {"mon_rat_king_name", "Rat King"},
    {"mon_ghoul_name", "Ghoul"},
    {"mon_barrow_lord_name", "Barrow Lord"},
    {"mon_ember_caller_name", "Ember Caller"},
    {"mon_bone_gnawer_name", "Bone Gnawer"},
    {"mon_blister_sac_name", "Blister Sac"},
    {"mon_iron_husk_name", "Iron Husk"},
    {"mon_hex_weaver_name", "Hex Weaver"},
    {"mon_warden_of_ash_name", "Warden of Ash"},
    {"mon_ash_sovereign_name", "Ash Sovereign"},
    {"action_attack_name", "Attack"},
    {"action_attack_desc", "Deals \\1 damage."},
    {"action_attack_powerful_name", "Heavy Attack"},
    {"action_attack_powerful_desc", "Deals \\1 damage."},
    {"action_attack_piercing_name", "Piercing Attack"},
    {"action_attack_piercing_desc", "Deals \\1 damage through block."},
    {"action_block_name", "Guard"},
    {"action_block_desc", "Gains up to \\1 block."},
    {"action_buff_name", "Empower"},
    {"action_buff_grow_name", "Strengthen"},
    {"action_buff_regenerate_name", "Recover"},
    {"action_buff_spread_name", "Swell"},
    {"action_buff_heal_name", "Heal"},
    {"action_buff_healpercent_name", "Heal"},
    {"action_buff_healuptopercent_name", "Heal"},
    {"action_buff_block_name", "Shield"},
    {"action_stun_name", "Stunned"},
    {"action_escape_name", "Flee"},
    {"action_summon_name", "Summon"},
    {"action_influence_name", "Hex"},
    {"action_devour_name", "Devour"},
    {"action_move_reposition_name", "Reposition"},
    {"action_move_shift_name", "Shift"},
    {"action_move_flank_name", "Advance"},
    {"spec_action_wait_name", "Wait"},
    {"spec_action_escape_name", "Look for a way out"},
    {"feeding_frenzy_name", "Feeding Frenzy"},
    {"feeding_frenzy_desc", "Grows stronger when its attacks wound a hero."},
    {"bulwark_name", "Bulwark"},
    {"bulwark_desc", "Gains up to \\1 block at the start of each turn."},
    {"vengeance_name", "Vengeance"},
    {"vengeance_desc", "Strikes back for a quarter of the health it loses, plus \\1."},
    {"iron_plating_name", "Iron Plating"},
    {"iron_plating_desc", "No card deals it more than \\1 damage at a time."},
    {"blister_burst_name", "Burst"},
    {"blister_burst_desc", "Bursts over the heroes when it dies."},
    {"blister_stupor_name", "Stupor"},
    {"blister_stupor_desc", "Leaves the heroes in a stupor when it dies."},
    {"ash_shrine_name", "Ash Shrine"},
    {"ash_shrine_desc", "Waits in its shrine on the last floor."},
    {"last_court_name", "Last Court"},
    {"last_court_desc", "Calls its court when it falls."},
    {"monster_ttip_current_intent", "Intent"},
    {"monster_ttip_special", "Special"},
    {"monster_ttip_attack_type", "Attack type"},
    {"monster_attack_type_melee", "Melee"},
    {"monster_attack_type_ranged", "Ranged"},
    {"monster_attack_type_magic", "Magic"},
    {"monster_ttip_health", "Health"},
    {"monster_ttip_block", "Block"},
    {"monster_ttip_freeze", "Frozen"},
    {"monster_ttip_stun", "Stunned"},
    {"monster_ttip_stunned_this_turn", "Stunned this turn: cannot be stunned again for two turns"},
    {"monster_ttip_stunned_prev_turn", "Stunned last turn: cannot be stunned again this turn"},
    {"monster_ttip_mark", "Marked: \\1"},
};

}  // namespace

std::string DskMonsterTexts() { return SampleTextLines("# The sample monsters and their tooltips.\n", kTexts); }

bool SaveDskMonsters(std::string& error) {
  StrongRef<DskMonsterManager> manager(new DskMonsterManager("Monsters"));
  for (const SampleMonster& m : kMonsters) {
    auto* monster = new DskMonsterClass(m.name);
    monster->utfPrefix = std::string("mon_") + m.name;
    monster->familyName = m.family;
    monster->species = m.family;
    monster->boss = m.boss;
    monster->floorRange = {m.firstFloor, m.lastFloor};
    monster->monsterPoints = m.points;
    monster->maxHp = m.maxHp;
    monster->startingHp = m.startingHp;
    monster->strength = m.strength;
    monster->monsterRadius = m.boss ? 60.0f : 40.0f;
    monster->visualScriptPath = MonsterScriptFile(m.family);
    monster->barOffset = m.barOffset;
    if (!m.boss) monster->SetMovement(0);
    AddBehaviour(monster);
    manager->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
  }
  AddAshenSampleMonsters(manager.Get());
  // Each monster its own icon in the run map's sheet, in the order made.
  std::vector<Object*> monsters;
  manager->EnumObjects(DskMonsterManager::MONSTERS, monsters);
  if (monsters.size() > kNodeSlots) {
    error = "more monsters than the run map's icon sheet holds";
    return false;
  }
  for (uint32_t k = 0; k < monsters.size(); ++k)
    if (auto* monster = Cast<DskMonsterClass>(monsters[k])) {
      monster->iconSprite = NodeIcon(k);
      monster->disabledIconSprite = NodeDisabledIcon(k);
    }
  auto* balance = new DskMonsterBalanceData("balance");
  for (uint32_t floor = 1; floor <= DskMonsterBalanceData::kLastSetFloor; ++floor) {
    auto* data = new DskMonsterBalanceFloorData("floor_" + std::to_string(floor));
    // The crowd grows over the first floors and stops at 110 points: a lone hero's hand cannot keep
    // up with more of the monsters that hit this hard; the later floors' monsters are the stronger
    // ones instead.
    data->monsterPoints = static_cast<int32_t>(std::min<uint32_t>(60 + 20 * floor, 110));
    data->maxMonsterFamilies = floor < 4 ? 1 : 2;
    data->dominantPercentMin = 50;
    data->dominantPercentMax = floor < 4 ? 100 : 80;
    balance->InsertObject(data, 0, 1);
  }
  manager->InsertObject(balance, DskMonsterManager::BALANCE);
  if (!manager->SaveAll()) {
    error = "cannot save the monsters into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
