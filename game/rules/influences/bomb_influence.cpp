/*
 * Takes a bomb from detonation to explosion and across the network. A detonation event only sets a
 * flag, which ShouldBeRemoved reports; the removal event then runs Explode, which gathers targets
 * and executes the planting block's children. Hover events only ask for an outline change, and
 * Tick carries it out through InitVisualObj, where an arena is at hand. EncodeState and
 * DecodeState must keep the same field order.
 */
#include "game/rules/influences/bomb_influence.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/arena_visual_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"

// Events are recognised by the address of this byte, not by its value. The extern declaration in
// the header gives the constant external linkage, so every user compares against the same address.
const char BombDetonated = 0;

VYR_CLASS(DskBombInfluence, DskInfluenceInstanceBase)

DskBombInfluence::DskBombInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}

int DskBombInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &BombDetonated) {
    // Detonation does not explode the bomb here and does not reach the base class; the effect
    // waits until the removal event arrives.
    detonated = true;
    return 1;
  }
  if (event && event->kind == &InfluenceInstanceRemoved) {
    Explode();
    // Explode can return before it clears the index, for example without a context or after the
    // battle has closed. Clearing it here as well keeps a removed bomb from running later.
    blockIndex = -1;
  } else if (event && event->kind == &InfluenceHoverBegin) {
    if (outlineState == OUTLINE_HIDDEN) outlineState = OUTLINE_SHOW;
  } else if (event && event->kind == &InfluenceHoverEnd) {
    if (outlineState == OUTLINE_SHOWN) outlineState = OUTLINE_HIDE;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

DskArenaVisualObj* DskBombInfluence::GetProp() const { return prop_.Get(); }

DskConeRendererObj* DskBombInfluence::GetAreaOutline() const { return areaOutline_.GetAs<DskConeRendererObj>(); }

void DskBombInfluence::Tick(IDskRunningBattle* controller) {
  InitVisualObj(DskInfluenceSupport::ArenaOf(controller));
  DskInfluenceInstanceBase::Tick(controller);
}

void DskBombInfluence::InitVisualObj(DskDungeon* arena) {
  if (!arena) return;
  // The prop is built on the first frame that has an arena. It exists even when the path parameter
  // is absent, so that error is logged once and not on every frame.
  if (!prop_) {
    prop_ = new DskArenaVisualObj();
    auto* path = GetInfluenceClass() ? GetInfluenceClass()->FindParam<ParamObjectString>(kHierarchyParam) : nullptr;
    if (path)
      prop_->Init(path->value.c_str());
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskBombInfluence::InitVisualObj -> Cannot find hierarchy param");
    prop_->deltoidWidth = 50.0f;
    prop_->deltoidAbove = 70.0f;
    prop_->deltoidBelow = 20.0f;
    prop_->deltoidOffset = -20.0f;
    prop_->FindPlacement(arena, sector, ring);
  }
  if (outlineState == OUTLINE_SHOW) {
    if (Vyr::StrongRef<DskConeRendererObj> outline = DskConeRendererObj::CreateForSubsector(arena, sector, ring)) {
      outline->fade.owner = this;
      arena->InsertDungObj(outline.Get(), false);
      // Only a weak reference is kept, so GetAreaOutline can return null and its result must be
      // checked.
      areaOutline_ = outline.Get();
    }
    // The state advances even if no outline could be created, so creation is not tried again on
    // each frame.
    outlineState = OUTLINE_SHOWN;
  } else if (outlineState == OUTLINE_HIDE) {
    if (DskConeRendererObj* outline = GetAreaOutline()) outline->fade.life = 0.0f;
    areaOutline_ = nullptr;
    outlineState = OUTLINE_HIDDEN;
  }
}

void DskBombInfluence::Explode() {
  if (blockIndex < 0) return;
  std::optional<Vyr::Point2D<float>> propAt;
  if (prop_) {
    // The position is read before the prop is told to disappear, because the blocks below use it
    // as their origin.
    propAt = prop_->GetPos();
    prop_->Disappear();
  }
  std::optional<DskCardContext> context = cardContext.CreateContext(true);
  if (!context || !context->dungeon) return;
  DskDungeon* arena = context->dungeon;
  // A lost battle clears its influences as it closes: a bomb left then would hit the monsters of a
  // battle that is over, after its heroes' piles are gone.
  if (!DskKillRules::AcceptsKills(arena)) return;
  const DskDungeonSpace& space = arena->GetSpace();
  // Targets held in the stored context are dropped; the bomb hits whoever stands in its subsector
  // now, not whoever was aimed at when it was planted.
  context->targets.clear();
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || monster->IsDead()) continue;
    const Vyr::Point2D<float> at = monster->GetPos();
    // Ring and sector must both match. For a bomb in ring 1 of sector 3, a monster in ring 0 of
    // sector 3 is not a target.
    if (space.GetRangeRing(at.x, at.y) == ring && space.GetSectorIndex(at.x, at.y) == sector)
      context->targets.push_back(monster);
  }
  // The bomb lies where its prop stands, or without one where its card aimed.
  const DskCardBlockBase::EffectOrigin origin = propAt ? propAt : context->targetPosition;
  // The strong reference keeps the block alive while its children execute.
  Vyr::StrongRef<DskCardBlockBase> planting(context->cardClass ? context->cardClass->FindBlock(blockIndex) : nullptr);
  // Cleared before any child runs, so if their effects lead back to Explode, the second call
  // returns at once.
  blockIndex = -1;
  if (!planting) {
    return Vyr::Fail<void>("DskBombInfluence::Explode -> the card has no planting block");
  }
  // The planting block's first group holds what the explosion runs, in order.
  std::vector<Vyr::Object*> children;
  if (planting->GetGroupCount() > 0) planting->EnumObjects(0, children);
  for (Vyr::Object* child : children)
    if (auto* block = Vyr::Cast<DskCardBlockBase>(child)) block->Execute(*context, origin);
}

bool DskBombInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  DskCardContextSerialiator::EncodeCache(stream, cardContext);
  // The signed index travels as its bit pattern: -1 is written as 0xFFFFFFFF, and the cast in
  // DecodeState turns it back into -1.
  uint32_t words[1] = {static_cast<uint32_t>(blockIndex)};
  uint32_t sectorWord = static_cast<uint32_t>(sector);
  return stream->WriteU32Array(words, 1) == 1 && stream->Write(&ring, 1) == 1 &&
         stream->WriteU32Array(&sectorWord, 1) == 1;
}

bool DskBombInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  // The bomb's fields are read into locals and assigned only once all reads have succeeded, so a
  // short stream leaves them unchanged. The base's record has been read by then.
  DskCardContextCache cache;
  uint32_t index = 0, sectorWord = 0;
  uint8_t band = 0;
  if (!DskCardContextSerialiator::DecodeCache(stream, cache) || stream->ReadU32Array(&index, 1) != 1 ||
      stream->Read(&band, 1) != 1 || stream->ReadU32Array(&sectorWord, 1) != 1)
    return false;
  cardContext = std::move(cache);
  blockIndex = static_cast<int32_t>(index);
  // A peer's block index is used only when it names a block of the bomb's card; any other makes the
  // bomb a dud that still shows and leaves.
  DskCardManager* cards = DskCardManager::Instance();
  DskCardClass* card = cards ? cards->FindCardClass(cardContext.cardClassName.c_str()) : nullptr;
  if (blockIndex >= 0 && (!card || !card->FindBlock(blockIndex))) {
    Vyr::Log(Vyr::LOG_ERROR, "DskBombInfluence::DecodeState -> block %d is no block of card '%s'", blockIndex,
             cardContext.cardClassName.c_str());
    blockIndex = -1;
  }
  ring = band;
  sector = static_cast<int32_t>(sectorWord);
  return true;
}

void DskBombInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kHierarchyParam));
}
