#pragma once
// The drawn figure of the figure-drawing fixture, on a 3 x 3 floor grid whose scene can refuse
// highlights, with the scene's sprite texture and a second texture whose sprites up to a given id
// are small squares (a few with sizes of their own, to tell their quads apart), an application for
// the hover cursor, and the pointer put over an object or away from it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/fx/effect_manager.h"
#include "launcher/app/app.h"
#include "tests/dungeon/objects/figure_drawing_fixture.h"

namespace PropTest {

// A scene that lets objects be highlighted only while `allow` is set.
class PickyScene : public EmwDungeonBase {
 public:
  PickyScene() : EmwDungeonBase("prop scene") {}
  bool CanHighlight(EmwDungObj*) override { return allow; }
  bool allow = true;
};

// The object under test, hit wherever the pointer is.
template <class T>
class Pointed : public T {
 public:
  bool HitTest(EmwDungeonBase*, float, float, bool, bool) override { return true; }
};

// One recorded quad: its bounding box after the world and view transforms, colour and colour stages.
struct Quad {
  float left, top, right, bottom;
  uint32_t colour;
  uint32_t colorOp, colorOp1, constant;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float CentreX() const { return (left + right) / 2; }
  float CentreY() const { return (top + bottom) / 2; }
};

// A texture of `count` sprites: sprite n is a 2 x 2 square centred on its hot spot unless `sizes`
// gives it a width and height of its own (its hot spot then in its middle).
inline Vyr::StrongRef<Vyr::Texture> SpriteSheet(const std::string& name, uint32_t count,
                                                const std::map<uint32_t, std::pair<int, int>>& sizes) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
  EXPECT_TRUE(texture->CreateEmpty(256, 256));
  for (uint32_t n = 1; n < count; ++n) {
    auto it = sizes.find(n);
    const int w = it == sizes.end() ? 2 : it->second.first, h = it == sizes.end() ? 2 : it->second.second;
    EXPECT_EQ(texture->AddSpriteEx(0, 0, w, h, w / 2, h / 2), int(n));
  }
  Vyr::TextureManager::Get()->InsertObject(texture.Get());
  return texture;
}

class PropDrawingTest : public DungeonTest::FigureDrawingTest {
 protected:
  void SetUp() override {
    FigureDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    sceneSprites = SpriteSheet(EmwDungeonBase::kSceneTexture, SceneSpriteCount(), SceneSpriteSizes());
    picky = new PickyScene;
    scene = picky.Get();
    ASSERT_EQ(scene->GetSceneTexture(), sceneSprites.Get());
    // A view of 1000 x 500 pixels around world point (600, 600), on a floor of 3 x 3 sectors.
    scene->viewRight = 1000;
    scene->viewBottom = 500;
    scene->cameraX = 600;
    scene->cameraY = 600;
    scene->AllocateGrid(3, 3);
    for (int cx = 0; cx < 3; ++cx)
      for (int cy = 0; cy < 3; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
    app = new OrvApp("prop app");
    root->InsertObject(app);
    app->SetCursorSprite(OrvApp::kDefaultCursorSprite);
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
  }
  // An effect known under its file name whose play lasts far beyond any test, so that it stops only
  // when told to.
  Vyr::StrongRef<Vyr::ParticleEffect> LastingEffect(const std::string& name) {
    Vyr::StrongRef<Vyr::ParticleEffect> effect = DungeonTest::KnownEffect(name);
    effect->effectTime = 1.0e6f;
    return effect;
  }
  void TearDown() override {
    if (app) app->DetachFromParents();
    picky.Reset();
    sceneSprites.Reset();
    FigureDrawingTest::TearDown();
  }
  virtual uint32_t SceneSpriteCount() const { return 8; }
  virtual std::map<uint32_t, std::pair<int, int>> SceneSpriteSizes() const { return {}; }

  // The pointer over the middle of the view (world (600, 600)) or out of the window.
  void Hover(bool over) {
    root->GetInputState().cursorX = over ? 500 : 5;
    root->GetInputState().cursorY = over ? 250 : 5;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, over ? 1 : 0, 0);
    scene->UpdateHoveredObject();
  }
  // Adds a body part "select" drawn with sprite 1 in every direction, hidden until shown.
  void AddSelectPart() {
    auto* part = new Vyr::HierBodyPart("select");
    part->m_RenderPass = 1;
    hierarchy->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
    for (Vyr::HierDirection* direction : hierarchy->Directions()) {
      auto* element = new Vyr::HierElementSprite("select." + direction->GetName());
      element->SpriteID = 1;
      part->AddElement(element);
      direction->AddElement(element);
    }
    hierarchy->BuildDirectionTable();
  }
  std::vector<Quad> Drawn() {
    DX8::FlushBatch(false);
    std::vector<Quad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        const d3d9::DrawState& state = *draw->state;
        Quad q{1e9f,
               1e9f,
               -1e9f,
               -1e9f,
               draw->vertices[i].color,
               state.StageState(0, d3d9::D3DTSS_COLOROP),
               state.StageState(1, d3d9::D3DTSS_COLOROP),
               state.StageState(0, d3d9::D3DTSS_CONSTANT)};
        for (size_t k = i; k < i + 4; ++k) {
          float x = draw->vertices[k].x, y = draw->vertices[k].y;
          // Row vectors through the world, then the view (where the 2D transform lives).
          for (const d3d9::D3DXMATRIX* m : {&state.world, &state.view}) {
            const float tx = x * m->_11 + y * m->_21 + m->_41, ty = x * m->_12 + y * m->_22 + m->_42;
            x = tx, y = ty;
          }
          q.left = std::min(q.left, x);
          q.right = std::max(q.right, x);
          q.top = std::min(q.top, y);
          q.bottom = std::max(q.bottom, y);
        }
        out.push_back(q);
      }
    }
    device->ClearLog();
    return out;
  }
  // The quads of one size.
  std::vector<Quad> OfSize(const std::vector<Quad>& quads, float width, float height) {
    std::vector<Quad> out;
    for (const Quad& q : quads)
      if (std::abs(q.Width() - width) < 1e-3f && std::abs(q.Height() - height) < 1e-3f) out.push_back(q);
    return out;
  }

  Vyr::StrongRef<Vyr::Texture> sceneSprites;
  Vyr::StrongRef<PickyScene> picky;
  OrvApp* app = nullptr;
};

}  // namespace PropTest
