#pragma once
// The battle figures: the synchronised figure shared by heroes and monsters (its id, the object
// controllers queued on it on the battle clock and the copy of its whole state that co-op peers
// exchange) and the hero's figure, which plays the controllers that present every change to the
// hero, takes hits and dies.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/objects/visual_base_smoothed_obj.h"
#include "engine/core/object.h"
#include "game/rules/content/block_indicator.h"
#include "game/rules/content/card_context.h"
#include "game/rules/board/outline_set.h"

// A change of a battle figure played over time on the battle clock, and its wire form.


namespace Vyr {
class File;
}  // namespace Vyr
class DskDungeon;
class DskMultiplayerObj;

// A change of a figure played over time on the battle clock. It is queued on the figure, started
// when the clock reaches its start time and the figure's previous controller is done, and finished
// when its time is over (or earlier when Update says so). Observers hear when it starts, finishes
// and what it reports; they are held weakly.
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

// The synchronised figure shared by heroes and monsters: its id, the object controllers queued on it
// on the battle clock and the copy of its whole state that co-op peers exchange.


namespace Vyr {
class File;
}  // namespace Vyr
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

// The hero's figure, which plays the controllers that present every change to the hero, takes hits
// and dies.


namespace Vyr {
class File;
class HierMover;
}  // namespace Vyr
class IDskBattleCharacter;
class DskCharacterDungeonComponent;
class DskDungeon;

class DskCharacterObjController;

class DskCharacterObj : public DskMultiplayerObj {
  VYR_DECLARE_CLASS(DskCharacterObj)
 public:
  enum State : int32_t {
    STATE_NONE = 0,
    STATE_IDLE = 1,
    STATE_APPEARING = 4,
    STATE_DISAPPEARING = 5,
    STATE_DEAD = 6,
  };
  static constexpr int32_t kStateDead = STATE_DEAD;
  // Whether the value is one of the states above.
  static bool IsKnownState(int32_t value);
  static constexpr uint32_t kObjectFlags = 0x1028B;
  // The pointer rests this long on the figure before its tooltip is wanted.
  static constexpr float kHoverDelay = 0.5f;
  // The rim drawn around the hovered figure: bolder while the gamepad is the input device.
  static constexpr uint32_t kHoverRimPad = 0xFFFCDD8Eu, kHoverRimMouse = 0xFFDEAD60u;
  // Flag 0x20 of a hit: the hit ignores block.
  static constexpr uint8_t kHitIgnoresBlock = 0x20;

  // What a hit carries: a signed amount and its flags.
  struct HitRecord {
    int16_t amount = 1;
    uint8_t flags = 0;
  };

  DskCharacterObj();
  ~DskCharacterObj() override;

  // Binds the figure to the hero's run state (an object implementing IDskBattleCharacter): layer 2,
  // the figure's flags, the hero's hierarchy facing direction 0 and its overhead offset, the block
  // indicator's texture, font and crush effect; state 0.
  void Init(Vyr::Object* characterInstance);
  // Keeps the hero's battle values and points them back at this figure.
  void SetBattleComponent(DskCharacterDungeonComponent* component);
  // The hero's battle values: the component set, else the run state's.
  DskCharacterDungeonComponent* GetBattleComponent() const;
  bool IsDead() override { return state == STATE_DEAD; }
  // Whether the hero is played on this machine (a single-player or local co-op hero).
  bool IsLocalCharacter() const;
  bool IsAlive() const;

  Vyr::Object* GetCharacterInstance() const { return characterInstance_.GetAs<Vyr::Object>(); }
  IDskBattleCharacter* GetCharacter() const;
  // The hero's displays are refreshed on the next update.
  void MarkForRefresh() { refreshPending = true; }

  // Places and advances the animation, plays the controllers, then the state's follow-ups, the
  // overhead values, the outlines and the hover.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Shadows, outline rings, the hover rim while drawn on top, then the body; nothing before Init.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Where the hero's tooltip goes: at the figure's screen anchor, below it when the figure stands
  // above the board's centre (anchor 1), else above it on the side towards the centre (anchor 2
  // left of a figure right of the centre, anchor 0 right of one left of it).
  struct TooltipPlacement {
    Vyr::Point2D<float> position;
    int32_t anchor;
  };
  // The tooltip the hover asks for once the pointer has rested on the figure for the hover delay;
  // none before that or without an arena. The tooltip display takes it from here.
  std::optional<TooltipPlacement> GetTooltipRequest(DskDungeon* arena) const;
  // Nothing unchanged; the state's entry steps, then the state is stored.
  void SetState(int32_t newState);
  // Fades out the current mover and attaches the new one (kept weakly).
  void SetMover(Vyr::HierMover* mover);
  Vyr::HierMover* GetCurrentMover() const;
  // Fades out the current mover over 0.2 s and forgets it.
  void DropMover();
  // The figure materialises: a teleport mover, a light flash and the teleport sound.
  void TeleportIn();
  void RecomputeDamagePrediction();
  // Applies a hit: 0 no HP lost, 1 HP lost, 2 killed (then Die).
  int TakeHit(EmwDungObj* source, const HitRecord& hit, DskDungeon* arena);
  // On the authoritative machine queues the mana drain and the death; then the death hooks and
  // voice.
  void Die(DskDungeon* arena);
  // Plays a sound at the figure (gain 1.0) while the arena has a sound device.
  void PlaySound(DskDungeon* arena, const char* file, int32_t priority = 1);
  enum VoiceKind : int32_t { VOICE_IDLE = 0, VOICE_HIT = 1, VOICE_DEATH = 2 };
  // Plays one "voices\<class>_<idle|hit|death>_<variant>.ogg" line of the hero class. Every call takes
  // one draw of the shared random generator; a kind outside the three builds an empty kind text and
  // plays at the lowest priority. Nothing plays while the sound device is down or the file is missing.
  static void PlayVoice(const std::string& characterClass, int32_t kind);
  bool GetDeltoid(EmwDeltoidShape& shape) override;
  // Draws the overhead display at the figure's screen anchor: the incoming-damage number while a
  // hit is predicted, then the block indicator.
  void DrawOverhead(float x, float y);

  void EncodeFullState(Vyr::File* stream) override;
  bool DecodeFullState(Vyr::File* stream, DskDungeon* arena) override;

  int32_t state = STATE_IDLE;
  bool refreshPending = false;
  // While set, the battle screen reports the hero's block changes to the achievements.
  bool blockWatched = false;
  bool deathShown = false;
  // Overhead display: fade A shows the block indicator, fade B the incoming-damage number.
  DskBlockIndicator blockIndicator;
  Vyr::Point2D<float> displayOffset{0.0f, -50.0f};
  int32_t predictedTotal = 0;
  int32_t predictedSeverity = 0;
  float fadeA = 1.0f, fadeB = 1.0f;
  bool showA = true, showB = true;
  float pulse = 0.0f;
  float heightOffset = 120.0f;
  // The incoming-damage amounts the attack prediction stores.
  int32_t predicted[4] = {};
  float hoverTime = 0.0f;
  // The threat links drawn while the figure is hovered, and the time to their next refill.
  Vyr::WeakRef linksRenderer;
  float linksRefreshTimer = 0.0f;
  static constexpr uint32_t kThreatLinkColour = 0xC0FF3028u;
  static constexpr float kThreatLinksRefresh = 0.5f;
  static constexpr float kThreatLinksKeep = 0.25f;

  // Keeps the links to the monsters that target this hero alive for a quarter second more,
  // refilling them every half second; makes a renderer when none lives.
  void RefreshThreatLinks(float dt, DskDungeon* arena);
  // The monsters the hover marked as threatening (highlighted); the figure clears the marks it made
  // once its hover ends.
  std::vector<Vyr::WeakRef> threateningMonsters;

 protected:
  ControllerRef DecodeController(Vyr::File* stream) override;

 private:
  Vyr::WeakRef characterInstance_;
  Vyr::StrongRef<DskCharacterDungeonComponent> battleComponent_;
  Vyr::WeakRef currentMover_;

  // While the idle figure is hovered and no ping marker shows: the hover time grows, its sector
  // flashes and it is drawn on top; otherwise all of it stops.
  void UpdateHover(float dt, DskDungeon* arena);
  // Sets or clears the draw-on-top flag on the figure and on the objects following it.
  void SetDrawOnTop(DskDungeon* arena, bool on);
};

// The base of the controllers that act on a monster figure, and their type bytes on the wire.


class DskDungeon;
class DskMultiplayerObj;

// The base of the controllers that act on a monster figure; the monster code adds the kinds.
class DskMonsterObjController : public DskDungeonObjController {
  VYR_DECLARE_CLASS(DskMonsterObjController)
 public:
  // Type bytes of the monster controllers, as they travel to co-op peers.
  enum Type : uint8_t {
    TYPE_NONE = 0,
    TYPE_ATTACK = 1,
    TYPE_WALK = 2,
    TYPE_JUMP = 3,
    TYPE_TELEPORT = 4,
    TYPE_HIT = 5,
    TYPE_HP = 6,
    TYPE_MAX_HP = 7,
    TYPE_STRENGTH = 8,
    TYPE_BLOCK = 9,
    TYPE_FREEZE = 10,
    TYPE_STUN = 11,
    TYPE_PUSH_STUN = 12,
    TYPE_ESCAPE = 13,
    TYPE_APPEAR = 14,
    TYPE_CHOOSE_INTENT = 15,
    TYPE_DEATH = 16,
    TYPE_WAIT = 17,
    TYPE_SPARK_SUMMON = 18,
    TYPE_INFLUENCE = 19,
    TYPE_DEVOUR = 20,
  };
  int32_t GetSide() override { return kMonsterSide; }

  // Called by the monster right after queuing the controller, while a battle arena exists.
  virtual void OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {}
  // A cue to the observers only: the ids and the value the controller reports.
  void NotifyCue(DskDungeon* arena, DskMultiplayerObj* figure, std::vector<uint32_t> ids, int32_t value);
};
