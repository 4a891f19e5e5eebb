/*
 * Lays out, updates and draws a row of tabs kept in a group. UpdateWidget and RenderWidget both go
 * through ForEachTab, so the rectangles that take the mouse follow the same rules as those drawn.
 * The update pass settles selection, hover glow, tooltip and click; the render pass reads
 * selected_ and hoverFactor_ to choose sizes, fonts and colours. A click changes selected_ before
 * it raises the activation event, so a listener already sees the new tab. Content widgets are
 * updated and drawn for unselected tabs as well.
 */
#include "game/screens/common/gui_tabs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "game/screens/common/gui_tabs_tab.h"

namespace {
constexpr int kVirtualKeyLeftButton = 1;
constexpr int32_t kBlendAlpha = 1, kBlendAdditive = 2;
// The label's margin inside the tab on each side, and its rise above the tab's bottom.
constexpr float kInset = 6;
constexpr float kSelectedLabelRise = 10, kOtherLabelRise = 12;
// An unselected tab's sides stop above its bottom and fade out over the next pixels.
constexpr float kSideStop = 20, kSideFade = 16;
constexpr uint32_t kTextBottom = Vyr::TEXT_BOTTOM;
constexpr uint8_t kTooltipPlacement = Vyr::TooltipSystem::CENTER_X | Vyr::TooltipSystem::ABOVE;

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

uint32_t WithAlpha(uint32_t argb, float alpha) {
  // Clamped first, because converting a negative or too large float to an integer is undefined or
  // would spill over; the fraction is cut, so 44.6 becomes 44.
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
  return (argb & 0x00FFFFFFu) | (a << 24);
}

// Colour channels scaled by `w`, alpha by `wAlpha`.
uint32_t Scaled(uint32_t argb, float w, float wAlpha) {
  // Each channel is limited to 255 before the shift, so a factor above 1 cannot carry into the
  // neighbouring channel.
  auto channel = [&](int shift, float by) {
    return static_cast<uint32_t>(std::clamp(float((argb >> shift) & 0xFF) * by, 0.0f, 255.0f)) << shift;
  };
  return channel(24, wAlpha) | channel(16, w) | channel(8, w) | channel(0, w);
}

// Quadratic ease-in-out on [0, 2].
float EaseInOut(float x) {
  // The halves meet at x = 1, where both give 0.5; x = 0 gives 0 and x = 2 gives 1.
  if (x < 1) return x * x / 2;
  return -((x - 1) * (x - 3) - 1) / 2;
}

// The sprite stretched over the rectangle, its hot spot taken into account; nothing for a sprite
// outside the table, without area, or a rectangle of no length.
void Stretch(Vyr::Texture* texture, uint32_t id, float left, float top, float right, float bottom, uint32_t colour) {
  if (id >= texture->GetSpriteCount() || right <= left || bottom <= top) return;
  const Vyr::SpriteRecord& sprite = texture->GetSprite(id);
  // Guards the divisions below against a zero width or height.
  if (sprite.width == 0 || sprite.height == 0) return;
  const float sx = (right - left) / float(sprite.width), sy = (bottom - top) / float(sprite.height);
  // The sprite is placed by its hot spot, so the corner is moved by the scaled hot spot. A sprite
  // 10 wide with hotX 5, stretched from 100 to 140, has sx 4 and is drawn at x 120.
  texture->DrawRotatedScaled(id, left + sprite.hotX * sx, top + sprite.hotY * sy, 0, sx, sy, 0, colour);
}

// Works like Stretch, but the last two corner colours keep their RGB and lose their alpha, so the
// sprite fades out towards its bottom edge without changing hue.
void StretchFading(Vyr::Texture* texture, uint32_t id, float left, float top, float right, float bottom,
                   uint32_t colour) {
  if (id >= texture->GetSpriteCount() || right <= left || bottom <= top) return;
  const Vyr::SpriteRecord& sprite = texture->GetSprite(id);
  if (sprite.width == 0 || sprite.height == 0) return;
  const float sx = (right - left) / float(sprite.width), sy = (bottom - top) / float(sprite.height);
  const uint32_t clear = colour & 0x00FFFFFFu;
  const uint32_t colours[4] = {colour, colour, clear, clear};
  texture->DrawRotatedScaledColors(id, left + sprite.hotX * sx, top + sprite.hotY * sy, 0, sx, sy, 0, colours);
}

// An id outside the table counts as zero width, so the layout simply closes up; Stretch skips such
// an id too.
float SpriteWidth(Vyr::Texture* texture, uint32_t id) {
  return id < texture->GetSpriteCount() ? float(texture->GetSprite(id).width) : 0.0f;
}

float SpriteHeight(Vyr::Texture* texture, uint32_t id) {
  return id < texture->GetSpriteCount() ? float(texture->GetSprite(id).height) : 0.0f;
}
using Tabs = DskGUITabs;

void RegisterTabsProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Tabs", Tabs::TABS, DskGUITabsTab::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Tabs, int32_t>(
      "Selected tab event id", Vyr::ValueProperty::FLAG_READ_ONLY, [](Tabs& t) { return t.GetSelectedTabEventId(); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<Tabs, Vyr::Font>(
      "Active tab Font", 0, Vyr::Font::StaticClass(), [](Tabs& t) { return t.GetActiveFont(); },
      [](Tabs& t, Vyr::Font* f) { t.SetActiveFont(f); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<Tabs, Vyr::Font>(
      "Inactive tab Font", 0, Vyr::Font::StaticClass(), [](Tabs& t) { return t.GetInactiveFont(); },
      [](Tabs& t, Vyr::Font* f) { t.SetInactiveFont(f); }));
  for (const auto& entry : {std::pair{"Active tab height", &Tabs::activeTabHeight},
                             std::pair{"Inactive tab height", &Tabs::inactiveTabHeight},
                             std::pair{"Left tab offset", &Tabs::leftTabOffset},
                             std::pair{"Space between tabs", &Tabs::spaceBetweenTabs}}) {
    // A plain copy: lambdas may not capture a structured binding here (clang).
    float Tabs::*member = entry.second;
    // The lambdas outlive this loop, so they capture the member pointer by value.
    cls->AddValueProperty(new Vyr::GetSetMemberProp<Tabs, float>(
        entry.first, 0, [member](Tabs& t) { return t.*member; }, [member](Tabs& t, const float& v) { t.*member = v; }));
  }
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<Tabs>("Copy colors to other tabs", [](Tabs& t) { t.CopyColorsToOtherTabs(); }));
}

// A presence flag, then the font's name; a read name goes to the font manager, which answers the
// debug font for a name it cannot load.
bool SerializeFont(Vyr::ObjectSerializator* s, Vyr::StrongRef<Vyr::Font>& font) {
  bool present = font.Get() != nullptr;
  if (!s->SerializeBools(&present, 1)) return false;
  // On loading, a cleared flag leaves the font already set, such as the constructor's, instead of
  // emptying it.
  if (!present) return true;
  std::string name = font ? font->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    Vyr::Font* loaded = Vyr::FontManager::Get()->GetFont(name, false);
    font = loaded;
  }
  return true;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskGUITabs, "DskGUITabs", &Vyr::NamedFactoryOf<DskGUITabs>, &Vyr::DefaultFactoryOf<DskGUITabs>,
                    nullptr, &RegisterTabsProperties, VYR_BASE(DskGUITabs, Vyr::GUIWidget))
// Frame files carry tab rows; building one takes only the shared texture and two fonts.
VYR_BUILDABLE_FROM_STREAMS(DskGUITabs)

DskGUITabs::DskGUITabs(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // The flags must suit ownership: the group itself keeps the tabs alive, while selected_ holds a
  // further reference to one of them.
  tabs_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroup(TABS, &tabs_);
  texture_ = Vyr::TextureManager::Get()->GetTexture(kTexture, false);
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  activeFont_ = fonts->GetFont(kActiveFont, false);
  inactiveFont_ = fonts->GetFont(kInactiveFont, false);
}

DskGUITabs::~DskGUITabs() {
  // The tabs are let go here, while tabs_ still exists; members are destroyed after this body and
  // the base class after them.
  selected_.Reset();
  RemoveAllGroups(true);
}

// With a null texture, UpdateWidget and RenderWidget return 1 at once, so the tabs are not drawn
// and take no clicks.
void DskGUITabs::SetTexture(Vyr::Texture* texture) { texture_ = texture; }

void DskGUITabs::SetActiveFont(Vyr::Font* font) {
  activeFont_ = font ? font : Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false);
}

void DskGUITabs::SetInactiveFont(Vyr::Font* font) {
  inactiveFont_ = font ? font : Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false);
}

// Labels, widths, paddings and event ids of the other tabs stay as they are.
void DskGUITabs::CopyColorsToOtherTabs() {
  DskGUITabsTab* from = selected_.Get();
  if (!from) return;
  for (DskGUITabsTab* tab : tabs_.Members()) {
    if (tab == from) continue;
    tab->activeBackground = from->activeBackground;
    tab->inactiveBackground = from->inactiveBackground;
    tab->disabledBackground = from->disabledBackground;
    tab->activeForeground = from->activeForeground;
    tab->inactiveForeground = from->inactiveForeground;
    tab->disabledForeground = from->disabledForeground;
    tab->activeFrame = from->activeFrame;
    tab->inactiveFrame = from->inactiveFrame;
    tab->disabledFrame = from->disabledFrame;
  }
}

int DskGUITabs::ProcessEvent(Vyr::VyrEvent* event) {
  // Event kinds are compared by address, and the cast is valid only after the kind has matched. A
  // notify event with parameter 0 stops here; other events go to the parents, whose answer is
  // returned.
  if (event->kind == &Vyr::Root::kNotifyEvent && static_cast<Vyr::RootEvent*>(event)->parameter == 0) return 0;
  return SendEventToParents(event);
}

// Saving and loading share this path, so the order of the calls is the record's layout: base
// widget, version, two fonts, one unused word, four floats. The selection is not written here;
// UpdateWidget picks the first tab when there is none.
bool DskGUITabs::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (version > kRecordVersion) return Vyr::Fail("DskGUITabs::Serialize -> unknown version %d", int(version));
  if (!SerializeFont(s, activeFont_) || !SerializeFont(s, inactiveFont_)) return false;
  // Keeps its place in the record: written as zero, and dropped when read. Removing it would shift
  // the floats that follow.
  uint32_t unused = 0;
  if (!s->Serialize32(&unused, 1)) return false;
  return Vyr::SerializeFloats(s, {&activeTabHeight, &inactiveTabHeight, &leftTabOffset, &spaceBetweenTabs});
}

float DskGUITabs::GetTabWidth(DskGUITabsTab* tab) {
  // A stored width is the whole width, margins and paddings included, and 0 counts as stored; only
  // a negative value asks for measuring.
  if (tab->width >= 0) return tab->width;
  Vyr::Font* font = tab == selected_.Get() ? activeFont_.Get() : inactiveFont_.Get();
  float measured = 0;
  if (font) {
    Vyr::TextRect rect;
    font->GetTextRect(rect, 0, 0, tab->label.c_str(), 0, 0, nullptr);
    measured = rect.right - rect.left;
  }
  // A label 50 wide without paddings gives 50 + 2 * 6 = 62. The font depends on the selection, so
  // selecting a measured tab can change its width and move the tabs to its right.
  return measured + 2 * kInset + tab->paddingLeft + tab->paddingRight;
}

void DskGUITabs::ForEachTab(Vyr::Point3D<float> offset,
                            const std::function<void(DskGUITabsTab*, const Vyr::GUIRect&)>& visit) {
  const Vyr::Point3D<float> at = offset + GetPosition();
  // Tabs stand on the widget's bottom edge and grow upwards, so a taller selected tab rises above
  // the others. For a widget at x 100 with the default offsets, a first tab 62 wide spans 120 to
  // 182 and the next starts at 192.
  const float baseline = at.y + GetSize().y;
  float running = leftTabOffset;
  // Held: a visit may let the tab go.
  std::vector<Vyr::StrongRef<DskGUITabsTab>> tabs(tabs_.Members().begin(), tabs_.Members().end());
  for (const auto& held : tabs) {
    DskGUITabsTab* tab = held.Get();
    // The selection is read anew for each tab, so a click handled in one visit already affects the
    // height and measured width of the tabs after it.
    const float height = tab == selected_.Get() ? activeTabHeight : inactiveTabHeight;
    const float width = GetTabWidth(tab);
    const Vyr::GUIRect r{at.x + running, baseline - height, at.x + running + width, baseline};
    running += width + spaceBetweenTabs;
    visit(tab, r);
  }
}

int DskGUITabs::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (!texture_) return 1;
  const auto& members = tabs_.Members();
  // Selects the first tab when nothing is selected or the selected tab has left the group. This
  // raises no activation event, and an empty group leaves selected_ untouched.
  if (!members.empty() && (!selected_ || std::find(members.begin(), members.end(), selected_.Get()) == members.end()))
    selected_ = members.front();
  ForEachTab(offset, [&](DskGUITabsTab* tab, const Vyr::GUIRect& r) { UpdateTab(tab, r, dt); });
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskGUITabs::UpdateTab(DskGUITabsTab* tab, const Vyr::GUIRect& r, Vyr::VyrTime dt) {
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::InputState& input = root->GetInputState();
  const bool hovered = Vyr::IsMouseInRect(r);
  if (hovered) {
    // Time adds up only while the mouse stays on the tab, and leaving resets it. This comes before
    // the enabled test, so disabled tabs can show tooltips too.
    tab->tooltipTimer_ += dt;
    Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent();
    if (drawer && tab->tooltipTimer_ >= drawer->GetTooltipDelay()) {
      Vyr::Event request(&Vyr::GUIEventTooltipRequest, tab->eventId, tab);
      Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
      // The request is sent first in this test, so the parents receive it even for a tab without
      // text, and again on each update while the mouse stays. A zero answer suppresses the
      // tooltip.
      if (tab->SendEventToParents(&request) != 0 && !tab->tooltipText.empty() && system) {
        Vyr::ToolTip* tip = system->BeginTooltip(static_cast<int>((r.left + r.right) / 2), static_cast<int>(r.top - 16),
                                                 tab->tooltipWidth, 120, nullptr, 0, kTooltipPlacement, 128);
        const std::string text =
            tab->tooltipFromTable ? root->GetStringTable().GetString(tab->tooltipText) : tab->tooltipText;
        const int fontKind = Vyr::GUILargeTextVariant ? *Vyr::GUILargeTextVariant : 0;
        const int d = Vyr::ToolTipContainer::kDefaultMargin;
        tip->AddText(text, fontKind, 22, 0xFFFFFFFFu, nullptr, d, d, d, d, 1.2f);
      }
    }
  } else {
    tab->tooltipTimer_ = 0;
  }
  if (tab->enabled && hovered) {
    // The glow rises at 2 per unit of time and falls at 4, so it takes half a unit to appear and a
    // quarter to vanish. A disabled tab takes the falling branch even under the mouse.
    tab->hoverFactor_ += 2 * dt;
    if (input.IsKeyPressed(kVirtualKeyLeftButton)) {
      if (tab != selected_.Get()) {
        selected_ = tab;
        // A listener may remove the tab from the group here; the reference held by ForEachTab
        // keeps it valid for the lines below.
        SendWidgetEvent(&Vyr::GUIEventActivated);
        if (Vyr::Audio::IsReady()) Vyr::SoundManager::Instance()->PlaySound(kClickSound, 1.0f);
      }
      // Set for a press on the already selected tab as well, although that raises no event and
      // plays no sound.
      input.blocked = 1;
      input.autoUnblock = 1;
    }
  } else {
    tab->hoverFactor_ -= 4 * dt;
  }
  // A long step would overshoot either end; DrawTab passes twice this value to EaseInOut, which
  // expects 0 to 2.
  tab->hoverFactor_ = std::clamp(tab->hoverFactor_, 0.0f, 1.0f);
  // The content is hit where it is drawn.
  const Vyr::Point3D<float> contentAt{r.left + kInset + tab->paddingLeft, r.top + kInset, 0};
  // Copied with references, because a widget's update may change the group while it is being
  // walked.
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> content(tab->content_.Members().begin(), tab->content_.Members().end());
  for (const auto& widget : content) widget->UpdateWidget(dt, contentAt);
}

int DskGUITabs::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!texture_) return 1;
  ForEachTab(offset, [&](DskGUITabsTab* tab, const Vyr::GUIRect& r) {
    // The baseline needs the selected tab's rectangle, so it is drawn during that tab's visit,
    // just before the tab itself; if no member is selected, there is no baseline.
    if (tab == selected_.Get()) DrawBaseline(r, offset, (tab->enabled ? tab->activeFrame : tab->disabledFrame).argb);
    DrawTab(tab, r, dt, param);
  });
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}

void DskGUITabs::DrawBaseline(const Vyr::GUIRect& selected, Vyr::Point3D<float> offset, uint32_t colour) {
  Vyr::Texture* t = texture_.Get();
  const Vyr::Point3D<float> at = offset + GetPosition();
  const float left = at.x, right = at.x + GetSize().x, baseline = at.y + GetSize().y;
  const float leftEnd = left + SpriteWidth(t, BASELINE_LEFT), rightEnd = right - SpriteWidth(t, BASELINE_RIGHT);
  Stretch(t, BASELINE_LEFT, left, baseline - SpriteHeight(t, BASELINE_LEFT), leftEnd, baseline, colour);
  Stretch(t, BASELINE_RIGHT, rightEnd, baseline - SpriteHeight(t, BASELINE_RIGHT), right, baseline, colour);
  const float h = SpriteHeight(t, BASELINE_MIDDLE);
  // Two middle pieces leave a gap under the selected tab. In a widget from 0 to 400 with end
  // pieces 10 wide and a selected tab from 20 to 82, they cover 10 to 20 and 82 to 390. A piece
  // without length is skipped by Stretch.
  Stretch(t, BASELINE_MIDDLE, leftEnd, baseline - h, selected.left, baseline, colour);
  Stretch(t, BASELINE_MIDDLE, selected.right, baseline - h, rightEnd, baseline, colour);
}

void DskGUITabs::DrawFrame(const Vyr::GUIRect& r, bool selected, uint32_t colour) {
  Vyr::Texture* t = texture_.Get();
  const float leftSide = SpriteWidth(t, FRAME_LEFT), rightSide = SpriteWidth(t, FRAME_RIGHT);
  Stretch(t, FRAME_TOP, r.left + leftSide, r.top, r.right - rightSide, r.top + SpriteHeight(t, FRAME_TOP), colour);
  const std::pair<uint32_t, float> sides[] = {{FRAME_LEFT, r.left}, {FRAME_RIGHT, r.right - rightSide}};
  for (auto [id, x] : sides) {
    const float w = SpriteWidth(t, id);
    if (selected) {
      Stretch(t, id, x, r.top, x + w, r.bottom, colour);
    } else {
      // For a tab whose bottom is at 100, the solid side ends at 80 and the fading part runs from
      // 80 to 96, leaving the last 4 pixels open.
      Stretch(t, id, x, r.top, x + w, r.bottom - kSideStop, colour);
      StretchFading(t, id, x, r.bottom - kSideStop, x + w, r.bottom - kSideStop + kSideFade, colour);
    }
  }
}

void DskGUITabs::DrawLabel(DskGUITabsTab* tab, const Vyr::GUIRect& r, bool selected, uint32_t colour) {
  Vyr::Font* font = selected ? activeFont_.Get() : inactiveFont_.Get();
  if (!font || tab->label.empty()) return;
  // The clip rectangle ignores labelOffset while the text rectangle follows it, so a label moved
  // too far is cut off at the tab's margins.
  const Vyr::GUIRect area{r.left + kInset + tab->paddingLeft, r.top + 4, r.right - kInset - tab->paddingRight,
                          r.bottom + 5};
  Vyr::ClipRectScope clip;
  clip.Narrow(area);
  const float rise = selected ? kSelectedLabelRise : kOtherLabelRise;
  // With the tab's bottom at 100 the area ends at 105, so the text rectangle ends at 95 for the
  // selected tab and at 93 for others, before labelOffset.
  const Vyr::TextRect text{area.left + tab->labelOffset.x, area.top + tab->labelOffset.y,
                           area.right + tab->labelOffset.x, area.bottom - rise + tab->labelOffset.y};
  font->RenderTextInRect(text, 0, static_cast<uint32_t>(tab->labelAlign) | kTextBottom, tab->label.c_str(), colour,
                         1.0f, 0, nullptr);
  clip.Restore();
}

void DskGUITabs::DrawTab(DskGUITabsTab* tab, const Vyr::GUIRect& r, Vyr::VyrTime dt, int param) {
  Vyr::Texture* t = texture_.Get();
  const bool selected = tab == selected_.Get();
  Vyr::Color frame, background, foreground;
  // Disabled is tested first, so a disabled tab keeps its disabled colours even when it is
  // selected.
  if (!tab->enabled) {
    frame = tab->disabledFrame, background = tab->disabledBackground, foreground = tab->disabledForeground;
  } else if (selected) {
    frame = tab->activeFrame, background = tab->activeBackground, foreground = tab->activeForeground;
  } else {
    frame = tab->inactiveFrame, background = tab->inactiveBackground, foreground = tab->inactiveForeground;
  }
  // Zero for the selected tab, so it never glows. A hoverFactor_ of 0.25 gives EaseInOut(0.5) =
  // 0.125, and 0.5 gives 0.5.
  const float w = selected ? 0.0f : EaseInOut(2 * tab->hoverFactor_);
  const uint32_t backgroundSprite = selected ? SELECTED_BACKGROUND : OTHER_BACKGROUND;
  Stretch(t, backgroundSprite, r.left + kInset, r.top + kInset, r.right - kInset, r.bottom, background.argb);
  DrawFrame(r, selected, frame.argb);
  DrawLabel(tab, r, selected, foreground.argb);
  if (tab->enabled && w > 0) {
    // The glow repeats frame, background and label additively over the normal pass. With w 0.5 and
    // a frame alpha of 255, the added frame has alpha 0.5 * 0.35 * 255, cut to 44.
    DX8::SetBlendMode(kBlendAdditive);
    DrawFrame(r, selected, WithAlpha(frame.argb, w * 0.35f * float(Alpha(frame.argb))));
    Stretch(t, backgroundSprite, r.left + kInset, r.top + kInset, r.right - kInset, r.bottom,
            WithAlpha(background.argb, w * 0.5f * float(Alpha(background.argb))));
    DrawLabel(tab, r, selected, Scaled(foreground.argb, w, w * 0.75f));
    // Later drawing, starting with this tab's content, relies on ordinary alpha blending being
    // back.
    DX8::SetBlendMode(kBlendAlpha);
  }
  if (tab->content_.Members().empty()) return;
  const float left = r.left + kInset + tab->paddingLeft, top = r.top + kInset;
  Vyr::ClipRectScope clip;
  // On an unselected tab the content stops 4 pixels above the bottom, where the frame's sides have
  // faded out (20 - 16).
  clip.Narrow( Vyr::GUIRect{left, top, r.right - kInset - tab->paddingRight, selected ? r.bottom : r.bottom - 4});
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> content(tab->content_.Members().begin(), tab->content_.Members().end());
  for (const auto& widget : content) widget->RenderWidget(dt, {left, top, 0}, param);
  clip.Restore();
}
