#include "game/screens/common/communication_selector.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/rules/content/emoticon.h"
#include "game/rules/content/voiceline.h"
#include "game/screens/common/communication_center.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kTextColour = 13;
constexpr uint32_t kDefaultTextColour = 0xFFCDBA92u;
constexpr float kWheelSpeed = 2000;

Vyr::Texture* TextureNamed(const std::string& name) {
  Vyr::TextureManager* manager = Vyr::TextureManager::Get();
  Vyr::Texture* texture = manager ? manager->GetTexture(name, false) : nullptr;
  return texture == Vyr::Texture::PeekNullTexture() ? nullptr : texture;
}

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// Input counts unless a gamepad drives the interface.
bool PadActive() { return Input().padMode != 0; }

bool Valid(Vyr::Texture* texture, int sprite) {
  return texture && sprite >= 0 && static_cast<uint32_t>(sprite) < texture->GetSpriteCount();
}

float SpriteWidth(Vyr::Texture* t, int sprite) { return Valid(t, sprite) ? t->GetSprite(sprite).width : 0.0f; }
float SpriteHeight(Vyr::Texture* t, int sprite) { return Valid(t, sprite) ? t->GetSprite(sprite).height : 0.0f; }

// The sprite with its top-left corner at (x, y), stretched to the size.
void Stretch(Vyr::Texture* t, int sprite, float x, float y, float width, float height) {
  if (!Valid(t, sprite) || width <= 0 || height <= 0) return;
  const auto& s = t->GetSprite(static_cast<uint32_t>(sprite));
  if (s.width == 0 || s.height == 0) return;
  const float sx = width / s.width, sy = height / s.height;
  t->DrawEx(static_cast<uint32_t>(sprite), x + s.hotX * sx, y + s.hotY * sy, 0, sx, sy, 0, 0xFFFFFFFFu);
}

// A top piece, a bottom piece and middle pieces stretched between them, all as wide as the box.
void Column(Vyr::Texture* t, const Vyr::GUIRect& r, int top, int bottom, std::initializer_list<int> middles) {
  const float width = r.right - r.left;
  const float topHeight = SpriteHeight(t, top), bottomHeight = SpriteHeight(t, bottom);
  Stretch(t, top, r.left, r.top, width, topHeight);
  Stretch(t, bottom, r.left, r.bottom - bottomHeight, width, bottomHeight);
  const float middle = r.bottom - r.top - topHeight - bottomHeight;
  for (int sprite : middles) Stretch(t, sprite, r.left, r.top + topHeight, width, middle);
}

uint32_t TextColour() {
  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
  return drawer ? drawer->GetColor(kTextColour).argb : kDefaultTextColour;
}

}  // namespace

// ---- items

DskCommunicationMenuSelectorItem::DskCommunicationMenuSelectorItem() {
  texture_ = TextureNamed(kTexture);
  if (Vyr::FontManager* fonts = Vyr::FontManager::Get()) font_ = fonts->GetFont(kFont, true);
}

DskCommunicationMenuSelectorItem::~DskCommunicationMenuSelectorItem() {
  if (font_) font_->Release();
}

void DskCommunicationMenuSelectorItem::DrawShortcut(int32_t shortcut, float left, float top, float right,
                                                    float bottom, uint32_t flags) {
  if (!font_ || PadActive() || shortcut < 32 || shortcut > 126) return;
  const char text[2] = {static_cast<char>(shortcut), 0};
  for (float shift : {-2.0f, 2.0f})
    font_->RenderTextInRect({left + shift, top + shift, right + shift, bottom + shift}, 0, flags, text, 0xFF000000u,
                            1.2f, 0, nullptr);
  font_->RenderTextInRect({left, top, right, bottom}, 0, flags, text, 0xFFFFFFFFu, 1.2f, 0, nullptr);
}

VYR_CLASS(DskCommunicationMenuSelectorVoiceline, Vyr::GUIWidget)

DskCommunicationMenuSelectorVoiceline::DskCommunicationMenuSelectorVoiceline(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

void DskCommunicationMenuSelectorVoiceline::SetVoiceline(DskVoicelineClass* voiceline) {
  voiceline_ = voiceline;
  LayOut();
}

DskVoicelineClass* DskCommunicationMenuSelectorVoiceline::GetVoiceline() const {
  return Vyr::Cast<DskVoicelineClass>(voiceline_.Get());
}

void DskCommunicationMenuSelectorVoiceline::SetSize(Vyr::Point2D<float> size) {
  size_ = size;
  LayOut();
}

void DskCommunicationMenuSelectorVoiceline::LayOut() {
  DskVoicelineClass* voiceline = GetVoiceline();
  text_ = voiceline ? Vyr::Root::Get()->GetStringTable().GetString(voiceline->GetUtfPrefix()) : std::string();
  float height = 0;
  if (font_ && !text_.empty())
    height = font_->GetTextHeightInRect({0, 0, size_.x - kTextInset, 100000}, 0, Vyr::TEXT_WRAP, text_.c_str(), 1.0f,
                                        0, nullptr);
  size_.y = height + 10;
}

void DskCommunicationMenuSelectorVoiceline::Choose() {
  DskVoicelineClass* voiceline = GetVoiceline();
  if (!voiceline) return;
  DskEventCommunication send(DskEventCommunication::SEND_VOICELINE, {nullptr, voiceline->GetName(), {}});
  NotifyObservers(&send);
}

int DskCommunicationMenuSelectorVoiceline::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!PadActive()) {
    // Only where the list shows the row: a row scrolled out does not react.
    bool visible = true;
    auto* list = Vyr::Cast<Vyr::GUIWidget>(FindParent(nullptr, OrvWidgetList::StaticClass(), false));
    if (list) visible = Vyr::IsMouseInRect(list->GetRect(list->GetAbsolutePosition() - list->GetPosition()));
    focused = visible && Vyr::IsMouseInRect(GetRect(offset));
  }
  Vyr::InputState& input = Input();
  if (focused && GetVoiceline() && input.IsKeyPressed(kLeftButton)) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    Choose();
    input.blocked = 1;
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationMenuSelectorVoiceline::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  if (font_ && !text_.empty())
    font_->RenderTextInRect({r.left + 28, r.top + 8, r.right - 6, r.bottom - 2}, 0, Vyr::TEXT_WRAP, text_.c_str(),
                            TextColour(), 1.0f, 0, nullptr);
  if (DskVoicelineClass* voiceline = GetVoiceline())
    DrawShortcut(voiceline->shortcut, r.left, r.top + 8, r.left + kGutter, r.bottom, Vyr::TEXT_CENTER);
  if (focused && texture_) {
    // The highlight frame: corners at their size, edges stretched between them.
    Vyr::Texture* t = texture_.Get();
    const float c = SpriteWidth(t, 491), ch = SpriteHeight(t, 491);
    Stretch(t, 491, r.left, r.top, c, ch);
    Stretch(t, 493, r.right - c, r.top, c, ch);
    Stretch(t, 496, r.left, r.bottom - ch, c, ch);
    Stretch(t, 498, r.right - c, r.bottom - ch, c, ch);
    Stretch(t, 492, r.left + c, r.top, r.right - r.left - 2 * c, ch);
    Stretch(t, 497, r.left + c, r.bottom - ch, r.right - r.left - 2 * c, ch);
    Stretch(t, 494, r.left, r.top + ch, c, r.bottom - r.top - 2 * ch);
    Stretch(t, 495, r.right - c, r.top + ch, c, r.bottom - r.top - 2 * ch);
  }
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}

VYR_CLASS(DskCommunicationMenuSelectorIcon, Vyr::GUIWidget)

DskCommunicationMenuSelectorIcon::DskCommunicationMenuSelectorIcon(std::string name)
    : Vyr::GUIWidget(std::move(name)) {
  size_ = {DskCommunicationMenuSelector::kCell, DskCommunicationMenuSelector::kCell};
}

void DskCommunicationMenuSelectorIcon::SetEmoticon(DskEmoticonClass* emoticon) {
  emoticon_ = emoticon;
  emoticonTexture_ = emoticon ? TextureNamed(emoticon->textureOverride.empty() ? kTexture : emoticon->textureOverride)
                              : nullptr;
}

DskEmoticonClass* DskCommunicationMenuSelectorIcon::GetEmoticon() const {
  return Vyr::Cast<DskEmoticonClass>(emoticon_.Get());
}

void DskCommunicationMenuSelectorIcon::Choose() {
  DskEmoticonClass* emoticon = GetEmoticon();
  if (!emoticon) return;
  DskEventCommunication send(DskEventCommunication::SEND_EMOTICON, {nullptr, emoticon->GetName(), {}});
  NotifyObservers(&send);
}

int DskCommunicationMenuSelectorIcon::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!PadActive()) focused = Vyr::IsMouseInRect(GetRect(offset));
  Vyr::InputState& input = Input();
  const bool confirm = input.activePad &&
                       (input.activePad->buttons[Vyr::VyrController::BUTTON_A] & Vyr::KEY_PRESSED) && !input.blocked;
  if (focused && GetEmoticon() && (input.IsKeyPressed(kLeftButton) || input.IsKeyPressed(kRightButton) || confirm)) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    Choose();
    input.blocked = 1;
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationMenuSelectorIcon::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
  if (focused && Valid(texture_.Get(), kFocusSprite)) {
    const auto& s = texture_->GetSprite(kFocusSprite);
    Stretch(texture_.Get(), kFocusSprite, cx - s.width * 0.5f, cy - s.height * 0.5f, s.width, s.height);
  }
  DskEmoticonClass* emoticon = GetEmoticon();
  const int sprite = emoticon ? emoticon->spriteId + colourIndex : -1;
  if (emoticon && Valid(emoticonTexture_.Get(), sprite)) {
    const auto& s = emoticonTexture_->GetSprite(static_cast<uint32_t>(sprite));
    const float k = s.height ? kIconHeight / s.height : 1.0f;
    Stretch(emoticonTexture_.Get(), sprite, cx - s.width * k * 0.5f, cy - s.height * k * 0.5f, s.width * k,
            s.height * k);
  }
  if (emoticon)
    DrawShortcut(emoticon->shortcut, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3,
                 Vyr::TEXT_RIGHT | Vyr::TEXT_BOTTOM);
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}

// ---- selector

VYR_CLASS(DskCommunicationMenuSelector, Vyr::GUIWidget)

DskCommunicationMenuSelector::DskCommunicationMenuSelector(std::string name) : Vyr::GUIWidget(std::move(name)) {
  texture_ = TextureNamed(kTexture);
}

DskCommunicationMenuSelector::~DskCommunicationMenuSelector() = default;

void DskCommunicationMenuSelector::SetIcons(const std::vector<DskEmoticonClass*>& emoticons) {
  Vyr::StrongRef<OrvWidgetGrid> grid(new OrvWidgetGrid("icons", {}, kListSide, kListSide));
  // Fixed cells: the grid scrolls rather than shrinking its icons.
  grid->SetMaxCellSize(kCell);
  grid->SetMinCellSize(kCell);
  grid->SetSpacing(kSpacing, kSpacing);
  grid->verticalAlignment = 0;
  grid->SetClipContent(true);
  InsertObject(grid.Get(), WIDGETS, 1);
  grid_ = grid.Get();
  for (DskEmoticonClass* emoticon : emoticons) {
    if (!emoticon) continue;
    Vyr::StrongRef<DskCommunicationMenuSelectorIcon> icon(new DskCommunicationMenuSelectorIcon(emoticon->GetName()));
    icon->SetEmoticon(emoticon);
    icon->AddObserver(this);
    grid->InsertObject(icon.Get(), WIDGETS, 1);
  }
  LayOut();
}

void DskCommunicationMenuSelector::SetVoicelines(const std::vector<DskVoicelineClass*>& voicelines) {
  Vyr::StrongRef<OrvWidgetList> list(new OrvWidgetList("voicelines", {}, kListSide, kListSide));
  list->SetSpacing(kSpacing);
  list->SetStretchItems(true);
  list->SetClipContent(true);
  InsertObject(list.Get(), WIDGETS, 1);
  list_ = list.Get();
  for (DskVoicelineClass* voiceline : voicelines) {
    if (!voiceline) continue;
    Vyr::StrongRef<DskCommunicationMenuSelectorVoiceline> row(
        new DskCommunicationMenuSelectorVoiceline(voiceline->GetName()));
    row->SetSize({kListSide - 2 * list->GetMargins().x, 10});
    row->SetVoiceline(voiceline);
    row->AddObserver(this);
    list->InsertObject(row.Get(), WIDGETS, 1);
  }
  LayOut();
}

void DskCommunicationMenuSelector::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize({std::max(size.x, 100.0f), std::max(size.y, 100.0f)});
  background_.Invalidate();
  LayOut();
}

float DskCommunicationMenuSelector::GetContentHeight() {
  if (auto* grid = grid_.GetAs<OrvWidgetGrid>()) return grid->GetContentSize().y;
  if (auto* list = list_.GetAs<OrvWidgetList>()) return list->GetContentHeight();
  return 50;
}

float DskCommunicationMenuSelector::ViewHeight() const { return size_.y - 50; }

void DskCommunicationMenuSelector::LayOut() {
  Vyr::GUIWidget* view = grid_.IsAlive() ? GetIconGrid() : GetVoicelineList();
  if (!view) return;
  view->SetPosition({18, 18, 0});
  view->SetSize({size_.x - 58, ViewHeight()});
  if (auto* list = list_.GetAs<OrvWidgetList>()) list->Arrange();
  EnsureScrollbar(GetContentHeight() > ViewHeight());
}

void DskCommunicationMenuSelector::EnsureScrollbar(bool needed) {
  auto* bar = scrollbar_.GetAs<Vyr::GUIScrollbar>();
  if (bar && !needed) {
    RemoveObject(bar);
    scrollbar_.Reset();
    bar = nullptr;
  }
  if (needed && !bar) {
    Vyr::StrongRef<Vyr::GUIScrollbar> created(new Vyr::GUIScrollbar("scroll", {10, 10, 0}, {150, 15}));
    created->SetVertical(true);
    InsertObject(created.Get(), WIDGETS, 1);
    scrollbar_ = created.Get();
    bar = created.Get();
  }
  scroll_ = 0;
  ApplyScroll();
  if (!bar) return;
  bar->SetPosition({size_.x - 33, 18, 0});
  // Length along the bar, then thickness.
  bar->SetSize({ViewHeight(), 15});
  bar->SetResolution(static_cast<uint32_t>(std::max(1.0f, GetContentHeight())));
  bar->SetDisplayed(static_cast<uint32_t>(std::max(0.0f, ViewHeight())));
  bar->SetScrollPos(0);
}

void DskCommunicationMenuSelector::ApplyScroll() {
  if (auto* list = list_.GetAs<OrvWidgetList>()) list->SetContentOffset(-scroll_);
  if (auto* grid = grid_.GetAs<OrvWidgetGrid>()) grid->SetContentOffset(0, -scroll_);
  if (auto* bar = scrollbar_.GetAs<Vyr::GUIScrollbar>()) bar->SetStoredPos(static_cast<uint32_t>(scroll_));
}

std::vector<Vyr::GUIWidget*> DskCommunicationMenuSelector::Items() const {
  Vyr::GUIWidget* view = grid_.IsAlive() ? GetIconGrid() : GetVoicelineList();
  if (!view) return {};
  return {view->Widgets().Members().begin(), view->Widgets().Members().end()};
}

void DskCommunicationMenuSelector::FocusFirst() {
  const std::vector<Vyr::GUIWidget*> items = Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i])) item->focused = i == 0;
}

void DskCommunicationMenuSelector::MoveFocus(int delta) {
  const std::vector<Vyr::GUIWidget*> items = Items();
  if (items.empty()) return;
  int current = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i]); item && item->focused)
      current = static_cast<int>(i);
  const int next = std::clamp(current + delta, 0, static_cast<int>(items.size()) - 1);
  for (size_t i = 0; i < items.size(); ++i)
    if (auto* item = dynamic_cast<DskCommunicationMenuSelectorItem*>(items[i]))
      item->focused = static_cast<int>(i) == next;
}

void DskCommunicationMenuSelector::ConfirmFocused() {
  Vyr::StrongRef<Vyr::Object> keep(this);
  for (Vyr::GUIWidget* item : Items()) {
    if (auto* row = Vyr::Cast<DskCommunicationMenuSelectorVoiceline>(item); row && row->focused) return row->Choose();
    if (auto* icon = Vyr::Cast<DskCommunicationMenuSelectorIcon>(item); icon && icon->focused) return icon->Choose();
  }
}

int DskCommunicationMenuSelector::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (remove) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    DetachFromParents();
    return 0;
  }
  Vyr::InputState& input = Input();
  const bool inside = Vyr::IsMouseInRect(GetRect(offset));
  if (inside) {
    const float view = ViewHeight();
    const float range = std::max(0.0f, GetContentHeight() - view);
    if (PadActive()) {
      // Keep the focused item wholly visible.
      for (Vyr::GUIWidget* item : Items()) {
        auto* focus = dynamic_cast<DskCommunicationMenuSelectorItem*>(item);
        if (!focus || !focus->focused) continue;
        const float top = item->GetPosition().y, bottom = top + item->GetSize().y;
        if (top < scroll_) scroll_ = top;
        if (bottom > scroll_ + view) scroll_ = bottom - view;
      }
    }
    const float wheel = input.blocked ? 0.0f : input.wheel;
    scroll_ = std::clamp(scroll_ - dt * kWheelSpeed * wheel, 0.0f, range);
    ApplyScroll();
  }
  Vyr::StrongRef<Vyr::Object> keep(this);
  if (!Vyr::GUIWidget::UpdateWidget(dt, offset)) return 0;
  if (inside) input.blocked = 1;
  return 1;
}

int DskCommunicationMenuSelector::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  Vyr::Texture* t = texture_.Get();
  DX8::SetBlendMode(1);
  if (t) {
    const float width = r.right - r.left, height = r.bottom - r.top;
    const float mx = 0.04f * width + 5, my = 0.02f * height + 10;
    Column(t, {r.left - mx, r.top - my, r.right + mx, r.bottom + my}, 476, 478, {477});
    background_.Draw(t, r, 0xFFFFFFFFu,
                     [t](const Vyr::GUIRect& area, uint32_t) { Column(t, area, 479, 481, {480}); });
    Column(t, {r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, 482, 485, {483, 484});
  }
  Vyr::GUIWidget::RenderWidget(dt, offset, param);
  if (t) Column(t, r, 486, 489, {487, 488});
  return 1;
}

int DskCommunicationMenuSelector::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskEventCommunication::kKind) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    return SendEventToParents(event);
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
