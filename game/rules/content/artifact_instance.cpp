/*
 * Gives one owned artifact its name, its read-only properties and its description. The description
 * is worked out anew at each call from the class's behaviours, which receive this instance and can
 * word the text for this copy.
 */
#include "game/rules/content/artifact_instance.h"

#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/artifact_class.h"

void DskArtifactInstance::RegisterProperties(Vyr::CppClass* cls) {
  using I = DskArtifactInstance;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetPointerProp<I, DskArtifactClass>(
      "Artifact class", kReadOnly, DskArtifactClass::StaticClass(), [](I& i) { return i.GetArtifactClass(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, int16_t>("Id", kReadOnly, [](I& i) { return i.GetId(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<I, uint8_t>("State", kReadOnly, [](I& i) { return i.GetState(); }));
}

VYR_CLASS(DskArtifactInstance, Vyr::Object)

DskArtifactInstance::DskArtifactInstance(std::string name) : Object(std::move(name)) {}

// A null class is accepted: the name is then empty, and so is the description.
DskArtifactInstance::DskArtifactInstance(DskArtifactClass* artifactClass, int16_t id)
    : Object(artifactClass ? artifactClass->GetName() : std::string()), class_(artifactClass), id_(id) {}

DskArtifactInstance::~DskArtifactInstance() = default;

std::string DskArtifactInstance::GetDescription() {
  DskArtifactClass* cls = class_.Get();
  if (!cls) return std::string();
  // Every wording behaviour is asked, in order, and the last one's text stands.
  std::string text;
  // The copy holds its own references, so the loop stays valid even if a behaviour changes the
  // class's list while it is asked.
  const std::vector<Vyr::StrongRef<DskArtifactBehaviour>> behaviours(cls->Behaviours().Members().begin(),
                                                                     cls->Behaviours().Members().end());
  for (const auto& behaviour : behaviours)
    if (auto* wording = Vyr::Cast<IArtifactBehaviourOverrideDescription>(static_cast<Vyr::Object*>(behaviour.Get())))
      text = wording->GetOverrideDescription(*this);
  // An empty last text also discards earlier ones: "A" followed by "" gives the class's
  // description.
  return text.empty() ? cls->GetDescription() : text;
}
