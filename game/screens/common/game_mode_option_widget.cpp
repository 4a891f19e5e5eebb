/*
 * Builds a card from a layout file, fills in its texts and picture, and turns a click anywhere on
 * it into the play button's activation event. Create runs InitLayout first, because the later
 * steps work on the child widgets it looks up. On each update the card moves hover_ towards 0 or
 * 1, and rendering turns that factor into a scale. If the layout can't be loaded, the card stays
 * empty and takes no clicks.
 */
#include "game/screens/common/game_mode_option_widget.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/gui/drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

namespace {
constexpr int kLeftButton = 1;

// Replaces the top eight bits and keeps the colour: 0xFF8040C0 with alpha 0 becomes 0x008040C0.
void SetAlpha(Vyr::GUISpriteWidget* widget, uint8_t alpha) {
  widget->SetColor(Vyr::Color((widget->GetColor().argb & 0x00FFFFFFu) | (uint32_t(alpha) << 24)));
}

// The quadratic ease-in-out stretched over [0, 2].
float EaseInOut2(float x) { return x < 1.0f ? x * x / 2.0f : -((x - 1.0f) * (x - 3.0f) - 1.0f) / 2.0f; }

bool MouseInputFree() { return !Vyr::Root::Get()->GetInputState().blocked; }
}  // namespace

VYR_CLASS(DskGameModeOptionWidget, Vyr::GUIWidget)

DskGameModeOptionWidget::DskGameModeOptionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskGameModeOptionWidget::~DskGameModeOptionWidget() = default;

DskGameModeOptionWidget* DskGameModeOptionWidget::Create(const std::string& name, const std::string& titleId,
                                                         const std::string& descriptionId, uint32_t spriteId,
                                                         int32_t eventId, bool disabled) {
  auto* card = new DskGameModeOptionWidget(name);
  Vyr::StrongRef<Vyr::Texture> texture;
  if (Vyr::Texture* found = Vyr::TextureManager::Get()->GetTexture(kTexture, true)) {
    // The StrongRef takes its own reference before the one from GetTexture is given back, so the
    // texture can't be freed in between.
    texture = found;
    found->Release();
  }
  card->InitLayout(disabled);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  if (card->title_) {
    // The label is already the looked-up text, so the table is switched off to keep it from being
    // treated as a string id.
    card->title_->SetUseTable(false);
    card->title_->SetLabel(strings.GetString(titleId));
    // Must follow SetLabel, since the decorations are placed by the measured width of the title.
    card->PlaceTitleDecor();
  }
  if (card->description_) {
    card->description_->SetUseTable(false);
    card->description_->SetLabel(strings.GetString(descriptionId));
  }
  if (card->picture_) {
    card->picture_->SetTexture(texture.Get());
    card->picture_->SetSpriteId(spriteId);
  }
  // Comes after InitLayout so that the id reaches the play button; set earlier it would land on
  // the card itself, and GetEventId would not return it once the button exists.
  card->SetEventId(eventId);
  return card;
}

void DskGameModeOptionWidget::InitLayout(bool disabled) {
  Vyr::StrongRef<Vyr::GUIWidget> layout;
  if (Vyr::GUIWidget* loaded = DskGUIHelpers::OpenWidgetFile(disabled ? kDisabledLayoutFile : kLayoutFile))
    layout = Vyr::AdoptRef(loaded);
  if (!layout) {
    return Vyr::Fail<void>("DskGameModeOptionWidget::InitLayout -> missing layout file");
  }
  // Only x and y are reset, so the layout fills the card from its corner and keeps its own depth.
  // The card then takes the layout's size, which the title placement and the hover scaling rely
  // on.
  layout->SetPosition({0, 0, layout->GetPosition().z});
  SetSize(layout->GetSize());
  InsertObject(layout.Get());
  playButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(layout.Get(), "btn_play"));
  picture_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout.Get(), "content/picture/image"));
  title_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout.Get(), "content/title"));
  description_ = Vyr::AdoptRef(GetWidgetOrCreateText(layout.Get(), "content/description"));
  decorLeft_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout.Get(), "content/title_decor_left"));
  decorRight_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout.Get(), "content/title_decor_right"));
  // A locked mode is never played, whatever its layout's button says.
  if (disabled) playButton_->SetEnabled(false);
}

// Centres the decorations around the title. With a card 400 wide and a title 200 wide the margin
// is 100, so the left one goes to x = 71 and the right one to x = 329. With no font to measure by,
// the title counts as zero wide.
void DskGameModeOptionWidget::PlaceTitleDecor() {
  if (!title_ || !decorLeft_ || !decorRight_) return;
  Vyr::Font* font = title_->GetFont();
  if (!font)
    if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent()) font = drawer->GetFont(drawer->GetFontKind(1));
  float textWidth = 0.0f;
  if (font) {
    Vyr::TextRect measured;
    const std::string text = title_->GetDisplayLabel();
    font->GetTextRect(measured, 0, 0, text.c_str(), 0, 0, nullptr);
    textWidth = (measured.right - measured.left) * title_->GetFontScale();
  }
  const float width = GetSize().x;
  const float margin = (width - textWidth) / 2.0f;
  // A long title hides both decorations through their alpha; the other branch sets it back to 255,
  // so the method can be called again after a label change.
  if (margin < kMinTitleMargin) {
    SetAlpha(decorLeft_.Get(), 0);
    SetAlpha(decorRight_.Get(), 0);
    return;
  }
  SetAlpha(decorLeft_.Get(), 255);
  SetAlpha(decorRight_.Get(), 255);
  Vyr::Point3D<float> left = decorLeft_->GetPosition();
  left.x = margin - kTitleDecorOffset;
  decorLeft_->SetPosition(left);
  Vyr::Point3D<float> right = decorRight_->GetPosition();
  right.x = width - margin + kTitleDecorOffset;
  decorRight_->SetPosition(right);
}

int32_t DskGameModeOptionWidget::GetEventId() {
  return playButton_ ? playButton_->GetEventId() : Vyr::GUIWidget::GetEventId();
}

void DskGameModeOptionWidget::SetEventId(int32_t id) {
  if (playButton_)
    playButton_->SetEventId(id);
  else
    Vyr::GUIWidget::SetEventId(id);
}

// Eases between the two ends: hover 0 gives 1 - 1/32 = 0.96875, hover 0.5 gives 0.984375 and hover
// 1 gives 1.
float DskGameModeOptionWidget::HoverScale(float hover) { return 1.0f - EaseInOut2(2.0f * (1.0f - hover)) / 32.0f; }

int DskGameModeOptionWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const bool over = IsMouseOver(offset);
  // Growing takes a total dt of 0.25 and shrinking a third; the clamp keeps the factor in the
  // range HoverScale expects.
  hover_ = std::clamp(hover_ + dt * (over ? 4.0f : -3.0f), 0.0f, 1.0f);
  // A click anywhere on an enabled card plays its mode.
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // FilterMouseInput comes last, so it is reached only when the mouse is over an enabled card and
  // input is not blocked.
  if (playButton_ && playButton_->IsEnabled() && over && MouseInputFree() &&
      FilterMouseInput(input.IsKeyPressed(kLeftButton))) {
    // A parent may drop the card while handling the event, so this reference keeps it alive until
    // the method returns. The base update is skipped for this frame.
    Vyr::StrongRef<DskGameModeOptionWidget> held(this);
    Vyr::Event play(&Vyr::GUIEventActivated, GetEventId(), playButton_.Get());
    SendEventToParents(&play);
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskGameModeOptionWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float scale = HoverScale(hover_);
  const Vyr::Point3D<float> p = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  const float cx = offset.x + p.x + size.x / 2, cy = offset.y + p.y + size.y / 2;
  // Moves the centre to the origin, scales and moves back, so the card grows in place. The saved
  // transform is restored afterwards, or whatever is drawn next would be scaled too.
  DX8::Translate(cx, cy);
  DX8::Scale(scale, scale);
  DX8::Translate(-cx, -cy);
  const int result = Vyr::GUIWidget::RenderWidget(dt, offset, param);
  DX8::SetTransform(saved);
  return result;
}
