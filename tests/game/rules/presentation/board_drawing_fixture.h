#pragma once
// A scene on a floor grid with a sprite texture of 600 sprites, drawn on the recording device, its
// sounds going to a recorder: what a board object submits, plays and spawns reads from here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace PresentationTest {

// A drawn quad: its four vertices in drawing order, the transform and blending it was drawn with.
struct DrawnQuad {
  d3d9::RecordedVertex v[4];
  d3d9::D3DXMATRIX view;
  uint32_t destinationBlend;
  // A vertex placed on the screen through the draw's transform.
  Vyr::Point2D<float> OnScreen(int k) const {
    return {v[k].x * view._11 + v[k].y * view._21 + view._41, v[k].x * view._12 + v[k].y * view._22 + view._42};
  }
};

class BoardDrawingTest : public RenderTest::RendererTest {
 protected:
  static constexpr int kSpriteCount = 600;
  static constexpr float kVerticalScale = 0.5f;

  void SetUp() override {
    RendererTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    // Sprite i has its own 16-pixel cell of the texture, 8 wide and 12 high with its pivot at the
    // middle of its bottom edge.
    sprites = new Vyr::Texture(EmwDungeonBase::kSceneTexture);
    ASSERT_TRUE(sprites->CreateEmpty(1024, 1024));
    for (int i = 1; i < kSpriteCount; ++i) {
      const int x = (i % 64) * 16, y = (i / 64) * 16;
      ASSERT_EQ(sprites->AddSpriteEx(x, y, x + 8, y + 12, 4, 12), i);
    }
    Vyr::TextureManager::Get()->InsertObject(sprites.Get());
    scene = new EmwDungeonBase("drawn board");
    ASSERT_EQ(scene->GetSceneTexture(), sprites.Get());
    scene->verticalScale = kVerticalScale;
    scene->viewLeft = 0;
    scene->viewTop = 0;
    scene->viewRight = 1000;
    scene->viewBottom = 500;
    // Every sector of the 4 x 4 grid is floor; the camera looks at (600, 600).
    scene->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
    scene->cameraX = 600;
    scene->cameraY = 600;
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    EmwDungeonBase::LightSpriteQueue().clear();
    scene.Reset();
    sprites.Reset();
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }

  // A sector that is no floor: a hole in the board.
  void Hole(int cx, int cy) { scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 0; }
  Vyr::StrongRef<Vyr::ParticleEffect> KnownEffect(const std::string& name) { return DungeonTest::KnownEffect(name); }
  Vyr::StrongRef<Vyr::Sound> ManagedSound(const std::string& name) { return DungeonTest::ManagedSound(name); }

  // The sprite whose texture rectangle starts at the vertex's texture corner.
  int SpriteAt(const d3d9::RecordedVertex& vertex) const {
    for (int i = 1; i < kSpriteCount; ++i) {
      const Vyr::SpriteRecord& s = sprites->GetSprite(i);
      if (std::abs(s.left - vertex.u) < 1e-5f && std::abs(s.top - vertex.v) < 1e-5f) return i;
    }
    return -1;
  }
  // The quads drawn since the last call.
  std::vector<DrawnQuad> Quads() {
    DX8::FlushBatch(false);
    std::vector<DrawnQuad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        DrawnQuad quad{};
        for (int k = 0; k < 4; ++k) quad.v[k] = draw->vertices[i + k];
        quad.view = draw->state->view;
        quad.destinationBlend = draw->state->RenderState(d3d9::D3DRS_DESTBLEND);
        out.push_back(quad);
      }
    }
    device->ClearLog();
    return out;
  }
  // The names of the sounds the scene played since the last call.
  std::vector<std::string> Played() {
    scene->FlushDungSounds(0.0f);
    std::vector<std::string> names;
    for (const DungeonTest::PlayRecord& play : sounds.plays) names.push_back(play.sound->GetName());
    sounds.plays.clear();
    return names;
  }
  // Every object of a class on the board.
  template <class T>
  std::vector<T*> ObjectsOf() {
    return DungeonTest::ObjectsIn<T>(scene.Get());
  }
  // The effect files of the effect objects on the board.
  std::vector<std::string> Effects() {
    std::vector<std::string> names;
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>())
      names.push_back(fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect()
                          ? fx->GetEffectInstance()->GetEffect()->GetName()
                          : std::string());
    return names;
  }

  DungeonTest::RecordingSoundOutput sounds;
  Vyr::StrongRef<Vyr::Texture> sprites;
  Vyr::StrongRef<EmwDungeonBase> scene;
};

}  // namespace PresentationTest
