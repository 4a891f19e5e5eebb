/*
 * Five blocks that sit between a card and its child blocks. Three of them wrap a BLOCKS group:
 * they build a changed context or origin and pass it on through PrepareAll and ExecuteAll, leaving
 * the caller's context as it was. The other two have no children and act through the card's
 * channels or on the board. What must survive from one pass to the next lives in the memo of the
 * card's parameter block, filed under the block's id, so the blocks themselves keep no play state.
 * Without a parameter block nothing is remembered and channel reads see zeros.
 */
#include "game/rules/blocks/target_edit_blocks.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

void DskHoldTargetCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks on changed context", DskHoldTargetCardBlock::BLOCKS);
}

void DskRemoveTargetCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskRemoveTargetCardBlock;
  AddBlockGroup(cls, "Blocks on changed context", C::BLOCKS);
  Vyr::AddMemberField(cls, "Remove from", &C::removeFrom);
  Vyr::AddMemberField(cls, "Count channel", &C::countChannel);
  Vyr::AddMemberField(cls, "Count multiplier", &C::countMultiplier);
}

void DskSetOriginCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskSetOriginCardBlock::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &DskSetOriginCardBlock::receivers);
}

void DskGetSubsectorIdCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskGetSubsectorIdCardBlock;
  Vyr::AddMemberField(cls, "Mode", &C::mode);
  Vyr::AddMemberField(cls, "Max Targets (channel)", &C::channel);
}

void DskHighlightTargetsCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskHighlightTargetsCardBlock;
  Vyr::AddMemberField(cls, "Highlight Targets", &C::highlightTargets);
  Vyr::AddMemberField(cls, "Highlight Near Range", &C::highlightNearRange);
  Vyr::AddMemberField(cls, "Highlight Far Range", &C::highlightFarRange);
}

namespace {

// A figure a held id may name: a monster or a hero figure, dead or alive.
DskMultiplayerObj* HeldFigure(DskDungeon* arena, int32_t id) {
  // Negative ids are turned away before the cast to unsigned, where -1 would become 4294967295. An
  // id that now names some other kind of object also gives null.
  if (!arena || id < 0) return nullptr;
  DskMultiplayerObj* figure = arena->GetObjectById(static_cast<uint32_t>(id));
  if (Vyr::Cast<DskMonsterObj>(figure) || Vyr::Cast<DskCharacterObj>(figure)) return figure;
  return nullptr;
}

// Packs sector and ring into one channel value: sector 3, ring 1 gives 31, which readers split
// again with / 10 and % 10. The sum is made in double so that a large sector cannot overflow
// before it is saturated to 16 bits.
int16_t SubsectorNumber(int32_t sector, int ring) { return DskSaturate<int16_t>(double(sector) * 10.0 + ring); }

}  // namespace

VYR_CLASS(DskHoldTargetCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHoldTargetCardBlock)
VYR_CLASS(DskRemoveTargetCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskRemoveTargetCardBlock)
VYR_CLASS(DskSetOriginCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskSetOriginCardBlock)
VYR_CLASS(DskGetSubsectorIdCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGetSubsectorIdCardBlock)
VYR_CLASS(DskHighlightTargetsCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHighlightTargetsCardBlock)

// ---- HoldTarget ----

DskHoldTargetCardBlock::DskHoldTargetCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

// The groups must be emptied here, because blocks_ is already destroyed when the base destructor
// runs.
DskHoldTargetCardBlock::~DskHoldTargetCardBlock() { RemoveAllGroups(true); }

bool DskHoldTargetCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Each preview pass forgets what was held, so the next execution stores afresh. A prepare pass
  // without the preview flag leaves the memo alone. The children are prepared with the live
  // context, not the held one.
  if ((prepareFlags & kPreview) && context.params) context.params->GetMemo(GetId()).clear();
  return PrepareAll(blocks_[BLOCKS], context, prepareFlags);
}

void DskHoldTargetCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_[BLOCKS], ResolveHeldContext(context), effectOrigin);
}

// Works in two phases: look for a held figure that can still be found on the board, then either
// store the present context or rebuild the stored one. The memo is a flat list of key and value
// pairs, and taking it by reference makes the inserts last beyond this call.
DskCardContext DskHoldTargetCardBlock::ResolveHeldContext(const DskCardContext& context) {
  if (!context.params) return context;
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  const size_t pairs = memo.size() / 2;
  bool held = false;
  for (size_t i = 0; i < pairs && !held; ++i) {
    const int32_t key = memo[i * 2];
    // The position keys are skipped because they name no figure. A dead figure still on the board
    // counts as held, so a death alone does not make the block pick up new targets.
    held = key != kKeyX && key != kKeyY && HeldFigure(context.dungeon, key);
  }
  if (!held) {
    const Vyr::Point2D<float> at = context.targetPosition.value_or(Vyr::Point2D<float>{0.0f, 0.0f});
    // Position first, then one pair per target: position (120, 45) with figures 7 and 9 is stored
    // as -1, 120, -2, 45, 7, 7, 9, 9. The coordinates become whole numbers, since the memo holds
    // integers. A figure's value repeats its id and is not read back; the key is enough.
    memo.insert(memo.end(), {kKeyX, DskSaturate<int32_t>(at.x), kKeyY, DskSaturate<int32_t>(at.y)});
    for (DskMultiplayerObj* target : context.targets) {
      if (!target) continue;
      const auto id = static_cast<int32_t>(target->id);
      memo.insert(memo.end(), {id, id});
    }
    // The storing execution hands on the context untouched, with its exact position and any null
    // targets.
    return context;
  }
  // Everything but the targets and the position, such as the character and the channels, comes
  // from the present context.
  DskCardContext heldContext = context;
  heldContext.targets.clear();
  heldContext.targetPosition.reset();
  std::optional<int32_t> x, y;
  for (size_t i = 0; i < pairs; ++i) {
    const int32_t key = memo[i * 2], value = memo[i * 2 + 1];
    if (key == kKeyX) {
      // The first stored coordinate wins over later pairs with the same key.
      if (!x) x = value;
      continue;
    }
    if (key == kKeyY) {
      if (!y) y = value;
      continue;
    }
    DskMultiplayerObj* figure = HeldFigure(context.dungeon, key);
    // Stored order is kept. The dead are dropped here, so children may get an empty target list
    // when all held figures have died but are still on the board.
    if (figure && !figure->IsDead()) heldContext.targets.push_back(figure);
  }
  if (x && y) heldContext.targetPosition = Vyr::Point2D<float>{float(*x), float(*y)};
  return heldContext;
}

void DskHoldTargetCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }

// ---- RemoveTarget ----

DskRemoveTargetCardBlock::DskRemoveTargetCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskRemoveTargetCardBlock::~DskRemoveTargetCardBlock() { RemoveAllGroups(true); }

bool DskRemoveTargetCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The stream order is channel, side, multiplier, which differs from the order of the fields in
  // the class. Changing it would misread stored blocks. The chain stops at the first read or write
  // that fails.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, countChannel) &&
         DskRecord::SerializeByte(s, removeFrom) && DskRecord::SerializeI32(s, countMultiplier);
}

DskCardContext DskRemoveTargetCardBlock::RemoveTargets(const DskCardContext& context) const {
  DskCardContext cut = context;
  const int16_t value =
      context.params ? context.params->ReadChannel(countChannel) : DskCardParams::ReadChannel({}, countChannel);
  // Widened to 64 bits before multiplying: a 16-bit value times a 32-bit multiplier always fits
  // there, while it could overflow 32 bits.
  const int64_t n = int64_t(value) * int64_t(countMultiplier);
  std::vector<DskMultiplayerObj*>& targets = cut.targets;
  if (n <= 0) return cut;
  // This check must come before the cut below, as n beyond the size would wrap the unsigned
  // subtraction or move the iterator past the end.
  if (n >= int64_t(targets.size())) {
    targets.clear();
    return cut;
  }
  // With five targets, channel value 2 and multiplier 1, the front cut keeps the last three and
  // the back cut keeps the first three. The remaining targets keep their order.
  if (removeFrom == FROM_BACK)
    targets.resize(targets.size() - size_t(n));
  else
    targets.erase(targets.begin(), targets.begin() + n);
  return cut;
}

bool DskRemoveTargetCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const DskCardContext cut = RemoveTargets(context);
  // Having no targets left counts as success: the children are not asked, so they cannot refuse
  // the card. Execute skips them under the same condition.
  return cut.targets.empty() || PrepareAll(blocks_[BLOCKS], cut, prepareFlags);
}

void DskRemoveTargetCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const DskCardContext cut = RemoveTargets(context);
  if (!cut.targets.empty()) ExecuteAll(blocks_[BLOCKS], cut, effectOrigin);
}

// Lists the children's resources even if a later cut would skip them, since that depends on a
// context this call does not get.
void DskRemoveTargetCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }

// ---- SetOrigin ----

DskSetOriginCardBlock::DskSetOriginCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskSetOriginCardBlock::~DskSetOriginCardBlock() { RemoveAllGroups(true); }

bool DskSetOriginCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers);
}

bool DskSetOriginCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_[BLOCKS], context, prepareFlags);
}

void DskSetOriginCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  // Nulls go first so that they don't count: one real receiver beside a null still moves the
  // origin.
  found.erase(std::remove(found.begin(), found.end(), nullptr), found.end());
  if (found.size() == 1)
    effectOrigin = found.front()->GetPos();
  else
    Vyr::Log(Vyr::LOG_WARNING, "DskSetOriginCardBlock::Execute -> %d targets, expected 1 to change origin",
             static_cast<int>(found.size()));
  // The children run in either case. With no receiver or several, they get the origin that came
  // in. The targets in the context stay the same.
  ExecuteAll(blocks_[BLOCKS], context, effectOrigin);
}

void DskSetOriginCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }

// ---- GetSubsectorId ----

DskGetSubsectorIdCardBlock::DskGetSubsectorIdCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskGetSubsectorIdCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, mode) &&
         DskRecord::SerializeByte(s, channel);
}

bool DskGetSubsectorIdCardBlock::Prepare(DskCardContext context, uint32_t) {
  // Fills the channel already while preparing, whatever the flags, so blocks prepared after this
  // one can read it.
  GetCachedValue(context, std::nullopt);
  return true;
}

void DskGetSubsectorIdCardBlock::GetCachedValue(const DskCardContext& context, const EffectOrigin&) {
  if (!context.params) return;
  // The key leaves out the block's own output channel: Prepare writes it, and the play's Execute and
  // the peers must find the pair again.
  int16_t* output = channel < DskCardParams::kChannelCount ? &context.params->values[channel] : nullptr;
  const int16_t kept = output ? *output : 0;
  // Zeroed only while the hash is taken and restored right after. Without this, the number written
  // by the first call would change the key, and the second call would draw a new one.
  if (output) *output = 0;
  const auto key = static_cast<int32_t>(DskBlockSupport::ContextHash(context, 0));
  if (output) *output = kept;
  std::vector<int32_t>& memo = context.params->GetMemo(GetId());
  std::optional<int32_t> value;
  for (size_t i = 0; i + 1 < memo.size() && !value; i += 2)
    if (memo[i] == key) value = memo[i + 1];
  if (!value) {
    if (std::optional<int16_t> computed = ComputeSubsector(context)) {
      // Only a computed number is kept. The 0 written after a failure is not, so the next call
      // with the same context tries again.
      memo.insert(memo.end(), {key, *computed});
      value = *computed;
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "DskGetSubsectorIdCardBlock::GetCachedValue -> couldn't get subsector hash");
      value = 0;
    }
  }
  context.params->WriteChannel(channel, DskSaturate<int16_t>(*value));
}

std::optional<std::pair<int, int32_t>> DskGetSubsectorIdCardBlock::GetTargetSubsector(
    const DskCardContext& context) const {
  if (context.targets.size() != 1 && mode != MODE_OTHER_RING)
    Vyr::Log(Vyr::LOG_WARNING, "DskGetSubsectorIdCardBlock::GetTargetSubsector -> Expected 1 target");
  if (context.targets.empty() || !context.targets.front() || !context.dungeon) return std::nullopt;
  const Vyr::Point2D<float> at = context.targets.front()->GetPos();
  const DskDungeonSpace& space = context.dungeon->GetSpace();
  // Ring comes first in the pair and sector second, the reverse of their order in a subsector
  // number. With several targets the first one decides.
  return std::make_pair(space.GetRangeRing(at.x, at.y), space.GetSectorIndex(at.x, at.y));
}

std::optional<int16_t> DskGetSubsectorIdCardBlock::ComputeSubsector(const DskCardContext& context) const {
  if (!context.dungeon) return std::nullopt;
  // At least 1, because the count is used as a divisor below.
  const uint32_t sectors = std::max<uint32_t>(context.dungeon->GetSpace().GetSectorCount(), 1);
  Vyr::RandomEngine& random = Vyr::SharedRandomEngine();
  auto randomSubsector = [&]() {
    // Drawn in two separate statements to fix their order; as arguments of one call they could be
    // evaluated either way round. With four sectors, draws of 7 and 11 give ring 1 and sector 3,
    // so 31.
    const uint32_t r1 = random.Next(), r2 = random.Next();
    return SubsectorNumber(int32_t(r2 % sectors), int(r1 % 2));
  };
  switch (mode) {
    case MODE_RANDOM: return randomSubsector();
    case MODE_CURSOR: {
      const Vyr::Point2D<float> at = context.dungeon->GetCursorWorldPos();
      const DskDungeonSpace& space = context.dungeon->GetSpace();
      return SubsectorNumber(space.GetSectorIndex(at.x, at.y), space.GetRangeRing(at.x, at.y));
    }
    case MODE_OTHER_RING: {
      const auto target = GetTargetSubsector(context);
      if (!target) return randomSubsector();
      // Ring 0 turns into 1, anything else into 0, so a target outside both rings leads to the
      // inner one. The sector is drawn anew and may be the target's own.
      const int otherRing = target->first == 0 ? 1 : 0;
      return SubsectorNumber(int32_t(random.Next() % sectors), otherRing);
    }
    default:
      // Mode 0 names no subsector: nothing is measured or drawn.
      return std::nullopt;
  }
}

// ---- HighlightTargets ----

DskHighlightTargetsCardBlock::DskHighlightTargetsCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskHighlightTargetsCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeBool(s, highlightTargets) || !DskRecord::SerializeBool(s, highlightNearRange) ||
      !DskRecord::SerializeBool(s, highlightFarRange))
    return false;
  if (version < 2) return true;
  if (!DskRecord::SerializeBool(s, highlightSubsector)) return false;
  // The channel byte is in the stream only when the flag is set, so the flag has to be handled
  // first.
  return !highlightSubsector || DskRecord::SerializeByte(s, subsectorChannel);
}

bool DskHighlightTargetsCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (!(prepareFlags & kPreview)) return true;
  DskDungeon* arena = context.dungeon;
  // Ring and subsector lights need only the board, while outlines also need a playing character
  // for their colour and owner id.
  if (arena && highlightNearRange) arena->RequestRangeRing(0);
  if (arena && highlightFarRange) arena->RequestRangeRing(1);
  if (highlightTargets && context.character) {
    IDskBattleCharacter* hero = context.character->GetCharacter();
    const Vyr::Color color(DskSectorColorHelper::GetHighlightColor(hero ? hero->GetSectorColor() : 0));
    for (DskMultiplayerObj* target : context.targets)
      if (Vyr::Cast<DskMonsterObj>(target) || Vyr::Cast<DskCharacterObj>(target))
        target->outlines.Set(color, context.character->id, true, kOutlineTime);
  }
  if (highlightSubsector && arena) {
    // A channel value of 31 lights sector 3, ring 1.
    const int16_t v = context.params ? context.params->ReadChannel(subsectorChannel)
                                     : DskCardParams::ReadChannel({}, subsectorChannel);
    // Ring 2 lies outside the rings; negative numbers and other sectors or rings name no subsector.
    if (v >= 0 && v % 10 != 2) arena->HighlightSubsector(v / 10, v % 10);
  }
  return true;
}
