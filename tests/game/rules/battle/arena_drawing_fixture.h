#pragma once
// An arena on a 4 x 4 floor grid with three sectors around (800, 800), a vertical scale of 0.5 and a
// paper texture, drawn on the recording device: what the arena and its floor objects submit reads
// from here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/board/dungeon.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/render_fixture.h"

namespace ArenaDrawingTest {

// A drawn quad: its vertices in drawing order and the state it was drawn with.
struct DrawnQuad {
  d3d9::RecordedVertex v[4];
  const d3d9::DrawState* state;
  // A vertex placed on the screen through the draw's transform.
  Vyr::Point2D<float> OnScreen(int k) const {
    const d3d9::D3DXMATRIX& m = state->view;
    return {v[k].x * m._11 + v[k].y * m._21 + m._41, v[k].x * m._12 + v[k].y * m._22 + m._42};
  }
};

class ArenaDrawingTest : public RenderTest::RendererTest {
 protected:
  static constexpr float kVerticalScale = 0.5f;
  static constexpr float kCentre = 800.0f;

  void SetUp() override {
    RendererTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    paper = new Vyr::Texture(DskDungeon::kPaperTexture);
    ASSERT_TRUE(paper->CreateEmpty(64, 64));
    Vyr::TextureManager::Get()->InsertObject(paper.Get());
    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    arena->GetSpace().Init(3, arena.Get(), 7, kCentre, kCentre);
    arena->verticalScale = kVerticalScale;
    arena->viewLeft = 0;
    arena->viewTop = 0;
    arena->viewRight = 1000;
    arena->viewBottom = 500;
    arena->cameraX = 800;
    arena->cameraY = 800;
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    EmwDungeonBase::LightSpriteQueue().clear();
    arena.Reset();
    paper.Reset();
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }

  // Ends the frame under way, if any, and begins a new one with nothing recorded.
  void NewFrame() {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    BeginFrame2D();
  }
  // The quads drawn since the last call.
  std::vector<DrawnQuad> Quads() {
    DX8::FlushBatch(false);
    std::vector<DrawnQuad> out;
    for (const d3d9::RecordedCall* draw : device->Draws()) {
      kept.push_back(draw->state);
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        DrawnQuad quad{};
        for (int k = 0; k < 4; ++k) quad.v[k] = draw->vertices[i + k];
        quad.state = draw->state.get();
        out.push_back(quad);
      }
    }
    device->ClearLog();
    return out;
  }
  // A drawn vertex as a floor offset from the point: y is drawn divided by the vertical scale.
  static Vyr::Point2D<float> FloorOffset(const d3d9::RecordedVertex& v, float cx = kCentre, float cy = kCentre) {
    return {v.x - cx, v.y * kVerticalScale - cy};
  }
  static float Radius(const d3d9::RecordedVertex& v, float cx = kCentre, float cy = kCentre) {
    const Vyr::Point2D<float> d = FloorOffset(v, cx, cy);
    return std::hypot(d.x, d.y);
  }
  static float Angle(const d3d9::RecordedVertex& v, float cx = kCentre, float cy = kCentre) {
    const Vyr::Point2D<float> d = FloorOffset(v, cx, cy);
    return std::atan2(d.y, d.x);
  }
  const d3d9::IDirect3DBaseTexture9* PaperTexture() const { return paper->GetDeviceTexture(); }

  DungeonTest::RecordingSoundOutput sounds;
  Vyr::StrongRef<Vyr::Texture> paper;
  Vyr::StrongRef<DskDungeon> arena;
  // The draw states of the quads handed out, kept alive with them.
  std::vector<std::shared_ptr<const d3d9::DrawState>> kept;
};

}  // namespace ArenaDrawingTest
