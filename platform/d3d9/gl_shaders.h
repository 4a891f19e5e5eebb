#pragma once
// GLSL of the device's fixed-function pipeline and the frame around effect functions.
#include <cstdint>
#include <string>

#include "platform/d3d9/effect.h"

namespace d3d9 {

// The fixed-function vertex stage: world, view and projection, user clip planes in world space.
extern const char* const kFixedVertexShader;
// The same without user clip planes.
extern const char* const kFixedVertexShaderNoClip;
// The fixed-function texture stages 0 and 1 and the alpha test.
extern const char* const kFixedFragmentShader;

// What the fixed-function fragment stage is specialised for: per stage (0, 1) the colour and
// alpha operation with arguments 1, 2 and 0, whether a texture is bound, and the alpha test.
struct FixedFragmentKey {
  uint32_t color[2][4] = {};
  uint32_t alpha[2][4] = {};
  bool texture[2] = {};
  uint32_t alphaFunc = 0;  // 0: no alpha test
  bool clipping = false;   // user clip planes are on
  bool operator<(const FixedFragmentKey& o) const;
};
// The fixed-function texture stages compiled for one configuration (no branching per pixel).
std::string FixedFragmentSource(const FixedFragmentKey& key);

// Vertex and fragment source of an effect technique; a "fixed" stage gives the fixed source.
std::string EffectVertexSource(const EffectDescription& effect, const EffectDescription::Technique& technique);
std::string EffectFragmentSource(const EffectDescription& effect, const EffectDescription::Technique& technique);

}  // namespace d3d9
