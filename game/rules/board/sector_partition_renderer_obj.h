#pragma once
// The object that draws the sector partition on the floor: two ring parts per sector in the sector's
// display colour, sweeping open as the sector appears, flashing when a sector is shown or pointed at.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/held_picture.h"
#include "engine/render/graphics_state.h"
#include "engine/render/texture.h"

class DskDungeon;

class DskSectorPartitionRendererObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskSectorPartitionRendererObj)
 public:
  static constexpr int kMaxSectors = 3;
  static constexpr uint32_t kDefaultColor = 0xFFC8C864;

  struct SectorState {
    float appear = 0;
    float speed = 1.0f;
    bool shown = false;
  };

  DskSectorPartitionRendererObj();

  // Stores the softer display colour of a red, green or blue hero colour.
  void SetSectorColor(uint32_t sector, uint32_t color);
  // The sector's state; the list grows as needed.
  SectorState& GetSectorState(uint32_t sector);
  // Sweeps shown sectors in and hidden ones out, flashes a sector passing half way, decays flashes.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Flash of sector s, ring part r; flashes of sectors past the third are ignored.
  void SetFlash(uint32_t sector, uint32_t part, float value);
  // Drawn by the arena's floor pass: every sector of the arena space, up to the third.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Whether the partition stands still (every sector in, none flashing): then what it draws follows
  // from the words added to `key`, and the arena may hold it with its ground.
  bool KeySteadyPicture(DskDungeon* arena, EmwHeldPicture::Key& key);
  // Rebuilds the parts' quads and outlines unless they are there for the arena's sector count.
  void BuildGeometry(DskDungeon* arena);
  // The quads of sector s, ring part k (four vertices each), and the outline along it.
  const std::vector<DX8::Vertex>& GetFill(uint32_t sector, uint32_t part) const { return fill_[2 * sector + part]; }
  const std::vector<DX8::Vertex>& GetOutline(uint32_t sector, uint32_t part) const {
    return outline_[2 * sector + part];
  }

  // One per sector and ring part (index 2 x sector + part).
  float flashes[2 * kMaxSectors] = {};
  std::vector<uint32_t> sectorColors;
  std::vector<SectorState> sectorStates = std::vector<SectorState>(kMaxSectors);
  float time = 0;

 private:
  void DrawSectorPart(DskDungeon* arena, uint32_t sector, uint32_t part);
  // The sector's colour, the default while none was set.
  uint32_t SectorColor(uint32_t sector) const;
  // The middle direction of sector s of n.
  static float MiddleAngle(uint32_t sector, uint32_t count);

  std::vector<DX8::Vertex> fill_[2 * kMaxSectors];
  std::vector<DX8::Vertex> outline_[2 * kMaxSectors];
  // Raised at every rebuild of the quads and outlines: what a held picture of them is keyed by.
  uint32_t geometryBuilds_ = 0;
  // Made on the first draw, on the thread that draws.
  Vyr::StrongRef<Vyr::Texture> white_;
};
