#pragma once
// Location action that removes one card the player chooses among up to three deck cards it offers.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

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
