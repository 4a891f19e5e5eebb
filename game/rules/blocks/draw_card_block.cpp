/*
 * Runs a card's draw step for each receiver that is a hero. Execute shows effects on the source
 * and on each hero, then draws where the hero is authoritative, alive and has battle piles. The
 * draw count is limited by the cards in the draw and discard piles, and card moves already asked
 * for are applied first. The child blocks then run once per drawn card, with a context pointed at
 * that card.
 */
#include "game/rules/blocks/draw_card_block.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/pile_blocks.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskBlockSupport;
using namespace DskPileBlocksShared;

VYR_CLASS(DskDrawCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskDrawCardBlock)

void DskDrawCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using D = DskDrawCardBlock;
  AddEffectGroups(cls);
  AddBlockGroup(cls, "Blocks", D::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &D::receivers);
  Vyr::AddMemberField(cls, "Count", &D::count);
  Vyr::AddMemberField(cls, "Channel", &D::channel);
  Vyr::AddMemberField(cls, "Count multiplier", &D::countMultiplier, &D::SetCountMultiplier);
  Vyr::AddMemberField(cls, "Default effects", &D::defaultEffects);
}

DskDrawCardBlock::DskDrawCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // Room for three groups must exist before any is installed: 0 and 1 hold the effects, 2 the
  // child blocks.
  SetGroupCount(3);
  InstallEffects(*this, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS, &blocks_);
}

// The groups are members, so they are emptied here while they still exist.
DskDrawCardBlock::~DskDrawCardBlock() { RemoveAllGroups(true); }

void DskDrawCardBlock::SetCountMultiplier(float value) {
  // Comparisons with not-a-number are false, so it needs its own test. For example, 0.05 becomes
  // 0.1, while 2.5 is kept.
  countMultiplier = (std::isnan(value) || value <= kMinMultiplier) ? kMinMultiplier : value;
}

bool DskDrawCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // A local copy serves both directions: saving writes the current value, and loading passes
  // through the setter, so a stream can't bring in a multiplier below the minimum. A failed read
  // leaves the old multiplier.
  float multiplier = countMultiplier;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionOne(s) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeByte(s, count) || !DskRecord::SerializeByte(s, channel) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeBool(s, defaultEffects))
    return false;
  SetCountMultiplier(multiplier);
  return true;
}

void DskDrawCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (context.character) SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    if (!hero) continue;
    SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, hero);
    if (defaultEffects) DskCommonEffectsManager::Spawn("draw", context.dungeon, hero);
    DskCharacterDungeonComponent* piles = hero->GetBattleComponent();
    // The effects above also show for dead heroes and non-authoritative copies; the cards
    // themselves move just on the authoritative one.
    if (!hero->authoritative || hero->IsDead() || !piles) continue;
    // With 2 cards to draw and 1 in the discard pile, a count of 5 becomes 3.
    const auto given = static_cast<int32_t>(piles->PileSize(PILE_DRAW) + piles->PileSize(PILE_DISCARD));
    // A count from a peer's channels may be anything: no more draws than cards that can still move,
    // or a full hand would pass the same cards between the draw and discard piles for ever.
    const int32_t n = std::min(ComputeBlockCount(count, channel, countMultiplier, context, given, piles), given);
    // Moves of the played card asked for are carried out before the draw. The piles pass the event
    // up to the battle controller that holds the hero, as they do the move requests.
    DskEventApplyCardMoves apply(piles);
    piles->ProcessEvent(&apply);
    const std::vector<DskCardInstance*> drawn = piles->DrawCards(n);
    // The children may remove or destroy cards, so strong references keep the whole drawn list
    // alive until the loop ends.
    std::vector<Vyr::StrongRef<DskCardInstance>> held(drawn.begin(), drawn.end());
    for (const auto& card : held) ExecuteAll(blocks_, PointedAt(context, card.Get()), std::nullopt);
  }
}

bool DskDrawCardBlock::Validate() {
  // Monsters are refused because Execute skips receivers that aren't heroes.
  if (!NamesMonsters(receivers)) return true;
  return Vyr::Fail("Card block %s (DrawCardBlock): Invalid receivers", GetName().c_str());
}

void DskDrawCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}
