/*
 * Shows a text balloon that sizes itself from its text, lives for a set time and can carry cards
 * with tooltips. SetText sets both the size and the remaining life; UpdateWidget then fades and
 * counts that life down, and detaches the balloon when it ends. Hovering a balloon with cards
 * suspends the countdown and shows their tooltips instead. RenderWidget takes its opacity and
 * scale from the same life object, and layers background, inner frame, text, child widgets and
 * outer frame in that order.
 */
#include "game/screens/common/communication_voiceline_balloon.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

using namespace DskCommunicationBalloonsShared;

namespace {
constexpr float kHoverLife = 2.0f;
constexpr int kTextColour = 13;
constexpr uint32_t kCentredText = 0xFFCDBA92u;
constexpr float kLineSpacing = 1.2f;
// The background grid, then the inner and outer frames: corner, edge, corner, side, side, corner,
// edge, corner.
constexpr int kBackgroundFirst = 500;
constexpr int kInnerFrameFirst = 517;
constexpr int kOuterFrameFirst = 509;

// A sprite repeated from (x, y) along x or y over `length`; the last piece is stretched shorter.
void DrawRepeated(Vyr::Texture* texture, int sprite, float x, float y, float length, float across, bool vertical,
                  uint32_t colour) {
  const Vyr::Point2D<float> size = SpriteSize(texture, sprite);
  const float step = vertical ? size.y : size.x;
  // A step of 0 would never advance the loop below, so a sprite without size draws nothing.
  if (step <= 0 || length <= 0) return;
  for (float done = 0; done < length; done += step) {
    // A length of 80 with a step of 32 gives pieces of 32, 32 and 16.
    const float piece = std::min(step, length - done);
    if (vertical)
      DrawStretched(texture, sprite, x, y + done, across, piece, colour);
    else
      DrawStretched(texture, sprite, x + done, y, piece, across, colour);
  }
}

uint32_t TextColour() {
  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
  return drawer ? drawer->GetColor(kTextColour).argb : kCentredText;
}

// The background grid: corners, edges repeated along the sides, the centre over the inside.
void DrawGrid(Vyr::Texture* t, const Vyr::GUIRect& grid, uint32_t colour) {
  const Vyr::Point2D<float> corner = SpriteSize(t, kBackgroundFirst);
  // The top-left corner sets the thickness of the top and left edges, the bottom-right corner that
  // of the bottom and right edges. The corner sprites therefore have to match the edges beside
  // them.
  const Vyr::Point2D<float> far = SpriteSize(t, kBackgroundFirst + 8);
  const float innerW = grid.right - grid.left - corner.x - far.x, innerH = grid.bottom - grid.top - corner.y - far.y;
  // The centre is laid in rows, the last one cut to fit: an inner height of 70 with a sprite 32
  // high gives rows of 32, 32 and 6. The minimum step of 1 keeps the loop finite if the sprite has
  // no height.
  for (float y = 0; y < innerH; y += std::max(1.0f, SpriteSize(t, kBackgroundFirst + 4).y))
    DrawRepeated(t, kBackgroundFirst + 4, grid.left + corner.x, grid.top + corner.y + y, innerW,
                 std::min(SpriteSize(t, kBackgroundFirst + 4).y, innerH - y), false, colour);
  // The grid's outer ring has the 3 × 3 layout of the frames: top-left, top, top-right, left, (centre),
  // right, bottom-left, bottom, bottom-right.
  DrawStretched(t, kBackgroundFirst, grid.left, grid.top, corner.x, corner.y, colour);
  DrawStretched(t, kBackgroundFirst + 2, grid.right - SpriteSize(t, kBackgroundFirst + 2).x, grid.top,
                SpriteSize(t, kBackgroundFirst + 2).x, SpriteSize(t, kBackgroundFirst + 2).y, colour);
  DrawStretched(t, kBackgroundFirst + 6, grid.left, grid.bottom - SpriteSize(t, kBackgroundFirst + 6).y,
                SpriteSize(t, kBackgroundFirst + 6).x, SpriteSize(t, kBackgroundFirst + 6).y, colour);
  DrawStretched(t, kBackgroundFirst + 8, grid.right - far.x, grid.bottom - far.y, far.x, far.y, colour);
  DrawRepeated(t, kBackgroundFirst + 1, grid.left + corner.x, grid.top, innerW, corner.y, false, colour);
  DrawRepeated(t, kBackgroundFirst + 7, grid.left + corner.x, grid.bottom - far.y, innerW, far.y, false, colour);
  DrawRepeated(t, kBackgroundFirst + 3, grid.left, grid.top + corner.y, innerH, corner.x, true, colour);
  DrawRepeated(t, kBackgroundFirst + 5, grid.right - far.x, grid.top + corner.y, innerH, far.x, true, colour);
}
}  // namespace

VYR_CLASS(DskCommunicationVoicelineBalloon, Vyr::GUIWidget)

DskCommunicationVoicelineBalloon::DskCommunicationVoicelineBalloon(std::string name)
    : Vyr::GUIWidget(std::move(name)) {
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get())
    font_ = fonts->GetFont(DskGUIHelpers::IsLargeTextInterface() ? kLargeFont : kFont, true);
  size_ = {kWidth, 100};
}

DskCommunicationVoicelineBalloon::~DskCommunicationVoicelineBalloon() {
  if (font_) font_->Release();
}

// The measures match the text box in RenderWidget: 400 less 20 on either side is the 360 of
// kTextWidth, and 10 above plus 32 below is the 42 of kTextMargin. Text 80 high gives a balloon
// 122 high, while text 20 high gives 62, which SetSize raises to 100.
void DskCommunicationVoicelineBalloon::SetText(const std::string& text, float lifeTime) {
  text_ = text;
  life.remaining = lifeTime;
  float height = 0;
  if (font_) {
    const Vyr::TextRect area{0, 0, kTextWidth, 100000};
    height = font_->GetTextHeightInRect(area, 0, Vyr::TEXT_WRAP, text_.c_str(), kLineSpacing, 0, nullptr);
  }
  SetSize({kWidth, height + kTextMargin});
}

void DskCommunicationVoicelineBalloon::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize({std::max(size.x, 200.0f), std::max(size.y, 100.0f)});
  // The background was built for the former size and has to be built again.
  background_.Invalidate();
}

// Replaces the former cards and skips null entries. The balloon holds a strong reference to each
// card, and an empty list turns the hover behaviour in UpdateWidget off.
void DskCommunicationVoicelineBalloon::SetCards(std::vector<Vyr::Object*> cards) {
  cards_.clear();
  for (Vyr::Object* card : cards)
    if (card) cards_.emplace_back(card);
}

int DskCommunicationVoicelineBalloon::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  life.Fade(dt);
  const Vyr::GUIRect rect = GetRect(offset);
  // This branch returns before CountDown, so the balloon cannot expire under the mouse. With dt
  // 0.1 a remaining life of 0.5 grows to 0.6, while one of 5 drops to 2 at once.
  if (!cards_.empty() && Vyr::IsMouseInRect(rect)) {
    // Hovering keeps a card notice alive, with at most 2 s left once the mouse leaves.
    life.remaining = life.remaining + dt > kHoverLife ? kHoverLife : life.remaining + dt;
    // When the base update returns 0, neither the tooltips nor the input block follow.
    if (!Vyr::GUIWidget::UpdateWidget(dt, offset)) return 0;
    std::vector<Vyr::Object*> chain;
    for (const auto& card : cards_) chain.push_back(card.Get());
    DskTooltips::ShowItemTooltips(chain, tooltips_, true, static_cast<int>(rect.right), static_cast<int>(rect.top),
                                  static_cast<int>(rect.left), static_cast<int>(rect.top));
    // Marks the input as used, so that widgets which check the flag do not react beneath the
    // balloon.
    Vyr::Root::Get()->GetInputState().blocked = 1;
    return 1;
  }
  life.CountDown(dt);
  if (life.remove) {
    // Detaching may release the last outside reference; this one keeps the object valid until the
    // return.
    Vyr::StrongRef<Vyr::Object> keep(this);
    DetachFromParents();
    return 0;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

// Draws eight consecutive sprites starting at `first`, with no centre. The outer frame thus uses
// 509 to 516 and the inner one 517 to 524, following the background's 500 to 508.
void DskCommunicationVoicelineBalloon::DrawFrame(const Vyr::GUIRect& r, int first) {
  Vyr::Texture* t = texture_.Get();
  const uint32_t colour = WithAlpha(0xFFFFFFFFu, life.fade);
  const Vyr::Point2D<float> tl = SpriteSize(t, first), br = SpriteSize(t, first + 7);
  const float top = SpriteSize(t, first + 1).y, bottom = SpriteSize(t, first + 6).y;
  const float left = SpriteSize(t, first + 3).x, right = SpriteSize(t, first + 4).x;
  const Vyr::Point2D<float> tr = SpriteSize(t, first + 2), bl = SpriteSize(t, first + 5);
  DrawStretched(t, first, r.left, r.top, tl.x, tl.y, colour);
  DrawStretched(t, first + 2, r.right - tr.x, r.top, tr.x, tr.y, colour);
  DrawStretched(t, first + 5, r.left, r.bottom - bl.y, bl.x, bl.y, colour);
  DrawStretched(t, first + 7, r.right - br.x, r.bottom - br.y, br.x, br.y, colour);
  // Each edge fills the gap between its two corners: a frame 400 wide with corners of 30 has 340
  // to fill. The corners are measured separately, so they may differ in size.
  DrawRepeated(t, first + 1, r.left + tl.x, r.top, r.right - tr.x - r.left - tl.x, top, false, colour);
  DrawRepeated(t, first + 6, r.left + bl.x, r.bottom - bottom, r.right - br.x - r.left - bl.x, bottom, false, colour);
  DrawRepeated(t, first + 3, r.left, r.top + tl.y, r.bottom - bl.y - r.top - tl.y, left, true, colour);
  DrawRepeated(t, first + 4, r.right - right, r.top + tr.y, r.bottom - br.y - r.top - tr.y, right, true, colour);
}

int DskCommunicationVoicelineBalloon::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  DX8::SetBlendMode(1);
  // Lives until the function returns, so the child widgets and the outer frame are drawn within it
  // too.
  ScopedPop pop(r, life.PopScale());
  if (Vyr::Texture* t = texture_.Get()) {
    background_.Draw(t, r, WithAlpha(0xFFFFFFFFu, life.fade),
                     [t](const Vyr::GUIRect& grid, uint32_t colour) { DrawGrid(t, grid, colour); });
    DrawFrame({r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, kInnerFrameFirst);
  }
  if (font_ && !text_.empty()) {
    const Vyr::TextRect area{r.left + 20, r.top + 10, r.right - 20, r.bottom - 32};
    font_->RenderTextInRect(area, 0, Vyr::TEXT_WRAP, text_.c_str(), WithAlpha(TextColour(), life.fade), kLineSpacing,
                            0, nullptr);
  }
  Vyr::GUIWidget::RenderWidget(dt, offset, param);
  // Drawn after the children, so the border lies over whatever they paint at the edge.
  if (texture_) DrawFrame(r, kOuterFrameFirst);
  return 1;
}
