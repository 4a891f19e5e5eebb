#pragma once
// Artifact behaviours that put influences on their hero at the start of every battle: a list of
// influence classes, or the influences of the card an artifact was made from. The battle-start
// artifact conversion asks them for the instances and pushes them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskInfluenceInstanceBase;

using DskInfluenceList = std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>>;

class DskBattleControllerBase;
class DskCharacterObj;

class DskInfluencePushBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskInfluencePushBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { INFLUENCES = 0 };
  enum ActiveFilter : uint8_t { ACTIVE_ALWAYS = 0, ACTIVE_ANY_BOSS = 1, ACTIVE_OWN_BOSS = 2 };

  explicit DskInfluencePushBehaviour(std::string name = "unnamed");
  ~DskInfluencePushBehaviour() override;

  // The version byte (only 1 reads), the counter settings and the influences by name.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The name rule, and a list that is not empty.
  bool Validate() override;
  // Replaces the list with the `count` named classes the stream holds; unknown names are logged and
  // left out. False only when the stream runs short.
  bool LoadInfluences(Vyr::ObjectSerializator* serializator, uint32_t count);
  // New instances of the listed influences for the figure's hero, none when the filter says no.
  DskInfluenceList CreateInfluences(DskCharacterObj* figure, DskBattleControllerBase* controller);

  Vyr::StdVectorDynGroup<DskInfluenceClass>& Influences() { return influences_; }

  bool overrideDefaultCounter = false;
  uint8_t activeFilter = ACTIVE_ALWAYS;
  int32_t counter = 1;

 private:
  Vyr::StdVectorDynGroup<DskInfluenceClass> influences_;
};

class DskArtifactInstance;
class DskCharacterObj;

// Gives the hero the influences that the influence-push blocks of the card named by the artifact
// instance's parameter would give.
class DskTinkerBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskTinkerBehaviour)
 public:
  // Blocks nested deeper below the card class are not looked at.
  static constexpr int kSearchDepth = 8;

  explicit DskTinkerBehaviour(std::string name = "unnamed");
  ~DskTinkerBehaviour() override;

  DskInfluenceList GetCard(DskArtifactInstance* artifact, DskCharacterObj* figure);
};
