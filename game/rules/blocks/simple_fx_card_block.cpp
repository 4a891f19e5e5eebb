/*
 * Spawns five groups of effects, each at a different place of the play: the playing figure, the
 * targets, the target position, the line towards it and the effect origin. Execute goes through
 * them in one pass and skips a group whose place is unknown. InsertObject guards what may enter
 * the direction group, and CollectResources gathers from all five.
 */
#include "game/rules/blocks/simple_fx_card_block.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/visual_effect_blocks.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/presentation/action_fx_spawn.h"

using namespace DskBlockSupport;
using namespace DskVisualEffectBlocksShared;

namespace {
// Whether the object is a particle action effect (the registered kind or one derived from it).
bool IsParticleEffect(Vyr::Object* object) {
  const Vyr::Class* cls = object ? object->GetClass() : nullptr;
  // The kind is looked up by name; while it is not registered the result is null and no object
  // passes as a particle effect.
  const Vyr::Class* kind = cls ? Vyr::Class::FindClass(DskCardBlockBase::kParticleEffectKind) : nullptr;
  return kind && cls->IsKindOf(kind);
}
}  // namespace

VYR_CLASS(DskSimpleFXCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskSimpleFXCardBlock)

void DskSimpleFXCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskSimpleFXCardBlock;
  Vyr::Class* effect = DskActionFXBase::StaticClass();
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", C::ON_SOURCE, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", C::ON_TARGET, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target position", C::ON_TARGET_POSITION, effect));
  // Listed before the origin group although its number is higher; the group number, not this
  // order, ties a property to its effects.
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects in target direction", C::IN_DIRECTION, effect));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on origin", C::ON_ORIGIN, effect));
}

DskSimpleFXCardBlock::DskSimpleFXCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // The count, the loop bound and the size of effects_ must agree with the five Groups values.
  SetGroupCount(5);
  for (Vyr::VyrGroup i = 0; i < 5; ++i) {
    effects_[i].flags = kOwnedAndSaved;
    SetGroup(i, &effects_[i]);
  }
}

// Empties the groups while the array still exists, as members are destroyed before the base
// destructor runs.
DskSimpleFXCardBlock::~DskSimpleFXCardBlock() { RemoveAllGroups(true); }

Vyr::VyrGroup DskSimpleFXCardBlock::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                 Vyr::Object* parameter) {
  // Only an explicit IN_DIRECTION is tested; other group values, the default included, go to the
  // base class unchecked.
  if (group == IN_DIRECTION && !IsParticleEffect(object)) return Vyr::VYR_GROUP_NONE;
  return DskCardBlockBase::InsertObject(object, group, flags, parameter);
}

void DskSimpleFXCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  DskDungeon* dungeon = context.dungeon;
  // Every spawn below needs the dungeon, so without one nothing is shown.
  if (!dungeon) return;
  DskCharacterObj* character = context.character;
  DskActionFX::SpawnEffectList(MembersOf(effects_[ON_SOURCE]), dungeon, character);
  const std::vector<DskActionFXBase*> onTarget = MembersOf(effects_[ON_TARGET]);
  for (DskMultiplayerObj* target : context.targets) DskActionFX::SpawnEffectList(onTarget, dungeon, target);
  // Both position groups depend on a target position; without one they are skipped, but the origin
  // group still gets its turn.
  if (context.targetPosition) {
    const Vyr::Point2D<float> p = *context.targetPosition;
    DskActionFX::SpawnEffectListAt(MembersOf(effects_[ON_TARGET_POSITION]), dungeon, p.x, p.y);
    // The direction needs a starting point, which is the playing figure's position, with the
    // target position as its end.
    if (character) {
      const Vyr::Point2D<float> from = character->GetPos();
      for (DskActionFXBase* effect : effects_[IN_DIRECTION].Members())
        effect->SpawnDungObjInTargetDirection(dungeon, from.x, from.y, 0.0f, 0.0f, p.x, p.y);
    }
  }
  // Without an origin or a playing figure there is no place for the origin effects.
  std::optional<Vyr::Point2D<float>> origin = effectOrigin;
  // A given origin wins over the figure's own position, so a block that moves the origin also
  // moves these effects.
  if (!origin && character) origin = character->GetPos();
  if (!origin) return;
  const DskDungeonSpace& space = dungeon->GetSpace();
  // The position is passed relative to the centre of the space: origin (130, 90) with centre (100,
  // 100) gives (30, -10).
  for (DskActionFXBase* effect : effects_[ON_ORIGIN].Members())
    effect->Spawn(dungeon, nullptr, 0.0f, 0.0f, false, origin->x - space.GetCentreX(), origin->y - space.GetCentreY());
}

void DskSimpleFXCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : effects_)
    for (DskActionFXBase* effect : group.Members()) effect->CollectResources(list);
}
