#pragma once
// A change of a figure played over time on the battle clock. It is queued on the figure, started
// when the clock reaches its start time and the figure's previous controller is done, and finished
// when its time is over (or earlier when Update says so). Observers hear when it starts, finishes
// and what it reports; they are held weakly.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"

class DskDungeon;
class DskMultiplayerObj;

class DskDungeonObjController : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskDungeonObjController)
 public:
  static constexpr int32_t kHeroSide = 1;
  static constexpr int32_t kMonsterSide = 2;

  // Appends the observer; one already listed is logged and appended again.
  void AddObserver(Vyr::Object* observer);
  // Drops dead observers, then passes the event to each until one answers 0 (result 0, else 1).
  int NotifyEvent(Vyr::VyrEvent* event);
  // The list as it travels: weak references, some possibly empty.
  std::vector<Vyr::WeakRef>& Observers() { return observers_; }

  virtual bool HasDuration() { return true; }
  // Milliseconds.
  virtual uint32_t GetDuration() { return 0; }
  uint32_t GetEndTime() { return startTime + GetDuration(); }
  // How far the controller is on the arena's clock: 0 before its start, capped at 1; 1 without a
  // duration.
  float GetProgress(DskDungeon* arena);

  // The base sends DskEventObjControllerStarted to the observers, then to the arena.
  virtual void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure);
  // True when the controller is finished before its time.
  virtual bool Update(DskDungeon* arena, DskMultiplayerObj* figure) { return false; }
  // DskEventObjControllerCustom with the buffer and the value, to the observers only.
  virtual void NotifyObservers(DskDungeon* arena, DskMultiplayerObj* figure, std::vector<uint8_t> buffer,
                               int32_t value);
  // The base sends DskEventObjControllerFinished to the observers, then to the arena.
  virtual void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure);

  // The wire form after the type byte: start time, sequence number, source id, the observers, then
  // the kind's own fields. Decode answers false when the stream ends early or holds a count or a
  // length beyond its bytes.
  virtual void Encode(Vyr::File* stream);
  virtual bool Decode(Vyr::File* stream);
  // The fields Encode writes and Decode reads, one list for both: a kind lists its own after calling
  // its base's Encode or Decode.
  template <class S>
  bool Fields(S& s);

  // Whether the controller still keeps that card context (its card and play).
  virtual bool UsesCardContext(const DskCardContext& context) { return false; }
  // The id that names the controller's class on the wire; 0 for none.
  virtual uint8_t GetTypeId() { return 0; }
  // 1 for a hero's controller, 2 for a monster's; carried by its events.
  virtual int32_t GetSide() { return 0; }

  uint32_t startTime = 0;
  uint32_t sequence = 0;
  uint32_t sourceId = 0;

 private:
  std::vector<Vyr::WeakRef> observers_;
};
