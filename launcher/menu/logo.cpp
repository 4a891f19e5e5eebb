/*
 * Plays and draws the animated logo: an opening clip and a drawn gate, then letters, an underline
 * and a looping clip with recurring glints. The constructor loads the parts, Update moves them on
 * and Render draws from the state Update left. The animation runs in fixed steps of kStep, while
 * the clips are updated once per call. `switched` marks the change from the opening clip to the
 * loop, and gateDone and lettersActive release the emblem and the letters. SkipToEnd sets the same
 * state at once.
 */
#include "launcher/menu/logo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/cpp_class.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player.h"
#include "engine/render/video_player2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/launcher_logo.h"
#include "launcher/menu/letter.h"
#include "launcher/menu/logo_gate.h"
#include "launcher/menu/logo_glow.h"

using namespace OrvLauncherLogoShared;

namespace {
constexpr const char* kTexture = "textures\\orv_logo.tex";
constexpr int32_t kUnderline = 17, kEmblem = 18, kUnderscore = 19, kFirstLetter = 20, kGlint = 36, kFlash = 37;
constexpr float kLetterX[12] = {94, 135, 173, 214, 260, 303, 415, 545, 613, 668, 723, 764};

// A uniform value in [0, 1): the glints are only seen, so they draw from the visual engine.
float GlintRandom() { return static_cast<float>(Vyr::VisualRandomEngine().Next() >> 8) / 16777216.0f; }

// Rewinds a player's clip and lets it run.
void Restart(Vyr::VyrVideoPlayer2* player) {
  // A player whose file was missing has no clip and is left as it is.
  if (!player || !player->GetClip()) return;
  player->GetClip()->SeekToFrame(0);
  player->GetClip()->GetTimer()->Play();
  player->Playing = true;
  player->Paused = false;
}

std::unique_ptr<Vyr::VyrVideoPlayer2> OpenClip(const char* path) {
  // The result is never null. If the file is missing or does not open, the player simply has no
  // clip, which Restart and Render test for.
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

VYR_IMPLEMENT_CLASS(OrvLogo, "OrvLogo", &Named<OrvLogo>, &Unnamed<OrvLogo>, nullptr, &OrvLogo::RegisterProperties,
                    VYR_BASE(OrvLogo, Vyr::AppObject))

void OrvLogo::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Objects", 0, Vyr::AppObject::StaticClass()));
  Vyr::AddMemberField(cls, "Pos", &OrvLogo::pos);
  Vyr::AddMemberField(cls, "GlowPosition", &OrvLogo::glowPosition);
}

OrvLogo::OrvLogo(std::string name) : Vyr::AppObject(std::move(name)) {
  objects_.flags |= 1;
  SetGroupCount(1);
  SetGroup(0, &objects_);
  fumes_ = OpenClip(kFumesClip);
  fumes_->HoldLastFrame = true;
  loop_ = OpenClip(kLoopClip);
  texture_ = Vyr::TextureManager::Get()->GetTexture(kTexture, true);
  // Each letter waits 0.2 seconds longer than the one before it, so the twelfth starts 2.2 seconds
  // after the first. Their sprites are consecutive, from 20 to 31.
  for (int k = 0; k < 12; ++k)
    letters[k] = new OrvLetter("OrvLetter", kFirstLetter + k, 0.2f * k, {kLetterX[k], k == 8 ? 301.0f : 300.0f});
  UpdateLayout();
  if (Vyr::StrongRef<OrvLogoGate> gate(LoadGate(kGateFile)); gate) {
    gate->Release();  // LoadGate's reference; the strong reference holds it
    gate->Setup(texture_, kEmblem, 1.0f, 0, 0, "effects\\gate_dust_fx.vyr", "effects\\gate_tracer_fx.vyr");
    gate->Play();
    // The local reference ends with this block, so the group has to keep the gate; mainGate_ only
    // watches it. If the insertion fails, mainGate_ stays empty.
    if (InsertObject(gate.Get(), 0, 1) == Vyr::VYR_GROUP_NONE)
      Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject into default group failed...");
    else
      mainGate_ = Vyr::WeakRef(gate.Get());
  }
  // This gate is loaded now but stays outside the group, so it is neither updated nor drawn until
  // underscoreDelay has run out and Update inserts it.
  if (OrvLogoGate* underscore = LoadGate(kUnderscoreFile)) {
    underscoreGate_ = underscore;
    underscore->Release();
    underscore->Setup(texture_, kUnderscore, 1.0f, 0, 0, "", "");
    underscore->Play();
    underscore->duration = 0.5f;
  }
  // Repeated because the gates did not exist at the first call and still have to be placed.
  UpdateLayout();
}

OrvLogo::~OrvLogo() {
  if (texture_) texture_->Release();
  RemoveAllGroups(true);
}

// The caller receives one reference and must release it; null means a missing file or one that
// holds no gate.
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
  // An object of another class is released here, as the caller gets null and could not do it.
  if (!gate && loaded) loaded->Release();
  if (gate) gate->loading = false;
  return gate;
}

void OrvLogo::UpdateLayout() {
  // The opening clip gives the size while it exists, the loop after that.
  Vyr::VyrVideoPlayer2* clip = fumes_ ? fumes_.get() : loop_.get();
  clipWidth = clip ? clip->GetFrameWidth() : 0;
  clipHeight = clip ? clip->GetFrameHeight() : 0;
  const int32_t w = OrvUtils::GetScreenWidth(), h = OrvUtils::GetScreenHeight();
  // On a screen of 1920 by 1200 the 16:9 band is 1080 high and starts at 60; a clip 860 wide then
  // puts pos at (553, -56).
  bandHeight = w * 9 / 16;
  bandTop = (h - bandHeight) / 2;
  pos = {static_cast<float>(w) / 2 - static_cast<float>(clipWidth - 60) / 2 - 7, static_cast<float>(bandTop - 116)};
  const float loopW = loop_ ? static_cast<float>(loop_->GetFrameWidth()) : 0;
  const float loopH = loop_ ? static_cast<float>(loop_->GetFrameHeight()) : 0;
  // The gates use the same offsets as the emblem in Render, so the finished emblem appears exactly
  // where the gate was drawn. Change both together.
  for (Vyr::AppObject* object : objects_.Members())
    if (auto* gate = Vyr::Cast<OrvLogoGate>(object))
      gate->SetPosition(loopW / 2 + pos.x - 25, loopH / 2 + pos.y + 100);
  if (underscoreGate_) underscoreGate_->SetPosition(loopW / 2 + pos.x - 25, loopH / 2 + pos.y + 100);
}

void OrvLogo::Start() {
  Restart(fumes_.get());
}

void OrvLogo::SkipToEnd() {
  // Once the loop has taken over there is no opening left to skip, and repeating this would
  // restart the loop.
  if (switched) return;
  fumes_.reset();
  scale = 1.0f;
  // Update counts these delays only while they are above -5, so -6 marks them as finished.
  fumesDelay = underscoreDelay = -6.0f;
  gateDone = true;
  underscoreGate_.Reset();
  mainGate_ = Vyr::WeakRef();
  switched = true;
  glintTimer = 5.0f + 3.0f * GlintRandom();
  Restart(loop_.get());
  loopStarted_ = loop_ && loop_->GetClip();
  lettersActive = true;
  // At 1 the flash's sine is practically zero, so no flash is left on the screen.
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
  // The local reference ends here, and the group then keeps the glint alive, updates it and draws
  // it.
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
  // Time is used up in equal steps and the remainder stays in stepTime, so the per-step changes
  // below do not depend on the frame rate.
  while (stepTime > kStep) {
    stepTime -= kStep;
    ++lastSteps;
    const float s = kStep;
    scale = std::max(1.0f, scale - 1.0f / 120.0f);
    objects_.Update(s);
    // While the opening still waits, the return skips everything below, the clips included, though
    // the group above has had its step. When the delay runs out, -6 keeps this block from running
    // again.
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
    // The letters and the emblem start together, once the main gate has been drawn to its full
    // duration. If the gate is gone, the flags stay as they are.
    if (OrvLogoGate* gate = GetMainGate(); gate && gate->time >= gate->duration) lettersActive = gateDone = true;
    if (lettersActive)
      for (auto& letter : letters) letter->Update(s);
    underlineDelay = std::max(0.0f, underlineDelay - s);
    // The underline fades in over 30 steps once its delay is over.
    if (underlineDelay <= 0) underlineAlpha = std::min(1.0f, underlineAlpha + 1.0f / 30.0f);
    flashTime = std::min(1.0f, flashTime + s);
    glintTimer -= s;
    secondGlintTimer -= s;
    // A glint starts every 5 to 8 seconds, and the flash follows it by 0.2 seconds.
    // secondGlintTimer keeps falling afterwards, so secondGlintDone is what stops the flash from
    // being added at every step.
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
  // The opening clip is dropped one call after the switch. In between, Render still draws its held
  // last frame with the loop, so the change leaves no gap.
  if (switched) fumes_.reset();
  if (fumes_) {
    fumes_->Update(dt);
    // HoldLastFrame makes the clip pause at its end, which is how its end is noticed here.
    if (!switched && fumes_->Paused) {
      switched = true;
      Restart(loop_.get());
      loopStarted_ = loop_ && loop_->GetClip();
    }
  }
  if (fadeOut) {
    // The fade waits 7 seconds. The clock stops at 8, which still passes the test, so fadeProgress
    // can finish its two seconds after fadeAlpha has dropped at twice that rate.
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
  // The cube makes the upward slide start slowly: half the progress moves the logo 12.5 pixels,
  // the whole of it 100.
  const float o = -100.0f * fadeProgress * fadeProgress * fadeProgress;
  const int32_t w = OrvUtils::GetScreenWidth(), h = OrvUtils::GetScreenHeight();
  const bool clip = bandTop > 0;
  // Only the band above the picture is cut off; the area reaches down to the screen's lower edge.
  if (clip) DX8::SetClipRect(0, static_cast<float>(bandTop), static_cast<float>(w), static_cast<float>(h));
  DX8::Translate(0, o);
  const float cx = static_cast<float>(clipWidth + 60), cy = static_cast<float>(clipHeight) / 2;
  // Moving the pivot to the origin and back makes the logo shrink around (cx, cy) and not around
  // the screen's corner.
  DX8::Translate(cx, cy);
  DX8::Scale(scale, scale);
  DX8::Translate(-cx, -cy);
  DX8::SetBlendMode(1);
  for (Vyr::VyrVideoPlayer2* player : {fumes_.get(), loopStarted_ ? loop_.get() : nullptr}) {
    if (!player || !player->GetClip() || !player->GetTexture()) continue;
    DX8::SetTexture(player->GetTexture()->GetDeviceTexture());
    Vyr::DrawRect(pos.x, pos.y, pos.x + player->GetFrameWidth(), pos.y + player->GetFrameHeight(), 0, 0xB9FFFFFFu);
  }
  // kFlash is the highest sprite index used, so this one test covers them all. A smaller texture
  // leaves only the clips drawn.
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
      // The sine raises the flash from nothing to full at 0.5 and back to nothing at 1; fadeAlpha
      // dims it as the logo fades out.
      const uint32_t c = White(std::sin(flashTime * kPi) * fadeAlpha);
      for (int32_t sprite : {kGlint, kFlash})
        texture_->DrawEx(static_cast<uint32_t>(sprite), loopW / 2 + pos.x + glowPosition.x,
                         loopH / 2 + pos.y + glowPosition.y, 0, 4, 4, 0, c);
      DX8::SetBlendMode(1);
    }
  }
  // The transform and the clip area are shared drawing state, so both are put back for whatever is
  // drawn next.
  DX8::SetTransform(saved);
  if (clip) DX8::SetClipRect(0, 0, 0, 0);
  return 1;
}

int OrvLogo::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    // This may drop the last reference and destroy the logo, so the function returns without
    // touching a member again.
    Release();
    return 0;
  }
  return 1;
}
