#pragma once
// Influences that act in the turn phases on the hero's resources ("screws", "crystals", "cores"),
// mana and draw: they add resource influences, pay contraptions with them, convert them, change
// the cards added to piles and freeze cards.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/storage/random_engine.h"
#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/contraption_base.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// At every turn start, tries up to counter activations (stopping at the first failure) and draws
// one card per activation paid.
class DskModifyCardDrawContraption : public DskContraptionInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDrawContraption)
 public:
  using DskContraptionInfluence::DskContraptionInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// At every turn start gives the hero a resource influence ("Influence name") whose counter is
// drawn between "Counter min" and "Counter max" from an engine every peer seeds alike.
class DskAddRandomInfluenceEachTurnInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskAddRandomInfluenceEachTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The counter of the next added influence; a maximum below the minimum gives the minimum.
  int32_t DrawCounter();
  // The product of the hero run state's two shared numbers; none for a run state without them.
  static std::optional<uint32_t> SeedOf(DskCharacterObj* hero);

 private:
  Vyr::RandomEngine engine_;
  bool seeded_ = false;
};

// The next time the hero's discard pile is shuffled into its draw pile the hero gains counter mana,
// once.
class DskAddManaWhenDeckIsShuffledInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskAddManaWhenDeckIsShuffledInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
};

// Collects the mana the hero spends; at the next turn start (or at once while cards are drawn
// immediately) the allowed heroes draw "ExtraCardsPerMana" x counter cards per mana collected.
class DskBrainJuiceInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBrainJuiceInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetCollectedMana() const { return collected_; }

 private:
  // Draw requests for the allowed heroes decided on this machine.
  void Grant(DskDungeon* arena, int32_t mana);
  int32_t collected_ = 0;
  int32_t granted_ = 0;
};

// Counts the hero's influences named "Influence name" in steps of "Influence target count".
class DskActOnInfluenceCountInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskActOnInfluenceCountInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  std::optional<bool> GetActiveOverride() override;
  // Whole steps of the target count the hero holds; none for a target count of 0 or below.
  int32_t CountSteps(DskDungeon* arena);
};

// Turn mana + steps x "Mana gain".
class DskGainManaOnInfluenceCountInfluence : public DskActOnInfluenceCountInfluence, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskGainManaOnInfluenceCountInfluence)
 public:
  using DskActOnInfluenceCountInfluence::DskActOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// Also turn draw + steps x "Draw count".
class DskGainManaAndDrawCardOnInfluenceCountInfluence : public DskGainManaOnInfluenceCountInfluence,
                                                        public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawCardOnInfluenceCountInfluence)
 public:
  using DskGainManaOnInfluenceCountInfluence::DskGainManaOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};

// Acts at the end of the heroes' turn on the mana the hero has left.
class DskOnManaLeftInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnManaLeftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  virtual void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) = 0;
};

// Heals mana left x counter.
class DskHealOnManaLeftInfluence : public DskOnManaLeftInfluence {
  VYR_DECLARE_CLASS(DskHealOnManaLeftInfluence)
 public:
  using DskOnManaLeftInfluence::DskOnManaLeftInfluence;
  void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};

// A hero that ends its turn with no mana left gives the allowed heroes "ManaBonus" x counter mana
// next turn.
class DskFruitsOfLabourInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskFruitsOfLabourInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
  int32_t GetBonus() const { return bonus_; }

 private:
  int32_t bonus_ = 0;
};

// At every turn start gives the hero "Gained Influence" for each of its "Card id" cards, counter
// times.
class DskClippingsInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskClippingsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// Turns the cards left in hand at the turn's end, or a card's activation, into screws and crystals.
class DskConverterInfluence : public DskInfluenceInstanceBase, public IOnDiscardHand, public ICardActivable {
  VYR_DECLARE_CLASS(DskConverterInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnDiscardHand(DskDungeon* arena, DskCharacterObj* hero) override;
  void Activate(DskCardContext context) override;
  // Gives the hero screws and crystals for `units` x counter.
  void Convert(DskDungeon* arena, DskCharacterObj* hero, int32_t units);
};

// Pays "Screw Count" screws and "Cores Count" cores at the end of a heroes' turn in which the hero
// asked to use no card.
class DskJackInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskJackInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsCardUsed() const { return cardUsed_; }

 private:
  bool cardUsed_ = false;
  bool paid_ = false;
};

// Changes the turn draw of the allowed heroes by "ExtraCards"; a card activation gives each allowed
// hero played here counter copies of the card "car_099_tkr" in hand. The ids of the copies reach
// the other peers as a message (a u32 count, then that many u32 card ids), sent by the next frame
// of a co-op battle after the list changed.
class DskExponentiationInfluence : public DskInfluenceInstanceBase,
                                   public IModifyBeginTurnDrawInfluence,
                                   public ICardActivable {
  VYR_DECLARE_CLASS(DskExponentiationInfluence)
 public:
  static constexpr const char* kCopiedCard = "car_099_tkr";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  void Activate(DskCardContext context) override;
  void Tick(IDskRunningBattle* controller) override;
  // A peer's list. A count the bytes left cannot hold, or an id that names no card in the piles of
  // a hero the influence reaches, rejects the whole message.
  void ProcessMessage(Vyr::File* stream) override;
  bool EncodeMessage(Vyr::File* stream) const;
  const std::vector<uint32_t>& GetCardIds() const { return cardIds_; }
  // Whether the owner/others flags let the influence reach that hero.
  bool Reaches(const DskCharacterObj* hero) const;

 private:
  std::vector<uint32_t> cardIds_;
  // The list changed here since it was last sent.
  bool listChanged_ = false;
};

// Multiplies the cost of the hero's cards by "Cost multiplier" and leaves a hidden "frozen_revert"
// influence that puts it back at the end of the heroes' turn.
class DskFrozenInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFrozenInfluence)
 public:
  // The class of the hidden influence that undoes the change.
  static constexpr const char* kRevertClass = "frozen_revert";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};

// Undoes the cost changes of one freeze, once, and is gone.
class DskFrozenRevertInvisibleInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFrozenRevertInvisibleInfluence)
 public:
  // A changed card: its id and the change made to its cost.
  struct Change {
    uint16_t cardId;
    int32_t delta;
  };

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void SetChanges(std::vector<Change> changes) { changes_ = std::move(changes); }
  const std::vector<Change>& GetChanges() const { return changes_; }

 private:
  std::vector<Change> changes_;
};

// Adds cards as its base does, and turns every added card of class "Card to replace" for the
// linked hero into a card of class "Card to be replaced with".
class DskAddAndReplaceAddedCardInfluence : public DskCardAddInfluence, public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskAddAndReplaceAddedCardInfluence)
 public:
  using DskCardAddInfluence::DskCardAddInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) override {}
};

// A battle-wide influence with the base behaviour only.
class DskDummyGlobalInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyGlobalInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};
