// The generic effect record's presets and how a crumble renderer takes the record over.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_renderers.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::GenericEffectParams;

GenericEffectParams FromPreset(int32_t preset) {
  GenericEffectParams p;
  std::memset(static_cast<void*>(&p), 0xCD, sizeof p);  // every field must be written by the preset
  p.Preset(preset);
  return p;
}

TEST(GenericEffectParams, EachPresetFillsItsOwnValuesAndTheCommonOnes) {
  struct Case {
    int32_t preset;
    uint32_t flags;
    float angSpeedMax, maxDelay, simYMin, gravY, crashTime, crashMaxX, crashMinY, spreadX;
    uint32_t colorEndVal, crashColorEnd;
    float crashScale;
  };
  const Case cases[] = {
      {0, 0x1B, 1.14f, 0.3f, -60, 98, -1, -5, 8, 100, 0xFF000000, 0xFFFFFFFF, 1},
      {1, 0x121A, 3.14f, 3, -60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
      {2, 0x18E2, 3.14f, 0, -60, 98, 0, 10, -4, 200, 0xFF000000, 0x00FFFFFF, 1},
      {3, 0x121A, 3.14f, 2, -20, 98, -1, 1.1f, 0, 200, 0xFF000000, 0x00FFFFFF, 1},
      {4, 0x18E2, 3.14f, 0, -60, 98, 0, 5, -4, 200, 0xFF0000FF, 0x00FFFFFF, 1},
      {5, 0x18E2, 3.14f, 0, -60, -98, 0, 0.5f, -6, 200, 0xFF000000, 0xFF000000, 0.3f},
      {6, 0x121A, 3.14f, 0, 60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
      {7, 0x121A, 3.14f, 0, 60, 98, -1, -5, 8, 200, 0xFF000000, 0xFFFFFFFF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    const GenericEffectParams p = FromPreset(c.preset);
    EXPECT_EQ(p.m_Flags, c.flags);
    EXPECT_EQ(p.m_AngSpeedMax, c.angSpeedMax);
    EXPECT_EQ(p.m_AngSpeedMin, -c.angSpeedMax);
    EXPECT_EQ(p.m_MaxDelay, c.maxDelay);
    EXPECT_EQ(p.m_SimYMin, c.simYMin);
    EXPECT_EQ(p.m_SimGrav.y, c.gravY);
    EXPECT_EQ(p.m_CrashTime, c.crashTime);
    EXPECT_EQ(p.m_CrashMaxX, c.crashMaxX);
    EXPECT_EQ(p.m_CrashMinY, c.crashMinY);
    EXPECT_EQ(p.m_StartSpreadX, c.spreadX);
    EXPECT_EQ(p.m_StartSpreadY, c.spreadX / 2);
    EXPECT_EQ(p.m_ColorEndVal.argb, c.colorEndVal);
    EXPECT_EQ(p.m_CrashColorStart.argb, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_CrashColorEnd.argb, c.crashColorEnd);
    EXPECT_EQ(p.f32CrashScaleMax, c.crashScale);
    EXPECT_EQ(p.f32CrashScaleMin, c.crashScale);
    // Common to every preset.
    EXPECT_EQ(p.m_SpanMin, 3.0f);
    EXPECT_EQ(p.m_SpanMax, 4.0f);
    EXPECT_EQ(p.m_SpeedMult, 4.0f);
    EXPECT_EQ(p.m_FadeEnd, 1.0f);
    EXPECT_EQ(p.m_FadeToVal, 0.0f);
    EXPECT_EQ(p.m_CrumbeEnd, 0.7f);
    EXPECT_EQ(p.m_FPS, 6.0f);
    EXPECT_EQ(p.m_SimGrav.x, 0.0f);
    EXPECT_EQ(p.m_SimPullYOffset, 0.0f);
    EXPECT_EQ(p.m_ColorizeFadeTime, 0.5f);
    EXPECT_EQ(p.m_ShadowFadeDelay, 0.75f);
    EXPECT_EQ(p.m_EaseX, Vyr::EASE_CUBIC);
    EXPECT_EQ(p.m_EaseY, Vyr::EASE_QUAD);
  }
  // The skeleton's floor line and its weaker pull.
  const GenericEffectParams skeleton = FromPreset(Vyr::HGEP_SKELETON_DISAPPEAR);
  EXPECT_EQ(skeleton.m_BounceFloorOffset, -20.0f);
  EXPECT_EQ(skeleton.m_BounceFloorOffsetVar, 5.0f);
  EXPECT_EQ(skeleton.m_SimPullPower, 0.2f);
  EXPECT_EQ(FromPreset(Vyr::HGEP_FIRE_DISAPPEAR).m_ColorEnd, 0.3f);
}

TEST(GenericEffectParams, AnUnknownPresetIsReportedAndTakenAsTheDefaultDisappear) {
  const GenericEffectParams expected = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  for (int32_t bad : {-1, 8, 1000}) {
    SCOPED_TRACE(bad);
    VyrTest::LogCapture log;
    const GenericEffectParams p = FromPreset(bad);
    EXPECT_TRUE(log.Contains("0:Bad generic effect preset: " + std::to_string(bad)));
    EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
  }
  VyrTest::LogCapture log;
  FromPreset(7);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(CrumbleRenderer, ApplyingTheRecordSetsModeEasingCrashValuesAndSpeed) {
  struct Case {
    const char* name;
    int32_t preset;
    uint32_t addFlags, removeFlags;
    bool backwards, crashCopied;
  };
  const Case cases[] = {
      {"assembling", Vyr::HGEP_DEFAULT_APPEAR, 0, 0, true, false},
      {"falling apart", Vyr::HGEP_DEFAULT_DISAPPEAR, 0, 0, false, false},
      {"shattering", Vyr::HGEP_FROZEN_DISAPPEAR, 0, 0, false, true},
      {"shattering without the crash bit", Vyr::HGEP_FROZEN_DISAPPEAR, 0, Vyr::HGEF_FORWARD_CRASH, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericEffectParams p = FromPreset(c.preset);
    p.m_Flags = (p.m_Flags | c.addFlags) & ~c.removeFlags;
    p.m_EaseX = Vyr::EASE_BOUNCE;
    p.m_ShadowFadeDelay = 0.25f;
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> fresh(new Vyr::HierCrumbleRenderer);
    const Vyr::HierCrumbleRenderer& defaults = *fresh;
    renderer->ApplyEffectParams(p);
    EXPECT_EQ(renderer->backwards, c.backwards);
    EXPECT_EQ(renderer->shadowAlpha, c.backwards ? 0.0f : 1.0f);
    EXPECT_EQ(renderer->shadowTarget, c.backwards ? 0.0f : 1.0f);
    // Easing and the shadow delay only matter to (and are only taken by) the backwards mode.
    EXPECT_EQ(renderer->easeX, c.backwards ? Vyr::EASE_BOUNCE : defaults.easeX);
    EXPECT_EQ(renderer->shadowFadeDelay, c.backwards ? 0.25f : defaults.shadowFadeDelay);
    EXPECT_EQ(renderer->crashMaxX, c.crashCopied ? p.m_CrashMaxX : defaults.crashMaxX);
    EXPECT_EQ(renderer->crashMinY, c.crashCopied ? p.m_CrashMinY : defaults.crashMinY);
    EXPECT_EQ(renderer->crashColorEnd.argb, c.crashCopied ? p.m_CrashColorEnd.argb : defaults.crashColorEnd.argb);
    EXPECT_EQ(renderer->crashScaleMin, c.crashCopied ? p.f32CrashScaleMin : defaults.crashScaleMin);
    EXPECT_EQ(renderer->speed, 4.0f);
    EXPECT_EQ(renderer->frameRate, 1);  // 6 / 4, truncated
  }
  // A record whose speed multiplier is 0 leaves the frame limit off instead of dividing by zero.
  GenericEffectParams still = FromPreset(Vyr::HGEP_DEFAULT_DISAPPEAR);
  still.m_SpeedMult = 0.0f;
  Vyr::StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
  renderer->ApplyEffectParams(still);
  EXPECT_EQ(renderer->frameRate, 0);
}

TEST(CrumbleRenderer, StartingAnEffectOccupiesTheInstanceUntilTheEffectEnds) {
  Vyr::HierHierarchyInstance instance;
  EXPECT_EQ(Vyr::HierCrumbleRenderer::Start(nullptr, 0, 0, FromPreset(1)), nullptr);

  GenericEffectParams p = FromPreset(Vyr::HGEP_DEFAULT_APPEAR);
  p.m_SpanMin = 1.5f;
  p.m_SpanMax = 2.5f;
  p.m_ColorizeFadeTime = 0.125f;
  Vyr::HierCrumbleRenderer* renderer = Vyr::HierCrumbleRenderer::Start(&instance, 120.0f, 80.0f, p);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(instance.GetRenderer(), renderer);
  EXPECT_EQ(renderer->instance, &instance);
  EXPECT_EQ(renderer->x, 120.0f);
  EXPECT_EQ(renderer->y, 80.0f);
  EXPECT_EQ(renderer->spanMin, 1.5f);
  EXPECT_EQ(renderer->spanMax, 2.5f);
  EXPECT_EQ(renderer->angSpeedMin, -1.14f);
  EXPECT_EQ(renderer->angSpeedMax, 1.14f);
  EXPECT_EQ(renderer->colorizeFadeTime, 0.125f);
  EXPECT_TRUE(renderer->initialised);
  EXPECT_TRUE(renderer->backwards);
  // Held only by itself and weakly by the slot: a figure with nothing to break ends at its first
  // update, and the slot falls back to the normal drawing.
  EXPECT_EQ(renderer->GetRefCount(), 1);
  instance.Update(0.1f, 0, 0);
  EXPECT_EQ(instance.GetRenderer(), nullptr);
}

TEST(CrumbleRenderer, TheShadowFollowsTheEffectTime) {
  struct Case {
    const char* name;
    int32_t preset;
    float dt;
    int steps;
    float alpha;
  };
  // Effect time runs 4 times faster than real time under every preset.
  const Case cases[] = {
      // Falling apart: the target falls 2 per effect second, the alpha trails it by one more step.
      {"falling apart, first step", Vyr::HGEP_DEFAULT_DISAPPEAR, 0.025f, 1, 0.6f},
      {"falling apart, gone", Vyr::HGEP_DEFAULT_DISAPPEAR, 0.025f, 6, 0.0f},
      // Assembling: nothing before the 0.75 s delay, then it rises 2 per effect second.
      {"assembling, delayed", Vyr::HGEP_DEFAULT_APPEAR, 0.0625f, 2, 0.0f},
      {"assembling, risen", Vyr::HGEP_DEFAULT_APPEAR, 0.0625f, 6, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<Vyr::HierCrumbleRenderer> renderer(new Vyr::HierCrumbleRenderer);
    renderer->pieceCount = 1;  // keeps it running
    renderer->ApplyEffectParams(FromPreset(c.preset));
    for (int i = 0; i < c.steps; ++i) EXPECT_TRUE(renderer->Update(c.dt));
    EXPECT_NEAR(renderer->shadowAlpha, c.alpha, 1e-5f);
  }
}

}  // namespace
