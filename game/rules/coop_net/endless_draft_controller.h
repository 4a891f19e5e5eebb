#pragma once
// Endless mode's draft controller: every draft floor a hero picks one of up to three drafted modifiers
// or skips; in co-op one pick, chosen alike on every machine from the owner's seed, goes to every hero.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/endless_modifier_instance.h"

class DskCharacterInstanceBase;

class DskEndlessDraftController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskEndlessDraftController)
 public:
  static constexpr uint8_t kChannel = 5;

  explicit DskEndlessDraftController(std::string name);
  ~DskEndlessDraftController() override;

  int Update(Vyr::VyrTime elapsed) override;
  // Floor changes of the hero and teammates' picks as they arrive. Never consumes an event: returns 1.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The draft sends and reads nothing on its channel: the picks travel in the heroes' states.
  void OnLobbyMessage(const Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannel() const override { return kChannel; }

  // The hero whose modifiers are drafted; a new one is taken over by the caller's UpdatePermanentModifiers.
  void SetHero(DskCharacterInstanceBase* hero);
  DskCharacterInstanceBase* GetHero() const { return hero_.Get(); }

  // Whether the hero still has to choose on its floor: an even floor or the first floor of an exclusive class,
  // without a modifier for it yet.
  static bool IsDraftFloor(DskCharacterInstanceBase* hero);
  // Asks for the selection of the hero's floor, drafted from the lobby owner's seed for a co-op hero, then for the
  // teammates' latest picks on it; its ticket, 0 without a hero. A selection asked before is dropped.
  DskNoticeTicket OpenSelection(DskCharacterInstanceBase* hero);
  // Makes the instance the hero's modifier for its floor, in place of an earlier choice.
  void SetFloorModifier(DskEndlessModifierInstance* instance);
  // Grants the permanent classes the hero's floor has reached, picked up and unannounced, and withdraws those no
  // longer wanted.
  void UpdatePermanentModifiers(DskCharacterInstanceBase* hero);
  // Rebuilds the target's battle torments from the hero's endless modifiers active on the target's floor: a
  // torment that stays keeps its artifacts, one that begins brings them, one that ends takes them away. Without
  // force only picked-up modifiers count.
  void ApplyEndlessModifiers(DskCharacterInstanceBase* target, bool force);
  // Co-op, at the dungeon transition: one of the party's picks for the floor, drawn from the owner's seed, becomes
  // every hero's; picked up and applied.
  void SelectRandomModifier(DskCharacterInstanceBase* hero);
  // Co-op: the hero carries the owner's picked-up modifiers; its own unsettled pick stays.
  void SyncModifiersFromOwner(DskCharacterInstanceBase* hero);
  // Co-op: every teammate's drafted modifiers match the hero's, one by one.
  static bool AllPartyModifiersMatch(DskCharacterInstanceBase* hero);
  // Asks for the showcase of the party's picks: the hero's own pick alone when they all match, else every pick with
  // the hero's marked chosen.
  void OpenShowcase();
  // The showcase shown goes.
  static void CloseShowcase();
  // A modifier takes effect at once and closes the selection on it; a skip waits for the player to confirm it.
  void OnModifierChosen(DskEndlessModifierInstance* instance);

  // The selection's ticket until its screen is gone, else 0.
  DskNoticeTicket GetSelectionTicket() const { return selection_.Ticket(); }
  // The skip confirmation's ticket while it waits, else 0.
  DskNoticeTicket GetSkipTicket() const { return skipConfirmation_.Ticket(); }
  DskEndlessModifierInstance* GetPendingSkip() const { return pendingSkip_.Get(); }
  const DskEndlessModifierList& GetPartyPicks() const { return partyPicks_; }

 private:
  // The lobby owner's hero; null without a connection.
  DskCharacterInstanceBase* GetOwner() const;
  void OnSelectionAnswer(const DskEndlessSelectionAnswer& answer);
  void OnSkipAnswer(const DskEndlessSkipAnswer& answer);

  DskQuestion<DskEndlessSelectionAnswer> selection_;
  DskQuestion<DskEndlessSkipAnswer> skipConfirmation_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  Vyr::StrongRef<DskEndlessModifierInstance> pendingSkip_;
  DskEndlessModifierList partyPicks_;
};
