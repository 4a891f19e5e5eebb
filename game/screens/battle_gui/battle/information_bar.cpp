/*
 * Drives the banner as a small state machine: Start opens it, Update advances time_ within the
 * current phase, and NextStep resets time_ and picks the next phase or the next number. The update
 * methods set the band, the text boxes and the text alpha, and Render draws from them, so a frame
 * needs Update before Render. The remaining count lives as text in texts_.count and is parsed
 * again at each step. While the bar is hidden, Update still advances the particle effect but
 * nothing is drawn.
 */
#include "game/screens/battle_gui/battle/information_bar.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font_manager.h"

namespace {

constexpr int32_t kColourModulate = 1, kColourTintByConstant = 3;
constexpr uint32_t kCentred = Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER;
constexpr float kLineSpacing = 1.2f;

}  // namespace

void DskInformationBar::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskInformationBar;
  // This width is the band's vertical extent at rest. Each phase recomputes the band from it, so a
  // change shows at the next Update while the bar is visible.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, float>(
      "Bar width", 0, [](B& b) { return b.GetBarWidth(); }, [](B& b, const float& v) { b.SetBarWidth(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, Vyr::Color>(
      "Bar color", 0, [](B& b) { return b.GetBarColour(); }, [](B& b, const Vyr::Color& v) { b.SetBarColour(v); }));
}

VYR_CLASS(DskInformationBar, Vyr::AppObject)

DskInformationBar::DskInformationBar(std::string name) : Vyr::AppObject(std::move(name)) {
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  titleFont_ = fonts->GetFont(kTitleFont, false);
  countFont_ = fonts->GetFont(kCountFont, false);
  effectsTexture_ = Vyr::TextureManager::Get()->GetTexture(kEffectsTexture, false);
  const Vyr::Point2D<float> screen = GetScreenSize();
  effect_ = Vyr::EffectManager::Get()->CreateObjInstance(kBannerEffect, "inst", {screen.x / 2, screen.y / 2, 0}, false,
                                                         false);
  // Starts in full flow rather than with the first particles.
  if (effect_)
    for (int i = 0; i < 10; ++i) effect_->Update(0.1f);
}

DskInformationBar::~DskInformationBar() { effect_.Reset(); }

Vyr::Point2D<float> DskInformationBar::GetScreenSize() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
}

// Overshoots before settling: it gives 0 at x = 0, peaks near 1.1 at x = 0.58 and returns to 1 at
// x = 1. A 220-pixel band therefore swells to about 242 pixels while opening.
float DskInformationBar::EaseOutBack(float x) {
  const float s = x - 1;
  return s * s * (2.70158f * s + 1.70158f) + 1;
}

float DskInformationBar::EaseOutCubic(float x) {
  const float s = x - 1;
  return s * s * s + 1;
}

void DskInformationBar::PlayInterfaceSound(const char* name, float volume, float pitch) {
  EmwSoundOutput* output = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  // Tested before the lookup, so an early return has no sound reference to give back.
  if (!sounds || !output->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(name, true)) {
    output->Play(sound, volume, 0.0f, false, pitch, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
    // The manager keeps the sound cached; one only this lookup held would stop as it goes.
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

void DskInformationBar::Start(const std::string& title, const std::string& count) {
  title_ = title;
  SetCountTexts(count, std::string());
  time_ = 0;
  state_ = APPEARING;
}

void DskInformationBar::Stop() {
  if (state_ == HIDDEN || state_ == DISAPPEARING) return;
  // The closing curves are the opening ones run backwards, and both phases last 1 second, so the
  // mirrored time keeps size and alpha. Stopped at 0.3, the bar closes from 0.7, where the text
  // alpha factor is 1 - 0.343 = 0.657 in both phases.
  time_ = state_ == APPEARING ? 1.0f - time_ : 0.0f;
  state_ = DISAPPEARING;
}

void DskInformationBar::SetCountTexts(std::string count, std::string previous) {
  // By value: callers pass the current count as the new previous one.
  texts_.count = std::move(count);
  texts_.previous = std::move(previous);
}

std::string DskInformationBar::GetOutgoingText() { return title_; }
DskInformationBarTexts DskInformationBar::GetIncomingTexts() { return texts_; }

void DskInformationBar::SetTextAlpha(float alpha) {
  // The last frame of a phase can run past its duration and push the curve outside 0 to 255, which
  // would spill out of the alpha byte.
  const int a = std::clamp(static_cast<int>(alpha), 0, 255);
  textColour_ = (textColour_ & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24;
}

Vyr::TextRect DskInformationBar::CentredBox() const {
  const float w = GetScreenSize().x;
  return {w / 2 - kSlideBox / 2, band_.top, w / 2 + kSlideBox / 2, band_.bottom};
}

int DskInformationBar::Update(Vyr::VyrTime dt) {
  if (effect_) effect_->Update(dt * 0.5f);
  // Separate tests rather than else branches: a phase that ends here hands over to the next within
  // the same call, which then runs with the same dt and sets its own boxes before anything is
  // drawn.
  if (state_ == APPEARING) UpdateAppear(dt);
  if (state_ == SHOWN) UpdateShown(dt);
  if (state_ == DISAPPEARING) UpdateDisappear(dt);
  return 1;
}

void DskInformationBar::UpdateAppear(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  const float x = time_ / appearDuration_;
  const float half = EaseOutBack(x) * barWidth_ / 2;
  band_ = titleRect_ = countRect_ = {0, screen.y / 2 - half, screen.x, screen.y / 2 + half};
  SetTextAlpha(std::trunc(EaseOutCubic(x) * 255));
  if (time_ >= appearDuration_) NextStep();
}

void DskInformationBar::UpdateShown(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  band_ = titleRect_ = {0, screen.y / 2 - barWidth_ / 2, screen.x, screen.y / 2 + barWidth_ / 2};
  // The slide takes the first half of the step; the new number then rests in the centre for the
  // second half.
  const float g = std::clamp(2 * time_ / shownDuration_, 0.0f, 1.0f);
  const float travel = screen.x / 1.5f;
  const Vyr::TextRect box = CentredBox();
  // The new number slows down as it arrives and the old one speeds up as it leaves. On a
  // 1200-pixel screen travel is 800 and the box spans 500 to 700; at g = 0.5 both offsets are 100,
  // so the numbers sit side by side at 600 to 800 and 400 to 600.
  const float in = (1 - EaseOutCubic(g)) * travel, out = g * g * g * travel;
  countRect_ = {box.left + in, box.top, box.right + in, box.bottom};
  outgoingRect_ = {box.left - out, box.top, box.right - out, box.bottom};
  SetTextAlpha(255);
  if (time_ >= shownDuration_) {
    NextStep();
    // NextStep has just made the centred number the previous one, while the boxes still belong to
    // the finished slide. Without this the new number would flash in the centre for a frame.
    countRect_ = {box.left + travel, box.top, box.right + travel, box.bottom};
    outgoingRect_ = box;
  }
}

void DskInformationBar::UpdateDisappear(float dt) {
  const Vyr::Point2D<float> screen = GetScreenSize();
  time_ += dt;
  const float a = -time_ / disappearDuration_;
  // The same curve as EaseOutBack at 1 - u, so the band swells slightly before it collapses to
  // nothing.
  const float half = (a * a * (2.70158f * a + 1.70158f) + 1) * barWidth_ / 2;
  // titleRect_ keeps its last value, so the title fades in place while the number's box follows
  // the band.
  band_ = countRect_ = {0, screen.y / 2 - half, screen.x, screen.y / 2 + half};
  const float u = time_ / disappearDuration_;
  SetTextAlpha(std::trunc((1 - u * u * u) * 255));
  if (time_ >= disappearDuration_) NextStep();
}

void DskInformationBar::NextStep() {
  time_ = 0;
  if (state_ == APPEARING || state_ == SHOWN) {
    // A count that is not a number ends the countdown as the last number would.
    const int n = Vyr::ParseWholeNumber<int>(texts_.count).value_or(1);
    // A start of "3" shows 3 while opening, then 2 and 1 for one step each; at 1 the bar closes
    // with that number still on it.
    if (n < 2) {
      state_ = DISAPPEARING;
      return;
    }
    state_ = SHOWN;
    SetCountTexts(std::to_string(n - 1), texts_.count);
    PlayInterfaceSound(kSwoosh, 0.8f, 0.8f);
    return;
  }
  if (state_ == DISAPPEARING) {
    state_ = HIDDEN;
    title_.clear();
    SetCountTexts(std::string(), std::string());
  }
}

void DskInformationBar::DrawBackground() {
  float k = 1;
  if (state_ == APPEARING) k = EaseOutCubic(time_ / appearDuration_);
  if (state_ == DISAPPEARING) {
    const float u = time_ / disappearDuration_;
    k = 1 - u * u * u;
  }
  k = std::clamp(k, 0.0f, 1.0f);
  Vyr::Texture* texture = effectsTexture_.Get();
  if (texture && kBandSprite < texture->GetSpriteCount()) {
    const Vyr::SpriteRecord& s = texture->GetSprite(kBandSprite);
    // Only the middle half of the sprite's width is stretched across the band.
    const float quarter = (s.right - s.left) / 4;
    DX8::SetTexture(texture->GetDeviceTexture());
    const uint32_t shade = static_cast<uint32_t>(std::trunc(k * 128)) << 24;
    Vyr::DrawRect(band_.left - 50, band_.top - 50, band_.right + 50, band_.bottom + 50, 0, shade, s.left + quarter,
                  s.top, s.right - quarter, s.bottom);
  }
  if (Vyr::EffectInstObj* effect = effect_.Get()) {
    DX8::SetColorOperation(kColourTintByConstant);
    DX8::SetConstantColor(barColour_.argb);
    effect->ApplyPendingTime(effect->rotation, effect->position, k);
    // Put back so that the tint does not carry over to whatever is drawn next.
    DX8::SetColorOperation(kColourModulate);
  }
}

void DskInformationBar::DrawText(Vyr::Font* font, const Vyr::TextRect& rect, const std::string& text, float minTop,
                                 float maxBottom) {
  if (!font || text.empty()) return;
  // The limits narrow the box the text is centred in, so title and number take the upper and lower
  // parts of the band; sideways the box keeps its width and slides off the screen's edge.
  const Vyr::Point2D<float> screen = GetScreenSize();
  Vyr::TextRect box = rect;
  box.top = std::max({rect.top, 0.0f, minTop});
  box.bottom = std::min({rect.bottom, screen.y, maxBottom});
  // A band at zero height leaves an empty box, and a number that has slid fully off either side
  // needs no drawing.
  if (!(box.top < box.bottom) || box.right <= 0 || box.left >= screen.x) return;
  font->RenderTextInRect(box, 0, kCentred, text.c_str(), textColour_, kLineSpacing, 0, nullptr);
}

void DskInformationBar::DrawShownTexts() {
  const Vyr::Point2D<float> screen = GetScreenSize();
  DrawText(titleFont_.Get(), titleRect_, title_, 0, screen.y / 2 + barWidth_ / 4);
  DrawText(countFont_.Get(), countRect_, texts_.count, screen.y / 2, screen.y);
  DrawText(countFont_.Get(), outgoingRect_, texts_.previous, screen.y / 2, screen.y);
}

int DskInformationBar::Render(Vyr::VyrTime) {
  if (state_ == HIDDEN) return 1;
  DrawBackground();
  const Vyr::Point2D<float> screen = GetScreenSize();
  if (state_ == SHOWN) {
    DrawShownTexts();
    return 1;
  }
  // The previous number is drawn only in the shown phase; it stays in texts_ during closing but
  // must not reappear.
  DrawText(titleFont_.Get(), titleRect_, title_, 0, screen.y / 2 + barWidth_ / 4);
  DrawText(countFont_.Get(), countRect_, texts_.count, screen.y / 2, screen.y);
  return 1;
}
