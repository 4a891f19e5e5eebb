/*
 * Gives heroes new cards in three stages. Execute picks the receivers, AddCards decides which card
 * classes one hero gets, and AddCard creates each card, puts it in the destination pile and runs
 * the child blocks on it. The choice starts from BuildCardPool, passes through the card filter and
 * then the battle's influences, and ends with the count mode. Filtering works on temporary
 * instances, so only their card classes carry over to the cards that are really added.
 */
#include "game/rules/blocks/card_add_card_block.h"

#include <cmath>
#include <optional>
#include <random>
#include <unordered_set>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/pile_blocks.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/influences/influence_hook_calls.h"

using namespace DskBlockSupport;
using namespace DskPileBlocksShared;

namespace {
// What the card pool needs of a hero's run state: its class and the highest card level it may get.
std::string HeroClassOf(Vyr::Object* hero) {
  // An object without this interface gives an empty class name. Under "Current" that leaves just
  // the common groups, since a group with an empty className already counts as common.
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  return state ? state->GetHeroClassName() : std::string();
}

uint32_t CardLevelLimitOf(Vyr::Object* hero) {
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  // Without run state the limit is 0, so BuildCardPool keeps only cards whose unlockExp does not
  // exceed 0.
  return state ? state->GetCardLevelLimit() : 0;
}

uint16_t NewCardId(Vyr::Object* hero) {
  auto* state = Vyr::Cast<IDskInfluenceCharacter>(hero);
  return state ? state->GenerateCardInstanceId() : 0;
}

// A shared group is marked in either of two ways: no class name at all, or the kCommonClass name.
bool IsCommonGroup(const DskCardGroup* group) {
  return group->className.empty() || group->className == DskCardAddCardBlock::kCommonClass;
}
}  // namespace

VYR_CLASS(DskCardAddCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardAddCardBlock)

void DskCardAddCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskCardAddCardBlock;
  AddEffectGroups(cls);
  AddBlockGroup(cls, "Blocks", A::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &A::receivers);
  Vyr::AddMemberField(cls, "Count mode", &A::countMode);
  Vyr::AddMemberField(cls, "Count", &A::count);
  Vyr::AddMemberField(cls, "Count multiplier", &A::countMultiplier, &A::SetCountMultiplier);
  Vyr::AddMemberField(cls, "Channel", &A::channel);
  Vyr::AddMemberField(cls, "Dest pile", &A::destPile);
  Vyr::AddMemberField(cls, "Dest pos", &A::destPos);
  Vyr::AddMemberField(cls, "Character class", &A::characterClass);
  Vyr::AddMemberField(cls, "Include commons", &A::includeCommons);
}

DskCardAddCardBlock::DskCardAddCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  // The effect groups and the child blocks hold different types, so they are installed separately:
  // the two effect groups through InstallEffects, the blocks at index 2. The count and the indices
  // must agree with the Groups enum.
  SetGroupCount(3);
  InstallEffects(*this, effects_);
  blocks_.flags = kOwnedAndSaved;
  SetGroup(BLOCKS, &blocks_);
}

// The groups are members of this class and are destroyed before the base destructor runs, so they
// are removed here while they still exist.
DskCardAddCardBlock::~DskCardAddCardBlock() { RemoveAllGroups(true); }

void DskCardAddCardBlock::SetCountMultiplier(float value) {
  // NaN needs its own test because value < 0.0f is false for it. Positive infinity is stored as it
  // is; the count is clamped later, in AddCards.
  countMultiplier = (std::isnan(value) || value < 0.0f) ? 0.0f : value;
}

bool DskCardAddCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The multiplier is read into a local so that a loaded value reaches the member through
  // SetCountMultiplier and its checks. If reading fails midway, the multiplier keeps its old
  // value, while fields read earlier may already have changed.
  float multiplier = countMultiplier;
  // The order of these calls is the record's layout and differs from the order of the members:
  // destPile comes before channel, for example. Reordering them would misread existing records.
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeFloat(s, multiplier) || !DskRecord::SerializeByte(s, receivers) ||
      !DskRecord::SerializeByte(s, countMode) || !DskRecord::SerializeByte(s, count) ||
      !DskRecord::SerializeByte(s, destPile) || !DskRecord::SerializeByte(s, channel) ||
      !DskRecord::SerializeByte(s, destPos) || !s->SerializeString(characterClass) ||
      !DskRecord::SerializeBool(s, includeCommons) || !SerializeFilter(s))
    return false;
  SetCountMultiplier(multiplier);
  return true;
}

std::vector<DskCardClass*> DskCardAddCardBlock::BuildCardPool(Vyr::Object* characterInstance) const {
  std::vector<DskCardClass*> pool;
  DskCardManager* cards = DskCardManager::Instance();
  if (!cards) return pool;
  const std::string heroClass = HeroClassOf(characterInstance);
  const uint32_t limit = CardLevelLimitOf(characterInstance);
  // A card name listed in several groups enters the pool once, so it gets neither extra copies nor
  // a better chance in the random modes.
  std::unordered_set<std::string> seen;
  for (DskCardGroup* group : cards->Groups().Members()) {
    const bool common = IsCommonGroup(group);
    if (!includeCommons && common) continue;
    bool keep = false;
    // For a hero of class "Knight", "Current" keeps the Knight groups and the common ones, "Any"
    // keeps all groups and "None" only the common ones. Common groups were already skipped above
    // when includeCommons is false, so "None" then gives an empty pool.
    if (characterClass == kCurrentClass)
      keep = common || group->className == heroClass;
    else if (characterClass == kNoClass)
      keep = common;
    else if (characterClass == kAnyClass)
      keep = true;
    else
      keep = common || group->className == characterClass;
    if (!keep) continue;
    // The weight only decides whether a card is eligible: 0.5 and 5 count the same, as AddCards
    // does not read it. The name is recorded last, so a card rejected for weight or level does not
    // block a card of the same name in another group.
    for (DskCardClass* card : group->Cards().Members())
      if (card->weight > 0.0f && card->unlockExp <= limit && seen.insert(card->GetName()).second)
        pool.push_back(card);
  }
  return pool;
}

void DskCardAddCardBlock::Execute(DskCardContext context, EffectOrigin) {
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* hero = Vyr::Cast<DskCharacterObj>(receiver);
    // Only the machine with authority over a hero adds its cards, and dead heroes get none. Each
    // receiver gets its own pool and its own picks.
    if (hero && hero->authoritative && !hero->IsDead()) AddCards(context, hero);
  }
}

void DskCardAddCardBlock::AddCards(const DskCardContext& context, DskCharacterObj* figure) {
  Vyr::Object* hero = figure->GetCharacterInstance();
  DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
  if (!IsPile(destPile)) {
    return Vyr::Fail<void>("DskCardAddCardBlock -> destination pile %d is not a pile", int(destPile));
  }
  std::vector<DskCardClass*> classes = BuildCardPool(hero);
  // The battle's influences may drop candidates (a suppression of the played card's additions) or
  // replace them.
  DskCardAddRequest request;
  request.context = context;
  request.receiver = figure;
  // The filter, including its cost rule, is applied before the influences see the list, so a
  // replacement they put in is not filtered again.
  request.cards = CollectFromClasses(classes);
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  DskInfluenceHooks::FilterCardAdd(arena ? arena->GetInfluenceController() : nullptr, request);
  // Taken back after the hook, so the count below is worked out from the number of candidates the
  // influences left. The lower bound of that clamp lets negative counts through to the count
  // modes.
  std::vector<Vyr::StrongRef<DskCardInstance>> candidates = std::move(request.cards);
  // A count from a peer's channels may be anything: a fixed number of cards at most.
  const int32_t n = static_cast<int32_t>(DskContentBounds::Clamp(
      ComputeBlockCount(count, channel, countMultiplier, context, static_cast<int32_t>(candidates.size()), piles),
      INT32_MIN, kMaxAddedCards, GetName(), "cards to add"));
  // Besides reporting the empty case, this return keeps the modulo in N_AT_RANDOM from dividing by
  // zero.
  if (candidates.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCardAddCardBlock -> No cards added");
    return;
  }
  std::vector<DskCardClass*> picks;
  Vyr::RandomEngine& engine = Vyr::SharedRandomEngine();
  switch (countMode) {
    case EACH_N_TIMES:
      for (const auto& candidate : candidates)
        for (int32_t i = 0; i < n; ++i) picks.push_back(candidate->GetCardClass());
      break;
    case N_DIFFERENT:
      // With n = 0 the list shrinks to nothing. A negative n, like an n that reaches the list
      // size, skips the shuffle and takes each candidate once.
      if (n >= 0 && static_cast<size_t>(n) < candidates.size()) {
        // Shuffles the whole list, swapping each element with one at or before its own position,
        // then keeps the front. With 5 candidates and n = 2, four swaps run and the first two
        // entries stay, so no candidate is picked twice.
        for (size_t i = 1; i < candidates.size(); ++i)
          std::swap(candidates[i], candidates[std::uniform_int_distribution<size_t>(0, i)(engine)]);
        candidates.resize(static_cast<size_t>(n));
      }
      for (const auto& candidate : candidates) picks.push_back(candidate->GetCardClass());
      break;
    case N_AT_RANDOM:
      // Each draw is independent, so the same class can come up several times. A zero or negative
      // n draws nothing.
      for (int32_t i = 0; i < n; ++i) picks.push_back(candidates[engine.Next() % candidates.size()]->GetCardClass());
      break;
    // An unknown count mode ignores n and takes each candidate once.
    default:
      for (const auto& candidate : candidates) picks.push_back(candidate->GetCardClass());
      break;
  }
  // Clamping n does not bound EACH_N_TIMES, which multiplies it by the candidates: 12 candidates
  // with n = 3 make 36 picks. The cut to 30 drops the last six, so the final two candidates get no
  // card.
  if (picks.size() > size_t(kMaxAddedCards))
    picks.resize(size_t(DskContentBounds::Clamp(int64_t(picks.size()), 0, kMaxAddedCards, GetName(), "cards to add")));
  for (DskCardClass* pick : picks)
    if (pick) AddCard(pick, hero, context);
}

void DskCardAddCardBlock::AddCard(DskCardClass* candidate, Vyr::Object* characterInstance,
                                  const DskCardContext& context) {
  auto* battle = Vyr::Cast<IDskBattleCharacter>(characterInstance);
  DskCharacterDungeonComponent* piles = battle ? battle->GetDungeonComponent() : nullptr;
  if (!piles && context.character) piles = context.character->GetBattleComponent();
  if (!piles) return;
  // The id is requested only once the piles are known, so none is used up for a card that has
  // nowhere to go.
  const uint16_t id = NewCardId(characterInstance);
  // This strong reference holds the card until the child blocks have finished with it.
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(candidate->GetName()));
  card->Init(candidate, id, false);
  piles->AddCard(card.Get(), destPile, InsertMode(destPos), Vyr::SharedRandomEngine());
  Vyr::Log(Vyr::LOG_TRACE, "DskCardAddCardBlock -> Added card: %s, %d", card->GetName().c_str(), int(id));
  // Runs after the card is in its pile, with the context pointed at the new card instead of the
  // one that was played, so the children act on the addition.
  ExecuteAll(blocks_, PointedAt(context, card.Get()), std::nullopt);
}

// Each check runs even after another has failed, so one pass logs all the errors found.
bool DskCardAddCardBlock::Validate() {
  bool valid = true;
  if (NamesMonsters(receivers)) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Invalid receivers", GetName().c_str());
    valid = false;
  }
  // Only the void pile is rejected here. A value that is no pile at all is caught by IsPile when
  // AddCards runs.
  if (destPile == PILE_VOID) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Cannot add to void pile", GetName().c_str());
    valid = false;
  }
  // The three keywords are not class names and must bypass the character lookup.
  if (characterClass != kAnyClass && characterClass != kCurrentClass && characterClass != kNoClass &&
      !DskCharacterManager::FindByName(characterClass)) {
    Vyr::Log(Vyr::LOG_ERROR, "Card block %s (CardAdd): Invalid character class", GetName().c_str());
    valid = false;
  }
  return valid;
}

void DskCardAddCardBlock::CollectResources(DskResourceList& list) {
  CollectEffects(effects_, list);
  CollectAll(blocks_, list);
}
