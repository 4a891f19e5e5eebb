#pragma once
// One kind of monster: where and when it may appear, its hit points and strength, how its figure is
// built on the board, and the behaviour tree that decides what it does each turn (intents, passive
// features and three built-in actions). The monster manager owns every class and the balance data.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/core/property.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/monster_intent_base.h"
#include "game/rules/content/resource_class.h"

class DskMonsterClass : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskMonsterClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  enum Group : Vyr::VyrGroup { INTENTS = 0, FEATURES = 1, BUILT_IN = 2 };
  static constexpr const char* kHeartTexture = "textures\\dsk_gui.tex";
  static constexpr float kMinMoveSpeed = 0.1f;
  static constexpr uint8_t kNoMovement = 255;

  // The built-in actions are kinds of the monsters' code, which registers how to make them as the
  // program loads (game/rules/monsters/monster_class_rules.cpp). Without a maker a class holds none,
  // and each new class logs an error.
  enum BuiltIn : uint8_t { FALLBACK_WAIT = 0, MOVE_IF_NO_TARGET = 1, STUN = 2 };
  using BuiltInMaker = DskMonsterActionBase* (*)(BuiltIn kind, const char* name);
  static void RegisterBuiltInMaker(BuiltInMaker maker);

  explicit DskMonsterClass(std::string name);
  ~DskMonsterClass() override;

  // The framework's operation, then the blocks are numbered again.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // "After target's death\Move speed" is read-only while there is no movement, "Min-max torment"
  // while no torment range is defined.
  uint32_t AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) override;
  void CollectResources(DskResourceList& list) override;

  // The action a monster performs now is chosen by DskMonsterClassRules::GetMonsterAction
  // (game/rules/monsters/monster_class_rules.h).
  // The block with that id among the built-in actions, the intents and the features, or null.
  DskMonsterBlockBase* FindAction(int32_t id);
  // The sequence counters every monster of the class needs.
  int32_t GetTotalSequenceCounters();
  // Numbers the built-in actions, the intents and the features, in that order, from 0.
  void AssignBlockIds();

  // (0, 99) while no range is defined, whatever is stored.
  Vyr::Point2D<uint16_t> GetTormentRange() const;
  void SetTormentRange(const Vyr::Point2D<uint16_t>& range) { tormentRange_ = range; }
  Vyr::Point2D<uint16_t> GetStoredTormentRange() const { return tormentRange_; }
  // The style of the move after the target's death; none leaves the chosen action.
  std::optional<uint8_t> GetMovement() const { return movement_; }
  // 255 clears the movement.
  void SetMovement(uint8_t style);
  float GetMoveSpeed() const { return moveSpeed_; }
  // Values of 0.1 or less store 0.1.
  void SetMoveSpeed(float speed);

  Vyr::StdListDynGroup<DskMonsterIntentBase>& Intents() { return intents_; }
  Vyr::StdListDynGroup<DskMonsterFeatureBase>& Features() { return features_; }
  DskMonsterActionBase* GetFallbackWait() const { return fallbackWait_.Get(); }
  DskMonsterActionBase* GetMoveIfNoTarget() const { return moveIfNoTarget_.Get(); }
  DskMonsterActionBase* GetStun() const { return stun_.Get(); }

  std::string utfPrefix;
  Vyr::Point2D<uint16_t> floorRange{0, 0};
  bool defineTormentRange = false;
  int32_t monsterPoints = 0;
  bool boss = false;
  int32_t maxHp = 0;
  Vyr::Point2D<int32_t> startingHp{-1, -1};
  Vyr::Point2D<int32_t> strength{-1, 0};
  std::string visualScriptPath;
  std::string familyName;
  std::string species;
  uint8_t attackType = 0;
  uint32_t heartSprite = 292;
  uint32_t iconSprite = 1;
  uint32_t disabledIconSprite = 1;
  uint8_t spawnPattern = 1;
  uint8_t groupMode = 0;
  float randomSectorChance = 0;
  float monsterRadius = 0;
  Vyr::Point3D<float> colliderSize{100, 150, 50};
  float colliderCenterOffset = -50;
  float barOffset = 0;
  float lightSize = 4;
  Vyr::Color lightColor{255, 255, 255, 100};
  uint8_t lightFlicker = 0;
  bool lightSharp = false;
  bool lightAdditive = false;
  // Kept in the record; nothing reads them.
  bool reservedFlag = true;
  std::string reservedText;

 private:
  // Makes one built-in action, keeps it and puts it into group 2.
  void AddBuiltIn(Vyr::StrongRef<DskMonsterActionBase>& member, BuiltIn kind, const char* name);

  Vyr::Point2D<uint16_t> tormentRange_{0, 0};
  std::optional<uint8_t> movement_;
  float moveSpeed_ = 1.0f;
  Vyr::StdListDynGroup<DskMonsterIntentBase> intents_;
  Vyr::StdListDynGroup<DskMonsterFeatureBase> features_;
  Vyr::StdListDynGroup<DskMonsterActionBase> builtIn_;
  Vyr::StrongRef<DskMonsterActionBase> fallbackWait_;
  Vyr::StrongRef<DskMonsterActionBase> moveIfNoTarget_;
  Vyr::StrongRef<DskMonsterActionBase> stun_;
};

namespace DskMonsterClassShared {

// The flags of the groups a monster class and the monster manager own.
constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace DskMonsterClassShared
