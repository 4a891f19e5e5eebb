/*
 * Keeps a card that executes repeatedly aimed at what it was first aimed at. The memo is a flat
 * list of key and value pairs stored under this block's id: two pairs for the position, then one
 * for each target. ResolveHeldContext either appends the current aim to that list or rebuilds a
 * context from it, and Execute runs the children with the result. Prepare hands the children the
 * context it was given, not the held one.
 */
#include "game/rules/blocks/hold_target_card_block.h"

#include <optional>
#include <utility>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_params.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

namespace {
// A figure a held id may name: a monster or a hero figure, dead or alive.
DskMultiplayerObj* HeldFigure(DskDungeon* arena, int32_t id) {
  // Negative ids are refused before the cast, which would turn -1 into 4294967295.
  if (!arena || id < 0) return nullptr;
  DskMultiplayerObj* figure = arena->GetObjectById(static_cast<uint32_t>(id));
  if (Vyr::Cast<DskMonsterObj>(figure) || Vyr::Cast<DskCharacterObj>(figure)) return figure;
  return nullptr;
}
}  // namespace

VYR_CLASS(DskHoldTargetCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHoldTargetCardBlock)

void DskHoldTargetCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks on changed context", DskHoldTargetCardBlock::BLOCKS);
}

DskHoldTargetCardBlock::DskHoldTargetCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHoldTargetCardBlock::~DskHoldTargetCardBlock() { RemoveAllGroups(true); }

bool DskHoldTargetCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Only a preview pass clears the memo; any other prepare pass keeps the held aim.
  if ((prepareFlags & kPreview) && context.params) context.params->GetMemo(GetId()).clear();
  return PrepareAll(blocks_[BLOCKS], context, prepareFlags);
}

void DskHoldTargetCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_[BLOCKS], ResolveHeldContext(context), effectOrigin);
}

DskCardContext DskHoldTargetCardBlock::ResolveHeldContext(const DskCardContext& context) {
  // With no parameter block there is nowhere to remember, so the children get the current context
  // each time.
  if (!context.params) return context;
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  // Halving drops an unpaired last number: 7 entries make 3 pairs.
  const size_t pairs = memo.size() / 2;
  bool held = false;
  // One figure that the dungeon still finds is enough, even a dead one. A memo with only a
  // position never counts as held, so an aim without targets is stored again on the next
  // execution.
  for (size_t i = 0; i < pairs && !held; ++i) {
    const int32_t key = memo[i * 2];
    held = key != kKeyX && key != kKeyY && HeldFigure(context.dungeon, key);
  }
  if (!held) {
    // A missing position is stored as 0, 0, so a context rebuilt later does have a position.
    const Vyr::Point2D<float> at = context.targetPosition.value_or(Vyr::Point2D<float>{0.0f, 0.0f});
    // Coordinates become whole numbers in the memo. For a target with id 17 at 3, 4 the list reads
    // -1, 3, -2, 4, 17, 17.
    memo.insert(memo.end(), {kKeyX, DskSaturate<int32_t>(at.x), kKeyY, DskSaturate<int32_t>(at.y)});
    for (DskMultiplayerObj* target : context.targets) {
      if (!target) continue;
      const auto id = static_cast<int32_t>(target->id);
      // The id is written twice to keep the pair layout; only the key is used when reading.
      memo.insert(memo.end(), {id, id});
    }
    return context;
  }
  DskCardContext heldContext = context;
  heldContext.targets.clear();
  heldContext.targetPosition.reset();
  std::optional<int32_t> x, y;
  for (size_t i = 0; i < pairs; ++i) {
    const int32_t key = memo[i * 2], value = memo[i * 2 + 1];
    if (key == kKeyX) {
      // The first value for a key wins and later pairs with that key are passed over.
      if (!x) x = value;
      continue;
    }
    if (key == kKeyY) {
      if (!y) y = value;
      continue;
    }
    DskMultiplayerObj* figure = HeldFigure(context.dungeon, key);
    // Dead figures are left out here although they keep the memo held, so the children may run
    // with no targets.
    if (figure && !figure->IsDead()) heldContext.targets.push_back(figure);
  }
  if (x && y) heldContext.targetPosition = Vyr::Point2D<float>{float(*x), float(*y)};
  return heldContext;
}

void DskHoldTargetCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
