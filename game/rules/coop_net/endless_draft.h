#pragma once
// Endless mode's draft: every draft floor a hero picks one of up to three drafted modifiers or skips;
// permanent modifiers are granted on their floor; active modifiers become the hero's battle torments. In co-op the
// party drafts from the owner's seed and one pick, chosen alike on every machine, goes to every hero.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"

class DskCharacterInstanceBase;

using DskEndlessModifierList = std::vector<Vyr::StrongRef<DskEndlessModifierInstance>>;

// ---- what the draft tells its screens, and their answers ----

// The hero is to choose among the candidates, in order (skip last when offered); the selection's
// answers come under the ticket.
struct DskEndlessSelectionNotice {
  DskNoticeTicket ticket = 0;
  DskEndlessModifierList candidates;
};

// A teammate's latest pick for the selection of the ticket to show; a null pick shows none.
struct DskEndlessRemoteChoiceNotice {
  DskNoticeTicket ticket = 0;
  DskCharacterInstanceBase* teammate = nullptr;
  DskEndlessModifierInstance* pick = nullptr;
};

// The selection of the ticket is to close on the chosen candidate, or without a choice (null). A
// selection already closing keeps its own close.
struct DskEndlessSelectionCloseNotice {
  DskNoticeTicket ticket = 0;
  DskEndlessModifierInstance* chosen = nullptr;
};

// One card of the showcase: the pick and whether it is the hero's settled one.
struct DskEndlessShowcaseEntry {
  DskEndlessModifierInstance* modifier = nullptr;
  bool chosen = false;
};

// The showcase of the party's picks, started over the screens, with the entries in order.
struct DskEndlessShowcaseNotice {
  std::vector<DskEndlessShowcaseEntry> entries;
};

// The showcase shown is to go.
struct DskEndlessShowcaseClosedNotice {};

// The player is to confirm the skip chosen; the answer comes under the ticket.
struct DskEndlessSkipConfirmationNotice {
  DskNoticeTicket ticket = 0;
};

// The selection's answers: a candidate chosen, or the selection closed and gone from the screen.
struct DskEndlessSelectionAnswer {
  static constexpr char kName[] = "endless selection";
  enum Kind : uint8_t { CHOSEN, CLOSED };
  Kind kind = CHOSEN;
  DskEndlessModifierInstance* chosen = nullptr;
};

// The skip confirmation's answer: confirmed or cancelled.
struct DskEndlessSkipAnswer {
  static constexpr char kName[] = "endless skip";
  bool confirmed = false;
};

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

namespace DskEndlessDraftShared {

std::vector<DskEndlessModifierInstance*> EndlessModifiersOf(DskCharacterInstanceBase* hero);
std::vector<DskEndlessModifierClass*> ManagerClasses();

}  // namespace DskEndlessDraftShared
