#pragma once
// The tuning record of a crumble effect: filled from a named preset, then optionally edited by game
// code or scripts before a crumble renderer takes it. Scripts see the fields under these very names,
// so the layout is fixed: 48 words of 4 bytes.
#include <cstdint>

#include "engine/anim/easing.h"
#include "engine/core/geometry.h"

namespace Vyr {

// Bits of GenericEffectParams::m_Flags.
enum HierGenericEffectFlags : uint32_t {
  HGEF_BACKWARDS = 0x1,
  HGEF_FADE_OUT = 0x2,
  HGEF_FADE_FPS_LIMIT = 0x4,
  HGEF_CRUMBLE_FPS_LIMIT = 0x8,
  HGEF_DELAY_FROM_TOP = 0x10,
  HGEF_SCALING = 0x20,
  HGEF_SCALING_FPS_LIMIT = 0x40,
  HGEF_COLOR = 0x80,
  HGEF_COLOR_FPS_LIMIT = 0x100,
  HGEF_FORWARD_GRAVITY = 0x200,
  HGEF_FORWARD_PULL = 0x400,
  HGEF_FORWARD_CRASH = 0x800,
  HGEF_FORWARD_BOUNCE = 0x1000,
};

// Preset numbers; 7 is accepted too but has no name.
enum HierGenericEffectPreset : int32_t {
  HGEP_DEFAULT_APPEAR = 0,
  HGEP_DEFAULT_DISAPPEAR = 1,
  HGEP_ZOMBIE_DISAPPEAR = 2,
  HGEP_SKELETON_DISAPPEAR = 3,
  HGEP_FROZEN_DISAPPEAR = 4,
  HGEP_FIRE_DISAPPEAR = 5,
  HGEP_GOAT_DISAPPEAR = 6,
};

struct GenericEffectParams {
  uint32_t m_Flags;
  float m_SpanMin, m_SpanMax;
  float m_SpeedMult;
  float m_AngSpeedMin, m_AngSpeedMax;
  float m_MaxDelay;
  float m_FadeStart, m_FadeEnd;
  float m_FadeToVal;
  float m_CrumbeEnd;
  float m_CrumblePower;
  float m_ScaleStart, m_ScaleEnd;
  float m_ScaleEndVal;
  float m_ColorStart, m_ColorEnd;
  float m_FPS;
  Color m_ColorEndVal;
  float m_SimXMin, m_SimXMax, m_SimYMin, m_SimYMax;
  Point2D<float> m_SimGrav;
  float m_SimPullPower;
  float m_SimPullYOffset;
  float m_CrashTime;
  float m_BounceFloorOffset, m_BounceFloorOffsetVar;
  float m_ColorizeFadeTime;
  float m_StartSpreadX, m_StartSpreadY;
  float m_ShadowFadeDelay;
  int32_t m_EaseX, m_EaseY;
  float m_CrashMaxX, m_CrashMinX, m_CrashMaxY, m_CrashMinY;
  float m_CrashMaxOmega, m_CrashMinOmega;
  float m_CrashEffectSpeed, m_CrashDuration;
  Color m_CrashColorStart, m_CrashColorEnd;
  float f32CrashScaleMax, f32CrashScaleMin;

  // Fills every field from preset 0-7; any other number logs an error and takes preset 1.
  void Preset(int32_t preset);
};

static_assert(sizeof(GenericEffectParams) == 48 * 4, "scripts address the fields by offset");

}  // namespace Vyr
