// The board's and the scene's members that reach into the tileset: a build from a rule set, the
// tileset's state, textures and colours, and a loaded board's geometry built again from its tileset.
// They are declared with the board and the scene, and defined here beside the tileset they drive, so
// that the scene's folder includes nothing of the tileset's.
#include <vector>

#include "dungeon/scene/board.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/i_dung_populator.h"
#include "dungeon/tileset/populator_base.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tileset.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"

using Vyr::Root;

// ---- the board ----

void EmwBoard::SetBuildState(EmwTileset* tileset, EmwRandomRuleSet* ruleSet, const EmwBuildState& state) {
  // The build modifier and version selectors are set in either case; a null rule set keeps the
  // tileset's current one.
  tileset->SetBuildMod(state.buildModifier);
  if (ruleSet) tileset->SetCurrentRuleSet(ruleSet);
  tileset->versionSelectors = state.versionSelectors;
}

void EmwBoard::BuildFromLayout(const std::vector<EmwLayoutTile>& layout, Vyr::RandomEngine& random, float pathLength,
                               EmwRandomRuleSet* ruleSet, bool) {
  // The geometry must exist before the populators run, since they test their positions against the
  // board's floor.
  EmwRandomRuleSet::InitGeometry(ruleSet, this, layout, false);
  EmwTileset* tileset = ruleSet ? ruleSet->FindTileset() : nullptr;
  Vyr::Log(Vyr::LOG_INFO, "Populating dungeon with objects...");
  if (ruleSet) {
    // Last populator first.
    std::vector<EmwIDungPopulator*> populators(ruleSet->Populators().Members().begin(),
                                               ruleSet->Populators().Members().end());
    // The populators share one generator and one board, so their order decides which random
    // numbers each gets and what already stands when it runs.
    for (auto it = populators.rbegin(); it != populators.rend(); ++it)
      (*it)->PopulateDungeon(this, random, tileset, pathLength, -1, 1.0f);
  }
  // Done only after the last populator, so the temporary wall colliders are still present while
  // objects are being placed.
  RemoveTempWallColliders();
  FixCellGeometryCenters();
}

// ---- the scene ----

void EmwDungeonBase::SetTileset(EmwTileset* tileset) {
  // The new reference is taken before the old one is released, so setting the same tileset again
  // cannot destroy it in between.
  if (tileset) tileset->AddRef();
  if (tileset_) tileset_->Release();
  tileset_ = tileset;
  // With null, the ambient colour and the tileset kind keep their former values.
  if (!tileset) return;
  ambientColor = tileset->ambientLight;
  const std::string& name = tileset->GetName();
  // Chosen by the end of the name: one ending in "cat.vyr" gives 1, one ending in "hell.vyr" gives
  // 2 and any other gives 0.
  tilesetKind = Vyr::EndsWith(name, "cat.vyr") ? 1 : (Vyr::EndsWith(name, "hell.vyr") ? 2 : 0);
}

void EmwDungeonBase::TakeTilesetTextures(EmwTileset* tileset) {
  // A null tileset passes null for each layer and for the background, so no texture of an earlier
  // tileset is passed on.
  for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer)
    SetLayerTexture(layer, tileset ? tileset->GetLayerTexture(layer) : nullptr);
  SetBackgroundTexture(tileset ? tileset->GetBackground() : nullptr);
}

void EmwDungeonBase::GetFootstepColours(uint32_t& dark, uint32_t& gold) const {
  const EmwTileset* tileset = GetTileset();
  // Without a tileset the defaults are an opaque dark grey and a half-transparent gold.
  dark = tileset ? tileset->footstepDark.argb : 0xFF232323u;
  gold = tileset ? tileset->footstepGold.argb : 0x80DAA520u;
}

bool EmwDungeonBase::RebuildSavedGeometry() {
  const EmwGenerationOptions& o = generationOptions;
  // Takes over the reference from the manager and drops it on every return path; SetTileset adds
  // the scene's own, which keeps the tileset alive afterwards.
  const Vyr::StrongRef<EmwTileset> held = Vyr::AdoptRef(EmwTilesetManager::Get()->GetTileset(o.tilesetName, true));
  EmwTileset* tileset = held.Get();
  if (!tileset) return false;
  SetTileset(tileset);
  std::vector<EmwLayoutTile> layout;
  for (const EmwPlacedTileRecord& placed : placedTiles) {
    // One template that is missing or of another type ends the rebuild before any geometry is
    // made.
    auto* tile = Vyr::Cast<EmwTileTemplate>(tileset->FindObject(placed.templateName.c_str(), nullptr));
    if (!tile) return Vyr::Fail("Could not find %s template in %s", placed.templateName.c_str(), o.tilesetName.c_str());
    layout.push_back(EmwLayoutTile::At(tile, placed.x, placed.y, placed.function));
  }
  auto* ruleSet = Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find(o.ruleSetName.c_str(), nullptr));
  // A saved rule set name that is not found falls back to the one named "default"; without that
  // either, the rebuild fails.
  if (!ruleSet) ruleSet = Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find("default", nullptr));
  if (!ruleSet) return false;
  // A stride of 200 by 100 gives 2; a zero y gives 1 instead of a division by zero.
  const float scale = tileset->subTileStride.y != 0 ? static_cast<float>(tileset->subTileStride.x) /
                                                         static_cast<float>(tileset->subTileStride.y)
                                                   : 1.0f;
  int width = 0, height = 0;
  // The size is checked while the layout is still intact, as the call below moves it away.
  if (!EmwRandomRuleSet::GridSize(layout, scale, width, height)) {
    return Vyr::Fail("EmwDungeonBase::RebuildSavedGeometry -> the saved board is too large");
  }
  EmwRandomRuleSet::InitGeometry(ruleSet, this, std::move(layout), true);
  return true;
}
