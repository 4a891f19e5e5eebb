/*
 * Drives one town person inside a billboard, using one of four table entries chosen by type_.
 * AttachToFrames creates the animation instance if there is none yet, and CreateCharacter looks up
 * its layers. From then on Update counts down the greeting, moves and animates the person, and
 * runs Blink before UpdateLights so that the lights go to the eyes now showing. ShowCharacter
 * starts the greeting and the turn into view; Update advances its progress in appear_, and
 * DrawCharacter turns that into a transform and a colour.
 */
#include "dungeon/town/town_character_billboard.h"

#include <algorithm>
#include <cmath>

#include "dungeon/town/town.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/easing.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"

namespace {

// The four lists run in parallel: entry i of each belongs to the same light. A type can have at
// most three lights, because lightLayers_ has three places and the eye arrays have four, with
// place 0 taken by the unlit eyes.
struct TypeInfo {
  const char* file;
  const char* instance;
  std::vector<const char*> closedLights, openLights, lights;
  // The house channel of each light layer.
  std::vector<int> channels;
};

const TypeInfo& Info(int type) {
  static const TypeInfo kTypes[4] = {
      {"animations\\healer.vyr", "Healer", {"eyes_closed_lights_h"}, {"eyes_open_lights_h"}, {"lights_h"}, {0}},
      {"animations\\barmaid.vyr",
       "Barmaid",
       {"eyes_closed_lights_h", "eyes_closed_lights_b"},
       {"eyes_open_lights_h", "eyes_open_lights_b"},
       {"lights_h", "lights_b"},
       {0, 2}},
      {"animations\\sage.vyr", "Sage", {"eyes_closed_lights_s"}, {"eyes_open_lights_s"}, {"lights_s"}, {0}},
      {"animations\\gypsy.vyr",
       "Gypsy",
       {"eyes_closed_lights_h", "eyes_closed_lights_g", "eyes_closed_lights_b"},
       {"eyes_open_lights_h", "eyes_open_lights_g", "eyes_open_lights_b"},
       {"lights_h", "lights_g", "lights_b"},
       {0, 1, 2}},
  };
  return kTypes[std::clamp(type, 0, 3)];
}

// A missing layer gives null, which SetLayerAlpha skips, so an animation without one of the named
// layers still works.
Vyr::AnimObjLayer* FindLayer(Vyr::AnimObj* object, const char* name) {
  if (!object) return nullptr;
  for (Vyr::AnimObjLayer* layer : object->Layers())
    if (layer->GetName() == name) return layer;
  return nullptr;
}

}  // namespace

void EmwTownCharacterBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownCharacterBillboard;
  Vyr::AddMemberField(cls, "Character Pos", &T::characterPos);
  Vyr::AddMemberField(cls, "Scale", &T::scale);
  Vyr::AddMemberField(cls, "Top Left Click Rect", &T::clickTopLeft);
  Vyr::AddMemberField(cls, "Bottom Right Click Rect", &T::clickBottomRight);
  Vyr::AddMemberField(cls, "Notification Point", &T::notificationPoint);
  // Goes through ShowCharacter rather than the bare flag, so setting this to true also starts the
  // greeting.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, bool>(
      "CharacterShow", 0, [](T& b) { return b.IsShown(); }, [](T& b, const bool& v) { b.ShowCharacter(v); }));
  Vyr::AddMemberField(cls, "HouseOpened", &T::houseOpened);
}

VYR_CLASS(EmwTownCharacterBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownCharacterBillboard)

EmwTownCharacterBillboard::EmwTownCharacterBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

float EmwTownCharacterBillboard::Uniform(float a, float b) {
  if (town_) return town_->NextUniform(a, b);
  // Multiplying a 32-bit draw by 2^-32 scales it to a fraction: with a 2 and b 4, a draw of
  // 0x80000000 gives 3.
  return a + (b - a) * static_cast<float>(static_cast<double>(Vyr::VisualRandomEngine().Next()) * 0x1p-32);
}

EmwTownCharacterBillboard::~EmwTownCharacterBillboard() = default;

void EmwTownCharacterBillboard::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = 255, g = 0, b = 0, a = 255;
}

void EmwTownCharacterBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  windPhase = Uniform(firstBlink.x, firstBlink.y);  // the blink countdown
  if (!character_) CreateCharacter(type_);
}

void EmwTownCharacterBillboard::SetLayerAlpha(Vyr::AnimObjLayer* layer, float alpha) {
  // The mask wraps instead of saturating: 255.9 becomes 255, but 256 would become 0 and black out
  // the layer. Callers have to keep alpha within 0 to 255.
  if (layer) layer->SetSpritesAlpha(static_cast<uint8_t>(static_cast<int64_t>(alpha) & 255));
}

float EmwTownCharacterBillboard::GetLightAlpha(int channel) {
  if (!town_) return 255.0f;
  const int c = channel % 4;
  // The clamp also keeps the base of the power below from going negative, which would give NaN
  // with the exponent 3.5. With fade and pulse both 1 the sum is 255; at fog 0.5 the power is
  // about 0.088, leaving about 22.
  const float fog = std::clamp(GetFogPower(), 0.0f, 1.0f);
  return (128.0f * town_->GetOpenFade(c) + 127.0f * town_->GetGlowPulse(c)) * std::pow(1.0f - fog, 3.5f);
}

void EmwTownCharacterBillboard::CreateCharacter(int type) {
  type_ = std::clamp(type, 0, 3);
  const TypeInfo& info = Info(type_);
  const Vyr::Point3D<float> at = position_ + characterPos;
  Vyr::StrongRef<Vyr::AnimObjInstance> instance(
      Vyr::AnimObjManager::Instance()->CreateInstance(info.file, info.instance, at.x, at.y, at.z));
  character_ = instance;
  // The layer pointers are plain pointers into the previous person's animation object, so they are
  // cleared before the early return below can leave them behind.
  glowLayer_ = nullptr;
  std::fill(std::begin(eyesClosed_Layers_), std::end(eyesClosed_Layers_), nullptr);
  std::fill(std::begin(eyesOpenLayers_), std::end(eyesOpenLayers_), nullptr);
  std::fill(std::begin(lightLayers_), std::end(lightLayers_), nullptr);
  if (!character_) return;  // the manager logged the missing file; the house goes on without its person
  Vyr::AnimObj* object = character_->GetAnimObj();
  glowLayer_ = FindLayer(object, "glow");
  eyesClosed_Layers_[0] = FindLayer(object, "eyes_closed");
  eyesOpenLayers_[0] = FindLayer(object, "eyes_open");
  for (size_t i = 0; i < info.lights.size(); ++i) {
    // Place 0 of the eye arrays holds the unlit eyes, so light i goes to place i + 1 there but to
    // place i in lightLayers_.
    eyesClosed_Layers_[i + 1] = FindLayer(object, info.closedLights[i]);
    eyesOpenLayers_[i + 1] = FindLayer(object, info.openLights[i]);
    lightLayers_[i] = FindLayer(object, info.lights[i]);
  }
  for (Vyr::AnimObjLayer* layer : eyesClosed_Layers_) SetLayerAlpha(layer, 0);
  SetLayerAlpha(eyesOpenLayers_[0], 255);
  for (size_t i = 0; i < info.lights.size(); ++i) {
    SetLayerAlpha(eyesOpenLayers_[i + 1], GetLightAlpha(info.channels[i]));
    // The barmaid's light layers get no alpha here; UpdateLights sets them on the first update in
    // a town.
    if (type_ == HEALER || type_ == SAGE) SetLayerAlpha(lightLayers_[i], 255);
    if (type_ == GYPSY) SetLayerAlpha(lightLayers_[i], GetLightAlpha(info.channels[i]));
  }
  character_->scale = {scale, -scale};
  character_->SetAnimationByName("idle", 0.0f, false);
  character_->play_mode = Vyr::AnimObjInstance::LOOP;
  character_->playing = true;
  if (town_) town_->SetPersonInstance(type_, character_.Get());
  // Catches up on a ShowCharacter(true) that came before there was a person to greet.
  if (shown_) StartGreeting();
}

void EmwTownCharacterBillboard::ShowCharacter(bool show) {
  shown_ = show;
  if (!show) return;
  StartGreeting();
}

void EmwTownCharacterBillboard::StartGreeting() {
  if (!character_) return;  // a person created later greets then
  character_->SetAnimationByName("hello", 0.0f, false);
  Vyr::Animation* current = character_->GetCurrentAnimation();
  // Update returns the person to "idle" when this runs out. A length of 0 never starts that
  // countdown, as Update acts on values above 0.
  helloTime_ = current ? current->length : 0.0f;
  appear_ = 0;
  if (Vyr::Audio::IsReady()) Vyr::SoundManager::Instance()->PlaySound(kAppearSound, 1.0f, 0.0f, 1.0f, 0, 0.0f, false,
                                                                      Vyr::SP_MEDIUM);
}

int EmwTownCharacterBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  if (!town_) return result;
  if (helloTime_ > 0) {
    helloTime_ -= dt;
    if (helloTime_ <= 0 && character_) {
      Vyr::Animation* current = character_->GetCurrentAnimation();
      const std::string name = current ? current->GetName() : std::string();
      // Another animation may have started during the greeting; "joy" and "swing" are left to play
      // on.
      if (name != "joy" && name != "swing") character_->SetAnimationByName("idle", 0.0f, false);
    }
  }
  if (character_) {
    character_->SetPosition(position_ + characterPos);
    character_->scale = {scale, -scale};
    character_->Update(dt);
    Blink(dt);
    UpdateLights();
  }
  // appear_ counts seconds, so the turn lasts about one second. The last step may pass 1 and is
  // pulled back on the next update; hiding resets it to 0.
  if (!shown_)
    appear_ = 0;
  else if (appear_ >= 1.0f)
    appear_ = 1.0f;
  else
    appear_ += dt;
  return result;
}

void EmwTownCharacterBillboard::Blink(float dt) {
  windPhase -= dt;
  if (windPhase >= 0) return;
  // Place 0 plus one place per light variant, held to the four places of the arrays: lightVariants
  // 1 gives 2, and 4 gives 4 rather than 5.
  const int count = std::clamp(lightVariants + 1, 0, 4);
  if (eyesClosed_) {
    windPhase = Uniform(openTime.x, openTime.y);
    eyesClosed_ = false;
    for (int i = 0; i < count; ++i) SetLayerAlpha(eyesClosed_Layers_[i], 0);
    // Just the unlit eyes are raised here. The light layers of the opened eyes get their alpha
    // from UpdateLights, which Update calls right after.
    SetLayerAlpha(eyesOpenLayers_[0], 255);
  } else {
    windPhase = Uniform(closedTime.x, closedTime.y);
    eyesClosed_ = true;
    SetLayerAlpha(eyesClosed_Layers_[0], 255);
    for (int i = 0; i < count; ++i) SetLayerAlpha(eyesOpenLayers_[i], 0);
  }
}

void EmwTownCharacterBillboard::UpdateLights() {
  const TypeInfo& info = Info(type_);
  // Writes the eye set that is showing; raising the other set would undo the zeroes Blink gave it.
  Vyr::AnimObjLayer** visible = eyesClosed_ ? eyesClosed_Layers_ : eyesOpenLayers_;
  for (size_t i = 0; i < info.lights.size(); ++i) {
    float alpha = GetLightAlpha(info.channels[i]);
    // Lifts the sage's lights to the range 75 to 255, so they do not go fully dark: 0 gives 75,
    // and 255 gives 180 + 75 = 255.
    if (type_ == SAGE) alpha = 0.7058824f * alpha + 75.0f;
    SetLayerAlpha(visible[i + 1], alpha);
    SetLayerAlpha(lightLayers_[i], alpha);
  }
}

uint32_t EmwTownCharacterBillboard::LitColour() const {
  return Vyr::Color::Lerp(Vyr::Color(0xFFFFFFFFu), Vyr::Color(0xFF000000u), std::clamp(fogPower_, 0.0f, 1.0f)).argb;
}

int EmwTownCharacterBillboard::Render(float dt) {
  DX8::SetBlendMode(1);
  if (character_ && shown_) DrawCharacter(dt);
  DX8::SetColorOperation(2);
  return 1;
}

void EmwTownCharacterBillboard::DrawCharacter(float dt) {
  if (!town_ || !character_) return;
  // A negative id has to be caught before the cast, which would turn -1 into layer 255.
  if (glowLayer_ && glowLayer_->id >= 0) character_->SetLayerEnabled(static_cast<uint8_t>(glowLayer_->id), false, 0);
  const float fog = std::clamp(fogPower_, 0.0f, 1.0f);
  DX8::SetConstantColor(FogConstant(fog));
  if (appear_ >= 0.99999f) {
    character_->color = Vyr::Color(LitColour());
    DX8::ResetTransform();
    DX8::Translate3D(0, 0, position_.z);
    character_->Render(dt);
    return;
  }
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::ResetTransform();
  // As appear_ goes from 0 to 1 the argument goes from 0.5 to 1, so the second half of the curve
  // is used. An eased 0.5 gives t = 2 and a card of width 0; an eased 1 gives t = 3 and full
  // width. Where the curve overshoots, say to 1.1, t is 3.2 and the other branch narrows the card
  // to 0.8.
  const float e = Vyr::EaseBackInOut((2.0f * appear_ + 2.0f) * 0.25f);
  float t = 2.0f * e + 1.0f;
  if (t < 0) t += 4;
  if (t > 4) t -= 4;
  const float x = position_.x + characterPos.x, y = position_.y + characterPos.y, z = position_.z + characterPos.z;
  DX8::Translate3D(x, y - 400, z);
  if (t <= 3) {
    const float u = t - 2;
    DX8::Scale3D(u, 1, u);
    DX8::Translate(-300, -400);
    // The taper factor reaches 1 together with u, so the slant is gone when the card is at full
    // width.
    DX8::Taper(false, 0.3f * u + 0.7f, 300, 800);
    DX8::Translate(300, 400);
    // Brightness follows the width: at u = 0.5 the unfogged person is drawn in grey 127.
    const auto g = static_cast<uint8_t>(std::clamp(255.0f * u, 0.0f, 255.0f));
    character_->color = Vyr::Color::Lerp(Vyr::Color(g, g, g, 0xFF), Vyr::Color(0, 0, 0, g), fog);
  } else {
    const float u = 1 - (t - 3);
    DX8::Scale3D(u, 1, t - 3);
    DX8::Translate(0, -400);
    DX8::Taper(true, 0.3f * u + 0.7f, 300, 800);
    DX8::Translate(0, 400);
    character_->color = Vyr::Color(LitColour());
  }
  // Update has already placed the instance at this point, so the shift that set the pivot is taken
  // back. At u = 1 what remains is the same z translation as in the settled branch above, and the
  // turn ends without a jump.
  DX8::Translate3D(-x, -y + 400, -z);
  DX8::Translate3D(0, 0, position_.z);
  character_->Render(dt);
  DX8::SetTransform(saved);
}
