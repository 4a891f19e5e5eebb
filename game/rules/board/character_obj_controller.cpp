#include "game/rules/board/character_obj_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/objects/action_mover.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/board/sector_partition_renderer_obj.h"

namespace {

template <class T>
Vyr::RefObj* Make() {
  return new T();
}

int16_t Clamp16(int32_t value, int32_t low, int32_t high) {
  return static_cast<int16_t>(std::clamp(value, low, std::max(low, high)));
}

// Speed factors at or below 0 (or not a number) would divide by zero.
float SafeFactor(float factor) { return factor > 0.1f ? factor : 0.1f; }

}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterObjController, "DskCharacterObjController", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskCharacterObjController, DskDungeonObjController))
VYR_IMPLEMENT_CLASS(DskCharacterAppearController, "DskCharacterAppearController", nullptr,
                    &Make<DskCharacterAppearController>, nullptr, nullptr, VYR_BASE(DskCharacterAppearController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterHitController, "DskCharacterHitController", nullptr,
                    &Make<DskCharacterHitController>, nullptr, nullptr, VYR_BASE(DskCharacterHitController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterHPController, "DskCharacterHPController", nullptr,
                    &Make<DskCharacterHPController>, nullptr, nullptr, VYR_BASE(DskCharacterHPController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterMaxHPController, "DskCharacterMaxHPController", nullptr,
                    &Make<DskCharacterMaxHPController>, nullptr, nullptr, VYR_BASE(DskCharacterMaxHPController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterManaController, "DskCharacterManaController", nullptr,
                    &Make<DskCharacterManaController>, nullptr, nullptr, VYR_BASE(DskCharacterManaController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterBlockController, "DskCharacterBlockController", nullptr,
                    &Make<DskCharacterBlockController>, nullptr, nullptr, VYR_BASE(DskCharacterBlockController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterMaxBlockController, "DskCharacterMaxBlockController", nullptr,
                    &Make<DskCharacterMaxBlockController>, nullptr, nullptr, VYR_BASE(DskCharacterMaxBlockController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterDeathController, "DskCharacterDeathController", nullptr,
                    &Make<DskCharacterDeathController>, nullptr, nullptr, VYR_BASE(DskCharacterDeathController, DskCharacterObjController))
VYR_IMPLEMENT_CLASS(DskCharacterMeleeAttackController, "DskCharacterMeleeAttackController", nullptr,
                    &Make<DskCharacterMeleeAttackController>, nullptr, nullptr, VYR_BASE(DskCharacterMeleeAttackController, DskCharacterObjController))

// ---- base ----

Vyr::StrongRef<DskCharacterObjController> DskCharacterObjController::DecodeAction(Vyr::File* stream) {
  Vyr::StrongRef<DskDungeonObjController> decoded =
      DskObjControllerTypes::DecodeAction(DskObjControllerTypes::HERO, stream);
  return Vyr::StrongRef<DskCharacterObjController>(Vyr::Cast<DskCharacterObjController>(decoded.Get()));
}

DskCharacterObj* DskCharacterObjController::Hero(DskMultiplayerObj* figure) {
  return Vyr::Cast<DskCharacterObj>(figure);
}

uint32_t DskCharacterObjController::ValueChangeDuration(bool defaultEffect) {
  if (!defaultEffect) return 1;
  DskDungeon* arena = DskDungeon::Instance();
  return static_cast<uint32_t>(500.0f / SafeFactor(arena ? arena->monsterSpeedFactor : 1.0f));
}

// ---- appear ----

void DskCharacterAppearController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  if (!hero) return;
  if (hero->state != DskCharacterObj::STATE_APPEARING) {
    hero->TeleportIn();
    hero->showA = true;
    hero->state = DskCharacterObj::STATE_APPEARING;
  }
  if (!arena) return;
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer()) {
    const int32_t sector = arena->GetSpace().GetSectorIndex(hero->x, hero->y);
    if (sector >= 0) renderer->GetSectorState(static_cast<uint32_t>(sector)).shown = true;
  }
}

void DskCharacterAppearController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (DskCharacterObj* hero = Hero(figure); hero && hero->state != DskCharacterObj::STATE_IDLE) {
    hero->SetMover(Vyr::StrongRef<Vyr::HierMover>(new Vyr::HierMoverIdle(0.2f)).Get());
    hero->state = DskCharacterObj::STATE_IDLE;
  }
  DskCharacterObjController::NotifyFinish(arena, figure);
}

// ---- hit ----

void DskCharacterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  if (!hero || !hero->IsAlive()) return;
  Vyr::StrongRef<DskCharacterHitController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskMultiplayerObj* source = arena ? arena->GetObjectById(sourceObjectId) : nullptr;
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  const int32_t hpBefore = component ? component->hitPoints : 0;
  result = hero->TakeHit(source, hit, arena);
  const int32_t hpLost = hpBefore - (component ? component->hitPoints : 0);
  if (swish && arena) GetDskBoardEdges().HitSwoosh(arena, hero, *swish);
  std::optional<DskCardContext> context;
  if (cache) {
    context = cache->CreateContext(false, arena);
    if (!context) {
      return Vyr::Fail<void>("DskCharacterHitController::NotifyStart -> Cannot create context from cache");
    }
  }
  const char* kind = result == 2 ? &DskEventCharacterKilled::kKind : &DskEventCharacterDamaged::kKind;
  DskEventCharacterDamaged event(kind, source, result, hero, hpLost, context);
  NotifyEvent(&event);
}

bool DskCharacterHitController::Update(DskDungeon*, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  return !hero || !hero->IsAlive();
}

template <class S>
bool DskCharacterHitController::Fields(S& s) {
  // The amount, the flags and a byte kept 0.
  uint8_t spare = 0;
  return s(hit.amount, hit.flags, spare, sourceObjectId, swish, duration, cache);
}

void DskCharacterHitController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterHitController::Decode(Vyr::File* stream) {
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterHitController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}

// ---- value changes ----

template <class S>
bool DskCharacterValueController::Fields(S& s) {
  return s(change, defaultEffect);
}

void DskCharacterValueController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterValueController::Decode(Vyr::File* stream) {
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

void DskCharacterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  if (!hero || !hero->IsAlive()) return;
  Vyr::StrongRef<DskCharacterHPController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  const int32_t before = component->hitPoints;
  const int16_t after = Changed(before, keepAlive ? 1 : 0, component->maxHitPoints);
  component->SetHP(after, reason.c_str());
  if (sourceId == hero->id) component->CountHealed(after - before);
  if (defaultEffect) {
    if (change > 0)
      GetDskBoardEdges().CommonEffect("player_heal", arena, hero);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskCharacterHPController::NotifyStart -> change < 0 not implemented");
  }
  if (after < 1) hero->Die(arena);
}

template <class S>
bool DskCharacterHPController::Fields(S& s) {
  return s(reason);
}

void DskCharacterHPController::Encode(Vyr::File* stream) {
  DskCharacterValueController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterHPController::Decode(Vyr::File* stream) {
  return DskCharacterValueController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

DskCharacterDungeonComponent* DskCharacterValueController::Values(DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  return hero ? hero->GetBattleComponent() : nullptr;
}

int16_t DskCharacterValueController::Changed(int32_t value, int32_t low, int32_t high) const {
  return Clamp16(value + std::clamp(change, -65536, 65536), low, high);
}

void DskCharacterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  if (DskCharacterDungeonComponent* component = Values(figure)) component->SetMaxHP(Changed(component->maxHitPoints), "");
  if (defaultEffect)
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterMaxHPController::NotifyStart -> not implemented");
}

void DskCharacterManaController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  DskCharacterDungeonComponent* component = Values(figure);
  if (!component) return;
  if (hero->authoritative) component->SetMana(Changed(component->mana), "");
  if (defaultEffect) {
    if (change > 0)
      GetDskBoardEdges().CommonEffect("add_mana", arena, hero);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskCharacterManaController::NotifyStart -> No effect for negative mana change");
  }
}

void DskCharacterBlockController::Setup(int32_t change_, bool defaultEffect_, const DskCardContext* context,
                                        bool hasContext) {
  change = change_;
  defaultEffect = defaultEffect_;
  if (hasContext && context) cache.emplace().Assign(*context);
}

void DskCharacterBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  if (!hero || !hero->IsAlive()) return;
  Vyr::StrongRef<DskCharacterBlockController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  const int32_t before = component->block;
  const int16_t after = Changed(before, 0, component->maxBlock);
  component->SetBlock(after, "");
  if (!defaultEffect || before == after) return;
  const char* sound = before == 0   ? "sound_emw\\shield_appear.ogg"
                      : after == 0  ? "sound_emw\\shield_destroy.ogg"
                      : before < after ? "sound_emw\\shield_block.ogg"
                                       : "sound_emw\\shield_hit.ogg";
  hero->PlaySound(arena, sound);
  if (after > before && arena) arena->AddFxToObj("effects\\all_block_fx.vyr", hero, true, true);
}

bool DskCharacterBlockController::Update(DskDungeon*, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  return !hero || !hero->IsAlive();
}

template <class S>
bool DskCharacterBlockController::Fields(S& s) {
  return s(cache);
}

void DskCharacterBlockController::Encode(Vyr::File* stream) {
  DskCharacterValueController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterBlockController::Decode(Vyr::File* stream) {
  return DskCharacterValueController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterBlockController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}

void DskCharacterMaxBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  if (DskCharacterDungeonComponent* component = Values(figure)) component->SetMaxBlock(Changed(component->maxBlock), "");
  if (defaultEffect)
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterMaxBlockController::NotifyStart -> not implemented");
}

// ---- death ----

void DskCharacterDeathController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  if (!hero) return;
  if (hero->state != DskCharacterObj::STATE_DEAD) {
    hero->showA = false;
    hero->PlaySound(arena, "sound_emw\\boulder_destroy.ogg");
    hero->DropMover();
    hero->state = DskCharacterObj::STATE_DEAD;
  }
  if (Vyr::HierHierarchyInstance* instance = hero->GetInstance()) {
    // The pieces fall apart where the hero stands: without its settings a crumble only glides
    // every piece toward its end point, the drawing space's origin.
    Vyr::GenericEffectParams params;
    params.Preset(Vyr::HGEP_DEFAULT_DISAPPEAR);
    Vyr::HierCrumbleRenderer::Start(instance, hero->x, hero->y / EmwView::VerticalScale(arena), params);
  }
}

void DskCharacterDeathController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskCharacterDeathController> self(this);
  if (DskCharacterObj* hero = Hero(figure); hero && arena) {
    DskEventCharacterDied died(hero->GetCharacterInstance(), arena->CountLivingCharacters());
    arena->NotifyObservers(&died);
  }
  DskCharacterObjController::NotifyFinish(arena, figure);
}

// ---- melee attack ----

uint32_t DskCharacterMeleeAttackController::GetDuration() {
  return static_cast<uint32_t>(std::floor(1000.0f / GetSpeed()));
}

void DskCharacterMeleeAttackController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskCharacterMeleeAttackController> self(this);
  DskCharacterObj* hero = Hero(figure);
  if (hero) {
    Vyr::HierHierarchyInstance* instance = hero->GetInstance();
    savedDirection = instance ? instance->GetCurrentDir() : hero->direction;
    // The lunge points at the sum of the directions to the targets still on the board.
    float dx = 0.0f, dy = 0.0f;
    if (arena)
      for (int32_t id : cache.targetIds)
        if (DskMultiplayerObj* target = arena->GetObjectById(static_cast<uint32_t>(id))) {
          dx += target->x - hero->x;
          dy += target->y - hero->y;
        }
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
      dx /= length;
      dy /= length;
    }
    const float scale = arena ? arena->verticalScale : 1.0f;
    if (instance) {
      Vyr::StrongRef<Vyr::HierMover> lunge(new EmwActionMover(15.0f * dx, 15.0f * dy * scale, GetSpeed()));
      instance->InsertMover(lunge.Get());
    }
    DskDungeonHelpers::SetFacing(hero, DskDungeonHelpers::DirectionOfVector(dx, dy));
  }
  DskCharacterObjController::NotifyStart(arena, figure);
}

bool DskCharacterMeleeAttackController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  const float previous = progress;
  progress = GetProgress(arena);
  if (previous >= 0.5f || progress < 0.5f) return false;
  std::optional<DskCardContext> context = cache.CreateContext(false, arena);
  if (!context) {
    Vyr::Log(Vyr::LOG_ERROR, "DskCharacterMeleeAttackController -> Cannot restore context");
    return true;
  }
  Vyr::StrongRef<DskCharacterMeleeAttackController> self(this);
  DskEventMeleeAttackPeak peak(figure, *context);
  NotifyEvent(&peak);
  return false;
}

void DskCharacterMeleeAttackController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (DskCharacterObj* hero = Hero(figure)) {
    DskDungeonHelpers::SetFacing(hero, savedDirection);
  }
  DskCharacterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskCharacterMeleeAttackController::Fields(S& s) {
  return s(speed, cache);
}

void DskCharacterMeleeAttackController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterMeleeAttackController::Decode(Vyr::File* stream) {
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterMeleeAttackController::UsesCardContext(const DskCardContext& context) {
  return cache.Matches(context);
}
