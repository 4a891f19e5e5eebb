// The renderer's effect: parameters, the sampler of Tex01 and the techniques the render modes
// select. Directive lines start with '@'; everything else is GLSL, compiled once per stage with
// VERTEX_STAGE or PIXEL_STAGE defined. Matrices are used as row-vector transforms:
// vec4(position, 1.0) * matrix.

@parameter texture Tex01
@parameter matrix MatViewProj
@parameter float TexResX = 1
@parameter float TexResY = 1
@parameter float BlurStrength = 0.5
@parameter float Saturation = 0
@parameter float ZBias = 0
@parameter int Anisotropy = 1
@parameter matrix matWorldViewProj3D
@parameter matrix matTextureTransform3D

@sampler 0 Tex01 minfilter=anisotropic magfilter=anisotropic mipfilter=linear maxanisotropy=Anisotropy addressu=wrap addressv=wrap

// A 7-tap Gaussian kernel over offsets -3..3 texels.
const float kBlurWeights[7] = float[7](0.00598, 0.060626, 0.241843, 0.383103, 0.241843, 0.060626, 0.00598);
const vec3 kLuminance = vec3(0.2126, 0.7152, 0.0722);

#ifdef VERTEX_STAGE
// Texture coordinates are scaled by the transform's first two diagonal elements and moved by its
// third row.
vec4 Shader3DVertex() {
  v_color = a_color;
  v_uv = a_uv * vec2(matTextureTransform3D[0][0], matTextureTransform3D[1][1]) +
         vec2(matTextureTransform3D[0][2], matTextureTransform3D[1][2]);
  return vec4(a_position, 1.0) * matWorldViewProj3D;
}
#endif

#ifdef PIXEL_STAGE
vec4 BlurAlong(vec2 step) {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 7; ++i) sum += texture(Tex01, v_uv + step * float(i - 3)) * kBlurWeights[i];
  return sum;
}

// Mixes the colour towards its luminance; alpha is kept.
vec4 Desaturate(vec4 c, float amount) {
  float l = dot(c.rgb, kLuminance);
  return vec4(mix(c.rgb, vec3(l), amount), c.a);
}

vec4 TexturedPixel() { return texture(Tex01, v_uv) * v_color; }

vec4 ColorPixel() { return v_color; }

vec4 BlurPixel() {
  vec2 scale = vec2(TexResX, TexResY) * BlurStrength;
  vec4 h = BlurAlong(vec2(1.0 / scale.x, 0.0));
  vec4 v = BlurAlong(vec2(0.0, 1.0 / scale.y));
  return (h + v) * 0.5 * v_color;
}

vec4 BlurXPixel() { return BlurAlong(vec2(BlurStrength / TexResX, 0.0)); }

vec4 BlurYPixel() { return BlurAlong(vec2(0.0, BlurStrength / TexResY)) * v_color; }

vec4 BlurYLuminancePixel() {
  vec4 c = BlurAlong(vec2(0.0, BlurStrength / TexResY));
  if (Saturation != 0.0) c = Desaturate(c, Saturation);
  return c * v_color;
}

vec4 BlurLuminancePixel() {
  vec4 h = BlurAlong(vec2(BlurStrength / TexResX, 0.0));
  vec4 v = BlurAlong(vec2(0.0, BlurStrength / TexResY));
  return Desaturate((h + v) * 0.5 * v_color, Saturation);
}

vec4 SaturationPixel() { return Desaturate(texture(Tex01, v_uv) * v_color, Saturation) * v_color; }

vec4 ZBiasPixel() { return texture(Tex01, v_uv, ZBias) * v_color; }

// Rotated-grid super-sampling: four samples spread over the pixel's footprint in the texture.
vec4 SuperSample(float bias) {
  vec2 dx = dFdx(v_uv);
  vec2 dy = dFdy(v_uv);
  vec4 sum = texture(Tex01, v_uv + dx * 0.125 + dy * 0.375, bias);
  sum += texture(Tex01, v_uv - dx * 0.125 - dy * 0.375, bias);
  sum += texture(Tex01, v_uv + dx * 0.375 - dy * 0.125, bias);
  sum += texture(Tex01, v_uv - dx * 0.375 + dy * 0.125, bias);
  return sum * 0.25;
}

vec4 SuperSamplingPixel() { return SuperSample(0.0); }

vec4 ZBiasWithSuperSamplingPixel() { return SuperSample(ZBias); }
#endif

@technique Simple3D vertex=fixed pixel=fixed
@technique Shader3D vertex=Shader3DVertex pixel=TexturedPixel
@technique Shader3DNoTex vertex=Shader3DVertex pixel=ColorPixel
@technique Simple pixel=TexturedPixel
@technique SimpleNoTex pixel=ColorPixel
@technique Blur pixel=BlurPixel
@technique BlurX pixel=BlurXPixel
@technique BlurY pixel=BlurYPixel
@technique BlurYLuminance pixel=BlurYLuminancePixel
@technique BlurLuminance pixel=BlurLuminancePixel
@technique Saturation pixel=SaturationPixel
@technique ZBias pixel=ZBiasPixel
@technique SuperSampling pixel=SuperSamplingPixel
@technique ZBiasWithSuperSampling pixel=ZBiasWithSuperSamplingPixel
