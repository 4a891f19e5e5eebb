#pragma once
// The recording device with a frame begun, a seeded shared generator and a sheet texture whose
// sprites the sprite effects cut up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "tests/engine/render/texture_fixture.h"

namespace FxTest {

class SpriteFxFixture : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Vyr::VisualRandomEngine().seed(77);
    sheet = new Vyr::Texture("sheet");
    ASSERT_TRUE(sheet->CreateEmpty(512, 256));
    DX8::ResetTransform();
    device->ClearLog();
  }
  void TearDown() override {
    sheet = nullptr;
    RenderFixture::TearDown();
  }
  // A sprite of the sheet at (x, y) of that size and hot spot.
  uint32_t AddSprite(int x, int y, int width, int height, int hotX = 0, int hotY = 0) {
    return static_cast<uint32_t>(sheet->AddSpriteEx(x, y, x + width, y + height, hotX, hotY));
  }
  // The recorded draws since the last call, flushed first.
  std::vector<const d3d9::RecordedCall*> FlushedDraws() {
    DX8::FlushBatch(false);
    return device->Draws();
  }
  // A drawn vertex where the transform of its draw puts it.
  static Vyr::Point2D<float> Placed(const d3d9::RecordedCall& draw, const d3d9::RecordedVertex& v) {
    d3d9::D3DXVECTOR3 in(v.x, v.y, v.z), out;
    d3d9::D3DXMATRIX view(draw.state->view);
    d3d9::D3DXVec3TransformCoord(&out, &in, &view);
    return {out.x, out.y};
  }

  Vyr::StrongRef<Vyr::Texture> sheet;
};

}  // namespace FxTest
