/*
 * Draws a sprite through a growing trail of strokes, with one effect standing at the gate and
 * another following the pen. The two point groups and the duration come from the stream; Setup
 * supplies texture, scale and effects. Play measures the paths and starts the clock, Update
 * advances it to the duration, and Render turns elapsed time into a distance along the strokes.
 * The points must therefore be in place before Play.
 */
#include "launcher/menu/logo_gate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/g_point.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/launcher_logo.h"

using namespace OrvLauncherLogoShared;

namespace {
// Sums the steps between neighbouring points, including the jumps from one stroke's end to the
// next stroke's start; fewer than two points give 0.
float PathLength(const Vyr::StdVectorDynGroup<OrvGPoint>& points) {
  float length = 0;
  const auto& m = points.Members();
  for (size_t i = 1; i < m.size(); ++i)
    length += std::hypot(m[i]->pos.x - m[i - 1]->pos.x, m[i]->pos.y - m[i - 1]->pos.y);
  return length;
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvLogoGate, "OrvLogoGate", &Named<OrvLogoGate>, &Unnamed<OrvLogoGate>, nullptr,
                    &OrvLogoGate::RegisterProperties,
                    VYR_BASE(OrvLogoGate, Vyr::AppObject))
VYR_BUILDABLE_FROM_STREAMS(OrvLogoGate)

void OrvLogoGate::RegisterProperties(Vyr::CppClass* cls) {
  // Group numbers 0 and 1 are the slots the constructor assigns, so the two places must change
  // together.
  cls->AddGroupProperty(new Vyr::GroupProperty("NavPoints", 0, OrvGPoint::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Particle Path", 1, OrvGPoint::StaticClass()));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<OrvLogoGate>("Play", [](OrvLogoGate& g) { g.Play(); }));
}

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

// The stream order is version byte, duration, then points, and a version other than kVersion stops
// before the rest is read. The loading flag outlives this call so that InsertObject can recognise
// points arriving before AfterLoad.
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
  // The new texture is referenced before the old one is released, so passing the current texture
  // again cannot drop its last reference.
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
  sprite = spriteIndex;
  scale_ = spriteScale;
  // Comes after the sprite and scale are set, because the rectangle is computed from both.
  SetPosition(x, y);
  if (!dustEffect.empty()) dust.Load(dustEffect, true);
  if (!tracerEffectName.empty()) tracerEffect.Load(tracerEffectName, true);
}

void OrvLogoGate::SetPosition(float x, float y) {
  position = {x, y};
  if (!texture_ || sprite < 0 || static_cast<uint32_t>(sprite) >= texture_->GetSpriteCount()) return;
  const Vyr::SpriteRecord& s = texture_->GetSprite(static_cast<uint32_t>(sprite));
  // The hot spot lands on the given point: with x 100, hotX 20, width 50 and scale 2, the sprite
  // spans 60 to 160.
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
    // The clamp keeps this branch running in later updates, so the dust fades from 1 to 0 in about
    // a third of a second.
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
  // The length to reveal: 1 s into 2 s on a 300-unit path gives 150. A zero duration shows the
  // whole measured path instead of dividing by zero.
  float d = duration > 0 ? time / duration * pathLength : pathLength;
  const auto& points = navPoints_.Members();
  for (size_t i = 0; i + 1 < points.size() && d > 0; i += 2) {
    Vyr::Point2D<float> a = points[i]->pos, b = points[i + 1]->pos;
    float wa = points[i]->width, wb = points[i + 1]->width;
    const float f = std::hypot(b.x - a.x, b.y - a.y);
    if (f <= 0) continue;
    // The pen is inside this stroke, so it is cut short: with strokes of 100 and 50 units and d at
    // 120, the second ends 20 / 50 = 0.4 of the way.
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
  // Restored before the effects, which is why they add the gate position themselves.
  DX8::SetTransform(saved);
  dust.Draw(position.x, position.y, dustAlpha);
  tracerEffect.Draw(position.x + tracer.x, position.y + tracer.y, 1.0f);
  return 1;
}
