#pragma once
// The live object behind a status effect, a lasting card or artifact effect or a battle-wide rule.
// Each is made from an influence class, which names the concrete kind and carries its parameters;
// the instance holds the counter the player sees, the figure it is bound to and the flags that
// execution and co-op sync need.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_instance.h"

class DskCharacterDungeonComponent;
class DskDungeon;
class EmwDungObj;
class IDskRunningBattle;

class DskInfluenceInstanceBase : public Vyr::Object, public IDskInfluenceBehaviour {
  VYR_DECLARE_CLASS(DskInfluenceInstanceBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Seconds an activation stays highlighted.
  static constexpr float kHighlightTime = 0.1f;
  // When an influence runs: after the heroes' turn draw, at the end of the heroes' turn, at the end
  // of the monsters' turn.
  enum Phase : int32_t { PHASE_TURN_START = 0, PHASE_HEROES_TURN_END = 1, PHASE_MONSTERS_TURN_END = 2 };
  // The class name written for an instance without class.
  static constexpr const char* kNoClassName = "Nullptr";

  explicit DskInfluenceInstanceBase(std::string name);
  ~DskInfluenceInstanceBase() override;
  // A new instance of the class's behaviour, initialised from the class; null when its class name
  // does not name a concrete behaviour. The caller owns one reference.
  static DskInfluenceInstanceBase* Create(DskInfluenceClass* influenceClass, uint32_t linkedValue);

  // Takes the class (releasing any previous one), the linked character id, the class's default
  // counter (no event) and the class's name.
  virtual void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId);
  virtual void SetLinkedCharacterId(uint32_t id) { linkedCharacterId_ = id; }
  virtual int32_t GetCounter() { return counter_; }
  // A changed value marks the instance dirty and tells the parents.
  virtual void SetCounter(int32_t value);
  // Whether the widget shows the counter as a number.
  virtual bool ShowsCounter() = 0;
  // Whether the influence belongs to the battle rather than to a hero.
  virtual bool IsGlobal() = 0;
  virtual bool IsShownInBar() { return true; }
  // Shown on a paper card rather than on the frame sprite; a class decides.
  virtual bool UsesFrameVariant() { return false; }
  // With "Removed at death": whether the owner is gone from the arena or dead. An influence bound to
  // no figure (id 0) has no owner to lose.
  virtual bool ShouldBeRemoved(DskDungeon* arena);
  virtual bool IsMarkedForRemoval() { return markedForRemoval_; }
  // Whether the counter counts stacks: pushes of the class add up into one instance.
  virtual bool IsStackable();
  // A value forces the Active state.
  virtual std::optional<bool> GetActiveOverride() { return std::nullopt; }
  // Every frame: a monster owner's highlight flag shows as Active; pending owner effects spawn.
  virtual void Tick(IDskRunningBattle* controller);
  // The co-op record of the whole instance. False, with an error line, at the first write that
  // fails: the record is then incomplete and must not be sent.
  virtual bool EncodeState(Vyr::File* stream);
  // False when the class is unknown (the rest of the record is left unread) or the record is short.
  virtual bool DecodeState(Vyr::File* stream);
  // The influence's own work in a phase: begun once, then stepped every frame until done. By
  // default a step only waits out the presentation time BeginExecute set.
  virtual void BeginExecute(const DskInfluenceExecution& execution) {}
  virtual bool ExecuteStep(const DskInfluenceStep& step) { return presentationTimer_.CountDown(step.frameTime); }
  // The outcome of BeginExecute for the peers that do not run the influence, and its replay there.
  virtual void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {}
  virtual void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {}
  virtual void OnPartyChanged(IDskRunningBattle* controller, DskCharacterDungeonComponent* hero) {}
  // Appends the kind's parameters with their defaults to the class's "Params"; the base has none.
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // A battle message addressed to this influence.
  virtual void ProcessMessage(Vyr::File* stream) {}

  int ProcessEvent(Vyr::VyrEvent* event) override;

  bool GetActive();
  void SetActive(bool active);
  // Counts the highlight down by the frame time; when it runs out, a forced-active influence pulses
  // again and any other drops its Active flag.
  void UpdateHighlight(float frameTime);
  // Tells the parents the influence fired.
  void NotifyUsed();
  // Plays "Effects on owner" on the owner figure, except the dependent ones (spawned once, bound to
  // the influence, by AddDependentOwnerEffects).
  void TriggerOwnerEffects(DskDungeon* arena);
  // Plays "Effects on target" on each target and "Effects towards target" from the owner to each.
  void TriggerTargetEffects(DskDungeon* arena, const std::vector<EmwDungObj*>& targets);
  // Spawns the dependent effects of "Effects on owner", bound to this influence.
  void AddDependentOwnerEffects(DskDungeon* arena);
  bool AreOwnerEffectsPending() const { return ownerEffectsPending_; }
  void MarkForRemoval() { markedForRemoval_ = true; }

  // Set at construction: the bar's widget of this influence offers the influence tutorial once.
  uint8_t tutorialFlag = 1;

  // The value of the class's first parameter of that name and kind; the default, with a log line,
  // when there is none.
  int32_t GetParamInt(const char* name, int32_t fallback) const;
  float GetParamFloat(const char* name, float fallback) const;
  bool GetParamBool(const char* name, bool fallback) const;
  std::string GetParamString(const char* name, const std::string& fallback) const;
  // The counter as the runs of a loop: none below 1, at most DskContentBounds::kMaxCount.
  int32_t CounterRuns();
  // An integer parameter times the counter, within DskContentBounds::kMaxAmount either way.
  int32_t ParamTimesCounter(const char* name, int32_t fallback);

  DskInfluenceClass* GetInfluenceClass() const { return class_.Get(); }
  // The class's name, or "Nullptr" without class.
  std::string GetInfluenceClassName() const;
  uint32_t GetInstanceId() const { return instanceId_; }
  void SetInstanceId(uint32_t id) { instanceId_ = id; }
  uint32_t GetLinkedCharacterId() const { return linkedCharacterId_; }
  bool IsDirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  bool IsExecutedLocally() const { return executedLocally_; }
  void SetExecutedLocally(bool local) { executedLocally_ = local; }
  bool IsHovered() const { return hovered_; }
  float GetHighlightTime() const { return highlightTime_; }
  bool HasAnchorPoint() const { return hasAnchorPoint_; }
  const Vyr::Point2D<float>& GetAnchorPoint() const { return anchorPoint_; }
  void SetAnchorPoint(const Vyr::Point2D<float>& point) {
    anchorPoint_ = point;
    hasAnchorPoint_ = true;
  }
  void ClearAnchorPoint() { hasAnchorPoint_ = false; }

 protected:
  // How long the current execution still shows itself; 0 (done) until a kind sets it.
  DskStepTimer presentationTimer_;

  // For kinds' DeclareParams: appends one parameter object to the class's "Params".
  static void DeclareParam(DskInfluenceClass* influenceClass, ParamObject* param);
  // Sends an instance event with the instance id to the parents.
  void SendToParents(const char& kind);

 private:
  int32_t counter_ = 0;
  Vyr::Point2D<float> anchorPoint_;
  bool hasAnchorPoint_ = false;
  Vyr::StrongRef<DskInfluenceClass> class_;
  uint32_t linkedCharacterId_ = 0;
  uint32_t instanceId_ = 0;
  bool executedLocally_ = true;
  float highlightTime_ = 0.0f;
  bool active_ = false;
  bool dirty_ = false;
  bool hovered_ = false;
  bool markedForRemoval_ = false;
  bool ownerEffectsPending_ = true;
};
