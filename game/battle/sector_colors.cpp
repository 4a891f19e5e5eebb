/*
 * Picks colours for board sectors and keeps the display state of the object that shows them.
 * GetSectorColor hands out a pool colour that the caller's list does not contain yet, and
 * GetHighlightColor finds the matching highlight. The renderer object stores a muted display
 * colour for a sector, and its UpdateObj moves appearance values towards shown or hidden and lets
 * flashes die down. Colours and states grow on demand by sector index, while flashes have a fixed
 * range.
 */
#include "game/battle/sector_colors.h"

#include <algorithm>

#include "dungeon/scene/shared_random.h"
#include "engine/core/log_sink.h"

namespace DskSectorColorHelper {
namespace {

// Averages the four 8-bit channels one by one, the top one included. The cast drops the fraction,
// so 0x00 and 0xFF give 127.5 and become 0x7F.
uint32_t Blend(uint32_t a, uint32_t b) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
    result |= static_cast<uint32_t>(ca + (cb - ca) * 0.5f) << shift;
  }
  return result;
}

}  // namespace

// Takes no random number when the preferred colour is free, one when another free colour must be
// picked, and two when the pool is used up. A change to these paths shifts what later users of the
// shared generator draw.
uint32_t GetSectorColor(const std::vector<uint32_t>& used, uint32_t preferred) {
  std::vector<uint32_t> free;
  for (uint32_t color : kPool)
    if (std::find(used.begin(), used.end(), color) == used.end()) free.push_back(color);
  if (free.empty()) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskSectorColorHelper::GetSectorColor -> Color pool depleted. That indicates logical error in color "
             "assignment");
    // Separate statements fix the order of the two draws. Both may pick the same entry, and the
    // blend is then that colour unchanged.
    const uint32_t a = EmwRandom::Next();
    const uint32_t b = EmwRandom::Next();
    return Blend(kPool[a % 3], kPool[b % 3]);
  }
  if (std::find(free.begin(), free.end(), preferred) != free.end()) return preferred;
  return free[EmwRandom::Next() % free.size()];
}

uint32_t GetHighlightColor(uint32_t color) {
  // kPool and kHighlights are matched by index, so their entries must stay in the same order. A
  // colour not found there, such as a blended one, comes back as it is.
  for (int i = 0; i < 3; ++i)
    if (kPool[i] == color) return kHighlights[i];
  return color;
}

}  // namespace DskSectorColorHelper

namespace {
Vyr::RefObj* MakeRenderer() { return new DskSectorPartitionRendererObj(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskSectorPartitionRendererObj, "DskSectorPartitionRendererObj", nullptr, &MakeRenderer, nullptr,
                    nullptr, VYR_BASE(DskSectorPartitionRendererObj, EmwDungObj))

DskSectorPartitionRendererObj::DskSectorPartitionRendererObj() {
  radius = 20.0f;
  flags = 0x6A040;
}

void DskSectorPartitionRendererObj::SetSectorColor(uint32_t sector, uint32_t color) {
  const Vyr::Color c(color);
  uint32_t display;
  // Both comparisons are strict, so a tie for the strongest channel falls through: red 200, green
  // 200, blue 0 fails both tests and gets the last colour.
  if (c.g() < c.r() && c.b() < c.r())
    display = 0xFFAC6E66;
  else if (c.r() < c.g() && c.b() < c.g())
    display = 0xFF6EAC66;
  else
    display = 0xFF6692AC;
  // Sectors skipped over by the growth get kDefaultColor until they are set themselves.
  if (sectorColors.size() <= sector) sectorColors.resize(sector + 1, kDefaultColor);
  sectorColors[sector] = display;
}

// Creates missing states up to the index. Use the reference before asking for a higher sector,
// since growth may move the states.
DskSectorPartitionRendererObj::SectorState& DskSectorPartitionRendererObj::GetSectorState(uint32_t sector) {
  if (sectorStates.size() <= sector) sectorStates.resize(sector + 1);
  return sectorStates[sector];
}

void DskSectorPartitionRendererObj::SetFlash(uint32_t sector, uint32_t part, float value) {
  // Two flash values lie side by side per sector, so sector 3, part 1 is entry 7. Indices out of
  // range are ignored.
  if (sector >= kMaxSectors || part > 1) return;
  flashes[2 * sector + part] = value;
}

bool DskSectorPartitionRendererObj::UpdateObj(float dt, EmwDungeonBase*) {
  time += dt;
  for (size_t k = 0; k < sectorStates.size(); ++k) {
    SectorState& s = sectorStates[k];
    const float old = s.appear;
    s.appear = std::clamp(s.shown ? old + s.speed * dt : old - s.speed * dt, 0.0f, 1.0f);
    // Fires only on the upward crossing of one half: at speed 2 and dt 0.1, 0.45 becomes 0.65 and
    // starts a flash. The decay below already runs in the same update, leaving 1.2 of the 1.5.
    if (old < 0.5f && s.appear >= 0.5f) SetFlash(static_cast<uint32_t>(k), 0, 1.5f);
  }
  for (float& flash : flashes) flash = std::max(flash - 3.0f * dt, 0.0f);
  return true;
}
