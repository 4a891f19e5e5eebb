#pragma once
// The monster object controllers as far as the monster actions queue them: the shared base with its
// timing and observers, the event record it sends, the wait and escape controllers, and the type
// bytes of the controllers that actions look up among a monster's parallel controllers. How each
// controller changes the monster, and their co-op payloads, come with the monster battle object.
#include <cstdint>
#include <vector>

#include "engine/core/singleton.h"
#include "game/battle/battle_figures.h"

class DskMonsterObj;
class EmwDungeonBase;

// Tags of DskControllerEvent records.
extern const char DskControllerEventBegin;
extern const char DskControllerEventCue;
extern const char DskControllerEventFinish;
extern const char DskControllerEventTargetDamaged;
extern const char DskControllerEventTargetKilled;

class DskMonsterObjController;

// What a controller tells its observers and the board when it begins, reaches its cue or finishes.
struct DskControllerEvent : Vyr::VyrEvent {
  enum ObjectKind : uint32_t { OBJECT_HERO = 1, OBJECT_MONSTER = 2 };
  uint32_t objectKind = OBJECT_MONSTER;
  uint32_t reserved = 0;
  EmwDungObj* figure = nullptr;
  DskDungeonObjController* controller = nullptr;
  EmwDungeonBase* dungeon = nullptr;
  std::vector<uint32_t> ids;
  int32_t value = 0;
};

class DskMonsterObjController : public DskDungeonObjController, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskMonsterObjController)
 public:
  // The type bytes co-op messages carry; 0 is no controller.
  enum Type : uint8_t {
    TYPE_NONE = 0,
    TYPE_FREEZE = 10,
    TYPE_STUN = 11,
    TYPE_ESCAPE = 13,
    TYPE_WAIT = 17,
  };

  virtual uint8_t GetType() const { return TYPE_NONE; }
  // Milliseconds on the battle clock; 0 for the controllers that run until stopped.
  virtual uint32_t GetDuration() const { return 0; }
  uint32_t GetEndTime() const { return startTime + GetDuration(); }
  // The controller starts and ends: its observers, then the board's event processing, hear of it.
  virtual void NotifyBegin(EmwDungeonBase* dungeon, DskMonsterObj* monster);
  virtual void NotifyFinish(EmwDungeonBase* dungeon, DskMonsterObj* monster);

  uint32_t startTime = 0;
  uint32_t sequenceNumber = 0;
  uint32_t causingCharacterId = 0;

 protected:
  void Notify(const char* tag, EmwDungeonBase* dungeon, DskMonsterObj* monster);
};

// A pause on the monster's queue.
class DskMonsterWaitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterWaitController)
 public:
  DskMonsterWaitController() = default;
  // An object the wait keeps alive until it ends (or none) and the pause in milliseconds.
  DskMonsterWaitController(Vyr::RefObj* extra, uint32_t durationMs) : extraReference(extra), duration(durationMs) {}
  uint8_t GetType() const override { return TYPE_WAIT; }
  uint32_t GetDuration() const override { return duration; }

  Vyr::StrongRef<Vyr::RefObj> extraReference;
  uint32_t duration = 0;
};

// Takes the monster off the board with the chosen transition.
class DskMonsterEscapeController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterEscapeController)
 public:
  static constexpr uint32_t kDuration = 1500;
  DskMonsterEscapeController() = default;
  explicit DskMonsterEscapeController(int32_t transition) : transitionType(transition) {}
  uint8_t GetType() const override { return TYPE_ESCAPE; }
  uint32_t GetDuration() const override { return kDuration; }

  int32_t transitionType = -1;
};
