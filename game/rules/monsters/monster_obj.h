#pragma once
// A monster standing on the battle board: its numbers, the intent it shows for the next monster
// turn, the actions it performs, the controllers that play every change to it on the battle clock
// (on the shared figure queue), the memory its behaviour tree keeps, and the two forms of its state
// that co-op peers exchange.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_rank.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/card_context.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/visual_monster_obj.h"

// min + r mod (max - min + 1) with r from the shared generator; a range with max below min gives min
// (the draw is still taken).
int32_t DskRollInclusive(Vyr::Point2D<int32_t> range);
// The same draw from another generator.
int32_t DskRollInclusive(Vyr::Point2D<int32_t> range, Vyr::RandomEngine& random);

class DskMonsterObj : public DskMultiplayerObj, public DskVisualMonsterObj {
  VYR_DECLARE_CLASS(DskMonsterObj)
 public:
  static constexpr uint8_t kStateDying = DMS_DISAPPEAR;
  static constexpr uint8_t kStateRemoved = DMS_DEAD;
  static constexpr int32_t kNeverStunned = 2147483647;
  // Seconds the drawn figure takes to catch up with a moved position.
  static constexpr float kSmoothTime = 0.05f;
  // Flag 0x20 of a hit: the hit ignores block.
  static constexpr uint16_t kHitPiercing = 0x20;
  // How far under the bar a hit's number starts.
  static constexpr float kDamageNumberDrop = 60.0f;
  static constexpr uint32_t kFeatureActionColour = 0xFFE18C40u;
  static constexpr uint32_t kActionColour = 0xFFFFFFFFu;

  // A hit as monsters take it.
  struct Hit {
    uint16_t damage = 0;
    uint16_t flags = 0;
  };
  // What the monster's body fills on the board.
  struct Collider {
    Vyr::Point2D<float> position{0, 0};
    Vyr::Point3D<float> size{0, 0, 0};
    float centerOffset = 0;
    bool valid = false;
  };
  // Score run event types of a boss kill.
  enum BossScore : int32_t { SCORE_BOSS_IN_SECTOR = 101, SCORE_BOSS_ELSEWHERE = 102, SCORE_FINAL_BOSS = 103 };

  DskMonsterObj();
  ~DskMonsterObj() override;

  // ---- the board's monsters ----
  // A new monster figure on the board, initialised with its setup value, the monster class (Init
  // after the id is set; a null class leaves the figure uninitialised for the caller); id 0 takes
  // the board's next monster id. An id in use logs and gives that monster, untouched. The figure
  // is listed under its id unless that is DskDungeon::kUnlistedMonsterId.
  static Vyr::StrongRef<DskMonsterObj> CreateOn(DskDungeon& arena, DskMonsterClass* setup, uint32_t id);
  // The board's live monster figures in ascending id order, appended.
  static void CollectOn(const DskDungeon& arena, std::vector<DskMonsterObj*>& out);
  // Stable, by whole-unit x, then whole-unit y.
  static void SortByPosition(std::vector<DskMonsterObj*>& monsters);
  static void ClearIntentsOn(DskDungeon& arena);

  // Binds the class and rolls HP and strength; sizes the sequence counters and fills the bar.
  void Init(DskMonsterClass* monsterClass);

  // Hit points at 0 or below, or disappearing, dead or beyond.
  bool IsDead() override { return hitPoints <= 0 || state == DMS_DISAPPEAR || state >= DMS_DEAD; }
  // A ping marker stands over the bar.
  float GetPingLift() const override { return -(10.0f + barOffset); }
  // Not dead yet, but a death controller runs or waits.
  bool IsDying();
  // Summoned during the battle by another monster.
  bool IsSummoned() const { return summonerId != 0; }

  // The monster's class, or null. Setting it gives the monster a fresh counter per sequence-counter
  // index of the class, each -1.
  DskMonsterClass* GetMonsterClass() const { return monsterClass_.Get(); }
  void SetMonsterClass(DskMonsterClass* monsterClass);
  // A boss class: a boss of floor 12 only, else a miniboss.
  bool IsBoss() const { return monsterClass_ && monsterClass_->boss; }
  DskMonsterRank GetRank() const;

  // ---- frame ----
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The board's passes draw the visual part: the figure in the main pass, bar and label on top.
  void Render(float dt, EmwDungeonBase* scene) override { RenderVisual(dt, scene); }
  void RenderTop(float dt, EmwDungeonBase* scene) override { RenderVisualOverlay(dt, scene); }
  // A hit from the board (a missile or a blast) plays the script's damage reaction.
  int OnHit(EmwDungeonBase*, int32_t damage, uint32_t hitFlags) override { return OnVisualHit(damage, hitFlags); }
  // Finishes the running controller when done, else starts the due front one; then the parallel
  // controllers advance unless a queued controller still runs.
  void RunControllers(DskDungeon* arena);
  // The running action advances; with none running the front pending action starts.
  void RunActions(float dt, DskDungeon* arena);

  // ---- controllers ----
  // Numbers the controller, queues it at the front or the back, tells it it was queued, then moves
  // start times so none starts before the one ahead of it ends.
  void PushController(DskDungeonObjController* controller, bool atFront = false) override;
  // Starts a controller of a type not running beside the queue; false when one of its type runs.
  bool StartParallelController(DskDungeonObjController* controller, DskDungeon* arena);

  // ---- actions and intents ----
  DskMonsterActionBase* GetIntent() const { return intent_.Get(); }
  // Sets the intent for the next turn (none clears it); with `checkUsable` an action that cannot be
  // used now is replaced by a new choice on the authoritative side.
  void SetIntent(DskMonsterActionBase* action, DskDungeon* arena = nullptr, bool checkUsable = false);
  void SetIntentShown(bool shown);
  bool IsIntentShown() const { return intentShown_; }
  // The intent is hidden, queued to be performed and cleared.
  void PerformIntent();
  // The action to take: the preferred intent once when usable, else the class's choice.
  DskMonsterActionBase* GetMonsterAction(DskDungeon* arena);
  bool IsActionUsable(DskDungeon* arena, DskMonsterActionBase* action);
  // Whether the intent's attacks aim at that hero.
  bool IsTargeting(DskDungeon* arena, DskCharacterObj* character);
  void PushAction(DskMonsterActionBase* action, bool atFront);
  // Ends the running action; unless interrupted its chain's first action runs next.
  void NotifyActionEnded(DskMonsterActionBase* action, bool interrupted);
  const std::vector<Vyr::StrongRef<DskMonsterActionBase>>& GetPendingActions() const { return pendingActions_; }
  void SetPreferredIntent(std::optional<uint32_t> index) { preferredIntent_ = index; }
  std::optional<uint32_t> GetPreferredIntent() const { return preferredIntent_; }
  // Redraws the intent display; counted so the battle's effect on it can be seen.
  virtual void RefreshIntentIcon() { ++intentRefreshCount; }

  // ---- damage and death ----
  // 0 no HP lost, 1 HP lost, 2 killed.
  // The card context is the play that dealt the hit, or null.
  int TakeDamage(EmwDungObj* attacker, Hit hit, DskDungeon* arena, const DskCardContext* context,
                 const std::string& deathEffectText);
  void OnDamaged(DskDungeon* arena, EmwDungObj* attacker, Hit hit, int32_t hpLoss, int32_t absorbed,
                 const std::string& text);
  void OnKilled(DskDungeon* arena, EmwDungObj* killer, const DskCardContext* context,
                const std::string& deathEffectText);
  void OnBossKilled(DskDungeon* arena);
  void SetBlock(int32_t value);
  // A boss is never summoned.
  void SetSummoned(uint32_t summoner);
  // The visual state change and the monster's light and marker on top.
  void SetState(uint32_t newState, int32_t transition) override;
  Collider GetCollider();

  // ---- behaviour memory ----
  int16_t GetSequenceCounter(int32_t index) const;
  // Changes the counter only where this machine decides for the monster and the index is inside.
  void SetSequenceCounter(int32_t index, int16_t value);
  const std::vector<int16_t>& GetSequenceCounters() const { return sequenceCounters_; }
  DskMonsterActionBase* GetRunningAction() const { return runningAction_.Get(); }
  void SetRunningAction(DskMonsterActionBase* action) { runningAction_ = action; }
  const std::vector<Vyr::StrongRef<DskMonsterActionBase>>& GetActionHistory() const { return actionHistory_; }
  void AppendToActionHistory(DskMonsterActionBase* action) { actionHistory_.emplace_back(action); }

  // ---- immunities ----
  bool CanBeStunned(EmwDungeonBase* dungeon);
  bool CanBeFrozen(EmwDungeonBase* dungeon);

  // The factor of a base value on a floor: (B + ceil(floors past 12 x B x 10 / 100)) / B, at least
  // 1; a base of 0 or less gives 1.
  static float GetFloorMultiplier(int32_t floor, int32_t base);

  // ---- co-op ----
  // The incremental state; DecodeState answers false only when the stream cannot be read whole (the
  // monster is then unchanged and asks for a resync).
  void EncodeState(Vyr::File* stream);
  bool DecodeState(Vyr::File* stream, DskDungeon* arena);
  void EncodeFullState(Vyr::File* stream) override;
  bool DecodeFullState(Vyr::File* stream, DskDungeon* arena) override;

  int32_t hitPoints = 1, maxHitPoints = 1, block = 0, strength = 0;
  int32_t baseStrength = 0, baseMaxHitPoints = 0;
  int32_t originSector = -1;
  uint32_t ownerCharacterId = 0;
  // Object id of the monster that summoned this one; 0 = not summoned.
  uint32_t summonerId = 0;
  float barOffset = 0;
  uint32_t intentRefreshCount = 0;
  bool stunImmune = false;
  bool freezeImmune = false;
  int32_t turnsSinceStun = kNeverStunned;
  bool resyncRequested = false;
  // The name string id shown last (for the battle log and tests).
  std::string lastShownActionName;

 protected:
  EmwDungObj* VisualBody() override { return this; }
  // The outline rings (targeting, influences) around the figure, at its opacity.
  void RenderBehindFigure(float dt, Vyr::Point2D<float> at) override { outlines.Render(dt, alpha, this, at.x, at.y); }
  ControllerRef DecodeController(Vyr::File* stream) override;

 private:
  void ShowActionName(DskMonsterActionBase* action);
  // The intent display of the current intent with that shown flag.
  void ApplyIntentDisplay(bool shown);
  // Reads fields 1 to 11; false when the stream ends early or a count is beyond its bytes.
  struct DecodedState;
  bool ReadState(Vyr::File* stream, DecodedState& out);
  void WriteState(Vyr::File* stream);
  // Appends the peer's controllers behind what is known; false when the numbers leave a gap.
  bool MergeControllers(std::vector<ControllerRef>& decoded);
  void ApplyParallel(DskDungeon* arena, std::map<uint8_t, ControllerRef>& decoded);

  Vyr::StrongRef<DskMonsterClass> monsterClass_;
  Vyr::StrongRef<DskMonsterActionBase> intent_;
  Vyr::StrongRef<DskMonsterActionBase> runningAction_;
  std::vector<Vyr::StrongRef<DskMonsterActionBase>> pendingActions_;
  std::vector<Vyr::StrongRef<DskMonsterActionBase>> actionHistory_;
  std::vector<int16_t> sequenceCounters_;
  std::optional<uint32_t> preferredIntent_;
  bool intentShown_ = false;
};
