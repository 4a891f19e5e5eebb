/*
 * Picks a new place for a monster, walks it there and reports whether the action chain may go on.
 * GetMonsterAction offers the action only while CollectCandidates finds a sector and ring to aim
 * for. PerformAction collects them afresh, takes the first in shuffled order that yields a real
 * destination, and leaves 1 or 0 in the node's sequence counter. UpdateAction reads that counter
 * once the monster's controllers are gone, so PerformAction has to run first. ProcessEvent spawns
 * the start and finish effects in between.
 */
#include "game/rules/monsters/monster_action_move.h"

#include <optional>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterActionsShared;

VYR_CLASS(DskMonsterActionMove, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionMove)

void DskMonsterActionMove::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskMonsterActionMove;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on start", M::EFFECTS_ON_START, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects on finish", M::EFFECTS_ON_FINISH, DskActionFXBase::StaticClass()));
  Vyr::AddMemberField(cls, "Type", &M::type);
  Vyr::AddMemberField(cls, "Style", &M::style);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, float>(
      "Speed", 0, [](M& m) { return m.GetSpeed(); }, [](M& m, const float& v) { m.SetSpeed(v); }));
}

DskMonsterActionMove::DskMonsterActionMove(std::string name) : DskMonsterActionBase(std::move(name)) {
  effectsOnStart_.flags = kGroupFlags;
  effectsOnFinish_.flags = kGroupFlags;
  SetGroupCount(3);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(EFFECTS_ON_START, &effectsOnStart_);
  SetGroup(EFFECTS_ON_FINISH, &effectsOnFinish_);
}

// The effect groups are members of this class, so they must be detached here; by the time the base
// destructor runs they are already destroyed.
DskMonsterActionMove::~DskMonsterActionMove() { RemoveAllGroups(true); }

void DskMonsterActionMove::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_START, list);
  CollectGroupResources(this, EFFECTS_ON_FINISH, list);
}

bool DskMonsterActionMove::Serialize(Vyr::ObjectSerializator* s) {
  // The local carries the current speed when writing; when reading, a failure at any field leaves
  // speed_ as it was, while type and style may already have changed.
  float speed = speed_;
  bool ok = DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
            DskRecord::SerializeByte(s, type) && DskRecord::SerializeByte(s, style) &&
            DskRecord::SerializeFloat(s, speed);
  if (ok) speed_ = speed;
  return ok;
}

// A reposition has its one candidate whatever the heroes do, so only the leaf rules can refuse it.
// The other types depend on where living heroes stand.
bool DskMonsterActionMove::CanFail() { return DskMonsterActionRules::LeafCanFail(this) || type != REPOSITION; }

std::string DskMonsterActionMove::GetDefaultUtfPrefix() {
  switch (type) {
    case REPOSITION: return "action_move_reposition";
    case SHIFT: return "action_move_shift";
    default: return "action_move_flank";
  }
}

int32_t DskMonsterActionMove::GetDefaultSpriteId() {
  switch (type) {
    case REPOSITION: return 252;
    case SHIFT: return 251;
    default: return 254;
  }
}

std::vector<DskMonsterActionMove::Candidate> DskMonsterActionMove::CollectCandidates(EmwDungeonBase* scene,
                                                                                   DskMonsterObj* monster) const {
  std::vector<Candidate> out;
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return out;
  const DskDungeonSpace& space = arena->GetSpace();
  const int32_t sector = space.GetSectorIndex(monster->x, monster->y);
  const uint8_t ring = static_cast<uint8_t>(space.GetRangeRing(monster->x, monster->y));
  if (type == REPOSITION) {
    // Ring 0 leads to ring 1, and any other ring leads to ring 0.
    out.push_back({sector, static_cast<uint8_t>(ring == 0 ? 1 : 0)});
    return out;
  }
  if (type != FLANK && type != SHIFT) return out;
  for (DskCharacterObj* hero : arena->GetCharacters()) {
    if (!hero || hero->IsDead()) continue;
    const int32_t heroSector = space.GetSectorIndex(hero->x, hero->y);
    // With the monster in sector 3, ring 0, and living heroes in sectors 3 and 5, a shift yields
    // (3,1), (5,1) and (5,0), while a flank yields only (5,0).
    if (type == SHIFT) out.push_back({heroSector, static_cast<uint8_t>(ring == 0 ? 1 : 0)});
    if (heroSector != sector) out.push_back({heroSector, ring});
  }
  return out;
}

DskMonsterActionBase* DskMonsterActionMove::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!DskMonsterActionRules::AcceptLeaf(this, monster)) return nullptr;
  return CollectCandidates(scene, monster).empty() ? nullptr : this;
}

void DskMonsterActionMove::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena || !monster) return;
  // The list is not kept from GetMonsterAction, so it may differ or be empty by now. A sector with
  // two heroes is in it twice and is thus likelier to come up first.
  std::vector<Candidate> candidates = CollectCandidates(scene, monster);
  if (candidates.size() >= 2) Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
  std::optional<Vyr::Point2D<float>> destination;
  for (const Candidate& candidate : candidates) {
    destination = DskDungeonHelpers::FindMoveDestination(arena, monster, candidate.sector, candidate.ring);
    if (destination) break;
  }
  if (!destination) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMonsterActionMove::PerformAction -> failed to find a valid destination");
    // Falling back to the monster's own position keeps the rest of the path the same:
    // MoveMonsterTo is still called and the counter still gets its result.
    destination = Vyr::Point2D<float>{monster->x, monster->y};
  }
  const bool moved = DskDungeonHelpers::MoveMonsterTo(arena, monster, speed_, style, this, *destination);
  // Only an authoritative monster writes the counter. A 0 here makes UpdateAction answer
  // FINISHED_DROP_CHAIN.
  if (monster->authoritative) monster->SetSequenceCounter(GetFirstSequenceCounterIndex(), moved ? 1 : 0);
}

int DskMonsterActionMove::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StdVectorDynGroup<DskActionFXBase>* effects = nullptr;
  if (event->kind == &DskEventObjControllerStarted::kKind)
    effects = &effectsOnStart_;
  else if (event->kind == &DskEventObjControllerCustom::kKind)
    effects = &effectsOnFinish_;
  if (!effects) return 1;
  // The cast relies on the kind check above: just the two controller events get this far, and
  // other events have returned 1.
  auto* record = static_cast<const DskEventObjControllerRecord*>(event);
  DskMonsterActionRules::SpawnEffects(*effects, record->arena, record->figure);
  return 0;
}

int32_t DskMonsterActionMove::UpdateAction(float, EmwDungeonBase*, DskMonsterObj* monster) {
  if (!monster) return FINISHED;
  if (monster->HasControllers()) return RUNNING;
  return monster->GetSequenceCounter(GetFirstSequenceCounterIndex()) < 1 ? FINISHED_DROP_CHAIN : FINISHED;
}
