// The sample town's life. Crows are small black birds with a blinking eye and an opening beak; the
// trees they sit on are painted for them, a branch under every crow's feet. The night sky gets two
// bands of wispy haze, clouds lit by the moon from above and a soft glow round the moon; the moonlight
// falls in three soft cones. Fog drifts over the street, the cathedral and the clearing, the gusts
// blow leaves off a tree, snow falls in the winter sequence, and the crows caw the notes of their
// melody.
#include "tools/content_builder/dsk_town_life_content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_particle_billboard.h"
#include "dungeon/town/town.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "dungeon/town/town_crow.h"
#include "dungeon/town/town_tree_billboard.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/aff_speed_control.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_town_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;
constexpr float kPi = std::numbers::pi_v<float>;

uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}
float Unit(uint32_t a, uint32_t b) { return float(Hash(a, b) % 10000) / 10000.0f; }
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Whole pixels of a box painted with a colour that depends on the pixel's centre.
void PaintPixels(Canvas& c, const TownBox& box, const std::function<uint32_t(float, float)>& paint) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const uint32_t colour = paint(float(x - box.x0) + 0.5f, float(y - box.y0) + 0.5f);
      uint8_t* p = c.Image().pixels + (size_t(y) * c.Width() + size_t(x)) * 4;
      p[0] = uint8_t(colour), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour >> 16), p[3] = uint8_t(colour >> 24);
    }
}

// ---- crows

constexpr uint32_t kCrowBlack = 0xFF14131Au, kCrowSheen = 0xFF2C3048u, kBeak = 0xFF3C3A40u;

void CrowBody(Canvas& c, float x, float y, bool cawing) {
  c.FillPolygon({{x + 30, y + 21}, {x + 47, y + 31}, {x + 45, y + 24}, {x + 36, y + 17}}, kCrowBlack);  // tail
  c.FillCircle(x + 25, y + 23, 11.5f, kCrowBlack);
  c.FillCircle(x + 20, y + 27, 8.5f, kCrowBlack);
  const float head = cawing ? -2.0f : 0.0f;
  c.FillCircle(x + 14, y + 13 + head, 7.0f, kCrowBlack);
  c.StrokeLine(x + 22, y + 20, x + 36, y + 25, 2.5f, kCrowSheen);  // the wing's sheen
  if (cawing) {
    c.FillPolygon({{x + 9, y + 9 + head}, {x, y + 5}, {x + 9, y + 12 + head}}, kBeak);
    c.FillPolygon({{x + 9, y + 14 + head}, {x + 1, y + 19}, {x + 9, y + 16 + head}}, kBeak);
  } else {
    c.FillPolygon({{x + 9, y + 10}, {x, y + 13.5f}, {x + 9, y + 16}}, kBeak);
  }
}

void CrowEye(Canvas& c, float x, float y) {
  c.FillCircle(x, y, 2.0f, 0xFFE6DEC2u);
  c.FillCircle(x - 0.6f, y, 0.9f, 0xFF101010u);
}

void CrowFeet(Canvas& c, float x, float y) {
  for (float fx : {21.0f, 28.0f}) {
    c.StrokeLine(x + fx, y + 31, x + fx, y + 36, 1.6f, 0xFF3A2E26u);
    c.StrokeLine(x + fx - 3, y + 37, x + fx + 3, y + 37, 1.6f, 0xFF3A2E26u);
  }
}

// Where a crow sits on its branch: its feet's row below the point it is drawn at, in its pixels.
constexpr float kCrowFeetBelow = 17.0f;

// ---- crow trees

// Where the polygon of a box is drawn: its pixel at the pivot lands on the billboard's position.
Point2D<float> Pivot(const TownBox& box) {
  const int w = box.x1 - box.x0 - 2, h = box.y1 - box.y0 - 2;
  return {float(box.x0 + 1 + (w + 1) / 2), float(box.y0 + 1 + (h + 1) / 2)};
}

// The billboard position of a crow tree: its trunk's foot 4 pixels above the box's bottom.
Point3D<float> TreePosition(const CrowTree& tree) {
  const Point2D<float> pivot = Pivot(tree.box);
  return {tree.foot.x + (pivot.x - float(tree.box.x0 + tree.box.x1) / 2) * tree.scale,
          tree.foot.y + (float(tree.box.y1 - 4) - pivot.y) * tree.scale, tree.foot.z};
}

// The crows' points on the tree's billboard, as the town seats them.
std::vector<Point3D<float>> CrowPoints(const char* billboard) {
  EmwTownBillboard probe(billboard);
  probe.SetupCrows();
  std::vector<Point3D<float>> points;
  for (const auto& crow : probe.Crows()) points.push_back(crow->point);
  return points;
}

// A scene point in the tree's picture.
Point2D<float> ToPixel(const CrowTree& tree, float x, float y) {
  const Point3D<float> at = TreePosition(tree);
  const Point2D<float> pivot = Pivot(tree.box);
  return {pivot.x + (x - at.x) / tree.scale, pivot.y - (y - at.y) / tree.scale};
}

bool InCrowRect(const std::vector<Point2D<float>>& perches, float x, float y) {
  for (const Point2D<float>& p : perches)
    if (x > p.x - 27 && x < p.x + 27 && y > p.y - 40 && y < p.y + 1) return true;
  return false;
}

void PaintCrowTree(Canvas& c, const CrowTree& tree, uint32_t seed) {
  const float cx = float(tree.box.x0 + tree.box.x1) / 2, bottom = float(tree.box.y1 - 4);
  std::vector<Point2D<float>> perches;  // the feet of each crow
  float highest = bottom - 120;
  for (const Point3D<float>& crow : CrowPoints(tree.billboard)) {
    const Point2D<float> p = ToPixel(tree, crow.x, crow.y - kCrowFeetBelow * tree.scale);
    perches.push_back(p);
    highest = std::min(highest, p.y);
  }
  const float top = std::max(float(tree.box.y0) + 40, highest - (tree.bare ? 40.0f : 200.0f));
  const float base = std::max(6.0f, float(tree.box.x1 - tree.box.x0) * 0.07f);
  c.FillPolygon({{cx - base, bottom + 4}, {cx - 2.5f, top}, {cx + 2.5f, top}, {cx + base, bottom + 4}}, tree.bark);
  // A branch out to every crow, and a twig under its feet.
  for (const Point2D<float>& p : perches) {
    const float from = std::min(bottom - 20, p.y + 40 + std::fabs(p.x - cx) * 0.3f);
    c.StrokeLine(cx, from, p.x, p.y + 3, 5.0f, tree.bark);
    c.StrokeLine(p.x - 16, p.y + 3, p.x + 16, p.y + 2, 3.5f, tree.bark);
  }
  // Bare branches higher up.
  for (uint32_t i = 0; i < 6; ++i) {
    const float y = top + (bottom - top) * (0.1f + 0.45f * Unit(seed, i));
    const float dir = i % 2 ? 1.0f : -1.0f;
    const float len = float(tree.box.x1 - tree.box.x0) * (0.2f + 0.2f * Unit(seed, i + 20));
    const float ex = std::clamp(cx + dir * len, float(tree.box.x0 + 4), float(tree.box.x1 - 4));
    const float ey = y - len * 0.5f;
    if (!InCrowRect(perches, ex, ey)) c.StrokeLine(cx, y, ex, std::max(ey, float(tree.box.y0 + 4)), 3.0f, tree.bark);
  }
  if (tree.bare) return;
  // Leaves in clumps round the upper trunk; a clump that would hide a crow is left out.
  const float w = float(tree.box.x1 - tree.box.x0);
  for (uint32_t i = 0; i < 40; ++i) {
    const float r = w * (0.07f + 0.06f * Unit(seed, i + 40));
    const float bx = cx + (Unit(seed, i + 60) - 0.5f) * (w - 2 * r);
    // The crown stays above the crows, who sit on the lower branches.
    const float low = std::max(top + 2 * r, highest - 24);
    const float by = top + r * 0.6f + (low - top - r * 0.6f) * Unit(seed, i + 80);
    bool hides = false;
    for (const Point2D<float>& p : perches)
      hides = hides || (std::fabs(bx - p.x) < r + 30 && by - r < p.y + 8 && by + r > p.y - 44);
    if (hides) continue;
    const uint32_t colour = Mix(tree.leaves, 0xFF34463Au, 0.35f * Unit(seed, i + 100));
    c.FillShape(
        bx - r, by - r, bx + r, by + r,
        [&](float x, float y) {
          return (x - bx) * (x - bx) + (y - by) * (y - by) < r * r && x > float(tree.box.x0 + 1) &&
                 x < float(tree.box.x1 - 1) && y > float(tree.box.y0 + 1);
        },
        [colour](float, float) { return colour; });
  }
}

// ---- clouds and the moon's glow

constexpr int kCloudWidth = 144, kCloudHeight = 64;

void PaintCloud(Canvas& c, int x0, int y0, uint32_t seed) {
  // Upside down: the flat base at the top, the puffs hanging below, the moonlit rims at the bottom.
  struct Puff {
    float x, y, r;
  };
  std::vector<Puff> puffs;
  const int n = 5 + int(Hash(seed, 1) % 4);
  for (int i = 0; i < n; ++i) {
    const float t = (float(i) + 0.5f) / float(n);
    const float r = 12 + 12 * std::sin(t * kPi) * (0.7f + 0.3f * Unit(seed, uint32_t(i) + 2));
    puffs.push_back({14 + t * (kCloudWidth - 28), 18 + r * 0.55f, r});
  }
  const TownBox box{x0 + 1, y0 + 1, x0 + kCloudWidth - 1, y0 + kCloudHeight - 1};
  PaintPixels(c, box, [&](float x, float y) {
    float inside = 0, rim = 0;
    for (const Puff& p : puffs) {
      const float d = std::hypot(x + 1 - p.x, (y + 1 - p.y) * 1.1f) / p.r;
      inside = std::max(inside, 1 - Smooth((d - 0.55f) / 0.45f));
      rim = std::max(rim, Smooth((y + 1 - p.y) / p.r) * (1 - Smooth((d - 0.75f) / 0.25f)));
    }
    // The flat base fades out towards the top.
    inside *= Smooth((y - 6) / 10);
    if (inside <= 0) return 0u;
    const uint32_t colour = Mix(0xFF3A3C5Eu, 0xFFB8B8D0u, rim * 0.8f);
    return Fade(colour, inside * 0.78f);
  });
}

// ---- pictures written as their own textures

bool WritePicture(const fs::path& folder, const std::string& texture, const std::string& image,
                  const std::string& table, Canvas& canvas, const std::vector<SpriteRecord>& sprites,
                  std::string& error) {
  std::vector<uint8_t> png;
  if (!EncodePng(canvas, png, error)) return false;
  std::string descriptor = "c:" + image + "\n";
  std::vector<uint8_t> tableBytes;
  if (!sprites.empty()) {
    descriptor += "s:" + table + "\n";
    StrongRef<VectorFile> file(new VectorFile());
    WriteSpriteTable(*file, sprites, canvas.Width(), canvas.Height());
    tableBytes = file->Bytes();
  }
  return WriteNamedFile(folder, image, png, error) &&
         WriteNamedFile(folder, texture, {descriptor.begin(), descriptor.end()}, error) &&
         (sprites.empty() || WriteNamedFile(folder, table, tableBytes, error));
}

SpriteRecord Sprite(const TownBox& box, uint32_t width, uint32_t height, int hotX, int hotY, int scale = 1) {
  SpriteRecord r;
  r.width = uint16_t((box.x1 - box.x0) * scale);
  r.height = uint16_t((box.y1 - box.y0) * scale);
  r.hotX = int16_t(hotX * scale);
  r.hotY = int16_t(hotY * scale);
  r.left = float(box.x0) / float(width);
  r.right = float(box.x1) / float(width);
  r.top = float(box.y0) / float(height);
  r.bottom = float(box.y1) / float(height);
  return r;
}

// The two haze bands of the night sky, tiling across: the lower (top half, the clouds' first band)
// glows warm over the horizon, the upper (bottom half) hangs in pale wisps.
bool BuildHazes(const fs::path& folder, std::string& error) {
  constexpr int kSize = 256;
  Canvas canvas(kSize, kSize);
  auto wisps = [](float u, float v, uint32_t seed) {
    float sum = 0;
    for (uint32_t k = 1; k <= 5; ++k)
      sum += std::sin(2 * kPi * (float(k) * u + Unit(seed, k))) * std::sin(kPi * (v * float(k + 2) + Unit(seed, k + 9)));
    return 0.65f + 0.35f * sum / 2.5f;
  };
  PaintPixels(canvas, {0, 0, kSize, kSize}, [&](float x, float y) {
    const float u = x / kSize;
    if (y < kSize / 2) {
      const float v = y / (kSize / 2);
      const float band = std::exp(-std::pow((v - 0.76f) / 0.16f, 2.0f));
      return Fade(0xFFFFFFFFu, std::clamp(band * wisps(u, v, 3) * 0.62f, 0.0f, 1.0f));
    }
    const float v = (y - kSize / 2) / (kSize / 2);
    const float band = std::exp(-std::pow((v - 0.32f) / 0.2f, 2.0f));
    return Fade(0xFFFFFFFFu, std::clamp(band * wisps(u, v, 7) * wisps(u * 2, v, 11) * 0.5f, 0.0f, 1.0f));
  });
  return WritePicture(folder, EmwTownCloudsBillboard::kHazeTexture, "textures\\town\\hazes_center.png", "", canvas,
                      {}, error);
}

// Three soft hazes of moonlight round a hot spot in their upper part, with faint rays falling below;
// they fade to nothing well inside their rims, where the flickering fan's edge lies.
bool BuildMoonlight(const fs::path& folder, std::string& error) {
  constexpr uint32_t kWidth = 256, kHeight = 64;
  Canvas canvas(kWidth, kHeight);
  const TownBox boxes[3] = {{2, 2, 66, 42}, {70, 2, 150, 62}, {154, 2, 234, 62}};
  const float strength[3] = {0.2f, 0.24f, 0.24f};
  std::vector<SpriteRecord> sprites(4);
  sprites[0] = Sprite({0, 0, int(kWidth), int(kHeight)}, kWidth, kHeight, kWidth / 2, kHeight / 2);
  for (int i = 0; i < 3; ++i) {
    const TownBox& b = boxes[i];
    const float w = float(b.x1 - b.x0), h = float(b.y1 - b.y0), hx = w / 2, hy = h * 0.35f;
    PaintPixels(canvas, b, [&](float x, float y) {
      const float dx = (x - hx) / (w / 2), dy = (y - hy) / (y < hy ? hy : h - hy);
      const float d = std::hypot(dx, dy);
      const float glow = std::pow(1 - Smooth(d / 0.92f), 1.6f);
      const float angle = std::atan2(dx, std::max(dy, 0.001f));
      const float rays = dy > 0 ? 0.8f + 0.2f * std::sin(angle * 11 + float(i)) * std::sin(angle * 4 + 1.3f) : 0.8f;
      const float core = std::exp(-d * d * 30);
      return Fade(0xFFD2DEFFu, std::clamp(glow * rays * strength[i] + core * 0.35f, 0.0f, 1.0f));
    });
    sprites[size_t(i) + 1] = Sprite(b, kWidth, kHeight, int(hx), int(hy));
  }
  return WritePicture(folder, EmwTownVolumetric::kHazesTexture, "textures\\town\\town_hazes.png",
                      "textures\\town\\town_hazes.png_ex", canvas, sprites, error);
}

// ---- particles

enum TownParticle : uint32_t { kFogPuff = 1, kSnowflake, kLeaf, kNote, kFeather, kTownParticleCount };
constexpr const char* kParticleTexture = "textures\\town\\town_particles.tex";
constexpr const char* kParticleImage = "textures\\town\\town_particles.tga";
constexpr const char* kParticleTable = "textures\\town\\town_particles.tga_ex";

bool BuildParticleSheet(const fs::path& folder, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[kFogPuff] = {64, 64, -1, -1, [](Canvas& c) { c.Glow(32, 32, 31, 29, 0xC0FFFFFFu); }};
  art[kSnowflake] = {16, 16, -1, -1, [](Canvas& c) {
                       c.Glow(8, 8, 7.5f, 7.5f, 0x90FFFFFFu);
                       c.FillCircle(8, 8, 2.6f, 0xFFFFFFFFu);
                     }};
  art[kLeaf] = {16, 12, -1, -1, [](Canvas& c) {
                  c.FillPolygon({{1, 6}, {6, 1}, {15, 5}, {10, 11}}, 0xFFFFFFFFu);
                  c.StrokeLine(2, 6, 14, 6, 1.0f, 0xFF9A9A9Au);
                }};
  // A quaver, upside down: particles are drawn with the scene's y pointing up.
  art[kNote] = {20, 24, -1, -1, [](Canvas& c) {
                  c.FillCircle(7, 5, 4.5f, 0xFFFFFFFFu);
                  c.StrokeLine(11, 5, 11, 21, 2.0f, 0xFFFFFFFFu);
                  c.StrokeLine(11, 21, 17, 15, 2.0f, 0xFFFFFFFFu);
                }};
  art[kFeather] = {20, 10, -1, -1, [](Canvas& c) {
                     c.FillPolygon({{1, 5}, {8, 1}, {19, 4}, {19, 6}, {8, 9}}, 0xFF23222Cu);
                     c.StrokeLine(1, 5, 19, 5, 1.0f, 0xFF4A4A5Au);
                   }};
  AtlasFiles sheet;
  return BuildSpriteSheet(art, 128, kTownParticleCount, kFogPuff, kParticleImage, kParticleTable, sheet, error) &&
         WriteNamedFile(folder, kParticleTexture, sheet.descriptor, error) &&
         WriteNamedFile(folder, kParticleImage, sheet.image, error) &&
         WriteNamedFile(folder, kParticleTable, sheet.spriteTable, error);
}

void Look(ParticleEmitter* e, Texture* sheet, uint32_t sprite, float life0, float life1) {
  e->SetTexture(sheet);
  e->spriteId = {sprite, sprite};
  e->partLife = {life0, life1};
}

bool SaveEffect(const fs::path& folder, ParticleEffect* effect, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!TreeBytes(effect, bytes)) {
    error = "cannot write " + effect->GetName();
    return false;
  }
  return WriteNamedFile(folder, effect->GetName(), bytes, error);
}

// Fog puffs born inside the billboard's outline, drifting slowly; the town's wind pushes them in gusts
// through the "wind" affector of the "poly" emitter, and they slow again after.
bool BuildFog(const fs::path& folder, Texture* sheet, std::string& error) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(EmwTown::kFogEffect));
  effect->effectTime = 10.0f;
  auto* poly = new PolygonShapeEmitter("poly");
  poly->expectPolyProvider = true;
  poly->SetPoints({{-200, -40}, {200, -40}, {200, 40}, {-200, 40}});
  poly->emitRate = 2.2f;
  poly->speed = {8, 1};
  poly->speedVariation = {6, 2};
  Look(poly, sheet, kFogPuff, 10.0f, 14.0f);
  poly->rotationMode = 2;
  poly->SetSizeCurve({{0, 3.0f, 4.5f}, {1, 5.0f, 6.5f}});
  poly->SetAlphaCurve({{0, 0, 0}, {0.25f, 26, 34}, {0.75f, 26, 34}, {1, 0, 0}});
  poly->SetColorCurve({{0, 170, 190, 175, 195, 200, 225}, {1, 170, 190, 175, 195, 200, 225}});
  auto* wind = new AffForce("wind");
  wind->force = {0, 0};
  wind->enabled = false;
  poly->InsertObject(wind);
  auto* calm = new AffSpeedControl("calm");
  calm->speedMultiply = 0.996f;
  poly->InsertObject(calm);
  effect->InsertObject(poly, ParticleEffect::ELEMENTS, 1);
  return SaveEffect(folder, effect.Get(), error);
}

// Leaves shaken out of the crown's outline, tumbling down and away with the gust.
bool BuildLeaves(const fs::path& folder, Texture* sheet, std::string& error) {
  StrongRef<ParticleEffect> effect(new ParticleEffect("effects\\town_leaves.vyr"));
  effect->effectTime = 1.0f;
  auto* leaves = new PolygonShapeEmitter("leaves");
  leaves->expectPolyProvider = true;
  leaves->SetPoints({{-60, -40}, {60, -40}, {60, 40}, {-60, 40}});
  leaves->emitRate = 24.0f;
  leaves->speed = {60, -20};
  leaves->speedVariation = {30, 15};
  leaves->gravity = {0, -25};
  Look(leaves, sheet, kLeaf, 3.0f, 4.5f);
  leaves->rotationMode = 2;
  leaves->SetSizeCurve({{0, 1.4f, 2.0f}, {1, 1.4f, 2.0f}});
  leaves->SetSpinCurve({{0, -3, 3}, {1, -9, 9}});
  leaves->SetAlphaCurve({{0, 230, 255}, {0.8f, 230, 255}, {1, 0, 0}});
  leaves->SetColorCurve({{0, 120, 170, 70, 110, 30, 50}, {1, 120, 170, 70, 110, 30, 50}});
  effect->InsertObject(leaves, ParticleEffect::ELEMENTS, 1);
  return SaveEffect(folder, effect.Get(), error);
}

// Snow over the width and height of the town's view, fading in where it starts and swaying as it
// falls, so that it snows everywhere within a moment.
bool BuildSnow(const fs::path& folder, Texture* sheet, std::string& error) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(EmwTown::kSnowEffect));
  effect->effectTime = 1.0f;
  auto* snow = new RectEmitter("snow");
  snow->SetRectSize({4200, 2400});
  snow->position = {0, 500};
  snow->emitRate = 150.0f;
  snow->speed = {0, -70};
  snow->speedVariation = {12, 20};
  Look(snow, sheet, kSnowflake, 9.0f, 12.0f);
  snow->SetSizeCurve({{0, 0.9f, 1.6f}, {1, 0.9f, 1.6f}});
  snow->SetAlphaCurve({{0, 0, 0}, {0.1f, 210, 255}, {0.85f, 210, 255}, {1, 0, 0}});
  auto* sway = new AffForce("sway");
  sway->noiseSize = {1.2f, 0};
  sway->noiseSpeed = 0.4f;
  snow->InsertObject(sway);
  effect->InsertObject(snow, ParticleEffect::ELEMENTS, 1);
  return SaveEffect(folder, effect.Get(), error);
}

// A puff of golden notes rising from a crow that sang right; it plays once each time.
bool BuildNotes(const fs::path& folder, Texture* sheet, std::string& error) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(EmwTownCrow::kNoteEffect));
  effect->effectTime = 0.5f;
  effect->loops = 0;
  auto* notes = new RectEmitter("notes");
  notes->SetRectSize({24, 8});
  notes->emitRate = 9.0f;
  notes->speed = {0, 55};
  notes->speedVariation = {25, 12};
  Look(notes, sheet, kNote, 1.2f, 1.6f);
  notes->SetSizeCurve({{0, 1.2f, 1.6f}, {1, 1.5f, 2.0f}});
  notes->SetAlphaCurve({{0, 255, 255}, {0.6f, 255, 255}, {1, 0, 0}});
  notes->SetColorCurve({{0, 255, 255, 210, 230, 90, 130}, {1, 255, 255, 210, 230, 90, 130}});
  effect->InsertObject(notes, ParticleEffect::ELEMENTS, 1);
  return SaveEffect(folder, effect.Get(), error);
}

// The feathers of a crow pestered once too often, bursting out and drifting down.
bool BuildFeathers(const fs::path& folder, Texture* sheet, std::string& error) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(EmwTownCrow::kFeathersEffect));
  effect->effectTime = 0.25f;
  effect->loops = 0;
  auto* feathers = new RectEmitter("feathers");
  feathers->SetRectSize({30, 20});
  feathers->emitRate = 64.0f;
  feathers->speed = {0, 40};
  feathers->speedVariation = {70, 45};
  feathers->gravity = {0, -45};
  Look(feathers, sheet, kFeather, 1.6f, 2.6f);
  feathers->rotationMode = 2;
  feathers->SetSizeCurve({{0, 1.3f, 1.8f}, {1, 1.3f, 1.8f}});
  feathers->SetSpinCurve({{0, -4, 4}, {1, -10, 10}});
  feathers->SetAlphaCurve({{0, 255, 255}, {0.7f, 255, 255}, {1, 0, 0}});
  effect->InsertObject(feathers, ParticleEffect::ELEMENTS, 1);
  return SaveEffect(folder, effect.Get(), error);
}

// ---- sound

float Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
}

// A rush of wind that swells and dies away; the long one lasts longer and howls a little.
std::vector<float> Gust(float seconds, float howl, uint32_t seed) {
  std::vector<float> samples(size_t(kSoundRate * seconds));
  float low = 0, band = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate), u = t / seconds;
    const float white = Noise(seed);
    low += (white - low) * 0.04f;
    band += (low - band) * 0.3f;
    const float swell = std::sin(kPi * u) * std::sin(kPi * u);
    samples[i] = swell * (0.9f * (low - band * 0.5f) + howl * 0.06f * std::sin(2 * kPi * (220 + 60 * u) * t));
  }
  return samples;
}

// A caw on a note: a harsh rasp for the plain caw, a rounder call for the musical one.
std::vector<float> Caw(float hz, bool musical, uint32_t seed) {
  const float seconds = musical ? 0.42f : 0.32f;
  std::vector<float> samples(size_t(kSoundRate * seconds));
  float phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate), u = t / seconds;
    const float bend = musical ? 1.0f : 1.0f + 0.12f * (1 - u);
    phase += 2 * kPi * hz * bend / float(kSoundRate);
    const float envelope = Smooth(u / 0.08f) * (1 - Smooth((u - 0.55f) / 0.45f));
    float s = std::sin(phase) + 0.5f * std::sin(2 * phase) + 0.25f * std::sin(3 * phase);
    if (!musical) s = std::clamp(s * 2.2f, -1.0f, 1.0f) * 0.8f + 0.25f * Noise(seed);
    samples[i] = 0.35f * envelope * s;
  }
  return samples;
}

// The wrong note: a caw that wobbles and slides down.
std::vector<float> CrazyCaw() {
  const float seconds = 0.5f;
  std::vector<float> samples(size_t(kSoundRate * seconds));
  float phase = 0;
  uint32_t seed = 99;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate), u = t / seconds;
    const float hz = 700 - 380 * u + 90 * std::sin(2 * kPi * 11 * t);
    phase += 2 * kPi * hz / float(kSoundRate);
    const float envelope = Smooth(u / 0.06f) * (1 - Smooth((u - 0.6f) / 0.4f));
    samples[i] = 0.32f * envelope * (std::clamp(std::sin(phase) * 2.5f, -1.0f, 1.0f) + 0.2f * Noise(seed));
  }
  return samples;
}

constexpr float kNoteHz[EmwTown::kNoteCount] = {523.25f, 587.33f, 622.25f, 698.46f, 783.99f, 880.0f};

// Adds `part` into `into` from second `at`.
void MixIn(std::vector<float>& into, const std::vector<float>& part, float at, float gain) {
  const size_t start = size_t(at * kSoundRate);
  for (size_t i = 0; i < part.size() && start + i < into.size(); ++i) into[start + i] += gain * part[i];
}

// The town's quiet night music: a slow swell of two soft chords, looping over eight seconds.
std::vector<float> TownMusic() {
  constexpr float kSeconds = 8.0f;
  std::vector<float> samples(size_t(kSoundRate * kSeconds));
  const float chords[2][3] = {{220.0f, 261.63f, 329.63f}, {196.0f, 246.94f, 293.66f}};
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate);
    const int c = t < kSeconds / 2 ? 0 : 1;
    const float local = std::fmod(t, kSeconds / 2) / (kSeconds / 2);
    const float swell = std::sin(kPi * local);
    float s = 0;
    for (float hz : chords[c]) s += std::sin(2 * kPi * hz * t) + 0.3f * std::sin(4 * kPi * hz * t);
    samples[i] = 0.045f * swell * s;
  }
  return samples;
}

// The caw melody of the winter sequence: every note of the melody at its time over a soft drone,
// with a bell on the first note of each phrase.
std::vector<float> WinterMusic() {
  constexpr float kSeconds = 18.5f;
  std::vector<float> samples(size_t(kSoundRate * kSeconds));
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate);
    const float fade = Smooth(t / 2) * (1 - Smooth((t - kSeconds + 2) / 2));
    samples[i] = 0.05f * fade * (std::sin(2 * kPi * 130.81f * t) + 0.6f * std::sin(2 * kPi * 196.0f * t));
  }
  uint32_t seed = 7;
  for (const EmwTown::MelodyNote& note : EmwTown::kMelody)
    MixIn(samples, Caw(kNoteHz[size_t(note.note)], true, seed++), note.time - 0.05f, 1.0f);
  for (float at : {3.0f, 12.0f}) {
    std::vector<float> bell(size_t(kSoundRate * 2.5f));
    for (size_t i = 0; i < bell.size(); ++i) {
      const float t = float(i) / float(kSoundRate);
      bell[i] = 0.12f * std::exp(-t * 2.2f) * (std::sin(2 * kPi * 1046.5f * t) + 0.4f * std::sin(2 * kPi * 2637 * t));
    }
    MixIn(samples, bell, at, 1.0f);
  }
  return samples;
}

bool WriteSound(const fs::path& folder, const std::string& name, const std::vector<float>& samples,
                std::string& error) {
  std::vector<uint8_t> ogg;
  return EncodeVorbis(samples, ogg, error) && WriteNamedFile(folder, name, ogg, error);
}

bool BuildSounds(const fs::path& folder, std::string& error) {
  if (!WriteSound(folder, EmwTown::kGustSound, Gust(2.2f, 0.0f, 5), error) ||
      !WriteSound(folder, EmwTown::kLongGustSound, Gust(3.4f, 1.0f, 9), error) ||
      !WriteSound(folder, EmwTown::CawSoundName(EmwTown::kWrongNote, false), CrazyCaw(), error))
    return false;
  for (uint8_t note = 0; note < EmwTown::kNoteCount; ++note)
    for (bool musical : {false, true})
      if (!WriteSound(folder, EmwTown::CawSoundName(note, musical), Caw(kNoteHz[note], musical, 11u + note), error))
        return false;
  return WriteSound(folder, EmwTown::kTownMusic, TownMusic(), error) &&
         WriteSound(folder, EmwTown::kWinterMusic, WinterMusic(), error);
}

// An outline round the origin: an ellipse of n points.
std::vector<Point2D<float>> Ellipse(float rx, float ry, int n) {
  std::vector<Point2D<float>> points;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * float(i) / float(n);
    points.push_back({rx * std::cos(a), ry * std::sin(a)});
  }
  return points;
}

}  // namespace

// ---- polygons of the sheets

void PaintCrowStrip(Canvas& c, int x0, int y0) {
  const float x = float(x0), y = float(y0);
  CrowBody(c, x, y, false);
  CrowEye(c, x + kCrowCellWidth + 13, y + 12);
  CrowBody(c, x + 2 * kCrowCellWidth, y, true);
  CrowEye(c, x + 3 * kCrowCellWidth + 13, y + 10);
  CrowFeet(c, x + 4 * kCrowCellWidth, y);
}

void AddCrowPolygons(std::map<int, TownBox>& polygons, int first, int x0, int y0) {
  for (int i = 0; i < 5; ++i)
    polygons[first + i] = {x0 + i * kCrowCellWidth, y0, x0 + (i + 1) * kCrowCellWidth, y0 + kCrowCellHeight};
}

const std::vector<CrowTree>& SampleCrowTrees() {
  // The town's trees stand near the street, seen from "Town Mid"; the clearing's round the heroes.
  constexpr uint32_t kTownBark = 0xFF2A211Eu, kTownLeaves = 0xFF22302Au;
  constexpr uint32_t kForestBark = 0xFF1C1A20u, kForestLeaves = 0xFF1A2A24u;
  static const std::vector<CrowTree> trees = {
      {"town_bill_1_tree_0", "town1", 1, {0, 0, 384, 768}, {1110, -430, 5000}, 1.2f, kTownBark, kTownLeaves, false, 0},
      {"town_bill_1_tree_1", "town1", 2, {384, 0, 768, 768}, {2240, -440, 5050}, 1.2f, kTownBark, kTownLeaves, false,
       0.37f},
      {"town_bill_6", "town4", 33, {736, 424, 1024, 768}, {1490, -420, 5900}, 1.8f, kTownBark, 0, true, 0.71f},
      {"chsel_bill_9_tree_0", "chsel1", 1, {0, 512, 320, 1536}, {470, -740, 1900}, 1.0f, kForestBark, kForestLeaves,
       true, 0.13f},
      {"chsel_bill_8_tree_0", "chsel1", 2, {320, 512, 640, 1536}, {-70, -760, 1950}, 1.0f, kForestBark, kForestLeaves,
       false, 0.52f},
      {"chsel_bill_4_tree_2", "chsel2", 2, {0, 512, 320, 1536}, {10, -760, 2000}, 1.0f, kForestBark, kForestLeaves,
       false, 0.28f},
      {"chsel_bill_4_tree_1", "chsel2", 3, {320, 512, 640, 1536}, {610, -760, 2050}, 1.0f, kForestBark, kForestLeaves,
       true, 0.83f},
      {"chsel_bill_1_tree_1", "chsel2", 4, {640, 512, 960, 1536}, {930, -770, 1900}, 1.0f, kForestBark, kForestLeaves,
       false, 0.61f},
  };
  return trees;
}

void PaintCrowTrees(Canvas& canvas, const std::string& sheet) {
  uint32_t seed = 1;
  for (const CrowTree& tree : SampleCrowTrees())
    if (sheet == tree.sheet) PaintCrowTree(canvas, tree, seed++ * 7919u);
}

void AddCrowTreePolygons(std::map<int, TownBox>& polygons, const std::string& sheet) {
  for (const CrowTree& tree : SampleCrowTrees())
    if (sheet == tree.sheet) polygons[tree.polygon] = tree.box;
}

void PaintMoonGlow(Canvas& canvas, const TownBox& box) {
  const float w = float(box.x1 - box.x0), h = float(box.y1 - box.y0);
  PaintPixels(canvas, box, [&](float x, float y) {
    const float d = std::hypot(x - w / 2, y - h / 2) / (w / 2);
    return Fade(0xFFFFF4DCu, std::clamp(std::exp(-d * d * 5.0f) * (1 - Smooth((d - 0.85f) / 0.15f)), 0.0f, 1.0f));
  });
}

void PaintClouds(Canvas& canvas, int x0, int y0) {
  for (uint32_t i = 0; i < 10; ++i)
    PaintCloud(canvas, x0 + int(i % 4) * kCloudWidth, y0 + int(i / 4) * kCloudHeight, 31u + i);
}

void AddCloudPolygons(std::map<int, TownBox>& polygons, int x0, int y0) {
  for (int i = 0; i < 10; ++i) {
    const int x = x0 + (i % 4) * kCloudWidth, y = y0 + (i / 4) * kCloudHeight;
    polygons[int(EmwTownCloudsBillboard::kFirstCloudPolygon) + i] = {x, y, x + kCloudWidth, y + kCloudHeight};
  }
}

// ---- billboards

bool AddTownLifeBillboards(const PlaceBillboard& place, std::string& error) {
  // The night sky's clouds and hazes, as wide as every view's sky, at the moon's depth.
  auto* clouds = Cast<EmwTownCloudsBillboard>(
      place("clouds", EmwTownCloudsBillboard::StaticClass(), {500, 1200, 12933}, 12000, 4000, 0.15f));
  if (!clouds) {
    error = "cannot make the town's clouds";
    return false;
  }
  const uint32_t lower[4] = {0xFFC07890u, 0xFFC88C88u, 0xFFE09A68u, 0xFFE8A870u};
  const uint32_t upper[4] = {0x906080C0u, 0x907090D0u, 0xFF8090C8u, 0xFF8898D0u};
  std::copy(std::begin(lower), std::end(lower), clouds->haze1Colours);
  std::copy(std::begin(upper), std::end(upper), clouds->haze2Colours);
  clouds->cloudSpeedNormal = 40.0f;
  clouds->cloudSpeedHurricane = 90.0f;
  clouds->cloudSpeedVariation = 300.0f;

  for (const CrowTree& tree : SampleCrowTrees()) {
    const Point3D<float> at = TreePosition(tree);
    auto* billboard = Cast<EmwTownTreeBillboard>(
        place(tree.billboard, EmwTownTreeBillboard::StaticClass(), at, tree.scale * 1024.0f, tree.scale * 1024.0f,
              0.6f));
    if (!billboard) {
      error = std::string("cannot make the tree ") + tree.billboard;
      return false;
    }
    // A texture of that name, written as the billboard's: the town loads it when it reads the file.
    StrongRef<PolygonTexture> named(new PolygonTexture(std::string("textures\\town_poly\\") + tree.sheet + ".ptx"));
    billboard->SetPolygonTexture(named.Get());
    billboard->polygonNumber = uint32_t(tree.polygon);
    billboard->anchorPoint = {tree.foot.x, tree.foot.y};
    billboard->skewNoiseOffset = tree.noiseOffset;
    billboard->skewScale = tree.bare ? 0.6f : 1.0f;
  }

  struct Drift {
    const char* name;
    const char* effect;
    Point3D<float> at;
    std::vector<Point2D<float>> outline;
  };
  const Drift drifts[] = {
      {"fog_cath_1", EmwTown::kFogEffect, {2467, -220, 8150}, Ellipse(1700, 160, 12)},
      {"fog_street", EmwTown::kFogEffect, {1600, -360, 5400}, Ellipse(1900, 110, 12)},
      {"fog_clearing", EmwTown::kFogEffect, {417, -640, 2150}, Ellipse(1100, 90, 10)},
      {"leaves_tree_0", "effects\\town_leaves.vyr", {1110, 160, 4990}, Ellipse(150, 120, 8)},
  };
  for (const Drift& drift : drifts) {
    auto* billboard = Cast<EmwTownParticleBillboard>(
        place(drift.name, EmwTownParticleBillboard::StaticClass(), drift.at, 1.0f, 1.0f, 0.6f));
    if (!billboard) {
      error = std::string("cannot make the particles ") + drift.name;
      return false;
    }
    StrongRef<ParticleEffect> named(new ParticleEffect(drift.effect));
    billboard->SetEffect(named.Get());
    billboard->SetOutline(drift.outline);
  }
  return true;
}

// ---- files

bool BuildTownLifeContent(const std::string& dskFolderName, std::string& error) {
  const fs::path folder(dskFolderName);
  StrongRef<Texture> particles(new Texture(kParticleTexture));
  return BuildHazes(folder, error) && BuildMoonlight(folder, error) && BuildParticleSheet(folder, error) &&
         BuildFog(folder, particles.Get(), error) && BuildLeaves(folder, particles.Get(), error) &&
         BuildSnow(folder, particles.Get(), error) && BuildNotes(folder, particles.Get(), error) &&
         BuildFeathers(folder, particles.Get(), error) && BuildSounds(folder, error);
}

}  // namespace Vyr::Content
