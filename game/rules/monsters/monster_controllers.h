#pragma once
// The controllers that change what a monster is rather than its numbers: it escapes, shows up,
// chooses its next intent, dies or waits. Queued like every controller, so the change plays in
// order with the animations before it. Their timed lengths follow the monster turn's speed.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/hier_mover.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/achievement_event.h"


class DskMonsterClass;

class DskMonsterObj;

// The figure's opacity fade is its status bar's fade: a shown value, a target and a progress that the
// bar advances every update.
namespace DskMonsterOpacity {
// Starts a fade of the monster figure from the value reached now towards `target`; nothing for a
// figure that is not a monster.
void FadeTo(DskMultiplayerObj* figure, float target);
}  // namespace DskMonsterOpacity

// A pause on the monster's queue, optionally playing a mover on the figure while it lasts.
class DskMonsterWaitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterWaitController)
 public:
  DskMonsterWaitController() = default;
  // The mover to play (or none) and the pause in milliseconds.
  DskMonsterWaitController(Vyr::HierMover* mover, uint32_t durationMs);
  ~DskMonsterWaitController() override;

  // Adds the observer and waits max(seconds, 0) seconds, without a mover.
  void Setup(Vyr::Object* observer, float seconds);

  uint8_t GetTypeId() override { return TYPE_WAIT; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(duration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  Vyr::StrongRef<Vyr::HierMover> attachedMover;
  // Milliseconds at normal speed.
  uint32_t duration = 0;
};

// Takes the monster off the board with the chosen disappearing style, fading it out; it leaves, it
// is not killed.
class DskMonsterEscapeController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterEscapeController)
 public:
  static constexpr uint32_t kDuration = 1500;
  DskMonsterEscapeController() = default;
  explicit DskMonsterEscapeController(int32_t transition) : transitionType(transition) {}

  uint8_t GetTypeId() override { return TYPE_ESCAPE; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // The disappear style; -1 = the default one.
  int32_t transitionType = -1;
};

// Shows the monster arriving on the board (a summon landing, a monster joining).
class DskMonsterAppearController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterAppearController)
 public:
  static constexpr uint8_t kType = 14;
  static constexpr uint32_t kDuration = 1000;

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // Fade the figure back to fully visible when it has arrived (a summoned monster shows up hidden).
  bool restoreOpacity = false;
};

// Shows the intent the monster chose for its next turn once the animations before it have played.
class DskMonsterChooseIntentController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterChooseIntentController)
 public:
  static constexpr uint8_t kType = 15;
  static constexpr uint32_t kDuration = 500;

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // Index of the action in the monster's class; -1 = none.
  int32_t intentIndex = -1;
  // An action the monster cannot use now is replaced by the class's own choice.
  bool checkUsability = false;
};

// Plays the monster's death after the blow that killed it, counts the kill for the killer and then
// takes the monster off the board.
class DskMonsterDeathController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterDeathController)
 public:
  static constexpr uint8_t kType = 16;
  static constexpr uint32_t kDuration = 500;

  DskMonsterDeathController() = default;
  // The killer's object id (0 = none), the card play that killed (or none) and the name of what
  // killed.
  DskMonsterDeathController(uint32_t killer, const DskCardContext* context, std::string source);

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;

  uint32_t killerId = 0;
  std::string sourceName;
  // The card play that killed the monster, when it died of a card.
  std::optional<DskCardContextCache> cache;
};
