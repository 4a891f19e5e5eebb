#include "game/rules/monsters/monster_controllers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/edges/game_edges.h"

namespace {

// Controllers are made by their default factory only.
template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

// A monster leaves the battle: the arena counts a departing boss and tells its observers, then the
// figure leaves the board.
void RemoveFromBattle(DskDungeon* arena, DskMonsterObj* monster) {
  if (!arena || !monster) return;
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  arena->OnMonsterGone(monster->GetRank());
  arena->RemoveObject(monster);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterWaitController, "DskMonsterWaitController", nullptr,
                    &MakeController<DskMonsterWaitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterWaitController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterEscapeController, "DskMonsterEscapeController", nullptr,
                    &MakeController<DskMonsterEscapeController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterEscapeController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterAppearController, "DskMonsterAppearController", nullptr,
                    &MakeController<DskMonsterAppearController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterAppearController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterChooseIntentController, "DskMonsterChooseIntentController", nullptr,
                    &MakeController<DskMonsterChooseIntentController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterChooseIntentController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterDeathController, "DskMonsterDeathController", nullptr,
                    &MakeController<DskMonsterDeathController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterDeathController, DskMonsterObjController))

namespace DskMonsterOpacity {

void FadeTo(DskMultiplayerObj* figure, float target) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  DskMonsterIntentIcon& bar = monster->statusBar;
  bar.fadeFrom = bar.GetFadeValue();
  bar.fadeTo = target;
  bar.fadeProgress = 0.0f;
  bar.fadeFinished = false;
}

}  // namespace DskMonsterOpacity

// ---- wait ----

DskMonsterWaitController::DskMonsterWaitController(Vyr::HierMover* mover, uint32_t durationMs)
    : attachedMover(mover), duration(durationMs) {}

DskMonsterWaitController::~DskMonsterWaitController() = default;

void DskMonsterWaitController::Setup(Vyr::Object* observer, float seconds) {
  AddObserver(observer);
  duration = DskBattleTiming::WholeMs(seconds * 1000.0f);
  attachedMover = nullptr;
}

void DskMonsterWaitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterWaitController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (!attachedMover || !figure) return;
  if (Vyr::HierHierarchyInstance* instance = figure->GetInstance()) instance->InsertMover(attachedMover.Get());
}

void DskMonsterWaitController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterWaitController> self(this);
  if (attachedMover) attachedMover->Kill(0.2f);
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterWaitController::Fields(S& s) {
  return s(duration);
}

void DskMonsterWaitController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterWaitController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- escape ----

void DskMonsterEscapeController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterEscapeController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  DskMonsterOpacity::FadeTo(monster, 0.0f);
  monster->SetState(DMS_DISAPPEAR, transitionType);
}

void DskMonsterEscapeController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterEscapeController> self(this);
  Vyr::StrongRef<DskMultiplayerObj> keep(figure);
  DskMonsterObjController::NotifyFinish(arena, figure);
  RemoveFromBattle(arena, Vyr::Cast<DskMonsterObj>(figure));
}

template <class S>
bool DskMonsterEscapeController::Fields(S& s) {
  return s(transitionType);
}

void DskMonsterEscapeController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterEscapeController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- appear ----

void DskMonsterAppearController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterAppearController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(DMS_APPEAR, -1);
}

void DskMonsterAppearController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterAppearController> self(this);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    monster->SetState(DMS_IDLE, -1);
    // The immunity marks can only be known once the monster is on the board.
    DskMonsterIntentIcon& bar = monster->statusBar;
    const bool freezeMark = !monster->CanBeFrozen(arena);
    const bool stunMark = !monster->CanBeStunned(arena);
    if (bar.freezeMark != freezeMark || bar.stunMark != stunMark) {
      bar.freezeMark = freezeMark;
      bar.stunMark = stunMark;
      bar.RefreshMarks();
    }
    if (restoreOpacity) DskMonsterOpacity::FadeTo(monster, 1.0f);
  }
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterAppearController::Fields(S& s) {
  return s(restoreOpacity);
}

void DskMonsterAppearController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterAppearController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- choose intent ----

void DskMonsterChooseIntentController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterChooseIntentController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (intentIndex == -1) {
    Vyr::Log(Vyr::LOG_TRACE, "Choose intent: -1");
    return;
  }
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  DskMonsterClass* monsterClass = monster ? monster->GetMonsterClass() : nullptr;
  auto* action =
      Vyr::Cast<DskMonsterActionBase>(monsterClass ? monsterClass->FindAction(intentIndex) : nullptr);
  if (!action) {
    Vyr::Log(Vyr::LOG_TRACE, "Choose intent: null");
    return;
  }
  monster->SetIntent(action, arena, checkUsability);
}

void DskMonsterChooseIntentController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterChooseIntentController> self(this);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(DMS_IDLE, -1);
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterChooseIntentController::Fields(S& s) {
  return s(intentIndex, checkUsability);
}

void DskMonsterChooseIntentController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterChooseIntentController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// ---- death ----

DskMonsterDeathController::DskMonsterDeathController(uint32_t killer, const DskCardContext* context,
                                                     std::string source)
    : killerId(killer), sourceName(std::move(source)) {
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

  if (IDskGame* game = DskGameEdges::Game()) {
    DskAchievementEvents::MonsterKilled killed(killer, monster->GetMonsterClass(), sourceName);
    game->ProcessEvent(&killed);
  }
}

void DskMonsterDeathController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterDeathController> self(this);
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
