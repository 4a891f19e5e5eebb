#pragma once
// Location action that adds a card class of rarity 0 or 1, drawn from the pool with the offer, to the
// deck.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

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

}  // namespace DskLocationActions
