#pragma once
// A node of a monster's behaviour tree. Group 0, "Action chain", holds the action that runs after
// this one; kinds add their own groups after it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_intent_base.h"

class DskCharacterObj;
class DskDungeon;
class DskMonsterObj;
class DskMultiplayerObj;
class EmwDungeonBase;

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
