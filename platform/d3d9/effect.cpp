/*
 * Turns effect text into an EffectDescription and runs the effect object built from one. The
 * parser fills the lists of parameters, samplers and techniques and gathers the other lines as
 * GLSL; EffectBase then keeps one value slot per parameter, under the same index. Setters change
 * only these slots, and BeginPass pushes the sampler bindings to the device and marks the pass
 * there. Begin, BeginPass, EndPass and End nest in that order, with begun_ and inPass_ refusing a
 * step out of turn. Most calls are reported to the device before they are checked, so refused ones
 * are reported as well.
 */
#include "platform/d3d9/effect.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace d3d9 {

// The index found here also addresses values_ in EffectBase, so the order of the list has to stay
// as parsed. Names match by exact case; -1 means not found.
int EffectDescription::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int EffectDescription::FindTechnique(std::string_view name) const {
  for (size_t i = 0; i < techniques.size(); ++i)
    if (techniques[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Splits at any white space, which also drops the carriage return of a CRLF line. So "= 1" after a
// parameter's name needs its spaces, while a sampler's key=value must have none.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool SamplerStateByName(const std::string& key, D3DSAMPLERSTATETYPE* state) {
  static const struct {
    const char* key;
    D3DSAMPLERSTATETYPE state;
  } kKeys[] = {{"minfilter", D3DSAMP_MINFILTER},   {"magfilter", D3DSAMP_MAGFILTER},
               {"mipfilter", D3DSAMP_MIPFILTER},   {"maxanisotropy", D3DSAMP_MAXANISOTROPY},
               {"addressu", D3DSAMP_ADDRESSU},     {"addressv", D3DSAMP_ADDRESSV}};
  for (const auto& k : kKeys)
    if (key == k.key) {
      *state = k.state;
      return true;
    }
  return false;
}

// Filter and address words can share one table because no word stands for both. *value is left
// alone when the word is unknown.
bool SamplerValueByName(const std::string& word, DWORD* value) {
  static const struct {
    const char* word;
    DWORD value;
  } kWords[] = {{"none", D3DTEXF_NONE},     {"point", D3DTEXF_POINT},   {"linear", D3DTEXF_LINEAR},
                {"anisotropic", D3DTEXF_ANISOTROPIC}, {"wrap", D3DTADDRESS_WRAP}, {"mirror", D3DTADDRESS_MIRROR},
                {"clamp", D3DTADDRESS_CLAMP}};
  for (const auto& w : kWords)
    if (word == w.word) {
      *value = w.value;
      return true;
    }
  return false;
}

}  // namespace

// *out is emptied at once and filled as the directives are read, so after a failure it holds the
// part read so far, with its code still empty.
bool ParseEffectText(std::string_view text, EffectDescription* out, std::string* error) {
  *out = EffectDescription();
  std::string code;
  size_t lineNumber = 0;
  // Reads lineNumber by reference, so the message names the line being parsed. It returns false so
  // that a caller can leave with the same statement.
  auto fail = [&](const std::string& message) {
    if (error) *error = "effect(" + std::to_string(lineNumber) + "): " + message;
    return false;
  };
  size_t pos = 0;
  // With <=, a text that ends in a newline gets one more, empty line, and an empty text still runs
  // once and then fails for want of a technique.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    ++lineNumber;
    pos = end + 1;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] != '@') {
      code += line;
      code += '\n';
      if (end == text.size()) break;
      continue;
    }
    code += '\n';
    std::vector<std::string> w = Words(line.substr(first + 1));
    if (w.empty()) return fail("empty directive");
    if (w[0] == "parameter") {
      if (w.size() < 3) return fail("parameter needs a type and a name");
      EffectDescription::Parameter p;
      p.name = w[2];
      if (w[1] == "texture") p.type = EffectDescription::Type::Texture;
      else if (w[1] == "float") p.type = EffectDescription::Type::Float;
      else if (w[1] == "int") p.type = EffectDescription::Type::Int;
      else if (w[1] == "matrix") p.type = EffectDescription::Type::Matrix;
      else return fail("unknown parameter type " + w[1]);
      if (w.size() > 3) {
        if (w[3] != "=") return fail("expected '=' after " + p.name);
        // Values past the sixteenth are ignored and those not given stay 0. For "@parameter float
        // Glow = 2.5", w[3] is the equals sign and w[4] fills defaults[0] with 2.5.
        for (size_t i = 4; i < w.size() && i - 4 < 16; ++i) p.defaults[i - 4] = std::strtof(w[i].c_str(), nullptr);
      }
      if (out->FindParameter(p.name) >= 0) return fail("parameter " + p.name + " declared twice");
      out->parameters.push_back(p);
    } else if (w[0] == "sampler") {
      if (w.size() < 3) return fail("sampler needs a unit and a texture parameter");
      EffectDescription::Sampler s;
      s.unit = static_cast<UINT>(std::strtoul(w[1].c_str(), nullptr, 10));
      s.texture = w[2];
      // Looks only at parameters read so far, so a texture must be declared above its sampler.
      // BeginPass indexes values_ with the result of the same lookup and relies on this check.
      int index = out->FindParameter(s.texture);
      if (index < 0 || out->parameters[index].type != EffectDescription::Type::Texture)
        return fail("sampler texture " + s.texture + " is not a texture parameter");
      for (size_t i = 3; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos) return fail("expected key=value, got " + w[i]);
        std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        EffectDescription::SamplerState st;
        if (!SamplerStateByName(key, &st.state)) return fail("unknown sampler key " + key);
        // A value is tried as a known word, then as a whole decimal number, then as a parameter
        // declared above. "maxanisotropy=4" stores 4; "maxanisotropy=Level" stops strtoul at the L
        // and stores the name, to be read at each BeginPass.
        if (!SamplerValueByName(value, &st.value)) {
          char* endp = nullptr;
          unsigned long n = std::strtoul(value.c_str(), &endp, 10);
          if (endp && *endp == 0 && !value.empty()) st.value = static_cast<DWORD>(n);
          else if (out->FindParameter(value) >= 0) st.parameter = value;
          else return fail("unknown sampler value " + value);
        }
        s.states.push_back(st);
      }
      out->samplers.push_back(s);
    } else if (w[0] == "technique") {
      if (w.size() < 2) return fail("technique needs a name");
      EffectDescription::Technique t;
      t.name = w[1];
      // A stage that the line does not mention stays with the fixed function.
      t.vertex = t.pixel = "fixed";
      for (size_t i = 2; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
        if (key == "vertex" && !value.empty()) t.vertex = value;
        else if (key == "pixel" && !value.empty()) t.pixel = value;
        else return fail("bad technique stage " + w[i]);
      }
      if (out->FindTechnique(t.name) >= 0) return fail("technique " + t.name + " declared twice");
      out->techniques.push_back(t);
    } else {
      return fail("unknown directive @" + w[0]);
    }
    if (end == text.size()) break;
  }
  if (out->techniques.empty()) {
    lineNumber = 0;
    return fail("no technique");
  }
  out->code = std::move(code);
  return true;
}

// values_ takes its size from description_, not from the moved-from argument; this works because
// description_ is declared before values_ and so is initialised first.
EffectBase::EffectBase(DeviceBase* device, EffectDescription description)
    : device_(device), description_(std::move(description)), values_(description_.parameters.size()) {
  device_->AddRef();
  for (size_t i = 0; i < values_.size(); ++i)
    std::memcpy(values_[i].floats, description_.parameters[i].defaults, sizeof values_[i].floats);
}

// The device keeps a bare pointer to the effect of the running pass, so that is cleared first. The
// device reference goes last, after the textures.
EffectBase::~EffectBase() {
  if (inPass_) device_->SetActiveEffectPass(nullptr, -1);
  for (Value& v : values_)
    if (v.texture) v.texture->Release();
  device_->Release();
}

// Handles are parameter names. Null, an unknown name and a parameter of another type all give -1,
// so SetFloat on an int parameter is refused.
int EffectBase::Find(D3DXHANDLE parameter, EffectDescription::Type type) const {
  if (!parameter) return -1;
  int i = description_.FindParameter(parameter);
  if (i < 0 || description_.parameters[i].type != type) return -1;
  return i;
}

// An unknown name leaves the current technique in place. A change made inside a pass reaches the
// device at the next BeginPass, which hands over technique_.
HRESULT EffectBase::SetTechnique(D3DXHANDLE technique) {
  device_->NoteEffectCall(EffectCall::SetTechnique, technique, nullptr, 0, nullptr);
  int i = technique ? description_.FindTechnique(technique) : -1;
  if (i < 0) return D3DERR_INVALIDCALL;
  technique_ = i;
  return D3D_OK;
}

// Points into the description's own string, so the handle lives as long as the effect.
D3DXHANDLE EffectBase::GetCurrentTechnique() { return description_.techniques[technique_].name.c_str(); }

D3DXHANDLE EffectBase::GetTechniqueByName(const char* name) {
  int i = name ? description_.FindTechnique(name) : -1;
  return i < 0 ? nullptr : description_.techniques[i].name.c_str();
}

HRESULT EffectBase::SetTexture(D3DXHANDLE parameter, IDirect3DBaseTexture9* texture) {
  device_->NoteEffectCall(EffectCall::SetTexture, parameter, nullptr, 0, texture);
  int i = Find(parameter, EffectDescription::Type::Texture);
  if (i < 0) return D3DERR_INVALIDCALL;
  // The new reference is taken before the old one is dropped: setting the same texture again could
  // otherwise destroy it in between.
  if (texture) texture->AddRef();
  if (values_[i].texture) values_[i].texture->Release();
  values_[i].texture = texture;
  ++valuesVersion_;
  return D3D_OK;
}

HRESULT EffectBase::SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  device_->NoteEffectCall(EffectCall::SetMatrix, parameter, &matrix->m[0][0], 16, nullptr);
  int i = Find(parameter, EffectDescription::Type::Matrix);
  if (i < 0) return D3DERR_INVALIDCALL;
  std::memcpy(values_[i].floats, &matrix->m[0][0], sizeof(float) * 16);
  ++valuesVersion_;
  return D3D_OK;
}

HRESULT EffectBase::SetFloat(D3DXHANDLE parameter, float value) {
  device_->NoteEffectCall(EffectCall::SetFloat, parameter, &value, 1, nullptr);
  int i = Find(parameter, EffectDescription::Type::Float);
  if (i < 0) return D3DERR_INVALIDCALL;
  values_[i].floats[0] = value;
  ++valuesVersion_;
  return D3D_OK;
}

// Integers are kept as floats, which hold whole numbers exactly up to 16777216.
HRESULT EffectBase::SetInt(D3DXHANDLE parameter, INT value) {
  float f = static_cast<float>(value);
  device_->NoteEffectCall(EffectCall::SetInt, parameter, &f, 1, nullptr);
  int i = Find(parameter, EffectDescription::Type::Int);
  if (i < 0) return D3DERR_INVALIDCALL;
  values_[i].floats[0] = f;
  ++valuesVersion_;
  return D3D_OK;
}

HRESULT EffectBase::GetFloat(D3DXHANDLE parameter, float* value) {
  int i = Find(parameter, EffectDescription::Type::Float);
  if (i < 0 || !value) return D3DERR_INVALIDCALL;
  *value = values_[i].floats[0];
  return D3D_OK;
}

HRESULT EffectBase::GetInt(D3DXHANDLE parameter, INT* value) {
  int i = Find(parameter, EffectDescription::Type::Int);
  if (i < 0 || !value) return D3DERR_INVALIDCALL;
  *value = static_cast<INT>(values_[i].floats[0]);
  return D3D_OK;
}

HRESULT EffectBase::Begin(UINT* passes, DWORD flags) {
  device_->NoteEffectCall(EffectCall::Begin, GetCurrentTechnique(), nullptr, 0, nullptr);
  if (begun_) return D3DERR_INVALIDCALL;
  begun_ = true;
  if (passes) *passes = 1;
  return D3D_OK;
}

HRESULT EffectBase::BeginPass(UINT pass) {
  device_->NoteEffectCall(EffectCall::BeginPass, GetCurrentTechnique(), nullptr, 0, nullptr);
  if (!begun_ || inPass_ || pass != 0) return D3DERR_INVALIDCALL;
  // Textures and sampler states are copied to the device here, so a SetTexture made inside the
  // pass reaches the unit at the next BeginPass.
  for (const auto& sampler : description_.samplers) {
    int t = description_.FindParameter(sampler.texture);
    device_->SetTexture(sampler.unit, values_[t].texture);
    for (const auto& st : sampler.states) {
      DWORD value = st.value;
      if (!st.parameter.empty()) {
        float f = values_[description_.FindParameter(st.parameter)].floats[0];
        // Converting a negative float to an unsigned type is undefined, so it becomes 0. Fractions
        // are cut off: 4.7 gives 4.
        value = f < 0 ? 0u : static_cast<DWORD>(f);
      }
      device_->SetSamplerState(sampler.unit, st.state, value);
    }
  }
  inPass_ = true;
  device_->SetActiveEffectPass(this, technique_);
  return D3D_OK;
}

// Only checks that a pass is running: the GL device reads the float, int and matrix values afresh
// at each draw.
HRESULT EffectBase::CommitChanges() {
  device_->NoteEffectCall(EffectCall::CommitChanges, nullptr, nullptr, 0, nullptr);
  return inPass_ ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT EffectBase::EndPass() {
  device_->NoteEffectCall(EffectCall::EndPass, nullptr, nullptr, 0, nullptr);
  if (!inPass_) return D3DERR_INVALIDCALL;
  inPass_ = false;
  device_->SetActiveEffectPass(nullptr, -1);
  return D3D_OK;
}

HRESULT EffectBase::End() {
  device_->NoteEffectCall(EffectCall::End, nullptr, nullptr, 0, nullptr);
  if (!begun_) return D3DERR_INVALIDCALL;
  // Closes a pass left open, so the device does not keep pointing at it. This reports an EndPass
  // after the End.
  if (inPass_) EndPass();
  begun_ = false;
  return D3D_OK;
}

HRESULT EffectBase::OnLostDevice() {
  device_->NoteEffectCall(EffectCall::OnLostDevice, nullptr, nullptr, 0, nullptr);
  return D3D_OK;
}

HRESULT EffectBase::OnResetDevice() {
  device_->NoteEffectCall(EffectCall::OnResetDevice, nullptr, nullptr, 0, nullptr);
  return D3D_OK;
}

}  // namespace d3d9
