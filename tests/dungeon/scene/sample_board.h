#pragma once
// A small board generated from the sample tileset's connector rule set with a fixed seed, with one
// light. The golden
// image test and the frame benchmark draw it.
#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tileset.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "tests/support/built_content.h"
#include "tools/content_builder/dsk_content.h"

namespace SampleBoard {

// Copies the game's built sample content into `folder`, makes it the working folder and mounts the
// content packages.
inline bool MountContent(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::create_directories(folder / "lang_en");
  if (!VyrTest::CopyBuiltContent(VyrTest::BuiltContent::GAME, folder, error)) return false;
  std::filesystem::current_path(folder);
  Vyr::Root* root = Vyr::Root::Get();
  if (!root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true) || !root->LoadPackage("dsk", false, true)) {
    error = "cannot mount the sample packages";
    return false;
  }
  return true;
}

struct Board {
  Vyr::StrongRef<EmwTileset> tileset;
  Vyr::StrongRef<EmwDungObj> light;
  std::vector<DX8::Quad> quads[EmwDungCell::kLayerCount];  // every quad of the board, by layer
};

// Generates the board into `scene` from the sample connector rule set with `seed` and points the
// camera at it, zoomed so it fills the screen.
inline bool Build(EmwDungeonBase* scene, uint32_t seed, float screenW, float screenH, Board& board,
                  std::string& error) {
  board.tileset = EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false);
  if (!board.tileset) {
    error = "no sample tileset";
    return false;
  }
  auto* rules = Vyr::Cast<EmwRandomRuleSet>(board.tileset->Generators().Find("crypt_maze", nullptr));
  if (!rules) {
    error = "no connector rule set";
    return false;
  }
  EmwGenerationOptions options;
  options.seed = seed;
  options.pathLength = 300;
  options.shrineCount = 1;
  options.sarcophagusCount = 1;
  EmwDungeonBase* built = rules->GenerateRandomDungeon(options, scene);
  if (!built) {
    error = "the generator built no board";
    return false;
  }
  built->Release();

  float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
  for (int cy = 0; cy < scene->GetGridHeight(); ++cy)
    for (int cx = 0; cx < scene->GetGridWidth(); ++cx)
      for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer) {
        const auto& v = scene->GetCell(cx, cy)->layerVertices[layer];
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
          board.quads[layer].push_back(DX8::Quad{{v[i], v[i + 1], v[i + 2], v[i + 3]}});
          for (size_t k = i; k < i + 4; ++k) {
            left = std::min(left, v[k].x);
            right = std::max(right, v[k].x);
            top = std::min(top, v[k].y);
            bottom = std::max(bottom, v[k].y);
          }
        }
      }
  if (left > right) {
    error = "the board has no quads";
    return false;
  }
  scene->cameraX = int32_t((left + right) / 2);
  scene->cameraY = int32_t((top + bottom) / 2);
  scene->zoom = std::min(screenW / (right - left), screenH / (bottom - top)) * 0.9f;

  board.light = new EmwDungObj;
  // On the walkable path, so it lights the floor and the walls around it.
  board.light->x = scene->pathNodes.empty() ? float(scene->cameraX) : float(scene->pathNodes[0].x);
  board.light->y = scene->pathNodes.empty() ? float(scene->cameraY) : float(scene->pathNodes[0].y);
  board.light->SetLightParams(2.5f, Vyr::Color(255, 210, 160), 0, false, false);
  if (!board.light->light) {
    error = "no light record";
    return false;
  }
  board.light->light->fade = 1.0f;
  return scene->InsertDungObj(board.light.Get(), false);
}

}  // namespace SampleBoard
