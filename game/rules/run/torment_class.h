#pragma once
// A torment as content: a difficulty option a hero carries through a run, with its modifiers, its
// artifacts and its look.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/artifact_class.h"

class DskTormentModifier;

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
