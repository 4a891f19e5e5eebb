#pragma once
// The sample town's life: the crows and the trees they sit on, the clouds, the moon's glow, the
// hazes of the night sky and of the moonlight, the fog, leaves and snow, the crows' notes and
// feathers, the gusts, the caws and the two pieces of town music.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "tools/content_builder/canvas.h"

namespace Vyr {
class Class;
}
class EmwTownBillboard;

namespace Vyr::Content {

// A box of a polygon-texture picture, in pixels, right and bottom excluded.
struct TownBox {
  int x0, y0, x1, y1;
};

inline constexpr const char* kTownSkyImage = "textures\\town\\sky.png";
inline constexpr const char* kTownSkyTable = "textures\\town\\sky.png_ex";

// The five crow polygons (body, eye, cawing body, its eye, feet) side by side from (x0, y0).
inline constexpr int kCrowCellWidth = 48, kCrowCellHeight = 40;
void PaintCrowStrip(Canvas& canvas, int x0, int y0);
// Crow polygons first to first + 4 over the strip at (x0, y0).
void AddCrowPolygons(std::map<int, TownBox>& polygons, int first, int x0, int y0);

// A tree of the sample that crows sit on: its picture is painted so that a branch lies under the
// feet of every crow its billboard's name seats on it.
struct CrowTree {
  const char* billboard;
  const char* sheet;  // the polygon texture, without ".ptx"
  int polygon;
  TownBox box;
  Point3D<float> foot;  // the foot of the trunk in the scene; z is the depth
  float scale;          // scene units per pixel
  uint32_t bark, leaves;
  bool bare;
  float noiseOffset;
};
const std::vector<CrowTree>& SampleCrowTrees();
// Paints every crow tree of `sheet` into its canvas, and adds its polygon.
void PaintCrowTrees(Canvas& canvas, const std::string& sheet);
void AddCrowTreePolygons(std::map<int, TownBox>& polygons, const std::string& sheet);

// The moon's additive glow (polygon 3 of the clouds' texture) and the ten cloud sprites (polygons 6
// to 15), painted upside down: the clouds are drawn turned by half a turn.
void PaintMoonGlow(Canvas& canvas, const TownBox& box);
void PaintClouds(Canvas& canvas, int x0, int y0);
void AddCloudPolygons(std::map<int, TownBox>& polygons, int x0, int y0);

// Places a billboard of the sample: its frames for every camera frame at that place and size, fogged
// up to the cap with its distance.
using PlaceBillboard =
    std::function<EmwTownBillboard*(const char* name, Vyr::Class* cls, Point3D<float> at, float width, float height,
                                    float fogCap)>;
// Adds the clouds, the crow trees and the particle billboards of the fog and the leaves.
bool AddTownLifeBillboards(const PlaceBillboard& place, std::string& error);

// The hazes, the moonlight, the particles' sheet, the effects, the gusts, the caws and the music,
// written below the folder of the "dsk" package.
bool BuildTownLifeContent(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
