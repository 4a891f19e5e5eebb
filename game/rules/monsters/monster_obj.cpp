/*
 * Runs one monster of a battle: its controllers, actions, intent, damage and the state sent
 * between peers. Each frame UpdateObj advances the controllers first, then, on the authoritative
 * machine, the actions, and last the figure. An intent is the announced action; PerformIntent
 * moves it to the pending actions, from which RunActions starts one at a time and puts chained
 * follow-ups in front. Damage flows from TakeDamage through OnDamaged to OnKilled, which queues
 * the death as a controller. WriteState and ReadState must agree field by field, and a peer whose
 * controller numbers show a hole asks for the full state.
 */
#include "game/rules/monsters/monster_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/controller_stream.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/monsters/monster_action_conditional.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_class_rules.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_feature_immune_to_freeze.h"
#include "game/rules/monsters/monster_feature_immune_to_stun.h"
#include "game/rules/monsters/monster_feature_on_damage.h"
#include "game/rules/monsters/monster_feature_on_death.h"
#include "game/rules/monsters/monster_functional_action_base.h"
#include "game/rules/presentation/action_fx_spawn.h"

namespace {

Vyr::RefObj* CreateMonsterObj() { return new DskMonsterObj(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterObj, "DskMonsterObj", nullptr, &CreateMonsterObj, nullptr, nullptr,
                    VYR_BASE(DskMonsterObj, DskMultiplayerObj))

namespace {

// The first feature of kind T in the class's list that applies to the monster now.
template <class T>
bool AnyImmunityApplies(DskMonsterObj* monster, EmwDungeonBase* dungeon) {
  // The answer is for this moment: a feature of kind T counts if its Applies holds now, so the
  // same monster can be immune in one turn and not in the next. A monster without a class has no
  // immunities here.
  DskMonsterClass* cls = monster->GetMonsterClass();
  if (!cls) return false;
  for (DskMonsterFeatureBase* feature : cls->Features().Members())
    if (auto* immunity = Vyr::Cast<T>(feature); immunity && immunity->Applies(dungeon, monster)) return true;
  return false;
}

// Gives null for a block that is not an action as well as for a null result of FindAction, so
// callers treat both as an unknown index.
DskMonsterActionBase* AsAction(DskMonsterBlockBase* block) { return Vyr::Cast<DskMonsterActionBase>(block); }

// The container that holds the node directly, or null.
Vyr::Object* DirectParent(Vyr::Object* node) {
  // Follows the first parent link and no other, so a node linked from several containers is seen
  // under the first one.
  const Vyr::ParentLink* link = node ? node->FirstParentLink() : nullptr;
  return link ? link->parent : nullptr;
}

// Compares pointers among the direct members; a node nested deeper inside a member is not found.
// IsActionUsable relies on this when it climbs one level at a time.
template <class List>
bool ListHolds(List& list, Vyr::Object* node) {
  for (auto* member : list.Members())
    if (member == node) return true;
  return false;
}

using DskControllerStream::ReadFloat;
using DskControllerStream::ReadI32;
using DskControllerStream::ReadU32;
using DskControllerStream::WriteFloat;
using DskControllerStream::WriteI32;
using DskControllerStream::WriteU32;

using DskControllerStream::WriteByte;
using DskControllerStream::ReadByte;

// A null action takes the single byte 0; an action with id 7 takes the byte 1 and then 7 as 32
// bits. ReadOptionalIndex reads exactly this form, so the two must change together.
void WriteActionRef(Vyr::File* stream, DskMonsterActionBase* action) {
  WriteByte(stream, action ? 1 : 0);
  if (action) WriteU32(stream, static_cast<uint32_t>(action->GetId()));
}

// A present flag and an index; `present` false reads no index.
bool ReadOptionalIndex(Vyr::File* stream, std::optional<uint32_t>& index) {
  uint8_t present = 0;
  if (!ReadByte(stream, present)) return false;
  // Cleared before the flag is judged, so an absent entry leaves no index from an earlier use.
  index.reset();
  if (present == 0) return true;
  uint32_t value = 0;
  if (!ReadU32(stream, value)) return false;
  index = value;
  return true;
}

}  // namespace

// Everything an incremental state carries, read whole before anything changes.
struct DskMonsterObj::DecodedState {
  std::vector<ControllerRef> controllers;
  std::map<uint8_t, ControllerRef> parallel;
  // An empty entry stands for a null action in the sender's list. Indices stay unresolved here
  // because looking them up needs the class and happens only after the whole read succeeded.
  std::vector<std::optional<uint32_t>> pending;
  std::optional<uint32_t> intent, running;
  std::vector<int16_t> counters;
  bool intentShown = false;
};

DskMonsterObj::DskMonsterObj() = default;
DskMonsterObj::~DskMonsterObj() = default;

// Id 0 asks the arena for the next free number; any other id is used as given, which lets a caller
// build a monster under a known id. If that id is already listed as a monster, the existing one is
// returned and setup is not applied to it.
Vyr::StrongRef<DskMonsterObj> DskMonsterObj::CreateOn(DskDungeon& arena, DskMonsterClass* setup, uint32_t id) {
  if (id == 0) id = arena.TakeNextMonsterId();
  const auto& listed = arena.MonsterMap();
  if (auto it = listed.find(id); it != listed.end())
    if (auto* existing = it->second.GetAs<DskMonsterObj>()) {
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterObj::CreateOn -> monster with id=%d already exists", static_cast<int>(id));
      return Vyr::StrongRef<DskMonsterObj>(existing);
    }
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj());
  monster->id = id;
  // After the id: the figure's random start value is drawn from it.
  if (setup) monster->Init(setup);
  monster->createdOnServer = arena.IsServer();
  // Listed last, once id, class and createdOnServer are set, so whoever looks the monster up in
  // the arena finds it complete.
  arena.ListMonster(monster.Get());
  return monster;
}

// Appends to out without clearing it; entries of the map that are not of this type are skipped.
void DskMonsterObj::CollectOn(const DskDungeon& arena, std::vector<DskMonsterObj*>& out) {
  for (const auto& [id, ref] : arena.MonsterMap())
    if (auto* monster = ref.GetAs<DskMonsterObj>()) out.push_back(monster);
}

// Orders by x and then y, both cut to whole numbers. Monsters at x 10.2 and 10.9 tie on 10, so y
// decides; if that ties as well, the stable sort keeps the order in which they came.
void DskMonsterObj::SortByPosition(std::vector<DskMonsterObj*>& monsters) {
  std::stable_sort(monsters.begin(), monsters.end(), [](DskMonsterObj* a, DskMonsterObj* b) {
    const auto ax = static_cast<int32_t>(a->x), bx = static_cast<int32_t>(b->x);
    if (ax != bx) return ax < bx;
    return static_cast<int32_t>(a->y) < static_cast<int32_t>(b->y);
  });
}

// A null action takes the first branch of SetIntent, so the intent goes away without a usability
// check and without a replacement being chosen.
void DskMonsterObj::ClearIntentsOn(DskDungeon& arena) {
  for (const auto& [id, ref] : arena.MonsterMap())
    if (auto* monster = ref.GetAs<DskMonsterObj>(); monster && monster->GetIntent()) monster->SetIntent(nullptr);
}

// The floor range separates the two boss ranks: a boss whose range is exactly 12 to 12 is kBoss,
// one with 10 to 12 is kMiniboss. OnBossKilled uses the same test for its score type.
DskMonsterRank DskMonsterObj::GetRank() const {
  if (!IsBoss()) return DskMonsterRank::kOrdinary;
  const Vyr::Point2D<uint16_t>& floors = monsterClass_->floorRange;
  return floors.x == 12 && floors.y == 12 ? DskMonsterRank::kBoss : DskMonsterRank::kMiniboss;
}

void DskMonsterObj::SetMonsterClass(DskMonsterClass* monsterClass) {
  monsterClass_ = monsterClass;
  int32_t count = monsterClass ? monsterClass->GetTotalSequenceCounters() : 0;
  // Each counter starts at -1, the same value GetSequenceCounter gives for an index out of range.
  // The count is held at zero or above because a negative one would become a huge size after the
  // cast.
  sequenceCounters_.assign(static_cast<size_t>(std::max(count, 0)), int16_t{-1});
}

void DskMonsterObj::Init(DskMonsterClass* monsterClass) {
  // Holds the class for the whole call, so it outlives the replacement of monsterClass_ even if
  // the caller keeps no reference.
  Vyr::StrongRef<DskMonsterClass> held(monsterClass);
  SetMonsterClass(monsterClass);
  if (!monsterClass) return;
  const int32_t counters = monsterClass->GetTotalSequenceCounters();
  // Mixes class data and id, so two monsters of one class start differently while peers with the
  // same id and class get the same seed. With 3 counters, maxHp 40 and id 2 it is 3 + 128 * (40 +
  // 16) = 7171. Unsigned arithmetic lets large values wrap without undefined behaviour.
  const uint32_t seed = static_cast<uint32_t>(counters) +
                        128u * (static_cast<uint32_t>(monsterClass->maxHp) + 8u * id);
  DskVisualMonsterObj::Init(monsterClass->visualScriptPath, monsterClass->boss, {0.0f, 0.0f}, seed);
  KeepFigureTexture();
  // Monsters stand where they are placed: walls and other figures do not push them.
  flags &= ~static_cast<uint32_t>(FLAG_COLLIDES_WITH_WALLS | FLAG_BLOCKING);
  radius = monsterClass->monsterRadius;
  barOffset = monsterClass->barOffset;
  // The offset and the height are the same distance with opposite signs: an offset of -80 gives a
  // height of 80. TakeDamage places its number by the height.
  barHeight = -monsterClass->barOffset;

  maxHitPoints = monsterClass->maxHp;
  // Two draws from the shared generator, hit points before strength. Swapping them, or skipping
  // one, would give other values for the same generator state and shift what is drawn afterwards.
  hitPoints = DskRollInclusive(monsterClass->startingHp);
  strength = DskRollInclusive(monsterClass->strength);

  statusBar.kind = monsterClass->boss ? 2 : 0;
  statusBar.RefreshMarks();
  attackTypeIcon = monsterClass->attackType;
  heartSprite = monsterClass->heartSprite;
  // The bar keeps its own copies of these values, so a change to a field has to be passed on to
  // it, here and wherever hit points, block or strength change.
  SetBarMaxHP(maxHitPoints);
  SetBarHP(hitPoints);
  SetBarStrength(strength);
  SetBarBaseStrength(strength);
  ResetBarAnimations();
}

// True from the moment the death controller is queued until the monster counts as dead. Parallel
// controllers are not looked at, since OnKilled puts the death into the ordinary queue.
bool DskMonsterObj::IsDying() {
  if (IsDead()) return false;
  auto isDeath = [](const ControllerRef& c) { return c && c->GetTypeId() == DskMonsterObjController::TYPE_DEATH; };
  return isDeath(runningController) || std::any_of(queuedControllers.begin(), queuedControllers.end(), isDeath);
}

// ---- frame ----

bool DskMonsterObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Keeps the monster alive to the end of the frame, even if a controller or an action gives up
  // the last other reference to it.
  Vyr::StrongRef<DskMonsterObj> self(this);
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  // The monster's clock follows the battle clock; without an arena it keeps its last value, and
  // RunControllers falls back to it.
  if (arena) time = arena->battleClock;
  RunControllers(arena);
  if (DskMonsterActionBase* intent = intent_.Get()) {
    intent->UpdateIndicator(scene, this);
  } else if (auto* marker = intentMarker.GetAs<EmwDungObj>(); marker && scene && marker->IsInScene()) {
    scene->RemoveDungObj(marker, 0.0f);
  }
  // Peers without authority do not advance actions themselves; they receive the running and
  // pending ones through DecodeState.
  if (authoritative) RunActions(dt, arena);
  // The figure is drawn, hit and aimed at its smoothed position: it glides after walks, pushes and
  // other moves of the position. This places and advances the instance, so the base update is not
  // called as well.
  outlines.Update(dt, GetInstance());
  UpdateSmoothed(dt, kSmoothTime, scene, false, false);
  UpdateVisual(dt, scene);
  return true;
}

// One ordinary controller runs at a time, and the next one can start in the same call in which the
// last one ends. Parallel controllers are advanced afterwards, from a copy of their map.
void DskMonsterObj::RunControllers(DskDungeon* arena) {
  Vyr::StrongRef<DskMonsterObj> self(this);
  const uint32_t now = arena ? arena->battleClock : time;
  // A local reference, because Update and NotifyFinish may replace or clear runningController. The
  // comparison further down clears the field only if it still holds this same controller.
  if (ControllerRef running = runningController) {
    if (running->Update(arena, this) || running->GetEndTime() <= now) {
      running->NotifyFinish(arena, this);
      // The number is kept so that MergeControllers can tell a controller already played from one
      // that was missed.
      finishedSequences.push_back(running->sequence);
      if (runningController.Get() == running.Get()) runningController.Reset();
    }
  }
  // Parallel controllers wait while a queued controller still plays.
  if (runningController) return;
  // Only the front entry is examined. One that is due later holds back those behind it, which fits
  // the rising start times PushController sets up.
  if (!queuedControllers.empty() && queuedControllers.front()->startTime <= now) {
    ControllerRef next = queuedControllers.front();
    queuedControllers.erase(queuedControllers.begin());
    runningController = next;
    next->NotifyStart(arena, this);
  }
  std::vector<ControllerRef> done;
  // Loops over a copy, so an Update that adds or removes parallel controllers cannot invalidate
  // the iteration. Finished ones are collected first and ended in a second pass.
  for (auto& [type, controller] : std::map<uint8_t, ControllerRef>(parallelControllers))
    if (controller->Update(arena, this)) done.push_back(controller);
  for (ControllerRef& controller : done) {
    auto it = parallelControllers.find(controller->GetTypeId());
    // An earlier NotifyFinish may have removed this controller or put another of its type in its
    // place; then it is not ended here.
    if (it == parallelControllers.end() || it->second.Get() != controller.Get()) continue;
    controller->NotifyFinish(arena, this);
    // NotifyFinish may have changed the map.
    it = parallelControllers.find(controller->GetTypeId());
    if (it != parallelControllers.end() && it->second.Get() == controller.Get()) parallelControllers.erase(it);
    dirty = true;
  }
}

void DskMonsterObj::RunActions(float dt, DskDungeon* arena) {
  Vyr::StrongRef<DskMonsterObj> self(this);
  if (Vyr::StrongRef<DskMonsterActionBase> running = runningAction_) {
    const int32_t progress = running->UpdateAction(dt, arena, this);
    // Both results end the action. FINISHED lets the chained action follow, FINISHED_DROP_CHAIN is
    // passed on as interrupted and leaves the chain out.
    if (progress == DskMonsterActionBase::FINISHED)
      NotifyActionEnded(running.Get(), false);
    else if (progress == DskMonsterActionBase::FINISHED_DROP_CHAIN)
      NotifyActionEnded(running.Get(), true);
  }
  // NotifyActionEnded has cleared the field if the action finished above, so the next one starts
  // in the same frame. Its first UpdateAction comes with the next frame.
  if (runningAction_) return;
  // Entries a peer named but this machine does not know are dropped.
  while (!pendingActions_.empty() && !pendingActions_.front()) pendingActions_.erase(pendingActions_.begin());
  if (pendingActions_.empty()) return;
  Vyr::StrongRef<DskMonsterActionBase> next = pendingActions_.front();
  pendingActions_.erase(pendingActions_.begin());
  // Set before PerformAction, because NotifyActionEnded accepts no action but the running one and
  // would otherwise report an error if the action ended at once.
  runningAction_ = next;
  next->PerformAction(arena, this);
  ShowActionName(next.Get());
  dirty = true;
}

// ---- controllers ----

void DskMonsterObj::PushController(DskDungeonObjController* controller, bool atFront) {
  if (!controller) return;
  ControllerRef held(controller);
  // Numbers rise in order of pushing, not of playing: a controller put at the front gets a higher
  // number than those behind it. MergeControllers depends on the numbers having no holes.
  controller->sequence = ++sequenceCounter;
  if (atFront)
    queuedControllers.insert(queuedControllers.begin(), held);
  else
    queuedControllers.push_back(held);
  if (auto* arena = DskDungeon::Instance())
    if (auto* monsterController = Vyr::Cast<DskMonsterObjController>(controller))
      monsterController->OnQueued(arena, this);
  // Start times are moved later, not earlier, so that no entry begins before the one ahead of it
  // ends. If the running controller ends at 500 and the front entry wanted 300, it gets 500, and
  // the next entry is then measured against that one's end. Inserting at the front therefore
  // delays the entries behind it but does not interrupt the running controller.
  if (runningController && !queuedControllers.empty())
    queuedControllers.front()->startTime =
        std::max(queuedControllers.front()->startTime, runningController->GetEndTime());
  for (size_t i = 1; i < queuedControllers.size(); ++i)
    queuedControllers[i]->startTime =
        std::max(queuedControllers[i]->startTime, queuedControllers[i - 1]->GetEndTime());
  dirty = true;
}

// One parallel controller per type: while one is active, a second of the same type is refused with
// false and the first plays on. These controllers get no sequence number and start at once,
// without waiting for the queue.
bool DskMonsterObj::StartParallelController(DskDungeonObjController* controller, DskDungeon* arena) {
  if (!controller || parallelControllers.count(controller->GetTypeId())) return false;
  ControllerRef held(controller);
  parallelControllers[controller->GetTypeId()] = held;
  held->NotifyStart(arena, this);
  dirty = true;
  return true;
}

// ---- actions and intents ----

void DskMonsterObj::SetIntent(DskMonsterActionBase* action, DskDungeon* arena, bool checkUsable) {
  Vyr::StrongRef<DskMonsterActionBase> held(action);
  if (!action) {
    intent_.Reset();
  } else if (!checkUsable || IsActionUsable(arena, action)) {
    intent_ = held;
  } else if (authoritative) {
    intent_.Reset();
    // Asks the class rules directly, so a preferred intent stored for GetMonsterAction is not used
    // up here.
    DskMonsterActionBase* next =
        monsterClass_ ? DskMonsterClassRules::GetMonsterAction(*monsterClass_, arena, this) : nullptr;
    Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
    // The new choice travels as a controller holding the action's id, with -1 for no action, and
    // is timed after the controllers already waiting.
    choose->intentIndex = next ? next->GetId() : -1;
    choose->startTime = GetControllersEndTime();
    PushController(choose.Get());
  }
  ApplyIntentDisplay(intent_.Get() != nullptr);
}

void DskMonsterObj::SetIntentShown(bool shown) { ApplyIntentDisplay(shown); }

// Brings the bar in line with intent_ without changing it. A request to show counts as hidden
// while there is no intent, so intentShown_ being true implies that one is set.
void DskMonsterObj::ApplyIntentDisplay(bool shown) {
  DskMonsterActionBase* intent = intent_.Get();
  intentShown_ = shown && intent;
  barAttack = false;
  if (!intentShown_) {
    // Fades begin at the value now on screen, so turning round in the middle of a fade does not
    // make the icon jump.
    statusBar.fadeFrom = statusBar.GetFadeValue();
    statusBar.fadeTo = 0.0f;
    statusBar.fadeProgress = 0.0f;
    statusBar.fadeFinished = false;
  } else {
    int32_t sprite = intent->GetDefaultSpriteId();
    // The sprites have an order of precedence. With default 5, spriteIdOverride 9 and
    // reservedValue 7, a frozen monster shows 7 and one that is not frozen shows 9; with the
    // override at 0 the latter shows 5. Zero means not set in both fields.
    if (frozen && intent->reservedValue != 0)
      sprite = intent->reservedValue;
    else if (intent->spriteIdOverride != 0)
      sprite = intent->spriteIdOverride;
    statusBar.intentSprite = static_cast<uint32_t>(sprite);
    intentTexturePath = intent->texturePathOverride;
    statusBar.fadeFrom = statusBar.GetFadeValue();
    statusBar.fadeTo = 1.0f;
    statusBar.fadeProgress = 0.0f;
    statusBar.fadeFinished = false;
    statusBar.appearFrom = 0.0f;
    statusBar.appearTo = 1.0f;
    statusBar.appearProgress = 0.0f;
    statusBar.appearFinished = false;
  }
  // The intent's own effect plays on the icon while it shows; an empty name hides the last one.
  statusBar.SetEffect(intentShown_ ? intent->intentFx : std::string());
  RefreshIntentIcon();
}

void DskMonsterObj::PerformIntent() {
  // Hidden while intent_ is still set; the action then joins the back of the pending list, which
  // holds its own reference before intent_ lets go.
  SetIntentShown(false);
  if (intent_) PushAction(intent_.Get(), false);
  intent_.Reset();
}

DskMonsterActionBase* DskMonsterObj::GetMonsterAction(DskDungeon* arena) {
  if (preferredIntent_) {
    const uint32_t index = *preferredIntent_;
    // Tried once: the next choice is the class's own again.
    preferredIntent_.reset();
    DskMonsterActionBase* preferred =
        monsterClass_ && index <= 0x7FFFFFFFu ? AsAction(monsterClass_->FindAction(static_cast<int32_t>(index)))
                                              : nullptr;
    if (!preferred)
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterObj::GetMonsterAction -> Preferred intent not found (%d)",
               static_cast<int>(index));
    else if (IsActionUsable(arena, preferred))
      return preferred;
    else
      Vyr::Log(Vyr::LOG_INFO, "DskMonsterObj::GetMonsterAction -> Cannot use preferred intent (%d)",
               static_cast<int>(index));
  }
  // Reached when no preference was stored and also when the preferred action was unknown or not
  // usable, so a failed preference still yields the class's own choice.
  return monsterClass_ ? DskMonsterClassRules::GetMonsterAction(*monsterClass_, arena, this) : nullptr;
}

// Checks the action's place in the class's tree as it stands now: a melee attack needs its target,
// and each conditional above the action must currently select the branch the action lies in. A
// null action is not usable.
bool DskMonsterObj::IsActionUsable(DskDungeon* arena, DskMonsterActionBase* action) {
  // A melee strike needs a living hero beside the monster; only the nearest attack at or above the
  // action decides.
  for (Vyr::Object* node = action; node; node = DirectParent(node)) {
    auto* step = Vyr::Cast<DskMonsterActionBase>(node);
    if (!step) break;
    if (auto* attack = Vyr::Cast<DskMonsterAttackAction>(step)) {
      if (attack->type == DskMonsterAttackAction::MELEE) {
        DskCharacterObj* hero = arena ? DskDungeonHelpers::FindCharacterInSameSector(arena, this) : nullptr;
        if (!hero || hero->IsDead()) return false;
      }
      break;
    }
  }
  // Climbs from child to parent. The climb ends with true at the class, at a node without a parent
  // or at a parent that is not an action.
  for (DskMonsterActionBase* node = action; node;) {
    Vyr::Object* parent = DirectParent(node);
    if (!parent || Vyr::Cast<DskMonsterClass>(parent)) return true;
    auto* parentAction = Vyr::Cast<DskMonsterActionBase>(parent);
    if (!parentAction) return true;
    if (auto* conditional = Vyr::Cast<DskMonsterActionConditional>(parentAction)) {
      const bool holds = conditional->Evaluate(arena, this);
      // The condition picks one of the two lists, and the child we came from must be a direct
      // member of it. An action under IntentsTrue is refused while the condition is false, even if
      // every conditional below it agreed.
      if (!(holds ? ListHolds(conditional->IntentsTrue(), node) : ListHolds(conditional->IntentsFalse(), node)))
        return false;
    }
    node = parentAction;
  }
  return false;
}

bool DskMonsterObj::IsTargeting(DskDungeon* arena, DskCharacterObj* hero) {
  if (!hero) return false;
  // Looks along the whole chain, since a harmless first step may lead to an attack. Targets are
  // worked out afresh for the present positions, and steps that are not attacks are passed over.
  for (DskMonsterActionBase* step = intent_.Get(); step; step = step->GetChainedAction()) {
    auto* attack = Vyr::Cast<DskMonsterAttackAction>(step);
    if (!attack) continue;
    const std::vector<DskCharacterObj*> targets = attack->GetTargets(arena, this);
    if (std::find(targets.begin(), targets.end(), hero) != targets.end()) return true;
  }
  return false;
}

// Puts an action in the pending list without starting it; RunActions takes it up once nothing is
// running. The front is used for chained actions.
void DskMonsterObj::PushAction(DskMonsterActionBase* action, bool atFront) {
  if (!action) return;
  if (atFront)
    pendingActions_.emplace(pendingActions_.begin(), action);
  else
    pendingActions_.emplace_back(action);
  dirty = true;
}

void DskMonsterObj::NotifyActionEnded(DskMonsterActionBase* action, bool interrupted) {
  // Accepts just the action that is running. A second notice for the same action, or one for a
  // pending action, is reported as an error and changes nothing.
  if (!action || action != runningAction_.Get()) {
    return Vyr::Fail<void>("DskMonsterObj::NotifyActionEnded -> logic error");
  }
  Vyr::StrongRef<DskMonsterActionBase> held(action);
  // The chained action goes ahead of everything pending: if A ends with C chained to it and B
  // waiting, the list becomes C, B. Interrupted actions skip this step but still enter the
  // history.
  if (!interrupted)
    if (DskMonsterActionBase* next = action->GetChainedAction()) PushAction(next, true);
  actionHistory_.push_back(held);
  runningAction_.Reset();
  dirty = true;
}

void DskMonsterObj::ShowActionName(DskMonsterActionBase* action) {
  if (!action) return;
  const std::string name =
      action->utfPrefixOverride.empty() ? action->GetDefaultUtfPrefix() : action->utfPrefixOverride;
  if (name.empty()) return;
  Vyr::Object* parent = DirectParent(action);
  // An action nested directly in another action shows no name, so a composite does not announce
  // its parts. Parents of the functional kind are the exception, and their children do announce
  // themselves.
  if (Vyr::Cast<DskMonsterActionBase>(parent) && !Vyr::Cast<DskMonsterFunctionalActionBase>(parent)) return;
  const bool ofFeature = action->FindParent(nullptr, DskMonsterFeatureBase::StaticClass(), true) != nullptr;
  // The text key is the prefix plus "_name": a prefix of "bite" gives "bite_name". Names of
  // actions that sit under a feature appear in another colour.
  lastShownActionName = name + "_name";
  ShowFloatingText(lastShownActionName, ofFeature ? kFeatureActionColour : kActionColour, 1.0f);
}

// ---- damage and death ----

int DskMonsterObj::TakeDamage(EmwDungObj* attacker, Hit hit, DskDungeon* arena, const DskCardContext* context,
                              const std::string& deathEffectText) {
  Vyr::StrongRef<DskMonsterObj> self(this);
  const int32_t damage = hit.damage;
  const int32_t absorbed = (hit.flags & kHitPiercing) ? 0 : std::clamp(block, 0, damage);
  const int32_t hpLoss = std::clamp(damage - absorbed, 0, std::max(hitPoints, 0));
  block -= absorbed;
  SetBarBlock(block);
  hitPoints -= hpLoss;
  SetBarHP(hitPoints);
  // The number starts 60 under the bar; a bar lower than that (a small figure) would start it under
  // the monster's feet, on the floor in front of it, so it starts at the feet at the lowest.
  DskActionFX::ShowDamageNumber(hpLoss + absorbed, arena, std::max(barHeight - kDamageNumberDrop, 0.0f), x, y);

  // Settled before OnDamaged runs, so features or influences that change the hit points there do
  // not alter the result. A further hit at zero hit points loses nothing and gives 0, so it does
  // not reach OnKilled again.
  const int result = hpLoss == 0 ? 0 : (hitPoints <= 0 ? 2 : 1);
  const EmwMonsterDmgResult shown = result == 0 ? EMDR_REJECTED : (result == 2 ? EMDR_DEATH : EMDR_NORMAL);
  // The last argument says that this hit used up the block: it must have absorbed something, so a
  // monster that had no block to begin with does not count.
  ScriptOnDamage(shown, hit.damage, hit.flags, absorbed > 0 && block == 0);
  OnDamaged(arena, attacker, hit, hpLoss, absorbed, deathEffectText);
  if (result == 2) OnKilled(arena, attacker, context, deathEffectText);
  return result;
}

// Runs for hits that were fully absorbed as well, with hpLoss 0, after the fields and the bar have
// their new values. Achievements hear of it first, then influences, then the class's own features.
void DskMonsterObj::OnDamaged(DskDungeon* arena, EmwDungObj* attacker, Hit hit, int32_t hpLoss, int32_t absorbed,
                              const std::string& text) {
  DskAchievementEvents::MonsterDamaged damaged(monsterClass_.Get(), attacker, hpLoss, text);
  DskGameEvents::Post(&damaged);
  if (IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get())
    influences->OnMonsterDamaged(arena ? arena->GetInfluenceController() : nullptr, arena, this, attacker, hpLoss,
                                 absorbed, hit.flags);
  DskMonsterFeatureOnDamage::RunAll(arena, this, attacker, hpLoss, absorbed);
}

void DskMonsterObj::OnKilled(DskDungeon* arena, EmwDungObj* killer, const DskCardContext* context,
                             const std::string& deathEffectText) {
  Vyr::StrongRef<DskMonsterObj> self(this);
  if (DskMonsterClass* cls = monsterClass_.Get()) {
    // A copy of the list, because a feature's Execute may change the class's features while the
    // loop runs.
    std::vector<DskMonsterFeatureBase*> features(cls->Features().Members().begin(), cls->Features().Members().end());
    const DskCardContext none;
    for (DskMonsterFeatureBase* feature : features)
      if (auto* onDeath = Vyr::Cast<DskMonsterFeatureOnDeath>(feature))
        onDeath->Execute(arena, this, killer, context ? *context : none, context != nullptr);
  }
  // Stays empty without a context, so influences get a null pointer and not a blank cache.
  std::optional<DskCardContextCache> cache;
  if (context) cache.emplace().Assign(*context);
  if (IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get())
    influences->OnMonsterKilled(arena ? arena->GetInfluenceController() : nullptr, arena, this, killer,
                                cache ? &*cache : nullptr);
  if (IsBoss()) OnBossKilled(arena);
  // Features, influences and the boss score above run on every machine that gets here; the death
  // itself is queued on the authoritative one alone.
  if (!authoritative) return;
  auto* killerFigure = Vyr::Cast<DskMultiplayerObj>(killer);
  Vyr::StrongRef<DskMonsterDeathController> death(
      new DskMonsterDeathController(killerFigure ? killerFigure->id : 0, context, deathEffectText));
  death->startTime = GetControllersEndTime();
  // At the front, the death comes before everything queued but after the controller now running.
  // PushController then moves the entries behind it to start no earlier than its end.
  PushController(death.Get(), true);
}

void DskMonsterObj::OnBossKilled(DskDungeon* arena) {
  if (!arena) return;
  DskCharacterObj* local = nullptr;
  // The first character this machine has authority over is taken as the local one, and the score
  // event goes to it alone.
  for (DskCharacterObj* character : arena->GetCharacters())
    if (character->authoritative) {
      local = character;
      break;
    }
  const bool alive = local && local->IsAlive();
  // -1 marks a missing or dead character. It serves for the comparison below, and no event is
  // pushed in that case.
  const int32_t characterSector = alive ? arena->GetSpace().GetSectorIndex(local->x, local->y) : -1;
  if (originSector < 0 || originSector >= static_cast<int32_t>(arena->GetSpace().GetSectorCount()))
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterObj::OnBossKilled -> invalid origin sector (%d)", static_cast<int>(originSector));
  int32_t type = characterSector == originSector ? SCORE_BOSS_IN_SECTOR : SCORE_BOSS_ELSEWHERE;
  // The 12 to 12 boss replaces either of the sector results, so for it the character's place does
  // not matter.
  if (IsBoss() && monsterClass_->floorRange.x == 12 && monsterClass_->floorRange.y == 12) type = SCORE_FINAL_BOSS;
  if (!alive) return;
  if (auto* run = Vyr::Cast<IDskBattleCharacter>(local->GetCharacterInstance()))
    run->PushScoreRunEvent(static_cast<uint32_t>(type));
}

// Keeps the field and the bar together; a write to block alone would leave the old number on
// screen.
void DskMonsterObj::SetBlock(int32_t value) {
  block = value;
  SetBarBlock(value);
}

void DskMonsterObj::SetSummoned(uint32_t summoner) {
  // A boss cannot have a summoner: the call fails before anything changes. A summoner of 0 is
  // accepted for any monster and clears the mark.
  if (IsBoss() && summoner != 0) {
    return Vyr::Fail<void>("DskMonsterObj::SetSummoned -> Logic error: summoned boss");
  }
  summonerId = summoner;
  barSummoned = summoner != 0;
  // The kind of bar is 2 for a boss, 1 for a summoned monster and 0 for the rest; Init uses the
  // same values. RefreshMarks has to follow a change of kind.
  statusBar.kind = IsBoss() ? 2 : (barSummoned ? 1 : 0);
  statusBar.RefreshMarks();
}

void DskMonsterObj::SetState(uint32_t newState, int32_t transition) {
  // Repeating the current state does nothing, so light and summoned marker are touched on real
  // changes only.
  if (newState == state) return;
  DskVisualMonsterObj::SetState(newState, transition);
  switch (newState) {
    case DMS_DEAD:
    case DMS_DEAD_PRE_EXP:
      ShowSummonedMarker(false);
      break;
    case DMS_APPEAR:
      if (DskMonsterClass* cls = monsterClass_.Get()) {
        // The light belongs to the time on the board: it is set up from the class on appearing and
        // reduced to size 0 on disappearing. The death states leave it as it is.
        SetLightParams(cls->lightSize, cls->lightColor, cls->lightFlicker, cls->lightSharp, cls->lightAdditive);
        // The light hangs a quarter of the bar's offset above the foot point.
        if (light) light->offsetY = cls->barOffset * 0.25f;
      }
      if (IsSummoned()) ShowSummonedMarker(true);
      break;
    case DMS_DISAPPEAR:
      ShowSummonedMarker(false);
      SetLightParams(0.0f, Vyr::Color(0u), 0, false, false);
      break;
    default:
      break;
  }
}

DskMonsterObj::Collider DskMonsterObj::GetCollider() {
  Collider collider;
  collider.position = {x, y};
  if (DskMonsterClass* cls = monsterClass_.Get()) {
    collider.size = cls->colliderSize;
    collider.centerOffset = cls->colliderCenterOffset;
  }
  // Valid even without a class; size and offset then keep the defaults of Collider.
  collider.valid = true;
  return collider;
}

// ---- behaviour memory ----

int16_t DskMonsterObj::GetSequenceCounter(int32_t index) const {
  // An index out of range reads as -1, just like a counter that has not been set since
  // SetMonsterClass.
  if (index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return -1;
  return sequenceCounters_[static_cast<size_t>(index)];
}

void DskMonsterObj::SetSequenceCounter(int32_t index, int16_t value) {
  // Writes on a machine without authority are ignored. Its counters come from the decoded state,
  // and a local change would put them out of step until the next one.
  if (!authoritative || index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return;
  sequenceCounters_[static_cast<size_t>(index)] = value;
}

bool DskMonsterObj::CanBeStunned(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToStun>(this, dungeon)) return false;
  // A stun needs turnsSinceStun of at least 2, so with a value of 1 the monster still resists.
  // Freezing has no such waiting time.
  return !stunImmune && turnsSinceStun > 1;
}

bool DskMonsterObj::CanBeFrozen(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToFreeze>(this, dungeon)) return false;
  return !freezeImmune;
}

// Adds ten percent of base for each floor above 12, rounded up to a whole point, and returns the
// ratio to base. Floor 15 with base 7 gives 3 * 7 * 10 / 100 = 2.1, rounded up to 3, so the result
// is 10 / 7, about 1.43. Floors up to 12 and a base of zero or less give 1. The 64-bit difference
// cannot overflow for any floor.
float DskMonsterObj::GetFloorMultiplier(int32_t floor, int32_t base) {
  if (base <= 0) return 1.0f;
  float b = static_cast<float>(base);
  float extra = std::ceil(static_cast<float>(std::max<int64_t>(0, int64_t{floor} - 12)) * b * 10.0f / 100.0f);
  return std::max(1.0f, (b + extra) / b);
}

// ---- co-op ----

DskMultiplayerObj::ControllerRef DskMonsterObj::DecodeController(Vyr::File* stream) {
  return DskObjControllerTypes::DecodeAction(DskObjControllerTypes::MONSTER, stream);
}

// Fixes the order of the stream: controllers, pending actions, intent, running action, counters,
// shown flag. ReadState has no field names to go by, so a field added here must be read at the
// same place there.
void DskMonsterObj::WriteState(Vyr::File* stream) {
  EncodeControllers(stream);
  WriteU32(stream, static_cast<uint32_t>(pendingActions_.size()));
  for (const auto& action : pendingActions_) WriteActionRef(stream, action.Get());
  WriteActionRef(stream, intent_.Get());
  WriteActionRef(stream, runningAction_.Get());
  WriteU32(stream, static_cast<uint32_t>(sequenceCounters_.size()));
  for (int16_t counter : sequenceCounters_) {
    // The bit pattern is kept: -1 goes out as 65535 and ReadState's cast turns it back into -1.
    auto raw = static_cast<uint16_t>(counter);
    stream->WriteU16Array(&raw, 1);
  }
  WriteByte(stream, intentShown_ ? 1 : 0);
}

// Fills out and leaves the monster untouched, so a caller can drop a broken state. After false the
// stream stands somewhere inside the data, and both callers move it back to where they began.
bool DskMonsterObj::ReadState(Vyr::File* stream, DecodedState& out) {
  // Controllers: a type byte 0 is an empty entry; any other byte must name a controller this
  // machine can build and read, or the rest of the stream cannot be trusted.
  auto readControllers = [&](auto&& keep) {
    uint32_t count = 0;
    // Each entry takes at least one byte, so a count above the bytes left cannot be genuine.
    // Testing it first keeps a damaged count from driving a very long loop.
    if (!ReadU32(stream, count) || int64_t(count) > DskRecord::BytesLeft(stream)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t type = 0;
      if (!ReadByte(stream, type)) return false;
      if (type == 0) continue;
      // Steps back over the type byte, so that DecodeController reads the entry from its
      // beginning.
      stream->Seek(-1, Vyr::File::SEEK_FROM_CURRENT);
      ControllerRef controller = DecodeController(stream);
      if (!controller) return false;
      keep(controller);
    }
    return true;
  };
  if (!readControllers([&](ControllerRef& c) { out.controllers.push_back(c); })) return false;
  // Keyed by type like parallelControllers; if a type occurs twice, the later entry wins.
  if (!readControllers([&](ControllerRef& c) { out.parallel[c->GetTypeId()] = c; })) return false;

  uint32_t count = 0;
  // The same test before the resize, so that a damaged count cannot ask for a huge allocation.
  // Each pending entry has at least its flag byte.
  if (!ReadU32(stream, count) || int64_t(count) > DskRecord::BytesLeft(stream)) return false;
  out.pending.resize(count);
  for (auto& entry : out.pending)
    if (!ReadOptionalIndex(stream, entry)) return false;
  if (!ReadOptionalIndex(stream, out.intent) || !ReadOptionalIndex(stream, out.running)) return false;

  // Counters take two bytes each: 100 of them need 200 bytes left. The product is taken in 64
  // bits, where it cannot overflow.
  if (!ReadU32(stream, count) || int64_t(count) * 2 > DskRecord::BytesLeft(stream)) return false;
  // The counters index the class's tree: another count means the peers disagree on the class.
  const int32_t expected = monsterClass_ ? monsterClass_->GetTotalSequenceCounters() : 0;
  if (int64_t(count) != int64_t(std::max(expected, 0))) {
    return Vyr::Fail("DskMonsterObj::ReadState -> %d sequence counters, expected %d", static_cast<int>(count),
                     static_cast<int>(expected));
  }
  out.counters.resize(count);
  for (int16_t& counter : out.counters) {
    uint16_t raw = 0;
    if (stream->ReadU16Array(&raw, 1) != 1) return false;
    counter = static_cast<int16_t>(raw);
  }
  uint8_t shown = 0;
  if (!ReadByte(stream, shown)) return false;
  out.intentShown = shown != 0;
  return true;
}

// Adds to the queue what the peer has and this machine lacks, then checks that the numbers known
// here follow each other without a hole. False means one was missed, and DecodeState then asks for
// the full state.
bool DskMonsterObj::MergeControllers(std::vector<ControllerRef>& decoded) {
  // The latest number known here, looked for in the queue, then in the running controller, then
  // among the finished ones; 0 if there is none.
  uint32_t last = 0;
  if (!queuedControllers.empty())
    last = queuedControllers.back()->sequence;
  else if (runningController)
    last = runningController->sequence;
  else if (!finishedSequences.empty())
    last = finishedSequences.back();
  std::vector<ControllerRef> fresh;
  for (ControllerRef& controller : decoded)
    if (controller->sequence >= last) fresh.push_back(controller);
  // The entry equal to last is already here. With 5 and 6 queued and 5, 6, 7 received, 6 and 7
  // pass the filter, 6 is dropped and 7 is appended.
  if (!fresh.empty() && fresh.front()->sequence == last) fresh.erase(fresh.begin());
  for (ControllerRef& controller : fresh) {
    // A front insertion breaks the rising order, so a received entry can still be in our queue.
    // With 9, 5 queued and 9, 5 received, last is 5 and both pass; finding 9 cuts our queue from
    // there on, and the received 9, 5 take its place without doubles.
    auto same = std::find_if(queuedControllers.begin(), queuedControllers.end(),
                             [&](const ControllerRef& queued) { return queued->sequence == controller->sequence; });
    if (same != queuedControllers.end()) queuedControllers.erase(same, queuedControllers.end());
  }
  queuedControllers.insert(queuedControllers.end(), fresh.begin(), fresh.end());
  if (queuedControllers.empty()) return true;

  std::sort(finishedSequences.begin(), finishedSequences.end());
  if (finishedSequences.size() >= 2) {
    bool gap = false;
    for (size_t i = 1; i < finishedSequences.size(); ++i) gap |= finishedSequences[i] != finishedSequences[i - 1] + 1;
    // An unbroken run says no more than its last number, so 3, 4, 5 shrinks to 5. A run with a
    // hole is kept whole, because a shortened one would hide the hole from the check below.
    if (!gap) finishedSequences.erase(finishedSequences.begin(), finishedSequences.end() - 1);
  }
  std::vector<uint32_t> all = finishedSequences;
  if (runningController) all.push_back(runningController->sequence);
  for (const ControllerRef& queued : queuedControllers) all.push_back(queued->sequence);
  // Finished, running and queued numbers must form one unbroken run. Finished 5, running 6 and
  // queued 7, 8 pass; without the 7 the result is false. A number that occurs twice fails as well.
  std::sort(all.begin(), all.end());
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i] != all[i - 1] + 1) return false;
  return true;
}

void DskMonsterObj::EncodeState(Vyr::File* stream) { WriteState(stream); }

bool DskMonsterObj::DecodeState(Vyr::File* stream, DskDungeon* arena) {
  Vyr::StrongRef<DskMonsterObj> self(this);
  const int start = stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  DecodedState decoded;
  if (!ReadState(stream, decoded)) {
    // Nothing is applied from a state that cannot be read whole; the peer sends the full one.
    stream->Seek(start, Vyr::File::SEEK_FROM_START);
    resyncRequested = true;
    return false;
  }
  // An inconsistent queue does not stop the rest from being applied; the request for the full
  // state is raised at the end.
  const bool consistent = MergeControllers(decoded.controllers);
  ApplyDecodedParallel(arena, decoded.parallel);
  auto resolve = [&](const std::optional<uint32_t>& index) -> DskMonsterActionBase* {
    if (!index || !monsterClass_ || *index > 0x7FFFFFFFu) return nullptr;
    return AsAction(monsterClass_->FindAction(static_cast<int32_t>(*index)));
  };
  pendingActions_.clear();
  // Indices the class does not know become null entries here, and RunActions removes them when
  // they reach the front.
  for (const auto& entry : decoded.pending) pendingActions_.emplace_back(resolve(entry));
  intent_ = resolve(decoded.intent);
  DskMonsterActionBase* running = resolve(decoded.running);
  // Compared before the field is overwritten, so a state that repeats the same running action does
  // not show its name again.
  const bool changed = running && running != runningAction_.Get();
  runningAction_ = running;
  if (changed) ShowActionName(running);
  sequenceCounters_ = decoded.counters;
  // Comes after intent_ is set, because ApplyIntentDisplay takes sprite, texture and effect from
  // it.
  if (decoded.intentShown != intentShown_) SetIntentShown(decoded.intentShown);
  if (!consistent) resyncRequested = true;
  return true;
}

void DskMonsterObj::EncodeFullState(Vyr::File* stream) {
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterObj::EncodeFullState()");
  WriteState(stream);
  // DecodeFullState picks these six up by position, so their order here is part of the format.
  for (int32_t value : {maxHitPoints, hitPoints, block, strength, baseStrength, baseMaxHitPoints}) WriteI32(stream, value);
  WriteU32(stream, state);
  WriteFloat(stream, x);
  WriteFloat(stream, y);
  WriteU32(stream, summonerId);
  WriteU32(stream, ownerCharacterId);
  WriteByte(stream, preferredIntent_ ? 1 : 0);
  if (preferredIntent_) WriteU32(stream, *preferredIntent_);
  WriteI32(stream, turnsSinceStun);
  WriteByte(stream, freezeImmune ? 1 : 0);
  WriteByte(stream, stunImmune ? 1 : 0);
}

bool DskMonsterObj::DecodeFullState(Vyr::File* stream, DskDungeon* arena) {
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterObj::DecodeFullState()");
  Vyr::StrongRef<DskMonsterObj> self(this);
  const int start = stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  DecodedState decoded;
  int32_t numbers[6] = {};
  uint32_t visualState = 0, summoner = 0, owner = 0;
  float px = 0, py = 0;
  std::optional<uint32_t> preferred;
  int32_t sinceStun = 0;
  uint8_t freeze = 0, stun = 0;
  // Once one read fails, the && chains skip the remaining ones. Everything lands in locals, and
  // the monster changes only after the checks below have passed.
  bool ok = ReadState(stream, decoded);
  for (int32_t& value : numbers) ok = ok && ReadI32(stream, value);
  ok = ok && ReadU32(stream, visualState) && ReadFloat(stream, px) && ReadFloat(stream, py) && ReadU32(stream, summoner) &&
       ReadU32(stream, owner) && ReadOptionalIndex(stream, preferred) && ReadI32(stream, sinceStun) &&
       ReadByte(stream, freeze) && ReadByte(stream, stun);
  // A visual state past the last one the monster knows would read as dead and then as nothing; a
  // position that is not a number turns the monster by no angle.
  if (ok && visualState > DMS_DEAD_PRE_EXP) {
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterObj::DecodeFullState -> unknown state %u, state dropped", visualState);
    ok = false;
  }
  if (ok && (!std::isfinite(px) || !std::isfinite(py))) {
    Vyr::Log(Vyr::LOG_ERROR, "DskMonsterObj::DecodeFullState -> position is not a number, state dropped");
    ok = false;
  }
  if (!ok) {
    stream->Seek(start, Vyr::File::SEEK_FROM_START);
    resyncRequested = true;
    return false;
  }

  // Replaces the queue outright where DecodeState would merge, since the full state is what mends
  // a queue that has lost entries.
  queuedControllers = decoded.controllers;
  ApplyDecodedParallel(arena, decoded.parallel);
  auto resolve = [&](const std::optional<uint32_t>& index) -> DskMonsterActionBase* {
    if (!index || !monsterClass_ || *index > 0x7FFFFFFFu) return nullptr;
    return AsAction(monsterClass_->FindAction(static_cast<int32_t>(*index)));
  };
  pendingActions_.clear();
  for (const auto& entry : decoded.pending) pendingActions_.emplace_back(resolve(entry));
  intent_ = resolve(decoded.intent);
  runningAction_ = resolve(decoded.running);
  sequenceCounters_ = decoded.counters;
  if (decoded.intentShown != intentShown_) SetIntentShown(decoded.intentShown);

  maxHitPoints = numbers[0];
  hitPoints = numbers[1];
  SetBlock(numbers[2]);
  strength = numbers[3];
  baseStrength = numbers[4];
  baseMaxHitPoints = numbers[5];
  SetBarMaxHP(maxHitPoints);
  SetBarHP(hitPoints);
  SetBarStrength(strength);
  SetBarBaseStrength(baseStrength);
  if (IsInScene() && arena)
    arena->MoveDungObj(this, px - x, py - y);
  else
    SetPos(px, py);
  SetSummoned(summoner);
  ownerCharacterId = owner;
  preferredIntent_ = preferred;
  turnsSinceStun = sinceStun;
  freezeImmune = freeze != 0;
  stunImmune = stun != 0;
  SetState(visualState, -1);
  // The peer's queue replaces ours: what ran here is neither finished nor counted.
  runningController.Reset();
  finishedSequences.clear();
  if (arena)
    DskDungeonHelpers::TurnObjTowards(
        this, {arena->GetSpace().GetCentreX() - x, arena->GetSpace().GetCentreY() - y});
  if (summonerId != 0) ShowSummonedMarker(true);
  CompleteBarAnimations();
  // The full state answers the request, whichever decode raised it.
  resyncRequested = false;
  return true;
}

// Draws from the generator all callers share, so each call also affects later rolls elsewhere.
int32_t DskRollInclusive(Vyr::Point2D<int32_t> range) { return DskRollInclusive(range, Vyr::SharedRandomEngine()); }

int32_t DskRollInclusive(Vyr::Point2D<int32_t> range, Vyr::RandomEngine& random) {
  // The draw is taken even for an empty range, so every board's shared generator stays in step.
  const uint32_t r = random.Next();
  // Both ends count: for 3 to 6 the span is 4, and a draw of 10 gives 10 % 4 = 2 and so 5. In 64
  // bits even the full 32-bit range fits. A reversed range such as 6 to 3 has a span of -2 and
  // yields its first value, 6.
  const int64_t span = int64_t(range.y) - int64_t(range.x) + 1;
  if (span <= 0) return range.x;
  return static_cast<int32_t>(int64_t(range.x) + int64_t(r % static_cast<uint64_t>(span)));
}
