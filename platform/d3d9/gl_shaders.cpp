/*
 * Builds the GLSL text that takes the place of Direct3D 9's fixed-function pipeline and wraps
 * effect techniques. The fixed fragment stage exists in two forms: a constant shader that reads
 * its configuration from uniforms, and a generator that writes the same stage arithmetic out for
 * one FixedFragmentKey. The effect builders put inputs, helpers and parameter uniforms in front of
 * the effect's own code and a main after it, because GLSL needs names declared before use. Nothing
 * here calls OpenGL; compiling the text and setting its uniforms is left to the caller.
 */
#include "platform/d3d9/gl_shaders.h"

#include <cstring>

namespace d3d9 {

namespace {

// Turns the device's clip position (z in 0..1, y up, pixel centres on integer coordinates) into
// GL's (z in -1..1, rows stored top first, pixel centres at half coordinates).
const char* const kDeviceToGl = R"(
uniform vec2 u_pixelShift;
vec4 DeviceToGl(vec4 p) {
  return vec4(p.x + u_pixelShift.x * p.w, -p.y + u_pixelShift.y * p.w, 2.0 * p.z - p.w, p.w);
}
)";

// GLSL wants #version ahead of any other code, so this has to be the first piece of an assembled
// vertex shader. gl_ClipDistance is redeclared with six elements to match u_clipPlanes.
const char* const kVertexInputs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
out float gl_ClipDistance[6];
uniform vec4 u_clipPlanes[6];
)";

// Alpha is rounded to a whole number of 255ths, so u_alphaRef must be on the 0 to 255 scale and
// the equality cases compare whole numbers. Alpha 0.5 becomes floor(127.5 + 0.5) = 128, which
// passes function 7 against a reference of 128 but fails function 5.
const char* const kAlphaTest = R"(
uniform int u_alphaTest;
uniform int u_alphaFunc;
uniform float u_alphaRef;
bool AlphaPasses(float alpha) {
  float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  switch (u_alphaFunc) {
    case 1: return false;
    case 2: return a < u_alphaRef;
    case 3: return a == u_alphaRef;
    case 4: return a <= u_alphaRef;
    case 5: return a > u_alphaRef;
    case 6: return a != u_alphaRef;
    case 7: return a >= u_alphaRef;
    default: return true;
  }
}
)";

// Each parameter is declared under its own name in the global scope, next to the uniforms of the
// frame. A parameter called u_alphaRef would therefore clash with kAlphaTest in the fragment
// stage.
std::string Uniforms(const EffectDescription& effect) {
  std::string out;
  for (const auto& p : effect.parameters) {
    switch (p.type) {
      case EffectDescription::Type::Texture: out += "uniform sampler2D " + p.name + ";\n"; break;
      case EffectDescription::Type::Float: out += "uniform float " + p.name + ";\n"; break;
      case EffectDescription::Type::Int: out += "uniform int " + p.name + ";\n"; break;
      case EffectDescription::Type::Matrix: out += "uniform mat4 " + p.name + ";\n"; break;
    }
  }
  return out;
}

}  // namespace

// The vector stands on the left of each product and is taken as a row, so the world transform
// applies first. Clip distances come from the world position, before projection; negative ones are
// cut away. The pixel shift is multiplied by w so that it is a constant offset after the
// perspective division. With w = 4, depths 0 and 4 become -4 and 4, which divide to -1 and 1.
const char* const kFixedVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
out float gl_ClipDistance[6];
uniform vec4 u_clipPlanes[6];
uniform mat4 u_world;
uniform mat4 u_viewProjection;
uniform vec2 u_pixelShift;
void main() {
  vec4 world = vec4(a_position, 1.0) * u_world;
  for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = dot(u_clipPlanes[i], world);
  v_color = a_color;
  v_uv = a_uv;
  vec4 p = world * u_viewProjection;
  gl_Position = vec4(p.x + u_pixelShift.x * p.w, -p.y + u_pixelShift.y * p.w, 2.0 * p.z - p.w, p.w);
}
)";

// Writes no gl_ClipDistance, so it must be used with the GL clip distances disabled; enabled ones
// would read undefined values.
const char* const kFixedVertexShaderNoClip = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
uniform mat4 u_world;
uniform mat4 u_viewProjection;
uniform vec2 u_pixelShift;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  vec4 p = (vec4(a_position, 1.0) * u_world) * u_viewProjection;
  gl_Position = vec4(p.x + u_pixelShift.x * p.w, -p.y + u_pixelShift.y * p.w, 2.0 * p.z - p.w, p.w);
}
)";

const char* const kFixedFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform int u_hasTexture0;
uniform int u_hasTexture1;
// Per stage: operation, argument 1, argument 2, argument 0.
uniform ivec4 u_colorStage[2];
uniform ivec4 u_alphaStage[2];
uniform vec4 u_constant[2];
uniform vec4 u_textureFactor;
uniform int u_alphaTest;
uniform int u_alphaFunc;
uniform float u_alphaRef;

vec4 Argument(int arg, vec4 current, vec4 tex, int stage) {
  int source = arg & 7;
  vec4 r = current;
  if (source == 0) r = v_color;
  else if (source == 2) r = tex;
  else if (source == 3) r = u_textureFactor;
  else if (source == 6) r = u_constant[stage];
  if ((arg & 16) != 0) r = vec4(1.0) - r;
  if ((arg & 32) != 0) r = vec4(r.a);
  return r;
}

vec4 Operate(int op, vec4 a1, vec4 a2, vec4 a0) {
  if (op == 2) return a1;
  if (op == 3) return a2;
  if (op == 4) return a1 * a2;
  if (op == 5) return 2.0 * a1 * a2;
  if (op == 6) return 4.0 * a1 * a2;
  if (op == 7) return a1 + a2;
  if (op == 24) return a0 + a1 * a2;
  if (op == 25) return a0 * a1 + (vec4(1.0) - a0) * a2;
  return a1;
}

vec4 Stage(int stage, vec4 current, vec4 tex) {
  ivec4 c = u_colorStage[stage];
  ivec4 a = u_alphaStage[stage];
  vec3 rgb = Operate(c.x, Argument(c.y, current, tex, stage), Argument(c.z, current, tex, stage),
                     Argument(c.w, current, tex, stage)).rgb;
  float alpha = current.a;
  if (a.x != 1)
    alpha = Operate(a.x, Argument(a.y, current, tex, stage), Argument(a.z, current, tex, stage),
                    Argument(a.w, current, tex, stage)).a;
  return clamp(vec4(rgb, alpha), 0.0, 1.0);
}

bool AlphaPasses(float alpha) {
  float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  switch (u_alphaFunc) {
    case 1: return false;
    case 2: return a < u_alphaRef;
    case 3: return a == u_alphaRef;
    case 4: return a <= u_alphaRef;
    case 5: return a > u_alphaRef;
    case 6: return a != u_alphaRef;
    case 7: return a >= u_alphaRef;
    default: return true;
  }
}

void main() {
  vec4 current = v_color;
  if (u_colorStage[0].x != 1) {
    vec4 tex0 = u_hasTexture0 != 0 ? texture(u_texture0, v_uv) : vec4(1.0);
    current = Stage(0, current, tex0);
    if (u_colorStage[1].x != 1) {
      vec4 tex1 = u_hasTexture1 != 0 ? texture(u_texture1, v_uv) : vec4(1.0);
      current = Stage(1, current, tex1);
    }
  }
  if (u_alphaTest != 0 && !AlphaPasses(current.a)) discard;
  o_color = current;
}
)";

// A strict ordering that lets the key index a sorted container. memcmp compares bytes, so on a
// little-endian machine the order is not numeric, but it is consistent, and arrays compare equal
// exactly when all their words match. Every field takes part; clipping does not alter the fragment
// text, yet keys that differ in it stay distinct.
bool FixedFragmentKey::operator<(const FixedFragmentKey& o) const {
  int c = std::memcmp(color, o.color, sizeof color);
  if (c) return c < 0;
  c = std::memcmp(alpha, o.alpha, sizeof alpha);
  if (c) return c < 0;
  if (texture[0] != o.texture[0]) return texture[0] < o.texture[0];
  if (texture[1] != o.texture[1]) return texture[1] < o.texture[1];
  if (alphaFunc != o.alphaFunc) return alphaFunc < o.alphaFunc;
  return clipping < o.clipping;
}

namespace {
// Text form of the shader function Argument: the low three bits choose the source, 16 complements
// it and 32 spreads its alpha. Argument 50 (32 + 16 + 2) in stage 0 gives "vec4((vec4(1.0) -
// tex0).a)". Both must be kept in step.
std::string Argument(uint32_t arg, int stage) {
  std::string r;
  switch (arg & 7) {
    case 0: r = "v_color"; break;
    case 2: r = stage == 0 ? "tex0" : "tex1"; break;
    case 3: r = "u_textureFactor"; break;
    case 6: r = stage == 0 ? "u_constant[0]" : "u_constant[1]"; break;
    default: r = "current"; break;
  }
  // The parentheses matter: the ".a" added next, or a product around this text, must apply to the
  // whole difference. Complementing comes before the alpha is spread.
  if (arg & 16) r = "(vec4(1.0) - " + r + ")";
  if (arg & 32) r = "vec4(" + r + ".a)";
  return r;
}

// args is a whole stage row of the key, so args[0] is the operation itself and args[3] is argument
// 0. Compound results are parenthesised because the caller appends ".rgb" or ".a" to them.
std::string Operation(uint32_t op, const uint32_t* args, int stage) {
  std::string a1 = Argument(args[1], stage), a2 = Argument(args[2], stage), a0 = Argument(args[3], stage);
  switch (op) {
    case 3: return a2;
    case 4: return "(" + a1 + " * " + a2 + ")";
    case 5: return "(2.0 * " + a1 + " * " + a2 + ")";
    case 6: return "(4.0 * " + a1 + " * " + a2 + ")";
    case 7: return "(" + a1 + " + " + a2 + ")";
    case 24: return "(" + a0 + " + " + a1 + " * " + a2 + ")";
    case 25: return "(" + a0 + " * " + a1 + " + (vec4(1.0) - " + a0 + ") * " + a2 + ")";
    default: return a1;
  }
}

// The text compares a local named a, which FixedFragmentSource must declare before it uses this
// expression.
const char* Comparison(uint32_t f) {
  switch (f) {
    case 1: return "false";
    case 2: return "a < u_alphaRef";
    case 3: return "a == u_alphaRef";
    case 4: return "a <= u_alphaRef";
    case 5: return "a > u_alphaRef";
    case 6: return "a != u_alphaRef";
    case 7: return "a >= u_alphaRef";
    default: return "true";
  }
}
}  // namespace

// The configuration is settled while the text is built, so the shader tests no uniforms for it.
// For example, a stage 0 colour row of {4, 2, 0, 1} yields "vec3 rgb = (tex0 * v_color).rgb;".
std::string FixedFragmentSource(const FixedFragmentKey& key) {
  std::string s =
      "#version 330 core\n"
      "in vec4 v_color;\n"
      "in vec2 v_uv;\n"
      "out vec4 o_color;\n"
      "uniform sampler2D u_texture0;\n"
      "uniform sampler2D u_texture1;\n"
      "uniform vec4 u_constant[2];\n"
      "uniform vec4 u_textureFactor;\n"
      "uniform float u_alphaRef;\n"
      "void main() {\n"
      "  vec4 current = v_color;\n";
  for (int stage = 0; stage < 2; ++stage) {
    // The first disabled stage ends the chain, so a later enabled stage is ignored, as in
    // kFixedFragmentShader.
    if (key.color[stage][0] == 1) break;
    std::string tex = stage == 0 ? "tex0" : "tex1";
    std::string sampler = stage == 0 ? "u_texture0" : "u_texture1";
    // Each stage gets its own braces, since rgb and alpha are declared again in the next one.
    // Without a bound texture the texel is white, which leaves the other factor of a product
    // unchanged.
    s += "  {\n    vec4 " + tex + " = " + (key.texture[stage] ? "texture(" + sampler + ", v_uv)" : "vec4(1.0)") + ";\n";
    s += "    vec3 rgb = " + Operation(key.color[stage][0], key.color[stage], stage) + ".rgb;\n";
    if (key.alpha[stage][0] != 1)
      s += "    float alpha = " + Operation(key.alpha[stage][0], key.alpha[stage], stage) + ".a;\n";
    else
      s += "    float alpha = current.a;\n";
    s += "    current = clamp(vec4(rgb, alpha), 0.0, 1.0);\n  }\n";
  }
  // Zero writes no test at all, whereas function 1 writes "if (!(false)) discard;" and drops every
  // pixel.
  if (key.alphaFunc) {
    s += "  float a = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);\n";
    s += std::string("  if (!(") + Comparison(key.alphaFunc) + ")) discard;\n";
  }
  s += "  o_color = current;\n}\n";
  return s;
}

// The technique's vertex function must return the device's clip position; the conversion to GL
// happens in the generated main.
std::string EffectVertexSource(const EffectDescription& effect, const EffectDescription::Technique& technique) {
  if (technique.vertex == "fixed") return kFixedVertexShader;
  std::string s = kVertexInputs;
  s += kDeviceToGl;
  s += Uniforms(effect);
  // effect.code goes into both stages, and this macro lets it tell which one is being compiled.
  // The #line directive restarts the numbering so that compiler messages count from the effect's
  // code and not from the text in front of it.
  s += "#define VERTEX_STAGE 1\n#line 1\n";
  s += effect.code;
  s += "\nvoid main() {\n  vec4 p = " + technique.vertex + "();\n";
  // Here the planes are applied to the clip position the effect function returned, not to a world
  // position as in the fixed shader. This has to use p before DeviceToGl flips y and remaps z.
  s += "  for (int i = 0; i < 6; ++i) gl_ClipDistance[i] = dot(u_clipPlanes[i], p);\n";
  s += "  gl_Position = DeviceToGl(p);\n}\n";
  return s;
}

std::string EffectFragmentSource(const EffectDescription& effect, const EffectDescription::Technique& technique) {
  if (technique.pixel == "fixed") return kFixedFragmentShader;
  std::string s = "#version 330 core\nin vec4 v_color;\nin vec2 v_uv;\nout vec4 o_color;\n";
  s += kAlphaTest;
  s += Uniforms(effect);
  s += "#define PIXEL_STAGE 1\n#line 1\n";
  s += effect.code;
  s += "\nvoid main() {\n  vec4 c = " + technique.pixel + "();\n";
  // The alpha test runs on the colour the effect function returned, before it is written, so the
  // device's alpha-test state also holds for effects.
  s += "  if (u_alphaTest != 0 && !AlphaPasses(c.a)) discard;\n  o_color = c;\n}\n";
  return s;
}

}  // namespace d3d9
