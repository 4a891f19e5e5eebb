#pragma once
// Endless mode's draft: every draft floor a hero picks one of up to three drafted modifiers or skips;
// permanent modifiers are granted on their floor; active modifiers become the hero's battle torments. In co-op the
// party drafts from the owner's seed and one pick, chosen alike on every machine, goes to every hero.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/coop_net/lobby_controller.h"
#include "game/torments/endless.h"

class DskCharacterInstanceBase;
class IDskEndlessSelection;

using DskEndlessModifierList = std::vector<Vyr::StrongRef<DskEndlessModifierInstance>>;

// The candidates of one draft for one floor, filtered by the seed hero's modifiers. Machines that seed it alike
// offer the same candidates in the same order.
class DskEndlessModifierSelector {
 public:
  // The engine is seeded with the seed hero's run seed plus the floor (wrapping).
  DskEndlessModifierSelector(DskCharacterInstanceBase* seedHero, int32_t floor);
  ~DskEndlessModifierSelector();

  // The classes the draft may offer on the floor, in manager order: an exclusive class that begins on the floor
  // stands alone.
  std::vector<DskEndlessModifierClass*> GetCandidateClasses() const;
  // The class's drafted instances for the unit value u: the main one and, near either end of the range, its
  // mirrored variant when that differs.
  void AddClassInstances(DskEndlessModifierClass* cls, float u, DskEndlessModifierList& out);
  // One unit draw per candidate class, then a shuffle cut to three when there are more, then skip when offered.
  DskEndlessModifierList Select();

  // The class's duration on the floor for the value v along its range; none for a class without duration.
  static std::optional<int32_t> RollDuration(const DskEndlessModifierClass& cls, int32_t floor, float v);
  // The class's parameter on the floor for the value v, held to its cap when it has one.
  static int32_t RollParameter(const DskEndlessModifierClass& cls, int32_t floor, float v);

  // float(draw) * 2^-32 in single precision: [0, 1], 1 included.
  float UnitDraw();

  bool offerSkip = false;

 private:
  Vyr::StrongRef<DskCharacterInstanceBase> seedHero_;
  int32_t floor_ = 0;
  Vyr::RandomEngine engine_;
};

class DskEndlessDraftController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskEndlessDraftController)
 public:
  static constexpr uint8_t kChannel = 5;

  explicit DskEndlessDraftController(std::string name);
  ~DskEndlessDraftController() override;

  int Update(Vyr::VyrTime elapsed) override;
  // Choices of the selection screen, the answer of the skip box, floor changes of the hero and teammates' picks as
  // they arrive. Never consumes an event: returns 1.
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
  // The selection screen for the hero's floor, seeded from the lobby owner for a co-op hero, showing the teammates'
  // latest picks; the controller observes it. The caller inserts it.
  Vyr::StrongRef<Vyr::Object> OpenSelectionScreen(DskCharacterInstanceBase* hero);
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
  // The showcase of the party's picks: the hero's own pick alone when they all match, else every pick with the
  // hero's marked chosen. The caller inserts and starts it.
  Vyr::StrongRef<Vyr::Object> OpenShowcase();
  // A modifier takes effect at once; a skip after the player confirms it.
  void OnModifierChosen(DskEndlessModifierInstance* instance);

  // The selection screen while it is open (not closing).
  Vyr::Object* GetSelectionScreen() const;
  // The skip confirmation box while it is open.
  Vyr::Object* GetConfirmBox() const;
  DskEndlessModifierInstance* GetPendingSkip() const { return pendingSkip_.Get(); }
  const DskEndlessModifierList& GetPartyPicks() const { return partyPicks_; }

 private:
  // The lobby owner's hero; null without a connection.
  DskCharacterInstanceBase* GetOwner() const;
  // The selection screen while it is open (not closing), as the draft acts on it.
  IDskEndlessSelection* GetOpenSelection() const;

  Vyr::WeakRef selectionScreen_;
  Vyr::WeakRef confirmBox_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  Vyr::StrongRef<DskEndlessModifierInstance> pendingSkip_;
  DskEndlessModifierList partyPicks_;
};
