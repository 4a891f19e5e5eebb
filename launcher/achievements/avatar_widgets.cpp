#include "launcher/achievements/avatar_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/meta_share.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/services/launcher_config_manager.h"

using Vyr::Point3D;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGreyText = 0xFFB4B4B4u;
constexpr const char* kDefaultImage = "textures\\avatar_00.tex";
constexpr const char* kLogoAtlas = "textures\\orv_logo.tex";
constexpr const char* kEffectsAtlas = "textures\\effects.tex";
constexpr int32_t kUnlocked = static_cast<int32_t>(OrvAvatarState::Unlocked);
constexpr int32_t kLocked = static_cast<int32_t>(OrvAvatarState::Locked);
constexpr int32_t kNone = static_cast<int32_t>(OrvAvatarState::None);

template <class T>
void Hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

Vyr::Texture* LoadTexture(const char* name) { return Vyr::TextureManager::Get()->GetTexture(name, true); }

bool UsableTexture(Vyr::Texture* texture) { return texture && texture != Vyr::Texture::PeekNullTexture(); }

std::string Numbered(const char* format, int32_t value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

bool LeftPressed() {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  return input.IsKeyPressed(1);
}

}  // namespace

void OrvAvatarButton::RegisterProperties(Vyr::CppClass* cls) {
  using B = OrvAvatarButton;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, bool>(
      "Enabled", 0, [](B& b) { return b.enabled; }, [](B& b, const bool& v) { b.enabled = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, bool>(
      "Track selected avatar", 0, [](B& b) { return b.trackSelected; },
      [](B& b, const bool& v) { b.trackSelected = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Custom avatar id", 0, [](B& b) { return b.GetAvatarId(); }, [](B& b, const int32_t& v) { b.SetAvatar(v); }));
}

void OrvAvatarList::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// After the widget base's record: a version byte and the flag as one byte.
bool SerializeFlagRecord(bool baseRead, Vyr::ObjectSerializator* s, uint8_t recordVersion, bool* flag) {
  if (!baseRead) return false;
  uint8_t version = recordVersion;
  if (!s->SerializeBytes(&version, 1) || version != recordVersion) return false;
  return !flag || s->SerializeBools(flag, 1);
}

}  // namespace

namespace OrvAvatarTexts {

std::string GameName(int32_t gameId) { return gameId == 0 ? std::string("launcher") : OrvGameInfo::GetGameName(gameId); }

std::string Origin(int32_t gameId) {
  const std::string product =
      gameId == 0 ? OrvLocalizedText("product_launcher") : OrvLauncherConfigManager::ProductName(gameId);
  return Vyr::FormatString(OrvLocalizedText("avatar_origin"), 1, product);
}

std::string Name(int32_t avatarId) { return OrvLocalizedText(Numbered("avatar_%d", avatarId)); }

std::string Quote(int32_t avatarId) { return "\"" + OrvLocalizedText(Numbered("avatar_quote_%d", avatarId)) + "\""; }

}  // namespace OrvAvatarTexts

VYR_CLASS(OrvAvatarButton, Vyr::GUIWidget)
VYR_CLASS(AvatarWidget, Vyr::GUIWidget)
VYR_CLASS(OrvAvatarList, Vyr::GUIWidget)
// Frame files name them.
VYR_BUILDABLE_FROM_STREAMS(OrvAvatarButton)
VYR_BUILDABLE_FROM_STREAMS(AvatarWidget)
VYR_BUILDABLE_FROM_STREAMS(OrvAvatarList)

// ---------------------------------------------------------------------------------------------------
// OrvAvatarButton

OrvAvatarButton::OrvAvatarButton(std::string name) : GUIWidget(std::move(name)) {
  SetSize({kSquare, kSquare});
  atlas_ = LoadTexture(OrvGUIDrawer::kAtlasName);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  SetAvatar(manager ? manager->currentAvatarId : 0);
}

OrvAvatarButton::~OrvAvatarButton() {
  Hold<Vyr::Texture>(atlas_, nullptr);
  Hold<Vyr::Texture>(texture_, nullptr);
}

void OrvAvatarButton::SetAvatar(int32_t avatarId) {
  avatarId_ = avatarId;
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  auto [found, info] = manager ? manager->GetAvatar(avatarId) : std::pair<bool, OrvAvatarInfo>{};
  if (found && UsableTexture(info.texture)) {
    Hold(texture_, info.texture);
    sprite_ = info.sprite;
    return;
  }
  Vyr::Texture* fallback = LoadTexture(kDefaultImage);
  Hold(texture_, fallback);
  if (fallback) fallback->Release();
  sprite_ = 0;
}

// Nothing reaches the frame through the button's own slot; its activation goes out by
// SendWidgetEvent. It takes no reference here, so it gives none back whatever the event id.
int OrvAvatarButton::ProcessEvent(Vyr::VyrEvent*) { return 0; }

bool OrvAvatarButton::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, &enabled);
}

int OrvAvatarButton::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  showFade_ = std::clamp(showFade_ + (enabled ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  if (trackSelected && manager && manager->currentAvatarId != avatarId_) SetAvatar(manager->currentAvatarId);

  const Point3D<float> centre = offset + GetPosition();
  const float half = kSquare / 2;
  const Vyr::GUIRect square{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
  if (!enabled || !trackSelected || !Vyr::IsMouseInRect(square)) {
    hovered_ = false;
    hoverTime_ = 0;
    pressed_ = 0;
  } else {
    hoverTime_ = std::min(hoverTime_ + dt, 2.0f);
    if (hoverTime_ >= 0.5f) ShowTooltip(centre.x, centre.y);
    if (!shineRunning_ && !hovered_) {
      shineRunning_ = hovered_ = true;
      shineProgress_ = shineTimer_ = 0;
    }
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (input.IsKeyPressed(1)) SendWidgetEvent(&Vyr::GUIEventActivated);
    pressed_ = input.IsKeyDown(1) ? 1.0f : 0.0f;
  }
  if (shineRunning_) {
    shineProgress_ += 2.5f * dt;
    shineTimer_ += 5.0f * dt;
    if (shineProgress_ > 1) {
      shineProgress_ = 0;
      shineRunning_ = false;
    }
  }
  return 1;
}

void OrvAvatarButton::ShowTooltip(float cx, float cy) {
  Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance();
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  if (!system) return;
  constexpr int kWidth = 350;
  const float half = kSquare / 2;
  uint8_t placement = Vyr::TooltipSystem::LEFT;
  float x = cx - half - 40;
  if (cx - half - 20 - static_cast<float>(kWidth) < 5) {
    x = cx + half + 40;
    placement = 0;
  }
  const float y = cy - half - 20;
  Vyr::ToolTip* tip =
      system->BeginTooltip(static_cast<int>(x), static_cast<int>(y), kWidth, 100, drawer, 0, placement, 128);
  tip->colour = (tip->colour & 0x00FFFFFFu) | 0xF0000000u;
  const bool large = OrvLargeInterfaceOn();
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  auto [found, info] = manager ? manager->GetAvatar(avatarId_) : std::pair<bool, OrvAvatarInfo>{};
  const uint32_t title = drawer ? drawer->GetColor(0).argb : kWhite;
  tip->AddText(OrvAvatarTexts::Name(avatarId_), large ? 2 : 1, 18, title, nullptr, 0, 0, 0, 5, 1.2f);
  tip->AddText(OrvAvatarTexts::Quote(avatarId_), large ? 1 : 0, 18, kGreyText, nullptr, 0, 0, 0, 5, 1.2f);
  // An avatar the manager does not know has no origin to tell.
  if (found) tip->AddText(OrvAvatarTexts::Origin(info.gameId), large ? 1 : 0, 22, kWhite, nullptr, 10, 5, 10, 10, 1.2f);
  tip->AddDelimiter(0, 0, Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
                    Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin);
  const std::string hint = "avatar_ttip_click" + Vyr::Root::Get()->GetInputState().GetDeviceSuffix();
  tip->AddText(OrvLocalizedText(hint), 0, 22, kWhite, drawer ? drawer->GetInlineIcons() : nullptr,
               Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
               Vyr::ToolTipContainer::kDefaultMargin, -5, 1.2f);
}

int OrvAvatarButton::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Point3D<float> c = offset + GetPosition();
  const uint32_t alpha = static_cast<uint32_t>(showFade_ * 255.0f);
  const uint32_t faded = (alpha << 24) | 0x00FFFFFFu;
  Vyr::EnsureAlphaBlend();
  if (texture_) texture_->DrawEx(static_cast<uint32_t>(sprite_), c.x, c.y, 0, 1, 1, 0, faded);
  if (atlas_) atlas_->DrawEx(20, c.x, c.y, 0, 1, 1, 0, faded);
  if (shineRunning_) {
    // A band of light sweeping down the square, clipped to it.
    const float half = kSquare / 2;
    Vyr::ClipRectScope clip;
    clip.Narrow({c.x - half, c.y - half, c.x + half, c.y + half});
    Vyr::UnbindTexture();
    const uint32_t band = (static_cast<uint32_t>(55.0f * showFade_) << 24) | 0x00FFFFFFu;
    const float top = c.y - half + shineProgress_ * 512.0f - 128.0f;
    for (float y = top; y < top + 100; y += 50) Vyr::DrawRect(c.x - half, y, c.x + half, y + 20, 0, band);
    clip.Restore();
  }
  if (hovered_ && enabled && OrvDrawerParts::PadMode() && atlas_) {
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendAdditive);
    atlas_->DrawEx(20, c.x, c.y, 0, 1, 1, 0, faded);
    Vyr::EnsureAlphaBlend();
  }
  if (atlas_) atlas_->DrawEx(22, c.x, c.y, 0, 1, 1, 0, faded);
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

// ---------------------------------------------------------------------------------------------------
// AvatarWidget

AvatarWidget::AvatarWidget(std::string name) : GUIWidget(std::move(name)) {
  SetSize({128, 128});
  atlas_ = LoadTexture(OrvGUIDrawer::kAtlasName);
  default_ = LoadTexture(kDefaultImage);
  logo_ = LoadTexture(kLogoAtlas);
  effects_ = LoadTexture(kEffectsAtlas);
}

AvatarWidget::~AvatarWidget() {
  for (Vyr::Texture** slot : {&image_, &atlas_, &default_, &logo_, &effects_}) Hold<Vyr::Texture>(*slot, nullptr);
}

bool AvatarWidget::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, &unlocked);
}

void AvatarWidget::SetAvatar(int32_t id, Vyr::Texture* texture, int32_t sprite) {
  avatarId = id;
  if (UsableTexture(texture)) {
    Hold(image_, texture);
    sprite_ = sprite;
  } else {
    Hold(image_, default_);
    sprite_ = 0;
  }
}

void AvatarWidget::StartShine() {
  shineRunning_ = true;
  shineProgress_ = 0;
}

int AvatarWidget::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  Vyr::GUIRect r = GetRect(offset);
  const Vyr::GUIRect hover{r.left - 4, r.top - 4, r.right + 4, r.bottom + 4};
  const bool inside = Vyr::IsMouseInRect(hover);
  bool clicked = false;
  hovered_ = unlocked && inside;
  if (hovered_ && LeftPressed()) {
    clicked = true;
    Vyr::StrongRef<AvatarWidget> hold(this);
    SendWidgetEvent(&Vyr::GUIEventActivated);
  }
  if (!hovered_ && !shineRunning_) shineArmed_ = true;
  if (shineRunning_) {
    shineProgress_ += 2.5f * dt;
    if (shineProgress_ > 1) {
      shineProgress_ = 0;
      shineRunning_ = false;
    }
  }
  if (shineOnHover && hovered_ && shineArmed_) {
    StartShine();
    shineArmed_ = false;
  }
  if (shineOnClick && clicked) StartShine();
  if (inside && !GetTooltipText().empty())
    if (Vyr::TooltipSystem* system = Vyr::TooltipSystem::Instance()) {
      Vyr::ToolTip* tip = system->BeginTooltip(static_cast<int>(r.left - 20), static_cast<int>(r.top + 22),
                                               GetTooltipWidth(), 100, nullptr, 0, GetTooltipPlacement(), 128);
      tip->AddText(OrvLocalizedText(GetTooltipText()), 0, 22, kWhite, nullptr, Vyr::ToolTipContainer::kDefaultMargin,
                   Vyr::ToolTipContainer::kDefaultMargin, Vyr::ToolTipContainer::kDefaultMargin,
                   Vyr::ToolTipContainer::kDefaultMargin, 1.2f);
    }
  return 1;
}

void AvatarWidget::DrawSprite(Vyr::Texture* texture, uint32_t sprite, uint32_t colour, float cx, float cy,
                              float scaleX, float scaleY, int blend) {
  if (!texture || !texture->GetDeviceTexture()) return;
  OrvDrawerParts::SetBlend(blend);
  texture->DrawEx(sprite, cx, cy, 0, scaleX, scaleY, 0, colour);
  if (blend != OrvDrawerParts::kBlendNormal) {
    DX8::FlushBatch(false);
    OrvDrawerParts::SetBlend(OrvDrawerParts::kBlendNormal);
  }
}

void AvatarWidget::DrawFrame(float cx, float cy, float scale, bool overlay) {
  if (DX8::ShadersSupported()) {
    DX8::GreyscaleScope greyscale;
    DrawSprite(atlas_, 110, kWhite, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
  } else {
    DrawSprite(atlas_, 110, 0xFFC8C8C8u, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
  }
  if (overlay) DrawSprite(atlas_, 114, kWhite, cx, cy, scale, scale, OrvDrawerParts::kBlendNormal);
}

void AvatarWidget::DrawBadge(float left, float top, float w, float h) {
  if (!showBadge) return;
  // The game's mark sits in the lower right corner over a dark shade.
  const float cx = left + w * 0.78f, cy = top + h * 0.84f, unit = w / 128.0f;
  auto shade = [&](uint32_t tint, float width, float height) {
    if (!effects_ || 6 >= effects_->GetSpriteCount()) return;
    const Vyr::SpriteRecord& s = effects_->GetSprite(6);
    if (s.width == 0 || s.height == 0) return;
    DrawSprite(effects_, 6, tint, cx, cy, width / static_cast<float>(s.width), height / static_cast<float>(s.height),
               OrvDrawerParts::kBlendNormal);
  };
  auto logo = [&](uint32_t sprite, float factor) {
    DrawSprite(logo_, sprite, kWhite, cx, cy, factor * unit, factor * unit, OrvDrawerParts::kBlendNormal);
  };
  if (special) {
    shade(0xB4000000u, 1.28f * w, 0.832f * h);
    logo(20, 0.256f * 4);
    logo(26, 0.384f * 4);
    logo(27, 1);
  } else if (gameId == 1) {
    shade(0xE1000000u, 1.28f * w, 1.28f * h);
    logo(46, 0.1408f * 4);
    logo(47, 1);
  } else if (gameId == 2) {
    logo(51, 1);
    logo(50, 1);
  }
}

int AvatarWidget::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const Vyr::Point2D<float> size = GetSize();
  const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const float sx = size.x / 128.0f, sy = size.y / 128.0f;
  const int normal = OrvDrawerParts::kBlendNormal, additive = OrvDrawerParts::kBlendAdditive;
  Vyr::EnsureAlphaBlend();
  if (state == kNone) {
    DrawSprite(default_, 0, 0xB2FFFFFFu, cx, cy, sx, sy, normal);
    DrawFrame(cx, cy, sx, true);
  } else if (state == kLocked && !researched) {
    DrawSprite(default_, 0, kWhite, cx, cy, sx, sy, normal);
    DrawFrame(cx, cy, sx, false);
  } else if (state == kLocked) {
    DrawSprite(image_, static_cast<uint32_t>(sprite_), 0xFF323232u, cx, cy, sx, sy, normal);
    DrawSprite(atlas_, 110, kWhite, cx, cy, sx, sy, normal);
    DrawBadge(r.left, r.top, size.x, size.y);
    DrawSprite(atlas_, 111, 0x50FF8040u, cx, cy, sx, sy, additive);
    DrawSprite(atlas_, 168, 0xFFFFE27Eu, cx, r.bottom - 14 * sy, sx, sy, additive);
  } else if (state == kUnlocked) {
    DrawSprite(image_, static_cast<uint32_t>(sprite_), kWhite, cx, cy, sx, sy, normal);
    DrawSprite(atlas_, 110, kWhite, cx, cy, sx, sy, normal);
    DrawBadge(r.left, r.top, size.x, size.y);
    if (selected) {
      DrawSprite(atlas_, 111, 0x5000FF00u, cx, cy, sx, sy, additive);
      DrawSprite(atlas_, 171, 0xFF38FF02u, cx, r.bottom - 14 * sy, sx, sy, additive);
    }
    if (hovered_ && OrvDrawerParts::PadMode())
      if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance())
        drawer->DrawBox(r.left - 4, r.top - 4, size.x + 8, size.y + 8, 1, 1.0f);
  }
  if (shineRunning_) {
    // A diagonal band of light across the item, clipped to it.
    Vyr::ClipRectScope clip;
    clip.Narrow(r);
    Vyr::UnbindTexture();
    const float travel = 3.0f * shineProgress_ * size.x, band = size.x * 0.25f;
    const float x0 = r.left - 2 * size.x + travel;
    DX8::Quad quad{{{x0, r.top, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + band, r.top, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + band + size.y, r.bottom, 0, 0x37FFFFFFu, 0, 0},
                    {x0 + size.y, r.bottom, 0, 0x37FFFFFFu, 0, 0}}};
    DX8::AddQuad(quad);
    clip.Restore();
  }
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

// ---------------------------------------------------------------------------------------------------
// OrvAvatarList

OrvAvatarList::OrvAvatarList(std::string name) : GUIWidget(std::move(name)) {
  SetSize({600, 400});
  if (OrvLargeInterfaceOn()) {
    titleFont_ = Vyr::FontManager::Get()->GetFont("fonts\\tiresias20pt.vyr", true);
    textFont_ = Vyr::FontManager::Get()->GetFont("fonts\\tiresias17pt.vyr", true);
  } else if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) {
    Hold(titleFont_, drawer->GetFont(1));
    Hold(textFont_, drawer->GetFont(0));
  }
}

OrvAvatarList::~OrvAvatarList() {
  visible_.clear();
  Hold<Vyr::Font>(titleFont_, nullptr);
  Hold<Vyr::Font>(textFont_, nullptr);
}

bool OrvAvatarList::Serialize(Vyr::ObjectSerializator* s) {
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, nullptr);
}

Vyr::GUIScrollbar* OrvAvatarList::Scrollbar() const { return scrollbar_.GetAs<Vyr::GUIScrollbar>(); }

AvatarWidget* OrvAvatarList::AddItem(int32_t avatarId, Vyr::Texture* texture, int32_t sprite, int32_t itemState,
                                     int32_t game, int32_t type, float& y) {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  auto* item = new AvatarWidget("widget");
  item->SetEventId(kItemEventId);
  item->selected = manager && avatarId == manager->currentAvatarId;
  item->researched = manager && avatarId == manager->nextLockedAvatarId;
  item->unlocked = itemState == kUnlocked;
  item->special = type == 1;
  item->showBadge = true;
  item->SetAvatar(avatarId, texture, sprite);
  item->state = itemState;
  item->gameId = game;
  item->SetPosition({kItemX, y, 0});
  item->SetTooltipPlacement(6);
  if (item->researched)
    item->SetTooltipText("avatar_ttip_researched");
  else if (itemState == kNone || itemState == kLocked)
    item->SetTooltipText("avatar_ttip_unknown");
  y += item->GetSize().y + kItemGap;
  InsertObject(item, WIDGETS);
  items_.push_back(item);
  return item;
}

void OrvAvatarList::Build(Vyr::GUIScrollbar* scrollbar) {
  scrollbar_ = Vyr::WeakRef(scrollbar);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
  // Items run down the column from its top, in the order they are made.
  float y = kItemGap / 2;
  for (int32_t game = OrvGameInfo::kFirstGameId; game <= OrvGameInfo::kLastGameId; ++game) {
    if (game == OrvAvatarManager::kGameId) {
      if (!manager) continue;
      for (const OrvAvatarInfo& info : manager->GetGameAvatars(game))
        AddItem(info.id, info.texture, info.sprite, info.state, game, info.type, y);
      continue;
    }
    const std::vector<int32_t>& counts = config ? config->GetAvatarCounts() : std::vector<int32_t>{};
    const size_t index = static_cast<size_t>(game);
    const int32_t configured = index < counts.size() ? counts[index] : 0;
    if (configured <= 0) continue;
    std::unique_ptr<OrvMetaShare> data(OrvMetaShare::LoadGame(OrvGameInfo::GetGameName(game)));
    if (data) {
      size_t made = 0;
      for (const OrvMetaShare::Avatar& entry : data->GetAvatars()) {
        if (made++ == kMaxAvatarsPerGame) break;
        Vyr::Texture* texture = entry.texture.empty() ? nullptr : LoadTexture(entry.texture.c_str());
        AddItem(entry.id, texture, entry.sprite, entry.state, game, entry.type, y);
        if (texture) texture->Release();
      }
      continue;
    }
    const size_t placeholders = std::min(static_cast<size_t>(configured), kMaxAvatarsPerGame);
    for (size_t i = 0; i < placeholders; ++i) AddItem(-1, nullptr, 0, kNone, game, 0, y);
  }
  itemStep_ = items_.empty() ? 0 : static_cast<int32_t>(items_.back()->GetSize().y + kItemGap);
}

void OrvAvatarList::SetScrollOffset(int32_t offset) {
  const float change = static_cast<float>(offset - scrollOffset_);
  if (change != 0)
    for (AvatarWidget* item : items_) item->SetPosition(item->GetPosition() + Point3D<float>{0, change, 0});
  scrollOffset_ = offset;
}

void OrvAvatarList::MoveFocus(int step) {
  if (items_.empty()) return;
  AvatarWidget* focused = GetFocused();
  auto it = std::find(items_.begin(), items_.end(), focused);
  if (it == items_.end()) {
    focused = items_.front();
  } else {
    const auto index = static_cast<long>(it - items_.begin()) + step;
    if (index < 0 || index >= static_cast<long>(items_.size())) return;
    focused = items_[static_cast<size_t>(index)];
  }
  SetFocused(focused);
  ScrollToFocused();
}

void OrvAvatarList::SelectNext() { MoveFocus(1); }
void OrvAvatarList::SelectPrevious() { MoveFocus(-1); }

void OrvAvatarList::ScrollToFocused() {
  AvatarWidget* item = GetFocused();
  Vyr::GUIScrollbar* bar = Scrollbar();
  if (!item || !bar) return;
  const int64_t last = static_cast<int64_t>(bar->GetRange());
  int64_t position = bar->GetScrollPos();
  // The item's place in the column with nothing scrolled.
  const float top = item->GetPosition().y - static_cast<float>(scrollOffset_);
  const float bottom = top + item->GetSize().y;
  const float height = GetSize().y;
  if (item == items_.back()) {
    position = last;
  } else if (top < static_cast<float>(position)) {
    position = static_cast<int64_t>(top);
  } else if (bottom > static_cast<float>(position) + height) {
    position += static_cast<int64_t>(std::ceil(bottom - (static_cast<float>(position) + height)));
  }
  position = std::clamp<int64_t>(position, 0, last);
  bar->SetScrollPos(static_cast<uint32_t>(position));
  SetScrollOffset(-static_cast<int32_t>(position));
  if (OrvDrawerParts::PadMode()) {
    const Point3D<float> at = item->GetAbsolutePosition();
    const Vyr::Point2D<float> size = item->GetSize();
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = static_cast<int32_t>(at.x + size.x / 2);
    input.cursorY = static_cast<int32_t>(at.y + size.y / 2);
  }
}

int OrvAvatarList::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  const Vyr::GUIRect r = GetRect(offset);
  const Point3D<float> inner = offset + GetPosition();
  visible_.clear();
  for (AvatarWidget* item : items_) {
    const float top = inner.y + item->GetPosition().y, bottom = top + item->GetSize().y;
    if (bottom > r.top && top < r.bottom) visible_.emplace_back(item);
  }
  // Items scrolled out of the column take no hover or click.
  for (const auto& item : visible_)
    if (item->UpdateWidget(dt, inner) == 0) return 0;
  return 1;
}

int OrvAvatarList::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const Point3D<float> inner = offset + GetPosition();
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  const uint32_t title = drawer ? drawer->GetColor(0).argb : kWhite;
  const bool large = OrvLargeInterfaceOn();
  Vyr::ClipRectScope clip;
  clip.Narrow(r);
  for (const auto& held : visible_) {
    AvatarWidget* item = held.Get();
    item->RenderWidget(dt, inner, param);
    const Point3D<float> at = inner + item->GetPosition();
    const Vyr::TextRect box{at.x + 140, at.y, at.x + 140 + 440, at.y + 100};
    const std::string nameId = Numbered("avatar_%d", item->avatarId);
    const bool known = item->state == kUnlocked && Vyr::Root::Get()->GetStringTable().HasString(nameId);
    if (titleFont_) {
      const std::string name = known ? OrvLocalizedText(nameId) : OrvLocalizedText("avatar_ttip_unknown");
      titleFont_->RenderTextInRect(box, 0, 0, name.c_str(), known ? title : kGreyText, 1.2f, 0, nullptr);
    }
    if (textFont_) {
      if (known) {
        const std::string quote = OrvAvatarTexts::Quote(item->avatarId);
        textFont_->RenderTextInRect({box.left, box.top + 32, box.right, box.bottom}, 0, 0, quote.c_str(), kGreyText,
                                    large ? 1.0f : 1.2f, 0, nullptr);
      }
      const std::string origin = OrvAvatarTexts::Origin(item->gameId);
      textFont_->RenderTextInRect({box.left, box.top + 64, box.right, box.bottom - 4}, 0, 0, origin.c_str(), kWhite,
                                  1.2f, 0, nullptr);
    }
  }
  clip.Restore();
  return 1;
}

int OrvAvatarList::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::GUIEventTooltipRequest) {
    Vyr::GUIRect r{};
    const Point3D<float> at = GetAbsolutePosition();
    r = {at.x, at.y, at.x + GetSize().x, at.y + GetSize().y + 30};
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (!r.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY))) return 0;
    return GUIWidget::ProcessEvent(event);
  }
  if (event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kItemEventId) {
    OrvAvatarManager* manager = OrvAvatarManager::Instance();
    const int32_t before = manager ? manager->currentAvatarId : 0;
    Vyr::StrongRef<OrvAvatarList> hold(this);
    if (OrvWindowAvatars* window = OrvWindowAvatars::Instance()) window->ProcessEvent(event);
    const int32_t now = manager ? manager->currentAvatarId : 0;
    if (now != before)
      for (AvatarWidget* item : items_) item->selected = item->avatarId == now;
    // Handled here; the window has seen it.
    return 0;
  }
  return 1;
}
