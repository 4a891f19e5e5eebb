#pragma once
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "game/content/list_manager.h"

class DskArtifactClass;

// One change of the companion's artifacts, named as the card configs are.
class DskCompanionArtifactConfig : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCompanionArtifactConfig)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskCompanionArtifactConfig(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  const std::string& GetArtifactName() const { return artifactName_; }
  void SetArtifactName(const std::string& name);
  bool IsAdded() const { return added_; }
  void SetAdded(bool added);
  // The artifact of that name in the artifact manager, or null.
  DskArtifactClass* FindArtifactClass() const;

 private:
  void Rename();
  std::string artifactName_;
  bool added_ = true;
};
