#pragma once
// Location actions that edit the deck: GiveHonor turns a random deck card into another of equal or
// higher rarity, SearchCorpses adds a card, Plan binds chosen cards to a fanny pack, PrayTogether
// and UndergoExorcism remove one or two chosen cards, Stash removes a card chosen among three
// offered. The choosing ones open a card list window and finish when its answer names the cards.
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// Removes every card of a cards-chosen answer: a remove event, the removed notice and the removed
// report each. Logs "<type>::Finalize -> ..." for another answer and a card that is missing or no
// longer in the deck; true when a card was removed.
bool RemoveChosenCards(DskCharacterInstanceBase* hero, const DskLocationAnswer& answer, const char* type);

class GiveHonor : public DskLocationActionType {
  VYR_DECLARE_CLASS(GiveHonor)
 public:
  explicit GiveHonor(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "give_honor"; }

  // A deck card not offered yet on this screen; null when none is left.
  static DskCardInstance* PickDeckCard(DskLocationGenerationContext& context);
  // A pool class other than `card`, of a rarity ranked at least as high; null when none is drawn.
  static DskCardClass* PickTransformClass(DskLocationGenerationContext& context, const DskCardClass* card);

  // The card to give up, then the class it becomes; both empty when either is missing.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // A card that left the deck is replaced; the class stays.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

class SearchCorpses : public DskLocationActionType {
  VYR_DECLARE_CLASS(SearchCorpses)
 public:
  explicit SearchCorpses(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "search_corpses"; }

  // The pool classes that may be added: rarity 0 or 1 only.
  static std::vector<DskCardClass*> GetCardCandidates(const DskLocationGenerationContext& context);

  // One entry: the class to add, or an empty entry with both flags clear.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

// Binds chosen deck cards to "fanny_pack" artifacts, whose parameter names the card's id.
class Plan : public DskLocationActionType {
  VYR_DECLARE_CLASS(Plan)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_select_card_settings.vyr";
  static constexpr const char* kArtifactName = "fanny_pack";

  explicit Plan(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "plan"; }

  static DskArtifactClass* FindFannyPack();
  // The deck less each card an active fanny pack names.
  static std::vector<DskCardInstance*> GetUnboundCards(DskCharacterInstanceBase* hero);
  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  // A card can be bound, and there is a fanny pack to bind it with.
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

class PrayTogether : public DskLocationActionType {
  VYR_DECLARE_CLASS(PrayTogether)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_remove_card_settings.vyr";

  explicit PrayTogether(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "pray_together"; }

  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

class UndergoExorcism : public DskLocationActionType {
  VYR_DECLARE_CLASS(UndergoExorcism)
 public:
  static constexpr int32_t kCards = 2;

  explicit UndergoExorcism(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "undergo_exorcism"; }

  // The whole deck, two cards to pick, titled by "remove_n_cards" for two.
  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

class Stash : public DskLocationActionType {
  VYR_DECLARE_CLASS(Stash)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_stash_settings.vyr";
  static constexpr size_t kOffered = 3;

  explicit Stash(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  // Set by the first Execute and kept.
  bool RevealsItems() const override { return revealed_; }
  const char* GetId() const override { return "stash"; }

  // Up to three deck cards not offered yet, one per class first.
  static std::vector<DskCardInstance*> ChooseCards(DskLocationGenerationContext& context);
  // Appends up to `count` shuffled candidates that are not chosen yet.
  static void FillUp(const std::vector<DskCardInstance*>& candidates, std::vector<DskCardInstance*>& chosen,
                     size_t count, Vyr::RandomEngine& engine);
  // The offered cards still in the deck.
  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items);

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // Drops the cards that left the deck or were offered elsewhere and fills up to three again.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

 private:
  bool revealed_ = false;
};

}  // namespace DskLocationActions
