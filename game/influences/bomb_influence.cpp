/*
 * Keeps a planted bomb as a saved card context, a block index and a cell given by ring and sector.
 * When the influence is removed, it gathers the living monsters in that cell and runs the child
 * blocks of the planting block on them. A block index of -1 means there is nothing left to
 * explode.
 */
#include "game/influences/bomb_influence.h"

#include "engine/storage/file.h"
#include "game/battle/dungeon.h"
#include "game/blocks/block_support.h"
#include "game/content/card_class.h"
#include "game/content/influence_events.h"
#include "game/content/param_objects.h"
#include "game/monsters/monster_obj.h"

// Event kinds are compared by address, so the value is irrelevant.
const char BombDetonated = 0;

namespace {
void RegisterNoProperties(Vyr::CppClass*) {}

}  // namespace

VYR_IMPLEMENT_CLASS(DskBombInfluence, "DskBombInfluence", &Vyr::NamedFactoryOf<DskBombInfluence>,
                    &Vyr::DefaultFactoryOf<DskBombInfluence>, nullptr, &RegisterNoProperties,
                    VYR_BASE(DskBombInfluence, DskInfluenceInstanceBase))

DskBombInfluence::DskBombInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}

int DskBombInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Only sets the flag and stops here; the explosion itself waits for the removal event.
  if (event && event->kind == &BombDetonated) {
    detonated = true;
    return 1;
  }
  if (event && event->kind == &InfluenceInstanceRemoved) {
    Explode();
    // Explode can return early without clearing the index, so it is cleared here as well.
    blockIndex = -1;
  } else if (event && event->kind == &InfluenceHoverBegin) {
    if (outlineState == OUTLINE_HIDDEN) outlineState = OUTLINE_SHOW;
  } else if (event && event->kind == &InfluenceHoverEnd) {
    if (outlineState == OUTLINE_SHOWN) outlineState = OUTLINE_HIDE;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskBombInfluence::Explode() {
  if (blockIndex < 0) return;
  std::optional<DskCardContext> context = cardContext.CreateContext(true);
  if (!context || !context->dungeon) return;
  DskDungeon* arena = context->dungeon;
  const DskDungeonSpace& space = arena->GetSpace();
  // The targets saved with the card are discarded; who is hit depends on where monsters stand now.
  context->targets.clear();
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || monster->IsDead()) continue;
    const Vyr::Point2D<float> at = monster->GetPos();
    // Both must match: a monster in the same sector but another ring is spared.
    if (space.GetRangeRing(at.x, at.y) == ring && space.GetSectorIndex(at.x, at.y) == sector)
      context->targets.push_back(monster);
  }
  // The bomb lies where its card aimed.
  const DskCardBlockBase::EffectOrigin origin = context->targetPosition;
  Vyr::StrongRef<DskCardBlockBase> planting(context->cardClass ? context->cardClass->FindBlock(blockIndex) : nullptr);
  // Cleared before the children run, so a removal event raised by their effects cannot set the
  // bomb off twice.
  blockIndex = -1;
  for (DskCardBlockBase* child : DskBlockSupport::CardBlocksOf(planting.Get(), 0)) child->Execute(*context, origin);
}

// DecodeState must read in this same order: base state, card context, block index, one byte of
// ring, sector.
bool DskBombInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  DskCardContextSerialiator::EncodeCache(stream, cardContext);
  // An index of -1 is written as 0xFFFFFFFF and becomes -1 again when read.
  uint32_t words[1] = {static_cast<uint32_t>(blockIndex)};
  uint32_t sectorWord = static_cast<uint32_t>(sector);
  return stream->WriteU32Array(words, 1) == 1 && stream->Write(&ring, 1) == 1 &&
         stream->WriteU32Array(&sectorWord, 1) == 1;
}

bool DskBombInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  // Everything is read into locals first, so a short stream leaves the bomb's own fields as they
  // were, though the base state has been read by then.
  DskCardContextCache cache;
  uint32_t index = 0, sectorWord = 0;
  uint8_t band = 0;
  if (!DskCardContextSerialiator::DecodeCache(stream, cache) || stream->ReadU32Array(&index, 1) != 1 ||
      stream->Read(&band, 1) != 1 || stream->ReadU32Array(&sectorWord, 1) != 1)
    return false;
  cardContext = std::move(cache);
  blockIndex = static_cast<int32_t>(index);
  ring = band;
  sector = static_cast<int32_t>(sectorWord);
  return true;
}

void DskBombInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kHierarchyParam));
}
