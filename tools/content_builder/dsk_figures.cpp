// The board figures of the sample hero and the sample monsters: one texture of their sprites and one
// hierarchy each (shadow, body and weapon in 16 directions, a "Bounds" outline, the states "default"
// and "death"), written through the engine's object-tree writer. The barrow lord also smoulders:
// embers rise along its "Effects" outline from an emitter part. The hero's staff carries a lantern:
// a small flame burns at its tip from a point emitter, beside the "lantern" reference point.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_part_ref_point.h"
#include "engine/anim/hier_body_part_mpp_emitter.h"
#include "engine/anim/hier_body_part_point_emitter.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/render/texture.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace fs = std::filesystem;

namespace {

constexpr int kDirections = 16;
constexpr float kPi = 3.14159265f;

// One figure: its body's size and colours, the length of its weapon, whether embers rise from it
// and whether a lantern burns at its weapon's tip.
struct FigureLook {
  const char* name;
  int width, height;
  uint32_t cloth, trim;
  int weapon;
  bool embers;
  bool lantern;
};

const FigureLook kFigures[] = {
    {kSampleHeroClass, 36, 64, 0xFF3A5A8Cu, 0xFFE0C070u, 30, false, true},
    {kSampleMonsterRat, 40, 24, 0xFF6E5A4Au, 0xFFC8A0A0u, 12, false, false},
    {kSampleMonsterRatKing, 56, 40, 0xFF5A4636u, 0xFFE8C040u, 20, false, false},
    {kSampleMonsterGhoul, 34, 60, 0xFF6A7A5Au, 0xFFB0C0A0u, 18, false, false},
    {kSampleMonsterBarrowLord, 44, 72, 0xFF4A4A5Eu, 0xFF9AB0D0u, 36, true, false},
};

// The lantern's flame, the board's small fire.
constexpr const char* kLanternEffect = "effects\\fire_simple.vyr";

// The sprite ids of figure i: shadow, body, weapon.
uint32_t ShadowSprite(size_t i) { return uint32_t(1 + 3 * i); }
uint32_t BodySprite(size_t i) { return uint32_t(2 + 3 * i); }
uint32_t WeaponSprite(size_t i) { return uint32_t(3 + 3 * i); }

void DrawBody(Canvas& c, const FigureLook& f) {
  const float w = float(c.Width()), h = float(c.Height());
  const float head = std::min(w, h) * 0.22f;
  c.FillRoundRectGradient(w * 0.12f, head * 1.6f, w * 0.88f, h - 1, w * 0.2f, Mix(f.cloth, 0xFFFFFFFFu, 0.2f), f.cloth);
  c.StrokeRoundRect(w * 0.12f, head * 1.6f, w * 0.88f, h - 1, w * 0.2f, 1.5f, 0xFF101010u);
  c.FillRect(w * 0.12f, h * 0.62f, w * 0.88f, h * 0.68f, f.trim);
  c.FillCircle(w * 0.5f, head * 1.1f, head, Mix(f.trim, 0xFFFFFFFFu, 0.3f));
  c.StrokeCircle(w * 0.5f, head * 1.1f, head, 1.2f, 0xFF101010u);
  c.FillCircle(w * 0.42f, head, head * 0.18f, 0xFF101010u);
  c.FillCircle(w * 0.58f, head, head * 0.18f, 0xFF101010u);
}

void DrawWeapon(Canvas& c, const FigureLook& f) {
  const float h = float(c.Height());
  c.StrokeLine(4, h - 2, 4, 3, 2.5f, 0xFFD8D8E0u);
  c.StrokeLine(1, h - 8, 7, h - 8, 2, f.trim);
}

void DrawShadow(Canvas& c) {
  c.Glow(float(c.Width()) * 0.5f, float(c.Height()) * 0.5f, float(c.Width()) * 0.5f, float(c.Height()) * 0.5f,
         0xA0000000u);
}

// A sprite element of `part` listed in `direction`.
HierElementSprite* AddSprite(HierBodyPart* part, HierDirection* direction, const std::string& name, uint32_t sprite,
                             int16_t depth, Point2D<int32_t> offset) {
  auto* element = new HierElementSprite(name);
  element->SpriteID = int32_t(sprite);
  element->Depth = depth;
  element->Offset = offset;
  part->AddElement(element);
  direction->AddElement(element);
  return element;
}

// The embers of a figure: a polygon emitter running the ember outline effect along the "Effects"
// outline of the body, one element per direction, each bound to that direction's polygon by the two
// digits that end its name.
void AddEmbers(HierHierarchy* h, const FigureLook& f, HierBodyPart* body) {
  auto* embers = new HierBodyPartMPPEmitter("embers");
  embers->m_EffectName = kEmberOutlineEffect;
  embers->m_DefaultInstanceName = "embers";
  embers->m_StateVisibility = {0, 1};  // cold in death
  h->InsertObject(embers, HierHierarchy::BODY_PARTS, 1);
  auto* outline = new HierPolyGroup("Effects");
  outline->SetParentBodyPart(body);
  const float w = float(f.width) * 0.4f, top = -float(f.height) * 0.8f, bottom = -float(f.height) * 0.1f;
  for (int d = 0; d < kDirections; ++d) {
    const std::string digits = (d < 10 ? "0" : "") + std::to_string(d);
    auto* polygon = new HierPolygon(digits);
    polygon->points = {{-w, bottom}, {-w * 0.8f, top}, {w * 0.8f, top}, {w, bottom}};
    polygon->direction = d;
    outline->AddPolygon(polygon);
    auto* element = new HierElementPEffectMP("ember_" + digits);
    element->Depth = 2;
    embers->AddElement(element);
    h->Directions()[size_t(d)]->AddElement(element);
  }
  h->InsertObject(outline, HierHierarchy::POLY_GROUPS, 1);
  embers->SetPolyGroup(outline);
}

// The lantern of a figure: a point emitter running the small flame, and a reference point, both at
// the weapon's tip in every direction, in front of the figure where the weapon is.
struct Lantern {
  HierBodyPartPointEmitter* flame = nullptr;
  HierBodyPartRefPoint* hook = nullptr;
};

Lantern AddLantern(HierHierarchy* h) {
  Lantern lantern{new HierBodyPartPointEmitter("lantern"), new HierBodyPartRefPoint("lantern hook")};
  lantern.flame->m_EffectName = kLanternEffect;
  lantern.flame->m_DefaultInstanceName = "flame";
  for (HierBodyPart* part : {static_cast<HierBodyPart*>(lantern.flame), static_cast<HierBodyPart*>(lantern.hook)}) {
    part->m_StateVisibility = {0, 1};  // put out in death
    h->InsertObject(part, HierHierarchy::BODY_PARTS, 1);
  }
  return lantern;
}

void PlaceLantern(const Lantern& lantern, HierDirection* direction, int d, Point2D<int32_t> tip, bool inFront) {
  const std::string digits = (d < 10 ? "0" : "") + std::to_string(d);
  auto* flame = new HierElementParticleEffect("flame_" + digits);
  flame->Depth = inFront ? 2 : -2;
  flame->Offset = tip;
  lantern.flame->AddElement(flame);
  direction->AddElement(flame);
  auto* hook = new HierElementRefPoint("lantern");
  hook->Offset = tip;
  lantern.hook->AddElement(hook);
  direction->AddElement(hook);
}

// The figure's hierarchy, one reference held by the caller.
HierHierarchy* MakeFigureHierarchy(size_t index, Texture* texture) {
  const FigureLook& f = kFigures[index];
  auto* h = new HierHierarchy(FigureHierarchyFile(f.name));
  h->AddRef();
  h->SetTexture(texture);
  auto* shadow = new HierBodyPart("shadow");
  shadow->m_RenderPass = 0;
  shadow->m_StateVisibility = {0, 0};
  auto* body = new HierBodyPart("body");
  body->m_StateVisibility = {0, 0};
  auto* weapon = new HierBodyPart("weapon");
  weapon->m_BodyType = 0;
  weapon->m_StateVisibility = {0, 1};  // dropped in death
  for (HierBodyPart* part : {shadow, body, weapon}) h->InsertObject(part, HierHierarchy::BODY_PARTS, 1);
  h->InsertObject(new HierBodyType("weapon arm"), HierHierarchy::CONSTRAINTS, 1);
  // No parts without a lantern.
  const Lantern lantern = f.lantern ? AddLantern(h) : Lantern{};

  auto* bounds = new HierPolyGroup("Bounds");
  bounds->SetParentBodyPart(body);
  for (int d = 0; d < kDirections; ++d) {
    auto* direction = new HierDirection("dir" + std::to_string(d));
    h->InsertObject(direction, HierHierarchy::DIRECTIONS, 1);
    // Direction 10 faces down the screen, the others follow clockwise, as the figures turn.
    const float a = float(d - 10) * 2.0f * kPi / float(kDirections);
    const Point2D<int32_t> hand{int32_t(std::lround(std::cos(a) * f.width * 0.5f)),
                                int32_t(std::lround(-f.height * 0.45f + std::sin(a) * f.width * 0.15f))};
    const bool inFront = std::cos(a) >= 0.0f;
    AddSprite(shadow, direction, "shadow", ShadowSprite(index), -10, {0, 0});
    if (!inFront) AddSprite(weapon, direction, "weapon", WeaponSprite(index), -1, hand);
    AddSprite(body, direction, "body", BodySprite(index), 0, {0, 0});
    if (inFront) AddSprite(weapon, direction, "weapon", WeaponSprite(index), 1, hand);
    if (lantern.flame) PlaceLantern(lantern, direction, d, {hand.x, hand.y - (f.weapon - 6)}, inFront);
    auto* outline = new HierPolygon("outline" + std::to_string(d));
    const float w = float(f.width) * 0.5f, top = -float(f.height);
    outline->points = {{-w, top}, {w, top}, {w, 0}, {-w, 0}};
    outline->direction = d;
    bounds->AddPolygon(outline);
  }
  h->InsertObject(bounds, HierHierarchy::POLY_GROUPS, 1);
  if (f.embers) AddEmbers(h, f, body);
  for (const char* state : {"default", "death"}) h->InsertObject(new HierState(state), HierHierarchy::STATES, 1);
  h->SetDefaultState(h->States()[0]);
  return h;
}

}  // namespace

std::string FigureHierarchyFile(const std::string& figure) { return "hier\\" + figure + ".hier"; }

std::vector<std::string> SampleFigures() {
  std::vector<std::string> names;
  for (const FigureLook& f : kFigures) names.emplace_back(f.name);
  return names;
}

bool BuildFigureTexture(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  for (size_t i = 0; i < std::size(kFigures); ++i) {
    const FigureLook& f = kFigures[i];
    art[ShadowSprite(i)] = {f.width + 8, std::max(8, f.width / 3), -1, -1, [](Canvas& c) { DrawShadow(c); }};
    art[BodySprite(i)] = {f.width, f.height, f.width / 2, f.height, [f](Canvas& c) { DrawBody(c, f); }};
    art[WeaponSprite(i)] = {8, f.weapon, 4, f.weapon - 6, [f](Canvas& c) { DrawWeapon(c, f); }};
  }
  const uint32_t count = WeaponSprite(std::size(kFigures) - 1) + 1;
  return BuildSpriteSheet(art, 256, count, 1, kFigureImage, kFigureTable, out, error);
}

bool BuildFigureHierarchies(const std::string& dskFolder, std::string& error) {
  // Only the texture's name is written: the game loads it from the memory package.
  StrongRef<Texture> texture(new Texture(kFigureTexture));
  for (size_t i = 0; i < std::size(kFigures); ++i) {
    StrongRef<HierHierarchy> h(MakeFigureHierarchy(i, texture.Get()));
    h->Release();
    if (!SaveObjectTree(fs::path(dskFolder) / "hier" / (std::string(kFigures[i].name) + ".hier"), h.Get(), error))
      return false;
  }
  return true;
}

}  // namespace Vyr::Content
