#pragma once
// A tileset: the textures of a board's draw layers, its tile templates, prefabs and connectors, in one
// object-tree file whose root is the tileset.
#include <array>
#include <cstdint>
#include <string>

#include "dungeon/tileset/connector.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tile_template.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {
class Texture;
}

class EmwTileset : public Vyr::DynGroupHelper<Vyr::Resource>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(EmwTileset)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  static constexpr int kLayerCount = 10;
  static constexpr int kChannels = 10;
  enum Group : Vyr::VyrGroup {
    TEMPLATES = 0,
    PREFABS_WALLS = 1,
    PREFABS_FLOOR = 2,
    PREFABS_MISC = 3,
    PREFABS_WORK = 4,
    CONNECTORS = 5,
    GENERATORS = 6,
  };

  explicit EmwTileset(std::string name);
  ~EmwTileset() override;

  // Tilesets are read as object trees by their manager, never through the single-file load.
  bool Load(Vyr::File*) override { return false; }
  // The groups' members, then the version, stride, layer textures, background, footsteps and ambient.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The two floor and wall prefab groups take plain prefabs only.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;

  Vyr::Texture* GetLayerTexture(int layer) const { return layer >= 0 && layer < kLayerCount ? layers_[layer] : nullptr; }
  // Takes a reference on the new texture and releases the old one.
  void SetLayerTexture(int layer, Vyr::Texture* texture);
  Vyr::Texture* GetBackground() const { return background_; }
  void SetBackground(Vyr::Texture* texture);
  // Limited to [0, 1].
  void SetBuildMod(float value) { buildModifier = ClampBuildMod(value); }
  static float ClampBuildMod(float value) { return value > 0 ? (value > 1 ? 1.0f : value) : 0.0f; }
  // The version selector of a channel; 0 for a channel outside 0-9.
  uint8_t GetVersionSelector(uint8_t channel) const { return channel < kChannels ? versionSelectors[channel] : 0; }

  Vyr::StdVectorDynGroup<EmwTileTemplate, 0>& Templates() { return templates_; }
  Vyr::StdListDynGroup<EmwPrefab>& Prefabs(Group group) { return prefabs_[group - PREFABS_WALLS]; }
  Vyr::StdListDynGroup<EmwConnector>& Connectors() { return connectors_; }
  Vyr::StdListDynGroup<EmwRandomRuleSet>& Generators() { return generators_; }
  // The rule set of the last build, held weakly.
  EmwRandomRuleSet* GetCurrentRuleSet() const;
  void SetCurrentRuleSet(EmwRandomRuleSet* ruleSet);

  Vyr::Point2D<int32_t> subTileStride{20, 10};
  Vyr::Color footstepDark{0xFF202020u};
  Vyr::Color footstepGold{0x80DAA520u};
  Vyr::Color ambientLight{0xFF101010u};
  std::array<uint8_t, kChannels> versionSelectors{};
  float buildModifier = 0.0f;

 private:
  Vyr::StdVectorDynGroup<EmwTileTemplate, 0> templates_;
  std::array<Vyr::StdListDynGroup<EmwPrefab>, 4> prefabs_;
  Vyr::StdListDynGroup<EmwConnector> connectors_;
  Vyr::StdListDynGroup<EmwRandomRuleSet> generators_;
  Vyr::WeakRef currentRuleSet_;
  std::array<Vyr::Texture*, kLayerCount> layers_{};  // one reference each
  Vyr::Texture* background_ = nullptr;                // one reference
};
