#pragma once
// The controllers that change a monster's numbers when their turn on the monster's queue comes: a
// hit, HP, maximum HP, strength and block. Each does nothing (and says nothing) on a monster that is
// already down, and ends at its first update then.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/card_context_cache.h"

// What the HP, maximum HP and block controllers share: a change over a duration. Not a class of its
// own on the registry: each kind's base there is the monster controller.
class DskMonsterValueController : public DskMonsterObjController {
 public:
  uint32_t GetDuration() override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 0;
  int32_t change = 0;
  bool showEffect = true;
};

class DskMonsterHPController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterHPController)
 public:
  uint8_t GetTypeId() override { return TYPE_HP; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
};

class DskMonsterMaxHPController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterMaxHPController)
 public:
  uint8_t GetTypeId() override { return TYPE_MAX_HP; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
};

// Block travels with its change ahead of its duration.
class DskMonsterBlockController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterBlockController)
 public:
  DskMonsterBlockController() { showEffect = false; }
  uint8_t GetTypeId() override { return TYPE_BLOCK; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  // The sound of a block change from old to new; null when nothing changed.
  static const char* ChooseSound(int32_t oldBlock, int32_t newBlock);
};

class DskMonsterStrengthController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterStrengthController)
 public:
  uint8_t GetTypeId() override { return TYPE_STRENGTH; }
  uint32_t GetDuration() override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 250;
  int32_t change = 0;
  // Set by some creators and carried to peers; the controller does not read it.
  uint8_t creatorFlag = 0;
  bool resetToBase = false;
  bool showEffect = true;
};

// One hit on the monster, with the card play that dealt it when there was one.
class DskMonsterObj;

class DskMonsterHitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterHitController)
 public:
  static constexpr uint32_t kDefaultDuration = 250;
  // Flag 0x20 of the damage flags: the hit ignores block.
  static constexpr uint8_t kPiercing = 0x20;

  // The monster's "speed_up_monster_actions" factor for one more quick action (counted by the
  // influence); 1 without the influence.
  static float GetSpeedUpFactor(DskDungeon* arena, DskMonsterObj* monster);

  uint8_t GetTypeId() override { return TYPE_HIT; }
  uint32_t GetDuration() override { return duration; }
  // Shortened by the monster's speed-up of consecutive actions.
  void OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  // Keeps a snapshot of the play that dealt the hit.
  void SetContext(const DskCardContext& context);

  uint16_t damage = 1;
  uint8_t damageFlags = 0;
  uint32_t sourceObjectId = 0;
  uint32_t swooshKind = 0;
  bool showSwoosh = false;
  uint32_t duration = kDefaultDuration;
  std::string sourceName;
  // The card play that dealt the hit, when there was one; rebuilt on the arena when the hit runs.
  std::optional<DskCardContextCache> cache;
};
