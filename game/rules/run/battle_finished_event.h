#pragma once
// Run event: a battle of the run ended: its floor and the teammates, each with its hero, monster and
// location class.
#include <cstdint>
#include <vector>

#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskBattleFinishedEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskBattleFinishedEvent, TYPE_BATTLE_FINISHED)
  struct Teammate {
    Vyr::StrongRef<DskCharacterClass> characterClass;
    Vyr::StrongRef<DskMonsterClass> monsterClass;
    Vyr::StrongRef<DskLocationClass> locationClass;
  };
  uint16_t floor = 0;
  std::vector<Teammate> teammates;
};
