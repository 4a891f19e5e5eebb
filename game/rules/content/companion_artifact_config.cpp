/*
 * Stores one artifact gain or loss as a name and a flag, and mirrors both in the object's own
 * name. The setters change a field and then call Rename, so the sign and name stay in step with
 * the fields. The artifact class is looked up by name on each call and no pointer to it is kept.
 */
#include "game/rules/content/companion_artifact_config.h"

#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/content_record.h"

using namespace DskCompanionClassShared;

VYR_CLASS(DskCompanionArtifactConfig, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskCompanionArtifactConfig)

void DskCompanionArtifactConfig::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCompanionArtifactConfig;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      "Added", 0, [](C& c) { return c.IsAdded(); }, [](C& c, const bool& v) { c.SetAdded(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberPropRef2<C>(
      "Artifact", 0, [](C& c) { return c.GetArtifactName(); },
      [](C& c, const std::string& v) { c.SetArtifactName(v); }));
}

DskCompanionArtifactConfig::DskCompanionArtifactConfig(std::string name) : Object(name) {
  artifactName_ = name;
  // A name that already carries a sign is kept as it is; "Ring" becomes "+Ring", since added_
  // starts as true.
  if (!HasSign(name)) Rename();
}

void DskCompanionArtifactConfig::Rename() { SetName((added_ ? "+" : "-") + artifactName_); }

void DskCompanionArtifactConfig::SetArtifactName(const std::string& name) {
  artifactName_ = name;
  Rename();
}

void DskCompanionArtifactConfig::SetAdded(bool added) {
  added_ = added;
  Rename();
}

DskArtifactClass* DskCompanionArtifactConfig::FindArtifactClass() const {
  return DskArtifactManager::FindArtifactClass(artifactName_);
}

bool DskCompanionArtifactConfig::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Fields are filled directly without Rename, so reading leaves the object's name untouched.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion &&
         s->SerializeString(artifactName_) && DskRecord::SerializeBool(s, added_);
}
