/*
 * Runs the loading screen from the first task to its own removal. Update works through the tasks,
 * and fade_ doubles as the state: 2 while loading, 1 once the target has been told, then falling
 * to 0, where the layer detaches itself. Render derives the backdrop, logo and tip from fade_,
 * appear_ and the share of finished tasks. The constructor raises two shared counters, for
 * post-processing and for hiding the side buttons, and the destructor lowers them again.
 */
#include "dungeon/gui/loader_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/app/app_hooks.h"
#include "engine/app/loader_picture.h"
#include "engine/gui/events.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/app/app.h"
#include "launcher/gui/settings.h"
#include "launcher/services/side_button.h"

// The address of this variable is the message's identity; its value is not used.
const char EmwEventLoaderFinished = 0;

namespace {

// Adds the new reference before dropping the old one, so storing the object a slot already holds
// cannot destroy it halfway. A null object just empties the slot.
template <class T>
void Hold(T*& slot, T* object) {
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

// The side buttons fade out while their hide counter is positive.
void ChangeSideButtonHiding(int32_t delta) {
  // A counter instead of a flag lets several hiders overlap, each taking back only its own step;
  // it is kept from going below 0.
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  for (Vyr::Object* object : {app->GetFeedbackButton(), app->GetNewsletterButton()})
    if (auto* button = Vyr::Cast<OrvSideButton>(object))
      button->hideCount = std::max(0, button->hideCount + delta);
}

// Read from the settings when they exist; the loader never makes them.
bool LargeInterface() {
  OrvSettings* settings = Vyr::Singleton<OrvSettings>::Instance();
  return settings && settings->GetBigUI();
}

// Blends each of the four bytes on its own. From 0xFF to 0x64 at t = 0.5 gives 177.5, rounded to
// 178. t must stay within 0 to 1, or a byte could spill into its neighbours.
uint32_t LerpColor(uint32_t from, uint32_t to, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float a = static_cast<float>(from >> shift & 255u), b = static_cast<float>(to >> shift & 255u);
    out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

// Pads the number to three digits: index 7 with "_pad" gives "game_tip_007_pad".
std::string TipName(int32_t index, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "game_tip_%03d%s", index, suffix);
  return name;
}

}  // namespace

// The target is held weakly, so it may die while loading goes on; the background gets a reference
// of its own. The tip font is chosen once, here.
EmwLoaderLayer::EmwLoaderLayer(Vyr::Object* target, Vyr::Object* background)
    : Vyr::AppLoaderLayer("loader"), target_(target) {
  Hold<Vyr::Object>(background_, background);
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  logo_ = renderer.LoadTexture(kLogoTexture);
  font_ = renderer.LoadFont(LargeInterface() ? kLargeTipFont : kTipFont);
  ++DX8::GraphicsState.postProcessNextFrame;
  ChangeSideButtonHiding(+1);
}

EmwLoaderLayer::~EmwLoaderLayer() {
  // The counter is shared, so it is lowered only while positive, in case it has been reset in the
  // meantime.
  if (DX8::GraphicsState.postProcessNextFrame > 0) --DX8::GraphicsState.postProcessNextFrame;
  ChangeSideButtonHiding(-1);
  Hold<Vyr::Object>(background_, nullptr);
  Hold<Vyr::Object>(logo_, nullptr);
  Hold<Vyr::Object>(font_, nullptr);
  Hold<Vyr::SpriteInfoArray>(inlineImages_, nullptr);
}

void EmwLoaderLayer::SetInlineImages(Vyr::SpriteInfoArray* images) { Hold(inlineImages_, images); }

int32_t EmwLoaderLayer::GetGameTipCount() {
  Vyr::StringTable& table = Vyr::Root::Get()->GetStringTable();
  if (!table.HasString("game_tip_total")) return -1;
  // Text that does not start with a number reads as 0, and Update then picks no tip.
  return static_cast<int32_t>(std::strtol(table.GetString("game_tip_total").c_str(), nullptr, 10));
}

std::string EmwLoaderLayer::GetGameTipText(int32_t index, bool gamepad) {
  Vyr::StringTable& table = Vyr::Root::Get()->GetStringTable();
  if (gamepad) {
    std::string padName = TipName(index, "_pad");
    if (table.HasString(padName)) return table.GetString(padName);
  }
  return table.GetString(TipName(index, ""));
}

float EmwLoaderLayer::GetProgress() const {
  int32_t total = GetTaskCount();
  if (total <= 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(GetDoneCount()) / static_cast<float>(total));
}

int EmwLoaderLayer::Update(Vyr::VyrTime dt) {
  float seconds = static_cast<float>(dt);
  if (mainThreadMode && !IsStopped() && GetDoneCount() < GetTaskCount()) {
    // The base runs the next task; its own click-to-continue ending is not used here.
    inBaseStep_ = true;
    Vyr::AppLoaderLayer::Update(dt);
    inBaseStep_ = false;
  }
  if (GetDoneCount() >= GetTaskCount() || IsStopped()) {
    // The first pass after the last task, or after a stop, finds fade_ still at its starting 2. It
    // joins the loader before telling the target, and sets fade_ to 1 before sending, so an Update
    // made from within the handler cannot send the message twice. After the handler the layer's
    // members are not touched again in this call.
    if (fade_ >= 2.0f) {
      Join();
      fade_ = 1.0f;
      if (Vyr::Object* target = target_.GetAs<Vyr::Object>()) {
        Vyr::Event finished(&EmwEventLoaderFinished, 0, this);
        target->ProcessEvent(&finished);
        return 1;
      }
    } else {
      // From 1 down to 0 at 1.25 per second, the fade-out takes 0.8 seconds.
      fade_ -= 1.25f * seconds;
      if (fade_ <= 0.0f) {
        // The parents hold the layer; keep it alive until this call has returned.
        Vyr::StrongRef<EmwLoaderLayer> self(this);
        DetachFromParents();
        return 1;
      }
    }
  }
  // Tried on each pass until a tip is found. Tips count from 0, so a total of 12 gives indices 0
  // to 11.
  if (tipIndex_ < 0) {
    int32_t count = GetGameTipCount();
    if (count > 1)
      tipIndex_ = static_cast<int32_t>(Vyr::VisualRandomEngine().Next() % static_cast<uint32_t>(count));
    else if (count == 1)
      tipIndex_ = 0;
  }
  // Reaches 1 after half a second.
  if (appear_ < 1.0f) appear_ = std::min(1.0f, appear_ + 2.0f * seconds);
  time_ += seconds;
  return 1;
}

int EmwLoaderLayer::Render(Vyr::VyrTime) {
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  renderer.Flush();
  renderer.ClearClipRect();
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  float w = static_cast<float>(settings.DesignWidth());
  float h = static_cast<float>(settings.DesignHeight());
  // While loading, fade_ is 2 and the clamp gives full strength; the backdrop starts to weaken
  // only once fade_ drops below 1.
  if (fade_ > 0.0f) RenderBackdrop(w, h, Vyr::EaseInOutQuad(std::min(fade_, 1.0f)));
  RenderLogo(w, h);
  RenderTip(w, h);
  return 1;
}

void EmwLoaderLayer::RenderBackdrop(float w, float h, float a) {
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  uint32_t black = static_cast<uint32_t>(a * 255.0f) << 24;
  auto* picture = dynamic_cast<Vyr::ILoaderPicture*>(background_);
  if (picture) {
    // The picture fills a 16:9 band across the full width. On 1280 x 1024 the band is 720 high
    // with black bars of 152 above and below. On a wider screen, say 2560 x 1080, bar is -180: no
    // bars are drawn and the picture runs past the top and bottom edges.
    float band = w * 9.0f / 16.0f;
    float bar = (h - band) / 2.0f;
    renderer.UnbindTexture();
    if (bar > 0) {
      renderer.DrawRect(0, 0, w, bar, black);
      renderer.DrawRect(0, bar + band, w, h, black);
    }
    auto* texture = Vyr::Cast<Vyr::Texture>(picture->GetPictureTexture());
    if (texture && DX8::IsDeviceUsable()) {
      float left = 0, right = 1, top = 0, bottom = 1;
      picture->GetPictureRect(left, right, top, bottom);
      // The texture is set on the device directly, past the renderer. What was batched before must
      // therefore be drawn first, and the picture itself before the texture is unbound.
      renderer.Flush();
      DX8::SetTexture(texture->GetDeviceTexture());
      Vyr::DrawRect(0, bar, w, bar + band, 0, black | 0x00FFFFFFu, left, top, right, bottom);
      renderer.Flush();
      renderer.UnbindTexture();
    }
  } else {
    renderer.UnbindTexture();
    renderer.DrawRect(0, 0, w, h, black);
  }
  if (a <= 0) return;
  if (DX8::IsDeviceUsable()) {
    DX8::GraphicsStateRecord& state = DX8::GraphicsState;
    renderer.Flush();
    // The flags are added to those already set, and the strengths follow a, so blur and tint fade
    // out with the layer: the tint is grey 0x64 at a = 1 and plain white at 0.
    state.postProcessFlags |= DX8::PP_SEPARABLE_BLUR | DX8::PP_SATURATION;
    state.blurStrength = a;
    state.saturation = a;
    state.postProcessColor = LerpColor(0xFFFFFFFFu, 0xFF646464u, a);
    DX8::EndPostProcess();
  } else {
    renderer.DrawRect(0, 0, w, h, black);
  }
}

void EmwLoaderLayer::RenderLogo(float w, float h) {
  Vyr::AppRenderer& renderer = Vyr::GetAppRenderer();
  float x = w / 2.0f, y = h * 5.0f / 12.0f;
  // s runs from -1 (hidden) to 0 (fully shown), driven by whichever of the two is smaller, so one
  // curve serves both appearing and leaving.
  float s = std::min(appear_, fade_) - 1.0f;
  // An easing curve that overshoots: size is 0 at s = -1, about 1.09 at s = -0.5 and 1 at s = 0.
  // The alpha below is capped because of this; 1.09 * 255 would not fit in its byte.
  float size = s * s * (2.70158f * s + 1.70158f) + 1.0f;
  float alpha = std::trunc(std::min(size, 1.0f) * 255.0f);
  uint32_t colour = (static_cast<uint32_t>(std::max(0.0f, alpha)) << 24) | 0x00FFFFFFu;
  float p = GetProgress();
  auto* texture = Vyr::Cast<Vyr::Texture>(logo_);
  // A logo that is not a Vyr::Texture goes through the renderer instead, which is given no colour,
  // so it shows without the fade.
  auto sprite = [&](int index, float scale, uint32_t argb) {
    if (texture)
      texture->DrawEx(static_cast<uint32_t>(index), x, y, 0, scale, scale, 0, argb);
    else if (logo_)
      renderer.DrawSprite(logo_, index, x, y, scale);
  };
  // The glow has half the logo's alpha at no progress and all of it at the end: 127, then 255.
  float glowAlpha = std::trunc(std::max(0.0f, alpha) * (0.5f + 0.5f * p));
  // The scale swings between 4 and 6, once in about 6.3 seconds.
  sprite(kSpriteGlow, std::sin(time_) + 5.0f, (static_cast<uint32_t>(glowAlpha) << 24) | 0x00FFFFFFu);
  sprite(kSpriteLogo, size, colour);
  if (p < 1.0f) {
    float fillHeight = 0, pivotY = 0;
    if (texture && texture->GetSpriteCount() > kSpriteFill) {
      fillHeight = static_cast<float>(texture->GetSprite(kSpriteFill).height);
      pivotY = static_cast<float>(texture->GetSprite(kSpriteFill).hotY);
    }
    float top = y - pivotY;
    // Only the lower part of the fill sprite is let through, and the edge rises with p. For a
    // sprite 200 high at p = 0.25 the clip starts 161.25 below its top and ends at 215, 15 past
    // its lower edge.
    renderer.SetClipRect(0, top + (fillHeight + 15.0f) * (1.0f - p), 2000.0f, top + fillHeight + 15.0f);
    sprite(kSpriteFill, size, colour);
    // The clip must still be in force when the batched sprite is really drawn, so the flush comes
    // before it is cleared.
    renderer.Flush();
    renderer.ClearClipRect();
  } else {
    sprite(kSpriteFill, size, colour);
  }
}

void EmwLoaderLayer::RenderTip(float w, float h) {
  auto* font = Vyr::Cast<Vyr::Font>(font_);
  if (!font || tipIndex_ < 0) return;
  int32_t width = static_cast<int32_t>(w);
  int32_t height = static_cast<int32_t>(h);
  int32_t tipWidth = width * 2 / 3;
  int32_t left = (width - tipWidth) / 2;
  // The tip leaves sooner than the logo: the fade term is 1 at fade_ = 1 and already 0 at 0.5.
  // During loading it is 3, so appear_ alone decides.
  float shown = std::min(appear_, std::max(0.0f, (fade_ - 0.5f) * 2.0f));
  uint32_t alpha = static_cast<uint32_t>(std::trunc(Vyr::EaseInOutQuad(std::min(shown, 1.0f)) * 255.0f));
  // Read on each drawing, so the wording changes as soon as the player switches to or from a
  // gamepad.
  bool gamepad = Vyr::Root::Get()->GetInputState().padMode != 0;
  std::string text = GetGameTipText(tipIndex_, gamepad);
  // The large interface shows the tip's images larger for this drawing only.
  ScopedSpriteInfoScale larger;
  // The scope object is declared outside this block because it must live until the text is drawn;
  // inside, the scales would be put back too early.
  if (inlineImages_ && LargeInterface()) {
    std::vector<uint32_t> every(inlineImages_->GetCount());
    for (uint32_t i = 0; i < every.size(); ++i) every[i] = i;
    larger.SetTable(inlineImages_);
    larger.Scale(every, kLargeImageScale);
  }
  // The middle two thirds of the width and the lowest third of the height: on 1200 x 900, x from
  // 200 to 1000 and y from 600 down.
  Vyr::TextRect rect{static_cast<float>(left), static_cast<float>(height - height / 3),
                     static_cast<float>(left + tipWidth), h};
  font->RenderTextInRect(rect, 0, 0x16, text.c_str(), (alpha << 24) | 0x00FFFFFFu, 1.2f,
                         inlineImages_ ? inlineImages_->GetCount() : 0,
                         inlineImages_ ? inlineImages_->GetElements() : nullptr);
}

VYR_IMPLEMENT_CLASS(EmwLoaderLayer, "EmwLoaderLayer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwLoaderLayer, Vyr::AppLoaderLayer))
