#pragma once
// The object controllers that present every change to a hero on its figure: appearance, hits, HP,
// the maxima, mana, block, the death and the melee attack. Each applies its change when it starts,
// so the numbers change in step with the animation.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/card_context_cache.h"

class DskCharacterObjController : public DskDungeonObjController {
  VYR_DECLARE_CLASS(DskCharacterObjController)
 public:
  enum TypeId : uint8_t {
    TYPE_APPEAR = 1,
    TYPE_HIT = 2,
    TYPE_HP = 3,
    TYPE_MAX_HP = 4,
    TYPE_MANA = 5,
    TYPE_BLOCK = 6,
    TYPE_MAX_BLOCK = 7,
    TYPE_DEATH = 8,
    TYPE_MELEE_ATTACK = 9,
  };

  int32_t GetSide() override { return kHeroSide; }
  // Reads the type byte and the controller of that id in the hero table; null for 0, an unknown id
  // (logged) or a controller that cannot be read.
  static Vyr::StrongRef<DskCharacterObjController> DecodeAction(Vyr::File* stream);

 protected:
  static DskCharacterObj* Hero(DskMultiplayerObj* figure);
  // The duration of a value change: 500 ms at normal monster speed with the default effect, else 1.
  static uint32_t ValueChangeDuration(bool defaultEffect);
};

class DskCharacterDungeonComponent;

// The shared shape of the HP, maxima, mana and block controllers: a change and whether the default
// effect plays.
class DskCharacterValueController : public DskCharacterObjController {
 public:
  uint32_t GetDuration() override { return ValueChangeDuration(defaultEffect); }
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  int32_t change = 0;
  bool defaultEffect = true;

 protected:
  // The hero's battle values, or null.
  static DskCharacterDungeonComponent* Values(DskMultiplayerObj* figure);
  // value + change, kept within low and high.
  int16_t Changed(int32_t value, int32_t low = 0, int32_t high = 32767) const;
};

class DskCharacterAppearController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterAppearController)
 public:
  uint32_t GetDuration() override { return 1000; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_APPEAR; }
};

class DskCharacterHitController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterHitController)
 public:
  uint32_t GetDuration() override { return duration; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_HIT; }
  void SetContext(const DskCardContext& context) { cache.emplace().Assign(context); }

  DskCharacterObj::HitRecord hit;
  uint32_t sourceObjectId = 0;
  std::optional<uint32_t> swish;
  uint32_t duration = 250;
  int32_t result = 0;
  std::optional<DskCardContextCache> cache;
};

class DskCharacterHPController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterHPController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  uint8_t GetTypeId() override { return TYPE_HP; }

  // The change cannot bring HP below 1.
  bool keepAlive = false;
  std::string reason;
};

class DskCharacterMaxHPController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterMaxHPController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MAX_HP; }
};

class DskCharacterManaController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterManaController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MANA; }
};

class DskCharacterBlockController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterBlockController)
 public:
  // Sets the change and the effect flag and, with a context, keeps it.
  void Setup(int32_t change, bool defaultEffect, const DskCardContext* context, bool hasContext);
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // The value change, then the card context cache with its presence flag.
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_BLOCK; }

  std::optional<DskCardContextCache> cache;
};

class DskCharacterMaxBlockController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterMaxBlockController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MAX_BLOCK; }
};

class DskCharacterDeathController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterDeathController)
 public:
  uint32_t GetDuration() override { return 1500; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_DEATH; }
};

class DskCharacterMeleeAttackController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterMeleeAttackController)
 public:
  // Speeds at or below 0 (from data or a peer) count as this.
  static constexpr float kMinSpeed = 0.1f;

  // floor(1000 / speed) milliseconds.
  uint32_t GetDuration() override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_MELEE_ATTACK; }
  void SetContext(const DskCardContext& context) { cache.Assign(context); }
  float GetSpeed() const { return speed > kMinSpeed ? speed : kMinSpeed; }

  float speed = 2.0f;
  DskCardContextCache cache;
  float progress = 0.0f;
  uint8_t savedDirection = 0;
};
