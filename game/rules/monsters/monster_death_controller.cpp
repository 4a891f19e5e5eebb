/*
 * Plays a monster's death as a timed controller. The start puts the figure in its dead state,
 * fades it out, credits the killer and raises the kill event; the finish takes the monster off the
 * board. The killer is kept as an object id and looked up in the arena at the start, so a killer
 * that cannot be found, or is no hero, simply gets no credit.
 */
#include "game/rules/monsters/monster_death_controller.h"

#include <utility>

#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterControllersShared;

VYR_IMPLEMENT_CLASS(DskMonsterDeathController, "DskMonsterDeathController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterDeathController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterDeathController, DskMonsterObjController))

DskMonsterDeathController::DskMonsterDeathController(uint32_t killer, const DskCardContext* context,
                                                     std::string source)
    : killerId(killer), sourceName(std::move(source)) {
  // Without a context the cache stays empty, and UsesCardContext then answers false for every card
  // play.
  if (context) cache.emplace().Assign(*context);
}

void DskMonsterDeathController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterDeathController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  monster->SetState(DMS_DEAD, -1);
  DskMonsterOpacity::FadeTo(monster, 0.0f);

  // Only the machine that owns the killer's figure counts the kill, so a co-op kill counts once.
  DskCharacterObj* killer = nullptr;
  if (arena && killerId != 0) killer = Vyr::Cast<DskCharacterObj>(arena->GetObjectById(killerId));
  if (killer && killer->authoritative)
    if (auto* hero = Vyr::Cast<IDskBattleCharacter>(killer->GetCharacterInstance())) hero->CountMonsterKilled();

  // Raised whether or not this machine owns the killer's figure; the killer in it is null when the
  // id is 0 or names no hero. The event is a local object, valid only during the ProcessEvent
  // call.
  if (IDskGame* game = DskGameEdges::Game()) {
    DskAchievementEvents::MonsterKilled killed(killer, monster->GetMonsterClass(), sourceName);
    game->ProcessEvent(&killed);
  }
}

void DskMonsterDeathController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterDeathController> self(this);
  // The removal comes before the base finish, so this reference keeps the figure valid for the
  // call that follows it.
  Vyr::StrongRef<DskMultiplayerObj> keep(figure);
  RemoveFromBattle(arena, Vyr::Cast<DskMonsterObj>(figure));
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterDeathController::Fields(S& s) {
  return s(killerId, sourceName, cache);
}

void DskMonsterDeathController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterDeathController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskMonsterDeathController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}
