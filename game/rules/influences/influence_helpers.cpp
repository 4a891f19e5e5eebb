/*
 * Gives influences ready-made ways to act on a battle: offering and adding cards, pushing other
 * influences, and queueing hits, block and mana changes. A new influence is built by NewInfluence
 * and reaches the battle through the controller's PushInfluence, while cards are made as fresh
 * instances of a class found by the card manager or taken from a given card. Changes to monsters
 * and heroes are queued rather than applied at once.
 */
#include "game/rules/influences/influence_helpers.h"

#include <algorithm>
#include <set>

#include "engine/core/log_fail.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskInfluenceSupport {

namespace {

// The distinct non-empty pieces between the commas, in byte order.
std::set<std::string> DistinctList(const std::string& text) {
  // Going through a set drops repeats and sorts: "b,a,b" gives a, then b.
  const std::vector<std::string> pieces = Vyr::SplitWords(text, ",");
  return {pieces.begin(), pieces.end()};
}

IDskInfluenceCharacter* RunStateOf(DskCharacterObj* hero) {
  // Null without a hero, and also when its character instance does not offer this interface.
  return hero ? Vyr::Cast<IDskInfluenceCharacter>(hero->GetCharacterInstance()) : nullptr;
}

}  // namespace

// Candidates come first from the hero's card pool by tag, then by name from the manager, so names
// work even without a run state. New instances are appended to out, which keeps what it held and
// is also the answer.
std::vector<Vyr::StrongRef<DskCardInstance>>& GetCardChoices(DskCharacterObj* hero,
                                                             std::vector<Vyr::StrongRef<DskCardInstance>>& out,
                                                             const std::string& cardNames, const std::string& tags,
                                                             int32_t count, bool limit) {
  DskCardManager* cards = DskCardManager::Instance();
  if (!cards) {
    Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceSupport::GetCardChoices -> no card manager");
    return out;
  }
  std::vector<DskCardClass*> candidates;
  const std::set<std::string> tagSet = DistinctList(tags);
  if (!tagSet.empty()) {
    IDskInfluenceCharacter* runState = RunStateOf(hero);
    std::vector<DskCardClass*> pool;
    if (runState)
      cards->CollectCardPool(runState->GetHeroClassName().c_str(), 0, runState->GetCardLevelLimit(), pool);
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceSupport::GetCardChoices -> hero without run state");
    // A card is entered once for each listed tag it bears, so one with two of them takes two
    // places among the candidates.
    for (const std::string& tag : tagSet)
      for (DskCardClass* card : pool)
        if (card->HasTag(tag.c_str())) candidates.push_back(card);
  }
  if (!tags.empty() && candidates.empty())
    Vyr::Log(Vyr::LOG_WARNING,
             "DskInfluenceSupport::GetCardChoices -> no available cards for given list of tags ('%s')",
             tags.c_str());
  for (const std::string& name : DistinctList(cardNames)) {
    if (DskCardClass* card = cards->FindCardClass(name.c_str()))
      candidates.push_back(card);
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceSupport::GetCardChoices -> card '%s' not found", name.c_str());
  }
  // Seven candidates and a count of 3 are shuffled and cut to 3; a count of 0 leaves none. A
  // negative count, or one not below the number found, keeps them all in their listed order. The
  // sign is tested before the cast, which would turn -1 into a huge number.
  if (limit && count >= 0 && size_t(count) < candidates.size()) {
    std::shuffle(candidates.begin(), candidates.end(), Vyr::SharedRandomEngine());
    candidates.resize(size_t(count));
  }
  for (DskCardClass* card : candidates) {
    Vyr::StrongRef<DskCardInstance> instance(new DskCardInstance(card->GetName()));
    // Choices carry the instance id 0; AddCardToHand gives its copy of a card an id of its own.
    instance->Init(card, 0, false);
    out.push_back(instance);
  }
  return out;
}

void AddInfluence(const std::string& influenceClassName, DskCharacterObj* hero, const DskCardContext& context,
                  int32_t counter) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(influenceClassName.c_str()) : nullptr;
  if (!cls) {
    return Vyr::Fail<void>("DskInfluenceSupport::AddInfluence -> Cannot find influence: %s",
                           influenceClassName.c_str());
  }
  // The context outranks the hero argument and the current dungeon, so hero may be null when the
  // context names a character.
  DskCharacterObj* owner = context.character ? context.character : hero;
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  if (!owner || !controller) {
    return Vyr::Fail<void>("DskInfluenceSupport::AddInfluence -> no hero or battle for %s",
                           influenceClassName.c_str());
  }
  PushNewInfluence(cls, owner, controller, counter);
}

Vyr::StrongRef<DskInfluenceInstanceBase> NewInfluence(DskInfluenceClass* cls, uint32_t linked,
                                                      std::optional<int32_t> counter,
                                                      std::optional<Vyr::Point2D<float>> anchor) {
  if (!cls) return {};
  // Create hands over a reference, which AdoptRef takes without counting it again.
  Vyr::StrongRef<DskInfluenceInstanceBase> instance = Vyr::AdoptRef(DskInfluenceInstanceBase::Create(cls, linked));
  if (!instance) return {};
  // An unset counter leaves the value Create gave, whereas 0 is set like any other number.
  if (counter) instance->SetCounter(*counter);
  if (anchor) instance->SetAnchorPoint(*anchor);
  return instance;
}

bool PushNewInfluence(DskInfluenceClass* cls, DskCharacterObj* hero, DskInfluenceController* controller,
                      std::optional<int32_t> counter) {
  if (!hero) return false;
  Vyr::StrongRef<DskInfluenceInstanceBase> instance = NewInfluence(cls, hero->id, counter);
  if (!instance) return false;
  if (controller) controller->PushInfluence(instance.Get(), hero->GetCharacterInstance(), 1);
  return true;
}

DskCardInstance* AddCardToHand(DskCharacterObj* hero, uint8_t pile, DskCardInstance* card) {
  IDskInfluenceCharacter* runState = RunStateOf(hero);
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  DskCharacterDungeonComponent* piles = DskInfluenceSupport::PilesOf(hero);
  if (!runState || !cls || !piles) {
    return Vyr::Fail("DskInfluenceSupport::AddCardToHand -> no hero piles or card class");
  }
  Vyr::StrongRef<DskCardInstance> copy(new DskCardInstance(cls->GetName()));
  // Just the class is taken from the given card. The copy gets a new id from the run state, so it
  // can be told from the original.
  copy->Init(cls, runState->GenerateCardInstanceId(), false);
  // A full hand sends the card to the discard pile.
  piles->AddCard(copy.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  // The local reference ends here, so the answered pointer is valid just as long as the piles keep
  // the card.
  return copy.Get();
}

DskCardInstance* AddRandomCardToHand(DskCharacterObj* hero, const std::vector<DskCardInstance*>& cards) {
  if (cards.empty()) return nullptr;
  // The empty list was turned away above because a remainder by 0 is undefined. A draw of 17 from
  // 5 cards picks index 2.
  DskCardInstance* chosen = cards[Vyr::SharedRandomEngine().Next() % cards.size()];
  return AddCardToHand(hero, PILE_HAND, chosen);
}

DskMonsterHitController* QueueMonsterHit(DskMonsterObj* monster, uint16_t damage, uint8_t flags, uint32_t sourceId,
                                         uint32_t swoosh, uint32_t startTime, uint32_t durationMs) {
  // The duration is scaled by the battle timing, but the start time goes through as given.
  return DskBattleHits::Queue(monster, {.amount = damage,
                                        .flags = flags,
                                        .sourceId = sourceId,
                                        .swoosh = swoosh,
                                        .durationMs = DskBattleTiming::Scaled(durationMs),
                                        .startTime = startTime});
}

void PushMonsterHit(DskMonsterObj* monster, EmwDungObj* source, uint32_t packedAmount) {
  if (!monster) return;
  auto* figure = Vyr::Cast<DskMultiplayerObj>(source);
  // The low 16 bits are the damage and the top 8 the flags; bits 16 to 23 are ignored. 0x0200000C
  // is thus 12 damage with flags 2. Starting at the end of the monster's queued controllers puts
  // the hit after them.
  QueueMonsterHit(monster, static_cast<uint16_t>(packedAmount & 0xFFFFu), static_cast<uint8_t>(packedAmount >> 24),
                  figure ? figure->id : 0, 4, monster->GetControllersEndTime());
}

namespace {
// The component's hero figure; null, said in the log, when it has none.
DskCharacterObj* FigureToChange(DskCharacterDungeonComponent* component) {
  // A null component is treated like one without a figure: it is logged, and the callers below
  // then queue nothing.
  DskCharacterObj* hero = component ? component->GetCharacterObj() : nullptr;
  if (!hero) Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceSupport -> no hero figure to change");
  return hero;
}
}  // namespace

void PushCharacterBlock(DskCharacterDungeonComponent* hero, int32_t change) {
  if (DskCharacterObj* figure = FigureToChange(hero)) DskInfluenceSupport::QueueBlock(figure, change, true);
}

void PushCharacterMana(int32_t change, DskCharacterDungeonComponent* hero, bool notify) {
  if (DskCharacterObj* figure = FigureToChange(hero)) DskInfluenceSupport::QueueMana(figure, change, notify);
}

}  // namespace DskInfluenceSupport
