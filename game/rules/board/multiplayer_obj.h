#pragma once
// The synchronised figure shared by heroes and monsters: its id, the object controllers queued on it
// on the battle clock and the copy of its whole state that co-op peers exchange.
#include <cstdint>
#include <map>
#include <vector>

#include "dungeon/objects/visual_base_smoothed_obj.h"
#include "dungeon/objects/visual_objects.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/outline_set.h"
#include "game/rules/content/card_context.h"

class DskDungeon;

class DskMultiplayerObj : public EmwVisualBaseSmoothedObj {
  VYR_DECLARE_CLASS(DskMultiplayerObj)
 public:
  using ControllerRef = Vyr::StrongRef<DskDungeonObjController>;

  // Whether a controller runs or waits.
  bool HasControllers() const { return runningController.Get() != nullptr || !queuedControllers.empty(); }
  // Whether the running, a queued or a parallel controller keeps that card context.
  bool ControllersUseCardContext(const DskCardContext& context) const;

  // Queues the controller behind the others (or ahead of them): its start time becomes at least the
  // end of the queue, it gets the next sequence number (the first is 1) and the figure is marked
  // dirty. Nothing starts here. A null controller is refused.
  virtual void PushController(DskDungeonObjController* controller, bool atFront = false);
  // The end time of the newest queued controller, else of the running one, else the figure's time.
  uint32_t GetControllersEndTime() const;
  // Once per update: parallel controllers that are done finish; the running one finishes when it is
  // done or its time is over; then at most one due queued controller starts.
  void ProcessControllers(DskDungeon* arena);
  // Starts a controller beside the queue under its type id, replacing (and finishing) one of that
  // type.
  void SetParallelController(DskDungeon* arena, DskDungeonObjController* controller);
  DskDungeonObjController* GetParallelController(uint8_t typeId) const;
  // Finishes the controller when it is the one running beside the queue for its type.
  bool StopParallelController(DskDungeon* arena, DskDungeonObjController* controller);

  // The figure's whole state for a co-op peer, and its reading. A state that cannot be read whole
  // changes nothing and answers false.
  virtual void EncodeFullState(Vyr::File* stream) {}
  virtual bool DecodeFullState(Vyr::File* stream, DskDungeon* arena) { return false; }
  // How far above the figure's foot a ping marker on it stands; the figure's animation height is
  // taken off once figures carry their hierarchy.
  virtual float GetPingLift() const { return 50.0f; }

  // 0 = no object; 1 to 199 heroes, 200 and above monsters.
  uint32_t id = 0;
  // A controller was queued, or a parallel one came or went; read and cleared by the co-op sync.
  bool dirty = false;
  // This machine changes the figure (always in single player).
  bool authoritative = true;
  bool createdOnServer = false;
  // One of 16 directions; the figure's animation faces it.
  uint8_t direction = 0;
  // The arena's battle clock in milliseconds, copied at the start of every update.
  uint32_t time = 0;
  ControllerRef runningController;
  std::vector<ControllerRef> queuedControllers;
  std::map<uint8_t, ControllerRef> parallelControllers;
  // Sequence numbers of the finished controllers, in order; read by the co-op sync.
  std::vector<uint32_t> finishedSequences;
  // Makes the next DecodeFullState adopt the peer's state.
  bool resyncPending = false;
  uint32_t sequenceCounter = 0;
  // Sent and stored with the full state; nothing else reads it.
  uint32_t syncedValue = 0;
  // The outlines drawn around the figure, aged by each figure's own update.
  DskOutlineSet outlines;

 protected:
  // The texture of the figure's hierarchy stays decoded after the battle, as the interface's atlas
  // does: the next battle's figures of that look find it loaded.
  void KeepFigureTexture();
  // One controller of a full state: the type byte, then the controller's own encoding; a null entry
  // is the byte 0.
  static void EncodeController(Vyr::File* stream, DskDungeonObjController* controller);
  // Reads one controller with the figure's id table; null for a type byte 0, an unknown type or a
  // short stream.
  virtual ControllerRef DecodeController(Vyr::File* stream) { return {}; }
  // Reads a count and that many controllers; false when one cannot be read.
  bool DecodeControllerList(Vyr::File* stream, std::vector<ControllerRef>& out);
  // Writes the queue part of a full state: the running and queued controllers, then the parallel
  // ones.
  void EncodeControllers(Vyr::File* stream);
  // Applies decoded queue and parallel lists; false when the agreement test failed and the queue was
  // reset to the peer's.
  bool ApplyDecodedQueue(std::vector<ControllerRef>& decoded);
  void ApplyDecodedParallel(DskDungeon* arena, std::map<uint8_t, ControllerRef>& decoded);
};
