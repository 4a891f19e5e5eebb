// The timed light: its phases, its floor glow and volumetric effect drawn at the light's level, the
// light it rides on its target, and its record.
#include "dungeon/scene/light_fx_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "tests/dungeon/scene/scene_render_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// Every step below is a multiple of 0.25 s and every fade is 0.5 or 1 s or longer, so times and
// levels come out exact in binary floating point. That is why the tests can compare them with
// EXPECT_EQ.
class LightFxObjTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    FloorGrid(3, 3);
  }
  // A light on a target that the scene does not hold: dropping the test's reference destroys it.
  EmwLightFXObj* LightOn(EmwDungObj* target, float fadeIn, float keep, float fadeOut, float size = 1.0f,
                         Vyr::Color colour = Vyr::Color(0xC0FFE0B0u)) {
    EmwLightFXObj* light = scene->AddLightFxToObj(target, fadeIn, keep, fadeOut, size, colour);
    EXPECT_NE(light, nullptr);
    return light;
  }
  // Steps the light until it leaves the scene; the time it took.
  float TimeToLeave(EmwLightFXObj* light, float step, float limit = 20.0f) {
    float t = 0;
    // This reference keeps the light alive after the scene lets it go, as the loop condition still
    // reads it once it has left.
    Vyr::StrongRef<EmwLightFXObj> hold(light);
    // The limit ends the loop for a light that never leaves, such as one with an unlimited hold.
    // The caller then sees a wrong time instead of a hang.
    while (light->IsInScene() && t < limit) {
      light->UpdateObj(step, scene.Get());
      t += step;
    }
    return t;
  }
  // The glow drawn by the floor pass: its colour, or 0 when nothing was drawn.
  uint32_t GlowColour(EmwLightFXObj* light) {
    NewFrame();
    // Only the floor pass is drawn, with a step of zero so that drawing does not advance the
    // light. The batch has to be flushed before the device has any draws to read.
    light->RenderBack(0, scene.Get());
    DX8::FlushBatch(false);
    const auto quads = Quads(device->Draws());
    return quads.empty() ? 0u : quads[0].first;
  }
};

TEST_F(LightFxObjTest, AOneOneOneLightGlowsUpHoldsAndFadesOverThreeSeconds) {
  Vyr::StrongRef<ProbeObj> target(new ProbeObj(300, 400));
  EmwLightFXObj* light = LightOn(target.Get(), 1, 1, 1, 2.0f);
  Vyr::StrongRef<EmwLightFXObj> hold(light);
  EXPECT_EQ(light->flags, 0xB60u);
  EXPECT_EQ(light->GetFollowedObj(), target.Get());
  ASSERT_NE(light->light, nullptr);
  // The light's own size is twice the size asked for: 2 gives 4.
  EXPECT_EQ(light->light->size, 4.0f);
  EXPECT_EQ(light->GetEffectInstance(), nullptr) << "the volumetric effect is not among the effects";
  struct Row {
    float t;
    // At half level this is 0xC0 = 192, times 0.5 for the level and 0.5 for the glow, which gives
    // 48.
    uint32_t glowAlpha;  // half the colour's alpha at full level
    uint32_t lightColour;
  };
  // The two colours fade differently. The glow scales only its alpha, while the light scales all
  // four channels: at 0.25 s, 0xC0FFE0B0 becomes 0x30 (192 / 4), 0x3F (255 / 4 cut down), 0x38 and
  // 0x2C.
  const Row rows[] = {
      {0.0f, 0, 0x00000000u},    {0.25f, 24, 0x303F382Cu}, {0.5f, 48, 0x607F7058u}, {0.75f, 72, 0x90BFA884u},
      {1.0f, 96, 0xC0FFE0B0u},   {1.5f, 96, 0xC0FFE0B0u},  {2.0f, 96, 0xC0FFE0B0u}, {2.5f, 48, 0x607F7058u},
      {2.75f, 24, 0x303F382Cu},
  };
  float t = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.t);
    while (t < row.t) {
      light->UpdateObj(0.25f, scene.Get());
      t += 0.25f;
    }
    const uint32_t glow = GlowColour(light);
    EXPECT_EQ(glow >> 24, row.glowAlpha);
    // With an alpha of 0 GlowColour may have found no quad and returned plain 0, so the red, green
    // and blue parts are compared only when the glow shows.
    if (row.glowAlpha) {
      EXPECT_EQ(glow & 0xFFFFFFu, 0xFFE0B0u);
    }
    EXPECT_EQ(light->light->color.argb, row.lightColour);
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  }
  // The rows end at 2.75 s, so this one step reaches 1 + 1 + 1 = 3 s.
  light->UpdateObj(0.25f, scene.Get());
  EXPECT_FALSE(light->IsInScene()) << "gone after three seconds";
}

TEST_F(LightFxObjTest, TheGlowIsSpriteSixAdditiveAtTheSqueezedPositionAndSize) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<ProbeObj> target(new ProbeObj(300, 400));
  // A fade-in of 0 puts the light at full level at once, so it can be drawn without an update.
  EmwLightFXObj* light = LightOn(target.Get(), 0, 1, 1, 2.0f, Vyr::Color(0xFF4080FFu));
  NewFrame();
  light->RenderBack(0, scene.Get());
  DX8::FlushBatch(false);
  ASSERT_EQ(device->Draws().size(), 1u);
  // The call is copied because the next NewFrame starts a fresh record, and a pointer into the old
  // one could not be compared later.
  const d3d9::RecordedCall glow = *device->Draws()[0];
  EXPECT_EQ(glow.state->RenderState(d3d9::D3DRS_DESTBLEND), d3d9::DWORD(d3d9::D3DBLEND_ONE));

  NewFrame();
  // The expected quad is drawn directly for comparison. Board y 400 divided by the vertical scale
  // of 2 gives 200, and half of the alpha 0xFF is 127.5, cut down to 0x7F.
  sprites->DrawEx(6, 300, 200, 0, 2.0f, 2.0f, 0, 0x7F4080FFu);
  DX8::FlushBatch(false);
  ASSERT_EQ(device->Draws().size(), 1u);
  const d3d9::RecordedCall& expected = *device->Draws()[0];
  ASSERT_EQ(glow.vertices.size(), expected.vertices.size());
  for (size_t i = 0; i < glow.vertices.size(); ++i) {
    EXPECT_EQ(glow.vertices[i].x, expected.vertices[i].x);
    EXPECT_EQ(glow.vertices[i].y, expected.vertices[i].y);
    EXPECT_EQ(glow.vertices[i].color, expected.vertices[i].color);
  }
}

TEST_F(LightFxObjTest, AnUnlimitedHoldLastsUntilTheTargetGoesAndTheLightRidesOnIt) {
  Vyr::StrongRef<ProbeObj> target(new ProbeObj(300, 400));
  EmwLightFXObj* light = LightOn(target.Get(), 0.5f, -1, 1);
  Vyr::StrongRef<EmwLightFXObj> hold(light);
  // Twenty steps of 0.25 s make 5 s, far past the 0.5 s fade-in. The target moves before each
  // update, so the light ends at its last place, x = 300 + 19.
  for (int i = 0; i < 20; ++i) {
    target->SetPos(300.0f + static_cast<float>(i), 400);
    light->UpdateObj(0.25f, scene.Get());
  }
  EXPECT_EQ(light->GetLightLevel(), 1.0f);
  EXPECT_EQ(light->GetPos(), Vyr::Point2D<float>(319, 400));
  target.Reset();  // after 5 s
  // The update that finds the target gone only starts the fade-out, so the level is still 1 after
  // it. Four more steps use up the one second, and the light leaves on the fifth update.
  const float levels[] = {1.0f, 0.75f, 0.5f, 0.25f};
  for (float level : levels) {
    light->UpdateObj(0.25f, scene.Get());
    EXPECT_EQ(light->GetLightLevel(), level);
  }
  light->UpdateObj(0.25f, scene.Get());
  EXPECT_FALSE(light->IsInScene());

  // A target that lets its followers go keeps the light where it is, holding on.
  Vyr::StrongRef<ProbeObj> other(new ProbeObj(500, 500));
  // The light is made while the target is at (500, 500). The flag is set before the move, so the
  // next update drops the target without taking over its new position.
  EmwLightFXObj* kept = LightOn(other.Get(), 0, -1, 1);
  other->flags |= Flags::FLAG_LETS_GO_FOLLOWERS;
  other->SetPos(600, 600);
  kept->UpdateObj(0.25f, scene.Get());
  EXPECT_FALSE(kept->hasTarget);
  EXPECT_EQ(kept->GetFollowedObj(), nullptr);
  other.Reset();
  // Two seconds is twice the fade-out. Had losing the released target started the fade, the light
  // would be gone by now.
  for (int i = 0; i < 8; ++i) kept->UpdateObj(0.25f, scene.Get());
  EXPECT_TRUE(kept->IsInScene());
  EXPECT_EQ(kept->GetPos(), Vyr::Point2D<float>(500, 500));
}

TEST_F(LightFxObjTest, SetKeepTimeEndsOrSetsTheHold) {
  struct Case {
    const char* what;
    float fadeIn, keep;
    // Both setAt and leavesAt are counted from the moment the light is made.
    float setAt, setTo;
    float leavesAt;
  };
  // The leaving times add up as follows: 1 + 1 fade-out = 2; 1 fade-in + 2 hold + 1 = 4; 1 fade-in
  // + 0 + 1 = 2; and 1 + 2 hold + 1 = 4.
  const Case cases[] = {
      {"0 during an unlimited hold: the fade-out starts in that call", 0.5f, -1, 1.0f, 0, 2.0f},
      {"2 during the fade-in: only the later hold changes", 1.0f, 5, 0.5f, 2, 4.0f},
      {"0 during the fade-in: no hold follows", 1.0f, -1, 0.5f, 0, 2.0f},
      {"2 during an unlimited hold: held two seconds from then", 0.5f, -1, 1.0f, 2, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vyr::StrongRef<ProbeObj> target(new ProbeObj(300, 400));
    EmwLightFXObj* light = LightOn(target.Get(), c.fadeIn, c.keep, 1);
    Vyr::StrongRef<EmwLightFXObj> hold(light);
    float t = 0;
    for (; t < c.setAt; t += 0.25f) light->UpdateObj(0.25f, scene.Get());
    light->SetKeepTime(c.setTo);
    EXPECT_EQ(light->GetKeepTime(), c.setTo);
    // Only here is the hold already running when it is set to 0, so the timer must at once contain
    // the whole fade-out of 1 s. During a fade-in the timer still belongs to that phase.
    if (c.setTo == 0 && c.fadeIn < c.setAt) {
      EXPECT_EQ(light->timer, 1.0f);
    }
    EXPECT_EQ(t + TimeToLeave(light, 0.25f), c.leavesAt);
  }
}

TEST_F(LightFxObjTest, TheVolumetricEffectDrawsTintedAtTheLevelAndRestoresTheState) {
  // The effect must be known before the light is made, as the light gets its instance on creation.
  // Without it GetEffectInstance returns null, as in the first test.
  Vyr::StrongRef<Vyr::ParticleEffect> volume = KnownEffect(EmwLightFXObj::kVolumetricEffect);
  Vyr::StrongRef<ProbeObj> target(new ProbeObj(300, 400));
  EmwLightFXObj* light = LightOn(target.Get(), 1, 1, 1, 1.0f, Vyr::Color(0xC0FFE0B0u));
  ASSERT_NE(light->GetEffectInstance(), nullptr);
  const d3d9::D3DXMATRIX before = DX8::GetTransform();

  NewFrame();
  light->RenderTop(0, scene.Get());  // level 0: nothing
  EXPECT_EQ(device->CountOf(d3d9::CallKind::SetTextureStageState), 0u);

  light->UpdateObj(0.5f, scene.Get());
  // An update only stores the step for the effect, and the next RenderTop uses it up.
  EXPECT_EQ(light->GetEffectInstance()->pendingStep, 0.5f);
  NewFrame();
  light->RenderTop(0, scene.Get());
  EXPECT_EQ(light->GetEffectInstance()->pendingStep, 0.0f) << "the pending step was drawn";
  const d3d9::RecordedCall* constant = nullptr;
  // The constant may be set more than once, so the last call is kept.
  for (const d3d9::RecordedCall* call : device->CallsOf(d3d9::CallKind::SetTextureStageState))
    if (call->type == d3d9::D3DTSS_CONSTANT) constant = call;
  ASSERT_NE(constant, nullptr);
  // The alpha 0xC0 at level 0.5 is 0x60. The other channels stay whole, unlike those of the light
  // itself.
  EXPECT_EQ(constant->value, 0x60FFE0B0u) << "the colour with its alpha at the level";
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  const d3d9::D3DXMATRIX after = DX8::GetTransform();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
}

TEST_F(LightFxObjTest, TheRecordKeepsThePhasesAndMakesTheEffectAgain) {
  Vyr::StrongRef<Vyr::ParticleEffect> volume = KnownEffect(EmwLightFXObj::kVolumetricEffect);
  Vyr::StrongRef<EmwLightFXObj> saved(new EmwLightFXObj);
  saved->Init(0.5f, 2.0f, 3.0f, 1.5f, Vyr::Color(0x80102030u), true);
  // All five floats now differ, so two fields read back in the wrong order would show.
  saved->timer = 0.25f;
  saved->SetPos(40, 50);
  RecordStream out(false);
  ASSERT_TRUE(saved->Serialize(&out, scene.Get()));
  const size_t base = 18 + 22;  // with its light record
  // This comes to 40 + 20 + 4 + 1 + 4 = 69 bytes. A field added to the record changes this sum.
  EXPECT_EQ(out.bytes.size(), base + 5 * 4 + 4 + 1 + 4);

  Vyr::StrongRef<EmwLightFXObj> loaded(new EmwLightFXObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(std::vector<float>({loaded->timer, loaded->fadeInTime, loaded->keepTime, loaded->fadeOutTime, loaded->size}),
            std::vector<float>({0.25f, 0.5f, 2.0f, 3.0f, 1.5f}));
  EXPECT_EQ(loaded->lightColor.argb, 0x80102030u);
  EXPECT_FALSE(loaded->hasTarget);
  ASSERT_NE(loaded->GetEffectInstance(), nullptr);
  EXPECT_EQ(loaded->GetEffectInstance()->GetEffect(), volume.Get());

  // The record is cut once inside the 40 bytes of the base and once at byte 64, just after the
  // floats and the next four bytes. Loading must report failure in both places.
  for (size_t cut : {size_t(30), out.bytes.size() - 5}) {
    Vyr::StrongRef<EmwLightFXObj> partial(new EmwLightFXObj);
    RecordStream short_(true, std::vector<uint8_t>(out.bytes.begin(), out.bytes.begin() + static_cast<long>(cut)));
    EXPECT_FALSE(partial->Serialize(&short_, scene.Get())) << cut;
  }
}

}  // namespace
}  // namespace DungeonTest
