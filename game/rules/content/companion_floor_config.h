#pragma once
// The companion on one floor: its maximum HP and its card and artifact changes.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

class DskCompanionArtifactConfig;
class DskCompanionCardConfig;

class DskCompanionFloorConfig : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskCompanionFloorConfig)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { CARDS = 0, ARTIFACTS = 1 };

  explicit DskCompanionFloorConfig(std::string name);
  ~DskCompanionFloorConfig() override;

  // A card class or an artifact class inserted here becomes a config naming it, appended to its
  // group; anything else is inserted as asked.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Logs every unknown card or artifact and a floor or maximum HP outside 1..65535; true when
  // there was none.
  bool Validate();

  Vyr::StdListDynGroup<DskCompanionCardConfig>& Cards() { return cards_; }
  Vyr::StdListDynGroup<DskCompanionArtifactConfig>& Artifacts() { return artifacts_; }

  uint16_t floor = 0;
  uint16_t maxHp = 0;

 private:
  Vyr::StdListDynGroup<DskCompanionCardConfig> cards_;
  Vyr::StdListDynGroup<DskCompanionArtifactConfig> artifacts_;
};
