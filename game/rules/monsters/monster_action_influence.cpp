/*
 * Adds an influence, looked up by name, for heroes, for the monster itself or with no link at all.
 * PerformAction works out the counter and the receiver ids and stores them in a controller; once
 * that begins, ProcessEvent passes the event's ids and value to ApplyInfluence, which makes the
 * instances. Global influences are pushed only on the server, and hero-bound ones only where the
 * hero is authoritative. The name is resolved again at each step, and one that finds no class
 * makes the action refuse or do nothing.
 */
#include "game/rules/monsters/monster_action_influence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_influence_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

namespace {
// A missing manager and an unknown name both give null, so callers need one test for the two.
DskInfluenceClass* FindInfluenceClass(const std::string& name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name.c_str()) : nullptr;
}
}  // namespace

VYR_CLASS(DskMonsterActionInfluence, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionInfluence)

void DskMonsterActionInfluence::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskMonsterActionInfluence;
  cls->AddGroupProperty(new Vyr::GroupProperty("Action chain", A::ACTION_CHAIN, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", A::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", A::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Influence", &A::influence);
  Vyr::AddMemberField(cls, "Counter", &A::counter);
  Vyr::AddMemberField(cls, "Counter multiplier", &A::counterMultiplier);
  Vyr::AddMemberField(cls, "Scaling mode", &A::scalingMode);
  Vyr::AddMemberField(cls, "Receivers", &A::receivers);
}

// False is returned only for an influence that exists and is not global, since that kind needs a
// hero to attach to. IsGlobal is a question for an instance rather than the class, so a trial one
// is made, asked and destroyed on return without being pushed anywhere.
bool DskMonsterActionInfluence::KeepsWithoutTarget(DskMonsterObj* monster) {
  DskInfluenceClass* cls = FindInfluenceClass(influence);
  if (!cls) return true;
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  // A class whose behaviour makes no instance counts as a missing one.
  const std::unique_ptr<IDskMonsterInfluence> made =
      influences ? influences->NewInfluence(cls, monster ? monster->id : 0, std::nullopt, std::nullopt) : nullptr;
  return !made || made->IsGlobal();
}

DskMonsterActionInfluence::DskMonsterActionInfluence(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnSource_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  effectsOnTarget_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// Detaches both effect groups while they still exist as members.
DskMonsterActionInfluence::~DskMonsterActionInfluence() { RemoveAllGroups(true); }

bool DskMonsterActionInfluence::Serialize(Vyr::ObjectSerializator* s) {
  // The order of these calls is the stream format, and the chain stops at the first one that
  // fails. Moving a field would make existing records unreadable under the same version.
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         s->SerializeString(influence) && DskRecord::SerializeFloat(s, counterMultiplier) &&
         DskRecord::SerializeByte(s, scalingMode) && DskRecord::SerializeByte(s, counter) &&
         DskRecord::SerializeByte(s, receivers) && DskRecord::SerializeByte(s, defaultEffectKind);
}

void DskMonsterActionInfluence::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

DskMonsterActionBase* DskMonsterActionInfluence::GetMonsterAction(EmwDungeonBase*, DskMonsterObj* monster) {
  // The leaf rules come first; a leaf that passes them still refuses when its influence name finds
  // no class.
  if (!DskMonsterActionRules::AcceptLeaf(this, monster)) return nullptr;
  return FindInfluenceClass(influence) ? this : nullptr;
}

// The counter is a base value times the multiplier and the floor scaling, rounded down. The base
// is 1, the monster's current hit points or strength, or otherwise the class's default counter. A
// missing monster or class leaves the base at 0, and a missing dungeon is scaled as floor 0.
int32_t DskMonsterActionInfluence::ComputeCounter(DskDungeon* dungeon, DskMonsterObj* monster) const {
  int32_t base = 0;
  switch (counter) {
    case COUNTER_ONE: base = 1; break;
    case COUNTER_HP: base = monster ? monster->hitPoints : 0; break;
    case COUNTER_STRENGTH: base = monster ? monster->strength : 0; break;
    default:
      if (DskInfluenceClass* cls = FindInfluenceClass(influence)) base = cls->defaultCounter;
      break;
  }
  // Only the scaling factor is held at 1 or more; the multiplier may still shrink the result.
  // Strength 7 with a multiplier of 0.5 and a factor of 1 gives 3.5 and so 3, and a base of 1
  // would end at 0.
  const float factor = std::max(
      1.0f, DskFloorScaling::GetFactor(scalingMode, monster ? monster->GetMonsterClass() : nullptr,
                                       dungeon ? dungeon->GetFloorIndex() : 0));
  const double value = std::floor(static_cast<double>(factor * counterMultiplier * static_cast<float>(base)));
  // The clamp has to come before the cast, since converting a double outside the int32_t range is
  // undefined.
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int32_t DskMonsterActionInfluence::GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return ComputeCounter(Vyr::Cast<DskDungeon>(scene), monster);
}

std::vector<uint32_t> DskMonsterActionInfluence::CollectReceivers(DskDungeon* dungeon, DskMonsterObj* monster) const {
  std::vector<uint32_t> ids;
  DskCharacterObj* inSector = DskDeathReceivers::SectorCharacter(dungeon, monster);
  switch (receivers) {
    case SECTOR_HERO:
      if (inSector) ids.push_back(inSector->id);
      break;
    case ALL_HEROES:
    case OTHER_HEROES:
      // With no hero in the monster's sector inSector is null and equals no hero, so OTHER_HEROES
      // then collects the same ids as ALL_HEROES.
      for (DskCharacterObj* hero : DskDeathReceivers::LivingCharacters(dungeon))
        if (receivers == ALL_HEROES || hero != inSector) ids.push_back(hero->id);
      break;
    // The remaining kinds name no hero and return an empty list, which ApplyInfluence handles
    // after its loop.
    default: break;
  }
  return ids;
}

void DskMonsterActionInfluence::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!monster) return;
  auto* controller = new DskMonsterInfluenceController();
  // Counter and receivers are fixed now, so a change in the monster's strength before the
  // controller begins does not alter them. The cast keeps the bits of a negative counter: -1 is
  // carried as 4294967295.
  controller->value = static_cast<uint32_t>(ComputeCounter(arena, monster));
  controller->targetIds = CollectReceivers(arena, monster);
  DskMonsterActionRules::QueueController(monster, controller, monster->GetControllersEndTime(), this);
}

int32_t DskMonsterActionInfluence::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  return DskMonsterActionRules::LeafProgress(monster);
}

int DskMonsterActionInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DskEventObjControllerStarted::kKind) return 1;
  auto* begin = static_cast<const DskEventObjControllerRecord*>(event);
  // Starts of other controller types are ignored, so the influence is applied only for the kind
  // that PerformAction queues.
  if (!Vyr::Cast<DskMonsterInfluenceController>(begin->controller)) return 1;
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, begin->arena, begin->figure);
  DskMonsterActionRules::SpawnEffects(effectsOnTarget_, begin->arena, begin->figure);
  ApplyInfluence(begin->arena, Vyr::Cast<DskMonsterObj>(begin->figure), begin->ids, begin->value);
  return 1;
}

void DskMonsterActionInfluence::ApplyInfluence(DskDungeon* dungeon, DskMonsterObj* monster,
                                               const std::vector<uint32_t>& ids, int32_t value) {
  DskInfluenceClass* cls = FindInfluenceClass(influence);
  // The monster may have died between queuing and this start, in which case no influence is added.
  if (!cls || !dungeon || !monster || monster->IsDead()) return;
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  if (!influences) return;
  DskInfluenceController* controller = dungeon->GetInfluenceController();
  const bool authority = dungeon->IsServer();
  Vyr::Point2D<float> anchor = dungeon->WorldToScreen(monster->x, monster->y);
  anchor.y -= 50.0f;
  // Each call makes a separate instance with the same value and screen anchor; only the linked id
  // differs.
  auto make = [&](uint32_t linked) { return influences->NewInfluence(cls, linked, value, anchor); };
  for (uint32_t id : ids) {
    // A peer's id counts only when it names a living hero on this board.
    auto* hero = Vyr::Cast<DskCharacterObj>(dungeon->GetObjectById(id));
    if (!hero || hero->IsDead()) continue;
    // Shown before the ownership tests below, so a machine that pushes no influence for this hero
    // still plays the effect.
    SpawnDefaultEffect(dungeon, hero);
    std::unique_ptr<IDskMonsterInfluence> instance = make(id);
    if (!instance) continue;
    // Exactly one kind of owner pushes each instance, which avoids adding it once per machine. A
    // global influence is pushed by the server once for each living receiver, so three heroes give
    // three of them. Any other goes to the hero's character instance where that hero is
    // authoritative.
    if (instance->IsGlobal() && authority) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskMonsterActionInfluence -> Adding global influence linked with character, is that really "
               "what you want?");
      instance->PushTo(controller, nullptr);
    } else if (!instance->IsGlobal() && hero->authoritative) {
      instance->PushTo(controller, hero->GetCharacterInstance());
    }
  }
  // Receivers that name heroes found none (no hero in the sector, say): nothing to add. Only the
  // kinds that name no hero make an influence without one.
  if (!ids.empty() || !authority || receivers > SELF) return;
  // Only the server gets this far. An id of 0 means no linked object, and SELF replaces it with
  // the monster's id.
  uint32_t linked = 0;
  if (receivers == SELF) {
    linked = monster->id;
    SpawnDefaultEffect(dungeon, monster);
  }
  std::unique_ptr<IDskMonsterInfluence> instance = make(linked);
  if (!instance) return;
  // An influence that is not global is pushed with a hero's character instance, and there is none
  // here, so it is reported and dropped.
  if (!instance->IsGlobal()) {
    return Vyr::Fail<void>(
        "DskMonsterActionInfluence -> Trying to add non-global influence unlinked/monster-linked that "
        "doesn't make sense");
  }
  instance->PushTo(controller, nullptr);
}
