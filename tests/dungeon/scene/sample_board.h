#pragma once
// A small board from the sample tileset, laid out by hand: two tile templates joined at a door,
// built with a fixed seed and their quads put into the scene's sectors, with one light. The golden
// image test and the frame benchmark draw it.
#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_scene.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/tileset.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "tools/content_builder/dsk_content.h"

namespace SampleBoard {

// Builds the game's sample content into `folder`, makes it the working folder and mounts the
// content packages.
inline bool MountContent(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::create_directories(folder / "lang_en");
  if (!Vyr::Content::BuildDskContent(folder.string(), error)) return false;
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

// Lays the board into `scene` (a grid of 2 x 2 sectors) and points the camera at it, zoomed so it
// fills the screen.
inline bool Build(EmwDungeonBase* scene, uint32_t seed, float screenW, float screenH, Board& board,
                  std::string& error) {
  board.tileset = EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false);
  if (!board.tileset) {
    error = "no sample tileset";
    return false;
  }
  EmwTileset* tileset = board.tileset.Get();
  scene->AllocateGrid(2, 2);
  for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer) scene->SetLayerTexture(layer, tileset->GetLayerTexture(layer));
  scene->SetBackgroundTexture(tileset->GetBackground());
  scene->ambientColor = tileset->ambientLight;

  const int32_t sx = tileset->subTileStride.x, sy = tileset->subTileStride.y;
  struct Placed {
    const char* name;
    int32_t x, y;
  };
  // The hall's south-west door meets the crossing's north-east door.
  const Placed placed[] = {{"crossing", 300, 200}, {"hall", 300 + 3 * sx, 200 - 4 * sy}};
  Vyr::RandomEngine random(seed);
  float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
  for (const Placed& p : placed) {
    auto* tile = Vyr::Cast<EmwTileTemplate>(tileset->Templates().Find(p.name, nullptr));
    if (!tile) {
      error = std::string("no template ") + p.name;
      return false;
    }
    EmwDungeonBuilder builder(random, true, true, true, tileset);
    builder.filterColours.fill(0xFFFFFFFFu);
    builder.tileX = p.x;
    builder.tileY = p.y;
    tile->BuildElements(builder);
    for (int layer = 0; layer < EmwDungCell::kLayerCount; ++layer) {
      const auto& v = builder.layerVertices[size_t(layer)];
      for (size_t i = 0; i + 3 < v.size(); i += 4) {
        const DX8::Quad quad{{v[i], v[i + 1], v[i + 2], v[i + 3]}};
        float cx = 0, cy = 0;
        for (const DX8::Vertex& corner : quad.v) {
          cx += corner.x / 4;
          cy += corner.y / 4;
          left = std::min(left, corner.x);
          right = std::max(right, corner.x);
          top = std::min(top, corner.y);
          bottom = std::max(bottom, corner.y);
        }
        EmwDungCell* cell = scene->GetCell(std::clamp(int(cx / 400), 0, 1), std::clamp(int(cy / 400), 0, 1));
        cell->layerVertices[layer].insert(cell->layerVertices[layer].end(), quad.v, quad.v + 4);
        board.quads[layer].push_back(quad);
      }
    }
  }
  if (left > right) {
    error = "the templates built no quads";
    return false;
  }
  scene->cameraX = int32_t((left + right) / 2);
  scene->cameraY = int32_t((top + bottom) / 2);
  scene->zoom = std::min(screenW / (right - left), screenH / (bottom - top)) * 0.9f;

  board.light = new EmwDungObj;
  board.light->x = float(scene->cameraX) - 20;
  board.light->y = float(scene->cameraY) + 20;
  board.light->SetLightParams(2.5f, Vyr::Color(255, 210, 160), 0, false, false);
  if (!board.light->light) {
    error = "no light record";
    return false;
  }
  board.light->light->fade = 1.0f;
  return scene->InsertDungObj(board.light.Get(), false);
}

}  // namespace SampleBoard
