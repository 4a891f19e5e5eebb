#pragma once
// Torments: difficulty options a hero carries through a run. The class is content; an instance is
// one torment taken by one hero and lives in its run state.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include <optional>
#include <vector>

#include "game/rules/content/artifact_class.h"

class DskCharacterInstanceBase;
class DskMonsterClass;
class DskMonsterObj;
class DskTormentInstance;
struct DskMonsterSpawn;

// One effect of a torment: settings only; what a hero's torment keeps lives in its instance.
class DskTormentModifier : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskTormentModifier)
 public:
  explicit DskTormentModifier(std::string name = "unnamed") : DynGroupHelper(std::move(name)) {}
  // Whether the modifier acts on that monster of the battle, placed for hero A's share with the
  // torment held by hero B, or summoned by `summoner`; the battle's monster tooltip lists the
  // torments for which some modifier answers yes.
  virtual bool AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
                              DskMonsterObj* summoner) {
    return false;
  }
};

struct DskMonsterPlacement;
class DskTormentInstance;
namespace Vyr {
class RandomEngine;
}

// Rewrites the monsters of a battle: each placed monster before the battle starts, and each monster
// summoned during it.
class DskModifyMonstersModifierBase : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskModifyMonstersModifierBase)
 public:
  using DskTormentModifier::DskTormentModifier;
  // The placement to use from now on, given the placement as generated, the placement as earlier
  // modifiers left it, its monster class, the hero whose share of the battle it belongs to, the hero
  // holding this torment and the torment itself. Draws come from `random`, the arena's generator:
  // a co-op battle is placed on the generation thread.
  virtual DskMonsterPlacement ModifyMonsterEntry(const DskMonsterPlacement& base, const DskMonsterPlacement& current,
                                                 DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA,
                                                 DskCharacterInstanceBase* heroB, DskTormentInstance* torment,
                                                 Vyr::RandomEngine& random) = 0;
  // The spawn to use from now on, given the spawn as the summoner asked for it, the spawn as earlier
  // modifiers left it, the summoner, the run state of the hero the summoner belongs to (or null), the
  // run state holding this torment and the torment itself.
  virtual DskMonsterSpawn ModifyMonsterSpawn(const DskMonsterSpawn& original, const DskMonsterSpawn& current,
                                      DskMonsterObj* summoner, DskCharacterInstanceBase* summonerOwner,
                                      DskCharacterInstanceBase* holder, DskTormentInstance* torment) = 0;
  // The change a percent makes to a base value for the hero.
  virtual int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero, int32_t percent) = 0;
};

namespace Vyr {
class SpriteInfoArray;
class Texture;
}  // namespace Vyr

class DskTormentClass : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskTormentClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 4;
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";
  enum Group : Vyr::VyrGroup { ARTIFACTS = 0, MODIFIERS = 1 };

  explicit DskTormentClass(std::string name);
  ~DskTormentClass() override;

  // Version 4 record after the modifiers, which are saved as children; the artifacts are stored by
  // name and looked up in the artifact manager.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  // "<prefix>_name" from the string table.
  std::string GetLocalizedName() const;
  // "<prefix>_desc" with its placeholder filled by the value, or by "0" without one.
  std::string GetDescription(int32_t value, bool useValue) const;
  // The texture override, or the interface sheet when there is none.
  const std::string& GetIconTextureName() const;
  // The icon's texture with one reference for the caller; null when it cannot be loaded.
  Vyr::Texture* GetIconTexture() const;

  Vyr::StdVectorDynGroup<DskArtifactClass, 0>& Artifacts() { return artifacts_; }
  Vyr::StdVectorDynGroup<DskTormentModifier, 0>& Modifiers() { return modifiers_; }

  std::string utfPrefix;
  std::string textureOverride;
  uint32_t spriteId = 0;
  uint16_t tormentPoints = 1;
  bool isUnlockedFirst = false;
  bool canBeChosenByCompanion = false;
  bool hasParam = false;
  int32_t paramMin = 0;
  int32_t paramMax = 0;
  int32_t paramDefault = 0;
  std::string reservedText;

 private:
  Vyr::StdVectorDynGroup<DskArtifactClass, 0> artifacts_;
  Vyr::StdVectorDynGroup<DskTormentModifier, 0> modifiers_;
};

class DskTormentManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskTormentManager> {
  VYR_DECLARE_CLASS(DskTormentManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { REGULAR = 0, SPECIAL = 1 };
  static constexpr const char* kRegularFolder = "torments";
  static constexpr const char* kSpecialFolder = "special_torments";

  explicit DskTormentManager(std::string name);
  ~DskTormentManager() override;

  // The first regular class of that exact name, then (unless regularOnly) the first special one.
  DskTormentClass* FindTormentClass(const std::string& name, bool regularOnly) const;
  // Every combination of the candidates whose points sum exactly to the target, depth first over
  // the candidates sorted by points; a candidate listed k times may appear k times.
  static std::vector<std::vector<DskTormentClass*>> FindTormentCombinations(uint16_t target,
                                                                            std::vector<DskTormentClass*> candidates);
  // The sum of the regular classes' points.
  uint16_t GetTotalTormentPoints() const;
  // The smaller of the manager's total points and the highest won level plus one: the most torment a
  // hero may be made with (0 without a manager).
  static int32_t GetPointsCap();

  // Each insertion and removal rebuilds the icon table.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  // A changed torment class rebuilds the icon table.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // One entry per class whose icon loads, regular then special, in group order; the rest of the
  // table stays empty.
  void RebuildSpriteTable();
  Vyr::SpriteInfoArray* GetSpriteTable() const { return sprites_.Get(); }
  // The inline-icon code of the class's entry in the icon table; empty when it has none.
  std::string GetIconCode(const DskTormentClass* tormentClass) const;

  // Both groups from their folders, then the icon table.
  void ReloadAll();
  bool SaveAll();

  Vyr::StdVectorDynGroup<DskTormentClass, 0>& Regular() { return regular_; }
  Vyr::StdVectorDynGroup<DskTormentClass, 0>& Special() { return special_; }

 private:
  // Both groups' classes whose icon loads, in table order.
  std::vector<DskTormentClass*> ClassesWithIcons() const;

  Vyr::StdVectorDynGroup<DskTormentClass, 0> regular_;
  Vyr::StdVectorDynGroup<DskTormentClass, 0> special_;
  Vyr::StrongRef<Vyr::SpriteInfoArray> sprites_;
};

class DskTormentInstance : public Vyr::Object {
  VYR_DECLARE_CLASS(DskTormentInstance)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;

  // Serves reading only.
  explicit DskTormentInstance(std::string name);
  // Named after the class; a class with a parameter gives its default when none is passed.
  DskTormentInstance(DskTormentClass* tormentClass, int16_t id, int32_t paramValue = 0, bool hasParamValue = false);
  ~DskTormentInstance() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The id of the hero's first active artifact of that class whose source is `source`, if any.
  static std::optional<uint16_t> FindLinkedArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifactClass,
                                                    const std::string& source);
  // Gives the hero every artifact linked to the torment that it does not hold from this torment.
  void AddLinkedArtifacts(DskCharacterInstanceBase* hero);
  // Loses every artifact the hero holds from this torment; a missing one is logged.
  void RemoveLinkedArtifacts(DskCharacterInstanceBase* hero);

  DskTormentClass* GetTormentClass() const { return class_.Get(); }
  int16_t GetId() const { return id_; }
  // The parameter value when set, else the class's default.
  int32_t GetEffectiveParam() const;
  // The floor from which the hero's uses of location actions count against this torment: 1 outside
  // endless; in endless, the floor begin of the hero's endless modifier that holds this torment (1,
  // with an error line, when none does).
  int32_t GetActiveFromFloor(DskCharacterInstanceBase* hero) const;
  // The hero's uses of location actions whose name passes the test, from its run log: the floor
  // changes logged before a use must have reached GetActiveFromFloor.
  int32_t CountUsedLocationActions(DskCharacterInstanceBase* hero,
                                   const std::function<bool(const std::string&)>& test) const;

  std::map<std::string, std::string> state;

 private:
  Vyr::StrongRef<DskTormentClass> class_;
  int16_t id_ = 0;
  int32_t paramValue_ = 0;
  bool hasParamValue_ = false;
};
