#include "launcher/menu/launcher_logo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player2.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr const char* kTexture = "textures\\orv_logo.tex";
constexpr int32_t kUnderline = 17, kEmblem = 18, kUnderscore = 19, kFirstLetter = 20, kGlint = 36, kFlash = 37;
constexpr float kLetterX[12] = {94, 135, 173, 214, 260, 303, 415, 545, 613, 668, 723, 764};

template <class T>
Vyr::Object* Named(const char* name) {
  return new T(name ? name : "");
}
template <class T>
Vyr::RefObj* Unnamed() {
  return new T("unnamed");
}

uint32_t White(float alpha) {
  return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0x00FFFFFFu;
}

float PathLength(const Vyr::StdVectorDynGroup<OrvGPoint>& points) {
  float length = 0;
  const auto& m = points.Members();
  for (size_t i = 1; i < m.size(); ++i)
    length += std::hypot(m[i]->pos.x - m[i - 1]->pos.x, m[i]->pos.y - m[i - 1]->pos.y);
  return length;
}

// A uniform value in [0, 1): the glints are only seen, so they draw from the visual engine.
float GlintRandom() { return static_cast<float>(Vyr::VisualRandomEngine().Next() >> 8) / 16777216.0f; }

// Rewinds a player's clip and lets it run.
void Restart(Vyr::VyrVideoPlayer2* player) {
  if (!player || !player->GetClip()) return;
  player->GetClip()->SeekToFrame(0);
  player->GetClip()->GetTimer()->Play();
  player->Playing = true;
  player->Paused = false;
}

std::unique_ptr<Vyr::VyrVideoPlayer2> OpenClip(const char* path) {
  auto player = std::make_unique<Vyr::VyrVideoPlayer2>("player");
  Vyr::File* file = Vyr::Root::Get()->OpenFile(path, false);
  if (!file) {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", path);
    return player;
  }
  // Every showing of a logo clip starts it from its first frame (Restart), which decodes the
  // precache anew: until then the clip holds no frames and no decoder.
  if (player->Open(file, true, 5, true)) player->GetClip()->Stop();
  return player;
}
}  // namespace

void OrvGPoint::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Pos", &OrvGPoint::pos);
  Vyr::AddMemberField(cls, "Width", &OrvGPoint::width);
}

VYR_IMPLEMENT_CLASS(OrvGPoint, "OrvGPoint", &Named<OrvGPoint>, &Unnamed<OrvGPoint>, nullptr,
                    &OrvGPoint::RegisterProperties,
                    VYR_BASE(OrvGPoint, Vyr::AppObject))

void OrvLogoGate::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("NavPoints", 0, OrvGPoint::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Particle Path", 1, OrvGPoint::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<OrvLogoGate>("Play", [](OrvLogoGate& g) { g.Play(); }));
}

VYR_IMPLEMENT_CLASS(OrvLogoGate, "OrvLogoGate", &Named<OrvLogoGate>, &Unnamed<OrvLogoGate>, nullptr,
                    &OrvLogoGate::RegisterProperties,
                    VYR_BASE(OrvLogoGate, Vyr::AppObject))
// The logo's reveal paths are files of the program's own packages.
VYR_BUILDABLE_FROM_STREAMS(OrvGPoint)
VYR_BUILDABLE_FROM_STREAMS(OrvLogoGate)
VYR_IMPLEMENT_CLASS(OrvLetter, "OrvLetter", &Named<OrvLetter>, &Unnamed<OrvLetter>, nullptr, nullptr,
                    VYR_BASE(OrvLetter, Vyr::AppObject))
VYR_IMPLEMENT_CLASS(OrvLogoGlow, "OrvLogoGlow", &Named<OrvLogoGlow>, &Unnamed<OrvLogoGlow>, nullptr, nullptr,
                    VYR_BASE(OrvLogoGlow, Vyr::AppObject))

void OrvLogo::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Objects", 0, Vyr::AppObject::StaticClass()));
  Vyr::AddMemberField(cls, "Pos", &OrvLogo::pos);
  Vyr::AddMemberField(cls, "GlowPosition", &OrvLogo::glowPosition);
}

VYR_IMPLEMENT_CLASS(OrvLogo, "OrvLogo", &Named<OrvLogo>, &Unnamed<OrvLogo>, nullptr, &OrvLogo::RegisterProperties,
                    VYR_BASE(OrvLogo, Vyr::AppObject))

// --- points ----------------------------------------------------------------------------------------

OrvGPoint::OrvGPoint(std::string name, Vyr::Point2D<float> at, float strokeWidth)
    : Vyr::AppObject(std::move(name)), pos(at), width(strokeWidth) {}

bool OrvGPoint::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  return Vyr::SerializeFloats(s, {&width, &pos.x, &pos.y});
}

int OrvGPoint::Render(Vyr::VyrTime) {
  DX8::SetTexture(nullptr);
  Vyr::DrawRect(pos.x - width / 2, pos.y - width / 2, pos.x + width / 2, pos.y + width / 2, 0, 0x3700FF00u);
  return 1;
}

// --- gate ------------------------------------------------------------------------------------------

OrvLogoGate::OrvLogoGate(std::string name) : Vyr::AppObject(std::move(name)) {
  navPoints_.flags |= Vyr::IDynGroup::FLAG_SERIALIZED;
  particlePath_.flags |= Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(0, &navPoints_);
  SetGroup(1, &particlePath_);
}

OrvLogoGate::~OrvLogoGate() {
  if (texture_) texture_->Release();
  RemoveAllGroups(true);
}

bool OrvLogoGate::Serialize(Vyr::ObjectSerializator* s) {
  if (s->IsLoading()) loading = true;
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!Vyr::SerializeFloats(s, {&duration})) return false;
  Vyr::HandOverMembersBackToFront(*this, s);
  return true;
}

void OrvLogoGate::AfterLoad() { loading = false; }

Vyr::VyrGroup OrvLogoGate::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                        Vyr::Object* parameter) {
  // Points are appended; the loader puts each where it belongs.
  if (!loading) flags |= 1;
  return Vyr::AppObject::InsertObject(object, group, flags, parameter);
}

int OrvLogoGate::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    Release();
    return 0;
  }
  return 1;
}

void OrvLogoGate::Setup(Vyr::Texture* texture, int32_t spriteIndex, float spriteScale, float x, float y,
                        const std::string& dustEffect, const std::string& tracerEffectName) {
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
  sprite = spriteIndex;
  scale_ = spriteScale;
  SetPosition(x, y);
  if (!dustEffect.empty()) dust.Load(dustEffect, true);
  if (!tracerEffectName.empty()) tracerEffect.Load(tracerEffectName, true);
}

void OrvLogoGate::SetPosition(float x, float y) {
  position = {x, y};
  if (!texture_ || sprite < 0 || static_cast<uint32_t>(sprite) >= texture_->GetSpriteCount()) return;
  const Vyr::SpriteRecord& s = texture_->GetSprite(static_cast<uint32_t>(sprite));
  spriteRect[0] = x - s.hotX * scale_;
  spriteRect[1] = x + (s.width - s.hotX) * scale_;
  spriteRect[2] = y - s.hotY * scale_;
  spriteRect[3] = y + (s.height - s.hotY) * scale_;
}

void OrvLogoGate::Play() {
  playing = true;
  time = 0;
  pathLength = PathLength(navPoints_);
  particlePathLength = PathLength(particlePath_);
}

int OrvLogoGate::Update(Vyr::VyrTime dt) {
  if (playing) {
    time += dt;
    if (time >= duration) {
      time = duration;
      dustAlpha = std::max(0.0f, dustAlpha - 3.0f * dt);
      dust.Show(false);
      tracerEffect.Show(false);
    }
  }
  dust.Advance(dt);
  tracerEffect.Advance(dt);
  return 1;
}

int OrvLogoGate::Render(Vyr::VyrTime) {
  lastStrokes = 0;
  if (!texture_ || sprite < 0 || static_cast<uint32_t>(sprite) >= texture_->GetSpriteCount()) return 1;
  const Vyr::SpriteRecord& s = texture_->GetSprite(static_cast<uint32_t>(sprite));
  const float w = spriteRect[1] - spriteRect[0], h = spriteRect[3] - spriteRect[2];
  if (w <= 0 || h <= 0) return 1;
  // Gate-space points (relative to the gate position) to the sprite's texture area.
  auto uv = [&](float x, float y, float& u, float& v) {
    u = s.left + (x + position.x - spriteRect[0]) / w * (s.right - s.left);
    v = s.top + (y + position.y - spriteRect[2]) / h * (s.bottom - s.top);
  };
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(position.x, position.y);
  DX8::SetBlendMode(1);
  DX8::SetTexture(texture_->GetDeviceTexture());
  float d = duration > 0 ? time / duration * pathLength : pathLength;
  const auto& points = navPoints_.Members();
  for (size_t i = 0; i + 1 < points.size() && d > 0; i += 2) {
    Vyr::Point2D<float> a = points[i]->pos, b = points[i + 1]->pos;
    float wa = points[i]->width, wb = points[i + 1]->width;
    const float f = std::hypot(b.x - a.x, b.y - a.y);
    if (f <= 0) continue;
    if (d < f) {
      const float t = d / f;
      b = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      wb = wa + (wb - wa) * t;
      tracer = b;
    }
    const float nx = -(b.y - a.y) / f, ny = (b.x - a.x) / f;
    const Vyr::Point2D<float> corners[4] = {{a.x + nx * wa / 2, a.y + ny * wa / 2},
                                            {b.x + nx * wb / 2, b.y + ny * wb / 2},
                                            {b.x - nx * wb / 2, b.y - ny * wb / 2},
                                            {a.x - nx * wa / 2, a.y - ny * wa / 2}};
    DX8::Quad quad;
    for (int k = 0; k < 4; ++k) {
      quad.v[k] = {corners[k].x, corners[k].y, 0, 0xFFFFFFFFu, 0, 0};
      uv(corners[k].x, corners[k].y, quad.v[k].u, quad.v[k].v);
    }
    DX8::AddQuad(quad);
    ++lastStrokes;
    d -= f;
  }
  DX8::SetTransform(saved);
  dust.Draw(position.x, position.y, dustAlpha);
  tracerEffect.Draw(position.x + tracer.x, position.y + tracer.y, 1.0f);
  return 1;
}

// --- letters and glints ----------------------------------------------------------------------------

OrvLetter::OrvLetter(std::string name, int32_t spriteIndex, float letterDelay, Vyr::Point2D<float> at)
    : Vyr::AppObject(std::move(name)), pos(at), delay(letterDelay), sprite(spriteIndex) {}

int OrvLetter::Update(Vyr::VyrTime dt) {
  delay = std::max(0.0f, delay - dt);
  if (delay > 0) return 1;
  scale = std::min(1.0f, scale + dt);
  alpha = std::min(1.0f, alpha + 3.0f * dt);
  return 1;
}

OrvLogoGlow::OrvLogoGlow(std::string name) : Vyr::AppObject(std::move(name)) {}

OrvLogoGlow::~OrvLogoGlow() {
  if (texture_) texture_->Release();
}

void OrvLogoGlow::Setup(Vyr::Texture* texture, int32_t sprite, float scaleX, float scaleY, float seconds,
                        int32_t passCount, float cx, float cy) {
  if (!texture || sprite < 0 || static_cast<uint32_t>(sprite) >= texture->GetSpriteCount()) return;
  texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
  const Vyr::SpriteRecord& s = texture->GetSprite(static_cast<uint32_t>(sprite));
  left = cx - s.width * scaleX / 2;
  right = cx + s.width * scaleX / 2;
  top = cy - s.height * scaleY / 2;
  bottom = cy + s.height * scaleY / 2;
  for (int i = 0; i < kStrips; ++i) {
    stripOffset[i] = static_cast<float>(i - 2) * 20.0f;
    stripAlpha[i] = std::sin(static_cast<float>(i) / 4.0f * kPi);
  }
  startX = left - 50.0f;
  endX = right + 80.0f;
  currentX = startX;
  duration = std::max(0.01f, seconds);
  passes = passCount;
  u_[0] = s.left;
  u_[1] = s.right;
  v_[0] = s.top;
  v_[1] = s.bottom;
}

int OrvLogoGlow::Update(Vyr::VyrTime dt) {
  time = std::clamp(time + dt, 0.0f, duration);
  currentX = startX + (endX - startX) * time / duration;
  if (time >= duration) DetachFromParents();
  return 1;
}

int OrvLogoGlow::Render(Vyr::VyrTime) {
  if (!texture_ || time >= duration) return 1;
  auto u = [&](float x) { return u_[0] + (std::clamp(x, left, right) - left) / (right - left) * (u_[1] - u_[0]); };
  DX8::SetBlendMode(2);
  DX8::SetTexture(texture_->GetDeviceTexture());
  for (int pass = 0; pass < passes; ++pass)
    for (int i = 0; i + 1 < kStrips; ++i) {
      // Each strip's lower end stands 30 units left of its upper end.
      const float x0 = currentX + stripOffset[i], x1 = currentX + stripOffset[i + 1];
      const uint32_t c0 = White(stripAlpha[i]), c1 = White(stripAlpha[i + 1]);
      DX8::AddQuad(DX8::Quad{{{std::clamp(x0, left, right), top, 0, c0, u(x0), v_[0]},
                              {std::clamp(x1, left, right), top, 0, c1, u(x1), v_[0]},
                              {std::clamp(x1 - 30, left, right), bottom, 0, c1, u(x1 - 30), v_[1]},
                              {std::clamp(x0 - 30, left, right), bottom, 0, c0, u(x0 - 30), v_[1]}}});
    }
  DX8::SetBlendMode(1);
  return 1;
}

// --- logo ------------------------------------------------------------------------------------------

OrvLogo::OrvLogo(std::string name) : Vyr::AppObject(std::move(name)) {
  objects_.flags |= 1;
  SetGroupCount(1);
  SetGroup(0, &objects_);
  fumes_ = OpenClip(kFumesClip);
  fumes_->HoldLastFrame = true;
  loop_ = OpenClip(kLoopClip);
  texture_ = Vyr::TextureManager::Get()->GetTexture(kTexture, true);
  for (int k = 0; k < 12; ++k)
    letters[k] = new OrvLetter("OrvLetter", kFirstLetter + k, 0.2f * k, {kLetterX[k], k == 8 ? 301.0f : 300.0f});
  UpdateLayout();
  if (Vyr::StrongRef<OrvLogoGate> gate(LoadGate(kGateFile)); gate) {
    gate->Release();  // LoadGate's reference; the strong reference holds it
    gate->Setup(texture_, kEmblem, 1.0f, 0, 0, "effects\\gate_dust_fx.vyr", "effects\\gate_tracer_fx.vyr");
    gate->Play();
    if (InsertObject(gate.Get(), 0, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
    else
      mainGate_ = Vyr::WeakRef(gate.Get());
  }
  if (OrvLogoGate* underscore = LoadGate(kUnderscoreFile)) {
    underscoreGate_ = underscore;
    underscore->Release();
    underscore->Setup(texture_, kUnderscore, 1.0f, 0, 0, "", "");
    underscore->Play();
    underscore->duration = 0.5f;
  }
  UpdateLayout();
}

OrvLogo::~OrvLogo() {
  if (texture_) texture_->Release();
  RemoveAllGroups(true);
}

OrvLogoGate* OrvLogo::LoadGate(const std::string& path) {
  Vyr::File* file = Vyr::Root::Get()->OpenFile(path, false);
  if (!file) {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", path.c_str());
    return nullptr;
  }
  Vyr::StrongRef<Vyr::File> hold(file);
  Vyr::BasicSerializator reader(file);
  // Nothing is made from a file whose root is not a gate.
  if (reader.GetLoadHierarchyRootClass() != OrvLogoGate::StaticClass()) {
    Vyr::Log(Vyr::LOG_WARNING, "OrvLogo: %s holds no gate", path.c_str());
    return nullptr;
  }
  reader.SetExpectedRootClass(OrvLogoGate::StaticClass());
  Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, false);
  auto* gate = Vyr::Cast<OrvLogoGate>(loaded);
  if (!gate && loaded) loaded->Release();
  if (gate) gate->loading = false;
  return gate;
}

void OrvLogo::UpdateLayout() {
  Vyr::VyrVideoPlayer2* clip = fumes_ ? fumes_.get() : loop_.get();
  clipWidth = clip ? clip->GetFrameWidth() : 0;
  clipHeight = clip ? clip->GetFrameHeight() : 0;
  const int32_t w = OrvUtils::GetScreenWidth(), h = OrvUtils::GetScreenHeight();
  bandHeight = w * 9 / 16;
  bandTop = (h - bandHeight) / 2;
  pos = {static_cast<float>(w) / 2 - static_cast<float>(clipWidth - 60) / 2 - 7, static_cast<float>(bandTop - 116)};
  const float loopW = loop_ ? static_cast<float>(loop_->GetFrameWidth()) : 0;
  const float loopH = loop_ ? static_cast<float>(loop_->GetFrameHeight()) : 0;
  for (Vyr::AppObject* object : objects_.Members())
    if (auto* gate = Vyr::Cast<OrvLogoGate>(object))
      gate->SetPosition(loopW / 2 + pos.x - 25, loopH / 2 + pos.y + 100);
  if (underscoreGate_) underscoreGate_->SetPosition(loopW / 2 + pos.x - 25, loopH / 2 + pos.y + 100);
}

void OrvLogo::Start() {
  Restart(fumes_.get());
}

void OrvLogo::SkipToEnd() {
  if (switched) return;
  fumes_.reset();
  scale = 1.0f;
  fumesDelay = underscoreDelay = -6.0f;
  gateDone = true;
  underscoreGate_.Reset();
  mainGate_ = Vyr::WeakRef();
  switched = true;
  glintTimer = 5.0f + 3.0f * GlintRandom();
  Restart(loop_.get());
  loopStarted_ = loop_ && loop_->GetClip();
  lettersActive = true;
  flashTime = 1.0f;
  for (auto& letter : letters) {
    letter->delay = 0;
    letter->alpha = 1.0f;
    letter->scale = 1.0f;
  }
  underlineDelay = 0;
}

void OrvLogo::AddGlint(int32_t sprite, float seconds, int32_t passCount) {
  const float loopW = loop_ ? static_cast<float>(loop_->GetFrameWidth()) : 0;
  const float loopH = loop_ ? static_cast<float>(loop_->GetFrameHeight()) : 0;
  Vyr::StrongRef<OrvLogoGlow> glint(new OrvLogoGlow("Orvlogo blik"));
  glint->Setup(texture_, sprite, 4, 4, seconds, passCount, loopW / 2 + pos.x + glowPosition.x,
               loopH / 2 + pos.y + glowPosition.y);
  InsertObject(glint.Get(), 0, 1);
}

int OrvLogo::Update(Vyr::VyrTime dt) {
  Vyr::StrongRef<OrvLogo> self(this);
  UpdateLayout();
  stepTime += dt;
  lastSteps = 0;
  while (stepTime > kStep) {
    stepTime -= kStep;
    ++lastSteps;
    const float s = kStep;
    scale = std::max(1.0f, scale - 1.0f / 120.0f);
    objects_.Update(s);
    if (fumesDelay > -5.0f) {
      fumesDelay -= s;
      if (fumesDelay > 0) return 1;
      Restart(fumes_.get());
      fumesDelay = -6.0f;
    }
    if (underscoreDelay > -5.0f) {
      underscoreDelay -= s;
      if (underscoreDelay <= 0) {
        if (underscoreGate_) InsertObject(underscoreGate_.Get(), 0, 1);
        underscoreDelay = -6.0f;
      }
    }
    if (OrvLogoGate* gate = GetMainGate(); gate && gate->time >= gate->duration) lettersActive = gateDone = true;
    if (lettersActive)
      for (auto& letter : letters) letter->Update(s);
    underlineDelay = std::max(0.0f, underlineDelay - s);
    if (underlineDelay <= 0) underlineAlpha = std::min(1.0f, underlineAlpha + 1.0f / 30.0f);
    flashTime = std::min(1.0f, flashTime + s);
    glintTimer -= s;
    secondGlintTimer -= s;
    if (glintTimer <= 0) {
      AddGlint(kGlint, 1.5f, 2);
      secondGlintDone = false;
      secondGlintTimer = 0.2f;
      glintTimer = 5.0f + 3.0f * GlintRandom();
    }
    if (!secondGlintDone && secondGlintTimer <= 0) {
      secondGlintDone = true;
      AddGlint(kFlash, 1.1f, 1);
    }
  }
  if (lastSteps > 0) dt = kStep;
  if (loopStarted_ && loop_) {
    loop_->Update(dt);
    // The fumes keep moving: a clip stops at its end, the logo's loop starts over.
    if (!loop_->Playing) Restart(loop_.get());
  }
  if (switched) fumes_.reset();
  if (fumes_) {
    fumes_->Update(dt);
    if (!switched && fumes_->Paused) {
      switched = true;
      Restart(loop_.get());
      loopStarted_ = loop_ && loop_->GetClip();
    }
  }
  if (fadeOut) {
    fadeClock = std::min(8.0f, fadeClock + dt);
    if (fadeClock > 7.0f) {
      fadeAlpha = std::max(0.0f, fadeAlpha - dt);
      fadeProgress = std::min(1.0f, fadeProgress + dt / 2.0f);
    }
  }
  return 1;
}

int OrvLogo::Render(Vyr::VyrTime dt) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float o = -100.0f * fadeProgress * fadeProgress * fadeProgress;
  const int32_t w = OrvUtils::GetScreenWidth(), h = OrvUtils::GetScreenHeight();
  const bool clip = bandTop > 0;
  if (clip) DX8::SetClipRect(0, static_cast<float>(bandTop), static_cast<float>(w), static_cast<float>(h));
  DX8::Translate(0, o);
  const float cx = static_cast<float>(clipWidth + 60), cy = static_cast<float>(clipHeight) / 2;
  DX8::Translate(cx, cy);
  DX8::Scale(scale, scale);
  DX8::Translate(-cx, -cy);
  DX8::SetBlendMode(1);
  for (Vyr::VyrVideoPlayer2* player : {fumes_.get(), loopStarted_ ? loop_.get() : nullptr}) {
    if (!player || !player->GetClip() || !player->GetTexture()) continue;
    DX8::SetTexture(player->GetTexture()->GetDeviceTexture());
    Vyr::DrawRect(pos.x, pos.y, pos.x + player->GetFrameWidth(), pos.y + player->GetFrameHeight(), 0, 0xB9FFFFFFu);
  }
  if (texture_ && static_cast<uint32_t>(kFlash) < texture_->GetSpriteCount()) {
    const Vyr::SpriteRecord& u = texture_->GetSprite(kUnderline);
    DX8::SetTexture(texture_->GetDeviceTexture());
    const float ux = pos.x + underlineOffset.x, uy = pos.y + underlineOffset.y;
    Vyr::DrawRect(ux, uy, ux + static_cast<float>(std::max(clipWidth, 400)), uy + u.height, 0, White(underlineAlpha),
                  u.left, u.top, u.right, u.bottom);
    const float loopW = loop_ ? static_cast<float>(loop_->GetFrameWidth()) : 0;
    const float loopH = loop_ ? static_cast<float>(loop_->GetFrameHeight()) : 0;
    if (gateDone) texture_->Draw(kEmblem, loopW / 2 + pos.x - 25, loopH / 2 + pos.y + 100, 0, 0xFFFFFFFFu);
    if (lettersActive)
      for (auto& letter : letters)
        if (letter->delay <= 0)
          texture_->DrawEx(static_cast<uint32_t>(letter->sprite), pos.x + letter->pos.x, pos.y + letter->pos.y, 0,
                           letter->scale, 1.0f, 0, White(letter->alpha));
    for (Vyr::AppObject* object : objects_.Members()) object->Render(dt);
    if (flashTime >= 0 && flashTime <= 1) {
      DX8::SetBlendMode(2);
      const uint32_t c = White(std::sin(flashTime * kPi) * fadeAlpha);
      for (int32_t sprite : {kGlint, kFlash})
        texture_->DrawEx(static_cast<uint32_t>(sprite), loopW / 2 + pos.x + glowPosition.x,
                         loopH / 2 + pos.y + glowPosition.y, 0, 4, 4, 0, c);
      DX8::SetBlendMode(1);
    }
  }
  DX8::SetTransform(saved);
  if (clip) DX8::SetClipRect(0, 0, 0, 0);
  return 1;
}

int OrvLogo::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    Release();
    return 0;
  }
  return 1;
}
