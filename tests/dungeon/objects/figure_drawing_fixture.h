#pragma once
// A figure of shadow, body, arm and legs on a texture the recording device backs, with a "Bounds"
// and an "Effects" outline, and a scene to draw it in: what a figure submits reads from the
// recorded draws, quad by quad.
#include <gtest/gtest.h>

#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace DungeonTest {

// One drawn quad: its first vertex and the colour stage it was drawn with.
struct DrawnQuad {
  float x, y;
  uint32_t color;
  uint32_t colorOp;
  uint32_t constant;
  bool clipped;     // clip planes on
  float clipBottom;  // the bottom plane's distance term while clipped
};

class FigureDrawingTest : public RenderTest::RendererTest {
 protected:
  static constexpr const char* kFigure = "figures\\drawn.hier";
  // The "Effects" outline: a diamond 40 wide from 60 above the origin to 20 below it, in the
  // polygon's order left, top, right, bottom, left.
  static std::vector<Vyr::Point2D<float>> EffectsOutline() { return {{-20, -20}, {0, -60}, {20, -20}, {0, 20}, {-20, -20}}; }

  void SetUp() override {
    RendererTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    texture = new Vyr::Texture("figures\\drawn.tga");
    ASSERT_TRUE(texture->CreateEmpty(64, 64));
    texture->AddSpriteEx(0, 0, 20, 30, 10, 30);  // 1 body and legs
    texture->AddSpriteEx(20, 0, 28, 16, 4, 0);   // 2 arm
    texture->AddSpriteEx(28, 0, 52, 8, 12, 4);   // 3 shadow
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    hierarchy = AnimTest::MakeFigure(kFigure, 16, texture.Get());
    hierarchy->Release();  // the reference MakeFigure handed over; the manager keeps its own
    Outline("Bounds", {{-10, -30}, {10, -30}, {10, 0}, {-10, 0}}, true);
    Outline("Effects", EffectsOutline(), true);
    Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get());
    scene = new EmwDungeonBase("drawing scene");
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    scene.Reset();
    hierarchy.Reset();
    texture.Reset();
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }
  // A group of one polygon per direction; a parented group follows the body's records.
  void Outline(const char* name, std::vector<Vyr::Point2D<float>> points, bool parented) {
    auto* group = new Vyr::HierPolyGroup(name);
    for (int d = 0; d < 16; ++d) {
      auto* polygon = new Vyr::HierPolygon("p");
      polygon->direction = d;
      polygon->points = points;
      group->AddPolygon(polygon);
    }
    if (parented) group->SetParentBodyPart(hierarchy->BodyParts()[1]);
    hierarchy->InsertObject(group, Vyr::HierHierarchy::POLY_GROUPS, 1);
  }
  // The quads drawn since the log was last cleared, in order.
  std::vector<DrawnQuad> Quads() {
    DX8::FlushBatch(false);
    std::vector<DrawnQuad> quads;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      const d3d9::DrawState& s = *draw->state;
      const bool clipped = s.RenderState(d3d9::D3DRS_CLIPPLANEENABLE) != 0;
      for (size_t v = 0; v + 3 < draw->vertices.size(); v += 4)
        quads.push_back({draw->vertices[v].x, draw->vertices[v].y, draw->vertices[v].color,
                         s.StageState(0, d3d9::D3DTSS_COLOROP), s.StageState(0, d3d9::D3DTSS_CONSTANT), clipped,
                         s.clipPlanes[3][3]});
    }
    return quads;
  }

  RecordingSoundOutput sounds;
  Vyr::StrongRef<Vyr::Texture> texture;
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy;
  Vyr::StrongRef<EmwDungeonBase> scene;
};

}  // namespace DungeonTest
