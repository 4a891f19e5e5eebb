#pragma once
// The blocks a monster class describes its behaviour with: intents (actions, which may chain or hold
// further actions), passive features and the actions run when the monster is damaged. Every block
// has a number unique within its monster class and a range of the monster's sequence counters.
// Concrete actions and features, and how the battle runs them, live with the monsters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/resource_class.h"

class DskMonsterBlockBase : public Vyr::Object, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskMonsterBlockBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskMonsterBlockBase(std::string name);
  ~DskMonsterBlockBase() override;

  // A block without child groups of its own takes nothing: the owning monster class renumbers, and
  // the framework sees VYR_GROUP_NONE or 0.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // How many of the monster's sequence counters the block and its children use.
  virtual int32_t GetTotalSequenceCounters();
  // Takes the next id and the current counter index, then advances the index by the block's total;
  // answers that total. Blocks with children number them after themselves.
  virtual int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter);
  // This block or one below it with that id; null in the base.
  virtual DskMonsterBlockBase* FindById(int32_t id);

  int32_t GetId() const { return id_; }
  int32_t GetFirstSequenceCounterIndex() const { return firstSequenceCounter_; }

 protected:
  // Asks the monster class above the block, if any, to number its blocks again.
  void RenumberOwningClass();
  void SetNumbers(int32_t id, int32_t firstIndex) {
    id_ = id;
    firstSequenceCounter_ = firstIndex;
  }

 private:
  int32_t id_ = 0;
  int32_t firstSequenceCounter_ = 0;
};

// The root of actions: their weight and skip chance.
class DskMonsterIntentBase : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterIntentBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskMonsterBlockBase::DskMonsterBlockBase;

  // Relative weight when a random composite draws among its children.
  float weight = 1.0f;
  // Chance that an otherwise acceptable leaf refuses.
  float skipChance = 0.0f;
};

class DskMonsterObj;
class EmwDungeonBase;

// The root of passive features: a string prefix and a data check.
class DskMonsterFeatureBase : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The prefix starts as the object name.
  explicit DskMonsterFeatureBase(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The number the feature shows for the monster now; false when it shows none.
  virtual bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value);
  // The name and the prefix may hold only ASCII letters, digits and "_" and may not be empty; each
  // fault is logged.
  virtual bool Validate();

  std::string utfPrefix;
};

// The root of the actions a feature runs when its monster takes damage.
class DskMonsterFeatureOnDamageAction : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamageAction)
 public:
  using DskMonsterBlockBase::DskMonsterBlockBase;
};

class DskCharacterObj;
class DskDungeon;
class DskMonsterObj;
class DskMultiplayerObj;
class EmwDungeonBase;

// One monster's numbers as the battle predicts them for the coming monster turn.
struct DskMonsterPrediction {
  DskMonsterObj* monster = nullptr;
  int32_t strength = 0;
  int32_t hitPoints = 0;
  int32_t maxHitPoints = 0;
  bool dead = false;
};

// A node of a monster's behaviour tree. Group 0, "Action chain", holds the action that runs after
// this one; kinds add their own groups after it.
class DskMonsterActionBase : public Vyr::DynGroupHelper<DskMonsterIntentBase> {
  VYR_DECLARE_CLASS(DskMonsterActionBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kIntentVersion = 1;
  static constexpr uint8_t kActionVersion = 2;
  static constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
  enum Group : Vyr::VyrGroup { ACTION_CHAIN = 0 };
  // What UpdateAction answers.
  enum Progress : int32_t { RUNNING = 0, FINISHED = 1, FINISHED_DROP_CHAIN = 2 };
  // How a repeat check or an intent operand compares two actions.
  enum CompareMode : uint8_t { COMPARE_SAME_CLASS = 0, COMPARE_SAME_PREFIX = 1, COMPARE_CUSTOM = 2 };

  explicit DskMonsterActionBase(std::string name);
  ~DskMonsterActionBase() override;

  // The stored form of intent and action: the kinds append their own block after it.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  int32_t GetTotalSequenceCounters() override;
  // Takes the next id and the current counter index, advances by the slots the node owns itself,
  // then numbers the chained action.
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;

  // The action this intent would perform now for the monster, or null.
  virtual DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster);
  // Whether GetMonsterAction may answer null; a node that can fail may still always succeed.
  virtual bool CanFail() = 0;
  virtual bool IsSameAction(DskMonsterActionBase* other);
  // The custom comparison: true when `other` is a different node.
  virtual bool IsOtherAction(DskMonsterActionBase* other);
  // The prefix of the kind's texts when no override is given.
  virtual std::string GetDefaultUtfPrefix() = 0;
  virtual int32_t GetDefaultSpriteId() = 0;
  virtual std::string GetDefaultTexturePath() = 0;
  // The override when not empty, else the default.
  std::string GetEffectiveUtfPrefix();

  // Starts the action: queues its controllers on the monster.
  virtual void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {}
  // What performing would change in the predicted numbers of the monsters (one entry per monster).
  virtual void PredictOutcome(EmwDungeonBase* scene, DskMonsterObj* monster, std::vector<DskMonsterPrediction>& table) {}
  // Called every frame while the action runs (a Progress value).
  virtual int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) { return FINISHED; }
  // The number shown with the intent.
  virtual int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) { return 0; }
  // The texture override must name a file of a mounted package and the prefix override may hold
  // only ASCII letters, digits and "_"; each fault is logged.
  virtual bool Validate();
  // Called every frame for the monster's current intent; kinds that place a marker on the board
  // keep it up to date.
  virtual void UpdateIndicator(EmwDungeonBase* scene, DskMonsterObj* monster) {}
  // A missile the action launched from `attacker` reached the hero; kinds that strike with
  // missiles land their hit.
  virtual void LandMissile(DskDungeon* arena, DskMultiplayerObj* attacker, DskCharacterObj* hero) {}

  // Whether two actions count as the same under a mode (the stored one first): 0 same class, 1 same
  // effective prefix, 2 the stored one's custom comparison; any other mode never matches.
  static bool Matches(uint8_t mode, DskMonsterActionBase* stored, DskMonsterActionBase* other);
  // An intent operand: true without a stored intent, else whether the stored intent matches the
  // current intent or any of the recent ones.
  static bool IntentMatches(uint8_t mode, DskMonsterActionBase* stored, DskMonsterActionBase* current,
                            const std::vector<DskMonsterActionBase*>& recent);

  DskMonsterActionBase* GetChainedAction() const { return chain_.Get(); }

  int32_t repeatControlCounter = 0;
  uint8_t repeatCheckType = COMPARE_SAME_CLASS;
  std::string utfPrefixOverride;
  int32_t spriteIdOverride = 0;
  // Stored after the sprite override; nothing reads it.
  int32_t reservedValue = 0;
  std::string texturePathOverride;
  std::string intentFx;

 protected:
  // Sequence-counter slots the node takes for itself (not its children's).
  virtual int32_t GetOwnSequenceCounters() { return 0; }
  // Kinds with groups of their own set the table again and put this back as group 0.
  Vyr::IDynGroup* GetChainGroup() { return &chain_; }

 private:
  Vyr::SingleObjectDynGroup<DskMonsterActionBase> chain_;
};
