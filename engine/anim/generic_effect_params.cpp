/*
 * Fills the tuning record of a crumble effect from a table with one row per preset. Preset copies
 * the row, expands single values into symmetric ranges and then sets the values that all presets
 * share. It overwrites the whole record, so edits by game code or scripts have to come after the
 * call.
 */
#include "engine/anim/generic_effect_params.h"

#include "engine/core/log_sink.h"

namespace Vyr {

namespace {

// What differs between the presets; the rest is common to all of them.
struct PresetValues {
  // The table rows are filled by position, so the field order here must match them. Swapping two
  // float fields would still compile and silently exchange their values. As an example of the
  // bits, 0x1B is backwards, fade out, crumble FPS limit and delay from top.
  uint32_t flags;
  float angSpeed;  // symmetric range
  float maxDelay, fadeStart, crumblePower, scaleEnd, scaleEndVal, colorEnd;
  uint32_t colorEndVal;
  float simX;  // symmetric range
  float simYMin, simYMax, gravY, pullPower, crashTime, bounceOffset, bounceOffsetVar, spreadX, spreadY;
  float crashMaxX, crashMinX, crashMaxY, crashMinY, crashMaxOmega, crashMinOmega, crashSpeed, crashDuration;
  uint32_t crashColorEnd;
  float crashScale;
};

// Indexed by preset number: default appear, default disappear, zombie, skeleton, frozen, fire,
// goat, and the unnamed seventh.
constexpr PresetValues kPresets[8] = {
    {0x1B, 1.14f, 0.3f, 0.5f, 1, 0.7f, 0.5f, 0.7f, 0xFF000000, 40, -60, -50, 98, 0.5f, -1, 0, 0, 100, 50,
     -5, 5, 5, 8, -0.2f, 0.2f, 4, 2, 0xFFFFFFFF, 1},
    {0x121A, 3.14f, 3, 0.7f, 1, 0.7f, 0.5f, 0.7f, 0xFF000000, 40, -60, -50, 98, 0.5f, -1, 0, 0, 200, 100,
     -5, 5, 5, 8, -0.2f, 0.2f, 4, 2, 0xFFFFFFFF, 1},
    {0x18E2, 3.14f, 0, 0.7f, 0, 1, 2, 0.7f, 0xFF000000, 40, -60, -50, 98, 0.5f, 0, 0, 0, 200, 100,
     10, -10, -2, -4, -0.2f, 0.2f, 9, 2, 0x00FFFFFF, 1},
    {0x121A, 3.14f, 2, 0.7f, 1, 0.7f, 0.5f, 0.7f, 0xFF000000, 20, -20, -10, 98, 0.2f, -1, -20, 5, 200, 100,
     1.1f, -1.1f, 0, -0.0f, -0.01f, 0.01f, 10, 1, 0x00FFFFFF, 1},
    {0x18E2, 3.14f, 0, 0.7f, 0, 1, 2, 0.7f, 0xFF0000FF, 40, -60, -50, 98, 0.5f, 0, 0, 0, 200, 100,
     5, -5, -2, -4, -0.2f, 0.2f, 9, 2, 0x00FFFFFF, 1},
    {0x18E2, 3.14f, 0, 0.7f, 0, 1, 2, 0.3f, 0xFF000000, 40, -60, -50, -98, 0.5f, 0, 0, 0, 200, 100,
     0.5f, -0.5f, -4, -6, -0.05f, 0.05f, 9, 1.5f, 0xFF000000, 0.3f},
    {0x121A, 3.14f, 0, 0.7f, 1, 0.7f, 0.5f, 0.7f, 0xFF000000, 40, 60, 60, 98, 0.5f, -1, 0, 0, 200, 100,
     -5, 5, 5, 8, -0.2f, 0.2f, 4, 2, 0xFFFFFFFF, 1},
    {0x121A, 3.14f, 0, 0.7f, 1, 0.7f, 0.5f, 0.7f, 0xFF000000, 20, 60, 60, 98, 0.5f, -1, 0, 0, 200, 100,
     -5, 5, 5, 8, -0.2f, 0.2f, 4, 2, 0xFFFFFFFF, 1},
};

}  // namespace

void GenericEffectParams::Preset(int32_t preset) {
  // The number indexes the table directly, so it is replaced before the lookup when it is out of
  // range.
  if (preset < 0 || preset > 7) {
    Log(LOG_ERROR, "Bad generic effect preset: %d", preset);
    preset = HGEP_DEFAULT_DISAPPEAR;
  }
  const PresetValues& p = kPresets[preset];
  m_Flags = p.flags;
  // One table value gives both ends of the range: 3.14 becomes -3.14 to 3.14. The horizontal speed
  // below works the same way, 40 giving -40 to 40.
  m_AngSpeedMin = -p.angSpeed;
  m_AngSpeedMax = p.angSpeed;
  m_MaxDelay = p.maxDelay;
  m_FadeStart = p.fadeStart;
  m_CrumblePower = p.crumblePower;
  m_ScaleEnd = p.scaleEnd;
  m_ScaleEndVal = p.scaleEndVal;
  m_ColorEnd = p.colorEnd;
  m_ColorEndVal = Color(p.colorEndVal);
  m_SimXMin = -p.simX;
  m_SimXMax = p.simX;
  m_SimYMin = p.simYMin;
  m_SimYMax = p.simYMax;
  m_SimGrav.y = p.gravY;
  m_SimPullPower = p.pullPower;
  // The presets whose flags include the forward crash bit have 0 here, the others -1; keep the two
  // in step when adding a row.
  m_CrashTime = p.crashTime;
  m_BounceFloorOffset = p.bounceOffset;
  m_BounceFloorOffsetVar = p.bounceOffsetVar;
  m_StartSpreadX = p.spreadX;
  m_StartSpreadY = p.spreadY;
  m_CrashMaxX = p.crashMaxX;
  m_CrashMinX = p.crashMinX;
  m_CrashMaxY = p.crashMaxY;
  m_CrashMinY = p.crashMinY;
  m_CrashMaxOmega = p.crashMaxOmega;
  m_CrashMinOmega = p.crashMinOmega;
  m_CrashEffectSpeed = p.crashSpeed;
  m_CrashDuration = p.crashDuration;
  // The crash colour starts as opaque white in every preset. An end value of 0x00FFFFFF is the
  // same white with zero alpha, while preset 5 ends in opaque black.
  m_CrashColorStart = Color(0xFFFFFFFFu);
  m_CrashColorEnd = Color(p.crashColorEnd);
  // Both bounds get the same number, so a preset gives a fixed crash scale without spread; edit
  // the fields afterwards to get a range.
  f32CrashScaleMax = p.crashScale;
  f32CrashScaleMin = p.crashScale;

  // Common to every preset.
  m_SpanMin = 3;
  m_SpanMax = 4;
  m_SpeedMult = 4;
  m_FadeEnd = 1;
  m_FadeToVal = 0;
  m_CrumbeEnd = 0.7f;
  m_ScaleStart = 0;
  m_ColorStart = 0;
  m_FPS = 6;
  m_SimGrav.x = 0;
  m_SimPullYOffset = 0;
  m_ColorizeFadeTime = 0.5f;
  m_ShadowFadeDelay = 0.75f;
  // These are curve numbers for Ease. Halfway through, the cubic curve stands at 0.875 and the
  // quadratic one at 0.75, so x runs ahead of y.
  m_EaseX = EASE_CUBIC;
  m_EaseY = EASE_QUAD;
}

}  // namespace Vyr
