#pragma once
// An artifact a hero carries through a run: its picture, texts, rarity, where and when it may be
// offered, and the behaviours that carry out what it does. The artifact manager owns every class.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/resource_class.h"

class DskArtifactClass : public Vyr::DynGroupHelper<Vyr::Object>, public IDskResourceClass, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskArtifactClass)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 5;
  enum Group : Vyr::VyrGroup { BEHAVIOURS = 0 };
  // Rarity types: 0 an innate class artifact, 1-3 reward rarities, 4 skipped by collections.
  enum Type : int32_t { TYPE_INNATE = 0 };
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";

  explicit DskArtifactClass(std::string name);
  ~DskArtifactClass() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // "Min/Max Torment" is read-only while no torment range is defined.
  uint32_t AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) override;
  void CollectResources(DskResourceList& list) override;

  // The texts "<UTF Prefix>_name" and "<UTF Prefix>_desc" of the string table. (The object's own
  // name stays Object::GetName.)
  std::string GetLocalizedName() const;
  std::string GetDescription() const;

  // The tags joined with "," in ascending byte order.
  std::string GetTags() const;
  // Replaces the tags with the pieces of the text between commas, untrimmed; an empty text clears
  // them.
  void SetTags(const std::string& text);

  // (0, 99) while no range is defined, whatever is stored.
  Vyr::Point2D<uint16_t> GetTormentRange() const;
  void SetTormentRange(const Vyr::Point2D<uint16_t>& range) { tormentRange_ = range; }
  Vyr::Point2D<uint16_t> GetStoredTormentRange() const { return tormentRange_; }

  Vyr::StdVectorDynGroup<DskArtifactBehaviour, 0>& Behaviours() { return behaviours_; }

  uint32_t spriteId = 1;
  std::string textureOverride;
  std::string utfPrefix;
  uint32_t unlockExp = 0;
  // Gemstones the artifact costs when chosen at hero creation.
  uint32_t startingCost = 1;
  bool defineTormentRange = false;
  Vyr::Point2D<uint16_t> floorRange{1, 12};
  float weight = 1.0f;
  std::set<std::string> tags;
  int32_t type = TYPE_INNATE;
  bool temporary = false;
  // The object name of the hero class the artifact belongs to.
  std::string className;
  bool isVisible = false;
  // Cleared, the artifact's tooltip shows no card pictures whatever its behaviours name.
  bool reservedFlag = true;
  // Kept in the record; nothing reads it.
  std::string reservedText;

 private:
  Vyr::Point2D<uint16_t> tormentRange_{0, 99};
  Vyr::StdVectorDynGroup<DskArtifactBehaviour, 0> behaviours_;
};
