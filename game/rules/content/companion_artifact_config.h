#pragma once
// One change of a companion's artifacts: the object is named "+<artifact>" when the artifact is
// gained and "-<artifact>" when it is lost.
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class DskArtifactClass;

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
