// The light dim: the scene drops to 40 % light at once, comes back to about 80 % over the dim's
// length, and is at full light once the dim has left; two dims multiply.
#include <cmath>

#include "dungeon/scene/light_dim_object.h"
#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {
namespace {

class LightDimTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    SmallBoard();
    scene->viewRight = 1000;
    scene->viewBottom = 500;
  }
  Vyr::StrongRef<DskLightDimObject> Dim(float duration) {
    Vyr::StrongRef<DskLightDimObject> dim(new DskLightDimObject(duration));
    dim->SetPos(400, 400);
    EXPECT_TRUE(scene->InsertDungObj(dim.Get(), false));
    return dim;
  }
  // The alpha of the black quad the scene lays over its light map; -1 without one.
  int DarkeningAlpha() {
    auto* target = OrvSharedRenderTarget<0>::GetInstance();
    int alpha = -1;
    for (const auto& [colour, draw] : Quads(Frame(0)))
      if ((colour & 0xFFFFFFu) == 0 && draw->state->textures[0] == nullptr && target->renderTarget &&
          draw->state->renderTarget == target->renderTarget->surface)
        alpha = int(colour >> 24);
    return alpha;
  }
};

TEST_F(LightDimTest, TheLightDropsToFortyPercentAndEasesBackToEighty) {
  Vyr::StrongRef<DskLightDimObject> dim = Dim(3.0f);
  EXPECT_FLOAT_EQ(dim->GetLightFactor(), 0.4f) << "before its first update too";
  struct Step {
    float dt;
    float factor;
  };
  // 0.4 + 0.4 K(t / 3), K the back ease-out: past 0.8 (the overshoot) before settling on it.
  const Step steps[] = {{0.0f, 0.4f}, {1.5f, 0.4f + 0.4f * 1.0876975f}, {0.75f, 0.4f + 0.4f * 1.0641366f},
                        {0.74f, 0.4f + 0.4f * 1.0000188f}};
  for (const Step& s : steps) {
    dim->UpdateObj(s.dt, scene.Get());
    EXPECT_NEAR(dim->GetLightFactor(), s.factor, 1e-4f) << "at " << dim->elapsed;
  }
  ASSERT_EQ(scene->GetFadePreservedObjs().size(), 1u);
  dim->UpdateObj(0.01f, scene.Get());
  EXPECT_FALSE(dim->IsInScene());
  EXPECT_TRUE(scene->GetFadePreservedObjs().empty()) << "full light from the frame it leaves";
}

TEST_F(LightDimTest, TwoDimsAtOnceLeaveSixteenPercentOfTheLight) {
  Vyr::StrongRef<DskLightDimObject> first = Dim(3.0f), second = Dim(3.0f);
  first->UpdateObj(0.0f, scene.Get());
  second->UpdateObj(0.0f, scene.Get());
  EXPECT_EQ(DarkeningAlpha(), int((1.0f - 0.16f) * 255.0f));  // 214
  first->UpdateObj(3.0f, scene.Get());
  second->UpdateObj(3.0f, scene.Get());
  EXPECT_EQ(DarkeningAlpha(), -1) << "both gone: full light, and no veil to shade";
}

TEST_F(LightDimTest, MadeByItsClassNameItLastsNoTime) {
  Vyr::StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("DskLightDimObject")->CreateRefInstance());
  auto* dim = Vyr::Cast<DskLightDimObject>(made.Get());
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->duration, 0.0f);
  ASSERT_TRUE(scene->InsertDungObj(dim, false));
  dim->UpdateObj(0.0f, scene.Get());
  EXPECT_FALSE(dim->IsInScene());
}

}  // namespace
}  // namespace DungeonTest
