#pragma once
// Effect text and the effect object both back ends share.
//
// Effect text is GLSL with directive lines that start with '@':
//   @parameter <texture|float|int|matrix> <Name> [= <values...>]
//   @sampler <unit> <TextureParameter> minfilter=.. magfilter=.. mipfilter=.. maxanisotropy=<n|Parameter>
//            addressu=.. addressv=..        (filters: none, point, linear, anisotropic; address: wrap, mirror, clamp)
//   @technique <Name> vertex=<function|fixed> pixel=<function|fixed>
// Every other line is GLSL shared by all techniques, compiled once per stage with VERTEX_STAGE or
// PIXEL_STAGE defined (derivatives exist only in the pixel stage). A vertex function `vec4 F()` reads the inputs
// a_position, a_color, a_uv, writes v_color and v_uv and returns the clip position in the device's
// convention; a pixel function `vec4 F()` reads v_color and v_uv and returns the colour. "fixed"
// stands for the fixed-function stage of the device. Parameters are uniforms of the same name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d9/device_base.h"

namespace d3d9 {

struct EffectDescription {
  enum class Type { Texture, Float, Int, Matrix };
  struct Parameter {
    std::string name;
    Type type = Type::Float;
    float defaults[16] = {};
  };
  struct SamplerState {
    D3DSAMPLERSTATETYPE state{};
    DWORD value = 0;
    // When not empty, the value is read from this integer or float parameter.
    std::string parameter;
  };
  struct Sampler {
    UINT unit = 0;
    std::string texture;
    std::vector<SamplerState> states;
  };
  struct Technique {
    std::string name;
    std::string vertex;  // "fixed" or a function name
    std::string pixel;   // "fixed" or a function name
  };
  std::vector<Parameter> parameters;
  std::vector<Sampler> samplers;
  std::vector<Technique> techniques;
  // The GLSL lines, with each directive line left empty so line numbers match the text.
  std::string code;

  int FindParameter(std::string_view name) const;
  int FindTechnique(std::string_view name) const;
};

// False with a message naming the line when the text is malformed.
bool ParseEffectText(std::string_view text, EffectDescription* out, std::string* error);

// Keeps parameter values and the current technique; BeginPass applies the sampler bindings to the
// device and marks the pass, so that the device draws through the technique.
class EffectBase : public ID3DXEffect {
 public:
  EffectBase(DeviceBase* device, EffectDescription description);
  ~EffectBase() override;

  HRESULT SetTechnique(D3DXHANDLE technique) override;
  D3DXHANDLE GetCurrentTechnique() override;
  D3DXHANDLE GetTechniqueByName(const char* name) override;
  HRESULT SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) override;
  HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) override;
  HRESULT SetFloat(D3DXHANDLE parameter, float value) override;
  HRESULT SetInt(D3DXHANDLE parameter, INT value) override;
  HRESULT GetFloat(D3DXHANDLE parameter, float* value) override;
  HRESULT GetInt(D3DXHANDLE parameter, INT* value) override;
  HRESULT Begin(UINT* passes, DWORD flags) override;
  HRESULT BeginPass(UINT pass) override;
  HRESULT CommitChanges() override;
  HRESULT EndPass() override;
  HRESULT End() override;
  HRESULT OnLostDevice() override;
  HRESULT OnResetDevice() override;

  const EffectDescription& Description() const { return description_; }
  int CurrentTechnique() const { return technique_; }
  // Value of parameter i: 16 floats for matrices, the first for floats and ints.
  const float* Values(int parameter) const { return values_[parameter].floats; }
  IDirect3DBaseTexture9* TextureValue(int parameter) const { return values_[parameter].texture; }
  // Raised by every parameter change, so a back end uploads only what changed.
  uint64_t ValuesVersion() const { return valuesVersion_; }

 protected:
  DeviceBase* device_;

 private:
  struct Value {
    float floats[16] = {};
    IDirect3DBaseTexture9* texture = nullptr;
  };
  int Find(D3DXHANDLE parameter, EffectDescription::Type type) const;
  EffectDescription description_;
  std::vector<Value> values_;
  int technique_ = 0;
  bool begun_ = false;
  bool inPass_ = false;
  uint64_t valuesVersion_ = 1;
};

}  // namespace d3d9
