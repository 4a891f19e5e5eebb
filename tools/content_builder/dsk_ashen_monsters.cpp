// The sample family that summons, devours, curses and reacts to its own death, with a boss that
// chooses the tile its floor's board starts on and the final boss of floor 12.
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_action_block.h"
#include "game/rules/monsters/monster_feature_alter_dungeon_tile_type.h"
#include "game/rules/monsters/monster_feature_limit_incoming_damage.h"
#include "game/rules/monsters/monster_feature_on_death_explode.h"
#include "game/rules/monsters/monster_feature_on_death_influence.h"
#include "game/rules/monsters/monster_action_devour.h"
#include "game/rules/monsters/monster_action_influence.h"
#include "game/rules/monsters/monster_action_summon.h"
#include "game/rules/monsters/monster_feature_on_death_summon.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

DskMonsterClass* NewMonster(const char* name, bool boss, uint16_t firstFloor, int32_t points, int32_t hp,
                            Point2D<int32_t> strength) {
  auto* monster = new DskMonsterClass(name);
  monster->utfPrefix = std::string("mon_") + name;
  monster->familyName = kSampleFamilyAshen;
  monster->species = kSampleFamilyAshen;
  monster->boss = boss;
  monster->floorRange = {firstFloor, 12};
  monster->monsterPoints = points;
  monster->maxHp = hp;
  monster->startingHp = {hp - hp / 5, hp};
  monster->strength = strength;
  monster->monsterRadius = boss ? 60.0f : 40.0f;
  monster->visualScriptPath = MonsterScriptFile(kSampleFamilyAshen);
  monster->barOffset = boss ? kSampleBossBarOffset : kSampleBarOffset;
  if (!boss) monster->SetMovement(0);
  return monster;
}

DskMonsterAttackAction* Strike(const char* name, uint8_t target, float multiplier) {
  auto* attack = new DskMonsterAttackAction(name);
  attack->type = DskMonsterAttackAction::MELEE;
  attack->SetTarget(target);
  attack->damageMultiplier = multiplier;
  return attack;
}

}  // namespace

void AddAshenSampleMonsters(DskMonsterManager* manager) {
  // Calls a crypt rat into its own sector, then scratches.
  DskMonsterClass* caller = NewMonster("ember_caller", false, 2, 60, 24, {1, 2});
  auto* call = new DskMonsterActionSummon("call_rats");
  call->monsterTypes = {kSampleMonsterRat};
  call->SetAmount(1);
  call->sparkSpeed = {0.8f, 1.2f};
  caller->InsertObject(call, DskMonsterClass::INTENTS, 1);
  caller->InsertObject(Strike("scratch", DskMonsterAttackAction::TARGET_SECTOR, 1.0f), DskMonsterClass::INTENTS, 1);

  // Eats the badly hurt and grows from them; bites otherwise.
  DskMonsterClass* gnawer = NewMonster("bone_gnawer", false, 3, 45, 30, {2, 3});
  auto* feast = new DskMonsterActionDevour("feast");
  feast->SetThreshold(6);
  feast->SetBoostValue(2);
  gnawer->InsertObject(feast, DskMonsterClass::INTENTS, 1);
  gnawer->InsertObject(Strike("gnaw", DskMonsterAttackAction::TARGET_SECTOR, 1.0f), DskMonsterClass::INTENTS, 1);

  // Bursts over the heroes when it dies near the middle and leaves a stupor behind.
  DskMonsterClass* sac = NewMonster("blister_sac", false, 1, 25, 16, {2, 3});
  sac->InsertObject(Strike("ooze", DskMonsterAttackAction::TARGET_SECTOR, 1.0f), DskMonsterClass::INTENTS, 1);
  auto* burst = new DskMonsterFeatureOnDeath_Explode("blister_burst");
  burst->damageMultiplier = 1.0f;
  sac->InsertObject(burst, DskMonsterClass::FEATURES, 1);
  auto* stupor = new DskMonsterFeatureOnDeath_Influence("blister_stupor");
  stupor->influence = kCinderStuporInfluence;
  stupor->receivers = 3;
  stupor->counter = 1;
  stupor->defaultEffectKind = 2;
  sac->InsertObject(stupor, DskMonsterClass::FEATURES, 1);

  // No card hurts it by more than 8 at a time (more on endless floors); it guards and slams.
  DskMonsterClass* husk = NewMonster("iron_husk", false, 4, 50, 40, {3, 4});
  auto* plating = new DskMonsterFeatureLimitIncomingDamage("iron_plating");
  plating->upperLimit = 8;
  plating->scalingMode = 1;
  husk->InsertObject(plating, DskMonsterClass::FEATURES, 1);
  auto* guard = new DskMonsterActionBlock("husk_guard");
  guard->SetMaxBlock(6);
  guard->SetMinBlock(3);
  husk->InsertObject(guard, DskMonsterClass::INTENTS, 1);
  husk->InsertObject(Strike("slam", DskMonsterAttackAction::TARGET_SECTOR, 1.2f), DskMonsterClass::INTENTS, 1);

  // Sets the hero before it alight, a twentieth of its own HP long.
  DskMonsterClass* weaver = NewMonster("hex_weaver", false, 2, 35, 22, {2, 2});
  auto* hex = new DskMonsterActionInfluence("kindle_hex");
  hex->influence = kWickBurnInfluence;
  hex->counter = DskMonsterActionInfluence::COUNTER_HP;
  hex->counterMultiplier = 0.05f;
  hex->receivers = DskMonsterActionInfluence::SECTOR_HERO;
  hex->defaultEffectKind = 2;
  weaver->InsertObject(hex, DskMonsterClass::INTENTS, 1);
  weaver->InsertObject(Strike("lash", DskMonsterAttackAction::TARGET_SECTOR, 1.0f), DskMonsterClass::INTENTS, 1);

  // Waits for the heroes in its shrine on the last floor, sweeps them with ash every other turn and
  // calls its court when it falls.
  DskMonsterClass* warden = NewMonster("warden_of_ash", true, 8, 100, 170, {4, 5});
  // Each sweep of ash is followed by a turn in which its embers gather.
  warden->InsertObject(AttackThenWait(Strike("ash_cleave", DskMonsterAttackAction::TARGET_ALL, 1.0f), "smoulder"),
                       DskMonsterClass::INTENTS, 1);
  auto* shrine = new DskMonsterFeatureAlterDungeonTileType("ash_shrine");
  shrine->floor = DskMonsterFeatureAlterDungeonTileType::kLastFloor;
  shrine->tileType = 7;
  warden->InsertObject(shrine, DskMonsterClass::FEATURES, 1);
  auto* court = new DskMonsterFeatureOnDeath_Summon("last_court");
  court->monsterTypes = {"blister_sac"};
  court->SetAmount(2);
  warden->InsertObject(court, DskMonsterClass::FEATURES, 1);

  // The run's last foe, only ever on floor 12: it sweeps every hero and braces behind its ash.
  DskMonsterClass* sovereign = NewMonster("ash_sovereign", true, 12, 100, 180, {4, 5});
  sovereign->InsertObject(Strike("sovereign_sweep", DskMonsterAttackAction::TARGET_ALL, 1.0f),
                          DskMonsterClass::INTENTS, 1);
  auto* brace = new DskMonsterActionBlock("sovereign_brace");
  brace->SetMaxBlock(8);
  brace->SetMinBlock(4);
  sovereign->InsertObject(brace, DskMonsterClass::INTENTS, 1);

  for (DskMonsterClass* monster : {caller, gnawer, sac, husk, weaver, warden, sovereign})
    manager->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
}

}  // namespace Vyr::Content
