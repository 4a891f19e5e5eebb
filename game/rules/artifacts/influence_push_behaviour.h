#pragma once
// Artifact behaviour that puts a list of influence classes on its hero at the start of every battle;
// the battle-start artifact conversion asks it for the instances and pushes them.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/influence_class.h"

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
