#pragma once
// A hero's battle-time card state: six piles of card instances, the battle values and a few
// tallies. Every change is announced to the component's parents as a battle event.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class File;
}
class DskCardInstance;
class DskCardClass;
class DskCharacterObj;

enum DskCardPile : uint8_t {
  PILE_HAND = 0,
  PILE_DRAW = 1,
  PILE_DISCARD = 2,
  PILE_EXHAUST = 3,
  PILE_PLAYED = 4,
  PILE_VOID = 5,
};
enum DskCardInsertMode : uint8_t { INSERT_BOTTOM = 0, INSERT_TOP = 1, INSERT_RANDOM = 2 };

class DskCharacterDungeonComponent : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskCharacterDungeonComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr int kPileCount = 6;
  static constexpr size_t kMaxHandSize = 10;
  static constexpr int32_t kBeginTurnDraw = 5;
  enum ParamIndex : int32_t {
    PARAM_MANA = 0,
    PARAM_HP = 1,
    PARAM_MAX_HP = 2,
    PARAM_BLOCK = 3,
    PARAM_MAX_BLOCK = 4,
    PARAM_TURN_ENDED = 5,
    PARAM_SYNCED = 6,
  };

  explicit DskCharacterDungeonComponent(std::string name);
  ~DskCharacterDungeonComponent() override;

  void SetMana(int16_t value, const char* reason);
  void SetHP(int16_t value, const char* reason);
  void SetMaxHP(int16_t value, const char* reason);
  void SetBlock(int16_t value, const char* reason);
  void SetMaxBlock(int16_t value, const char* reason);
  void SetTurnEnded(bool ended, const char* reason);
  void SetCompanionPair(Vyr::Object* first, Vyr::Object* second);
  void SetCompanionRef(Vyr::Object* object, int index);

  // Mana 3, hit points from the hero, block 0, no block limit; with `buildDeck` the battle deck.
  void InitFromCharacter(Vyr::Object* characterInstance, bool buildDeck);
  // A battle copy of every card of the run deck into the draw pile, then the pile shuffled.
  void BuildBattleDeck(Vyr::Object* characterInstance);
  // 5, changed in turn by every influence of the battle that modifies it.
  int32_t GetBeginTurnDrawCount();
  // The cards that reached the hand; a full hand turns draws into discards.
  std::vector<DskCardInstance*> DrawCards(int32_t count);
  // Puts a card that is in no pile into a pile.
  void AddCard(DskCardInstance* card, uint8_t pile, uint8_t mode, Vyr::RandomEngine& engine);
  // Moves a card from whichever of piles 0 to 4 holds it; never out of the void pile.
  void MoveCardFromAnyPile(DskCardInstance* card, uint8_t pile, uint8_t mode, Vyr::RandomEngine& engine);
  void MoveAllCards(uint8_t from, uint8_t to);
  void MoveAllCardsShuffled(uint8_t from, uint8_t to, Vyr::RandomEngine& engine);
  // Searches piles 0 to 5, each from the front.
  DskCardInstance* FindCardInstance(uint16_t id);
  DskCardInstance* FindDrawPileCardByClass(DskCardClass* cardClass);
  void UpdateHandPositions();
  // A peer's state of the hero; a record shorter than its 19 bytes changes nothing (false).
  bool ApplyState(Vyr::File* stream, bool overwrite);
  // Passes the event to every parent until one answers 0; answers 1.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // A pile's cards and their number; none for an index past the six piles (indices come from files
  // and peers).
  const std::vector<DskCardInstance*> Pile(uint8_t pile) const;
  size_t PileSize(uint8_t pile) const { return pile < kPileCount ? piles_[pile].Size() : 0; }
  void SetCharacterObj(DskCharacterObj* figure);
  DskCharacterObj* GetCharacterObj() const;
  Vyr::Object* GetCompanion(int index) const { return companions_[index].Get(); }

  // Adds to the battle's healing count, which holds at the top of its range.
  void CountHealed(int64_t amount) {
    if (amount > 0) healed = static_cast<int16_t>(std::min<int64_t>(healed + amount, 32767));
  }

  int16_t mana = 0, hitPoints = 0, maxHitPoints = 0, block = 0, maxBlock = 32767;
  int16_t kills = 0, blockGained = 0, damageTaken = 0, healed = 0;
  bool turnEnded = false;
  std::optional<int32_t> syncedValue;

 private:
  void SetValue(int16_t& field, int16_t value, int32_t index, const char* reason);
  void Notify(Vyr::VyrEvent* event);
  void MarkFigureForRefresh();
  // Inserts into a pile with the insert mode.
  void Insert(DskCardInstance* card, uint8_t pile, uint8_t mode, Vyr::RandomEngine& engine);
  bool RemoveFromPile(DskCardInstance* card, uint8_t pile);
  void DrawTopCard(uint8_t pile);
  // Moves the cards from one pile to the end of another in the list's order, with their events.
  void MoveInOrder(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards, uint8_t from, uint8_t to);

  Vyr::WeakRef characterObj_;
  Vyr::StdListDynGroup<DskCardInstance> piles_[kPileCount];
  Vyr::StrongRef<Vyr::Object> companions_[2];
};
