#include "launcher/achievements/achieve_list_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"

using Vyr::Point3D;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kBlendAdditive = 2;

}  // namespace

void OrvAchieveListTabMgr::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::Font* DebugFont() { return Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, true); }

template <class T>
void Hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

void RemoveChildren(Vyr::GUIWidget* widget) {
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) widget->RemoveObject(child, Vyr::GUIWidget::WIDGETS);
}

// The child is the parent's from then on; later children draw over earlier ones.
template <class T>
T* Adopt(Vyr::GUIWidget* parent, T* child) {
  parent->InsertObject(child, Vyr::GUIWidget::WIDGETS);
  return child;
}

Vyr::GUISpriteWidget* AddSprite(Vyr::GUIWidget* parent, const char* name, Vyr::Texture* texture, uint32_t sprite,
                                Point3D<float> at, uint32_t colour) {
  auto* widget = new Vyr::GUISpriteWidget(name, nullptr, sprite, at, Vyr::Color(colour));
  widget->SetTexture(texture);
  return Adopt(parent, widget);
}

Vyr::GUITextWidget* AddText(Vyr::GUIWidget* parent, const char* name, const std::string& text, Vyr::Font* font,
                            Point3D<float> at, uint32_t colour, float width, float height) {
  auto* widget = new Vyr::GUITextWidget(name, text, false, nullptr, at, Vyr::Color(colour), 16, width, height);
  if (font) widget->SetFont(font);
  return Adopt(parent, widget);
}

std::string Number(const char* format, int64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, static_cast<long long>(value));
  return buffer;
}

}  // namespace

VYR_CLASS(OrvShadingWidget, Vyr::GUIWidget)
VYR_CLASS(OrvFlickerWidget, Vyr::GUIWidget)
VYR_CLASS(OrvAchieveListboxItem, Vyr::GUIWidget)
VYR_CLASS(OrvAchieveListboxScoreBarItem, Vyr::GUIWidget)
VYR_CLASS(OrvAchieveListTabMgr, Vyr::GUIWidget)
// Frame files may hold the tab row.
VYR_BUILDABLE_FROM_STREAMS(OrvAchieveListTabMgr)

bool OrvLargeInterfaceOn() {
  OrvSettings* settings = Vyr::Singleton<OrvSettings>::Instance();
  return settings && settings->GetBigUI();
}

void OrvClipStack::Push(float left, float top, float right, float bottom) {
  saved_.emplace_back().Narrow({left, top, right, bottom});
}

void OrvClipStack::Pop() {
  if (saved_.empty()) return;
  saved_.back().Restore();
  saved_.pop_back();
}

OrvShadingWidget::OrvShadingWidget(std::string name) : GUIWidget(std::move(name)) { SetSize({1, 1}); }

int OrvShadingWidget::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  if (shaded && DX8::ShadersSupported()) {
    DX8::GreyscaleScope greyscale;
    return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  }
  return Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

OrvFlickerWidget::OrvFlickerWidget(std::string name) : GUIWidget(std::move(name)) { SetSize({1, 1}); }

uint32_t OrvFlickerWidget::AlphaAt(float time, float phase) {
  const int value = static_cast<int>(Vyr::PerlinNoise3D(time, phase, 0.5f) * 150.0f + 105.0f);
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

int OrvFlickerWidget::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  time += dt;
  const uint32_t alpha = AlphaAt(time, phase);
  std::vector<Vyr::Object*> children;
  EnumObjects(WIDGETS, children);
  for (Vyr::Object* child : children)
    if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(child))
      sprite->SetColor(Vyr::Color((colour & 0x00FFFFFFu) | (alpha << 24)));
  const Point3D<float> at = offset + GetPosition();
  for (Vyr::Object* child : children) {
    Vyr::StrongRef<Vyr::Object> hold(child);
    if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(child)) widget->UpdateWidget(dt, at);
  }
  return 1;
}

OrvAchieveListboxItem::OrvAchieveListboxItem(std::string name, Point3D<float> position, float width, float height)
    : GUIWidget(std::move(name), position) {
  SetSize({width, height});
  atlas_ = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  font_ = DebugFont();
}

OrvAchieveListboxItem::~OrvAchieveListboxItem() {
  RemoveChildren(this);
  Hold<Vyr::Texture>(atlas_, nullptr);
  Hold<Vyr::Texture>(iconTexture_, nullptr);
  Hold<Vyr::Font>(font_, nullptr);
}

void OrvAchieveListboxItem::SetFont(Vyr::Font* font) { Hold(font_, font); }
void OrvAchieveListboxItem::SetIconTexture(Vyr::Texture* texture) { Hold(iconTexture_, texture); }

void OrvAchieveListboxItem::SetLevel(int32_t index, const std::string& title, const std::string& description,
                                     int32_t shown, int32_t max, uint32_t titleColour, uint32_t descriptionColour,
                                     uint32_t barColour) {
  if (index > 2) {
    return Vyr::Fail<void>("AchievementListItem::SetLevel(): only 3 lvls allowed");
  }
  OrvAchieveLevelInfo level{index, title, description, std::min(shown, max), max, titleColour, descriptionColour,
                            barColour};
  for (OrvAchieveLevelInfo& stored : levels_)
    if (stored.index == index) {
      stored = level;
      return;
    }
  levels_.push_back(level);
}

void OrvAchieveListboxItem::Layout() {
  RemoveChildren(this);
  Vyr::Point2D<float> size = GetSize();
  size.y -= overflow_;
  const float column = std::round((size.x - kIconColumn) / 3.0f);
  const bool shaders = DX8::ShadersSupported();
  const bool large = OrvLargeInterfaceOn();

  bool shaded = true;
  for (const OrvAchieveLevelInfo& level : levels_)
    if (level.progress > 0 || level.Reached()) shaded = false;
  auto* wrap = Adopt(this, new OrvShadingWidget("icon_wrap"));
  wrap->shaded = shaded;
  // Without shaders the greyscale cannot be drawn: the icon is darkened instead.
  const uint32_t iconColour = shaded && !shaders ? 0xFF595959u : kWhite;
  AddSprite(wrap, "icon", iconTexture_, iconSprite_, iconPosition_, iconColour);
  AddSprite(wrap, "icon_frame", atlas_, 125 + reachedLevel_, iconPosition_ + Point3D<float>{0, 1, 0}, iconColour);

  const float barScale = large ? kLargeBarScale : 1.0f;
  float overflow = 0;
  for (size_t i = 0; i < levels_.size(); ++i) {
    const OrvAchieveLevelInfo& level = levels_[i];
    const bool reached = level.Reached();
    const char name[] = {'l', 'v', 'l', static_cast<char>('0' + i), 0};
    auto* box = Adopt(this, new Vyr::GUIWidget(name, {kIconColumn + static_cast<float>(level.index) * column, 0, 0}));
    const uint32_t index = static_cast<uint32_t>(std::clamp(level.index, 0, 2));
    if (reached) {
      AddSprite(box, "chalice", atlas_, 131 + 2 * index, {39, 52, 0}, kWhite);
      auto* glow = Adopt(box, new OrvFlickerWidget("chalice_glow_wrap"));
      glow->colour = 0x80FFFFFFu;
      glow->phase = static_cast<float>(Vyr::VisualRandomEngine().Next() >> 8) / static_cast<float>(1u << 24) * 32.0f;
      glow->time = 0;
      Vyr::GUISpriteWidget* shine = AddSprite(glow, "chalice_glow", atlas_, 132 + 2 * index, {39, 44, 0}, kWhite);
      shine->SetBlendMode(kBlendAdditive);
      shine->SetSize({4, 4});
    } else {
      AddSprite(box, "chalice", atlas_, 137, {39, 52, 0}, 0x80FFFFFFu);
    }
    AddText(box, "title", level.title, font_, {92.5f, large ? 8.0f : 9.0f, 0}, level.titleColour, 335, 27);
    Vyr::GUITextWidget* description = AddText(box, "desc", level.description, font_,
                                              {92.5f, large ? 35.0f : 29.0f, 0}, level.descriptionColour, 335, 36);
    float excess = 0;
    if (font_) {
      const float height = font_->GetTextHeightInRect(Vyr::TextRect{0, 0, 335, 100000}, 0, 16, level.description.c_str(),
                                                      description->GetLineSpacing(), 0, nullptr);
      if (height > 36) {
        excess = height - 36;
        description->SetSize({335, height});
      }
    }
    if (level.max > 0) {
      const int32_t progress = std::max(level.progress, 0);
      const float share = static_cast<float>(progress) / static_cast<float>(level.max);
      const int32_t percent = static_cast<int32_t>(share * 100.0f);
      AddText(box, "prog_text", Number("%lld%%", percent), font_,
              {large ? 107.5f : 92.5f, 73 + excess + (large ? 2.0f : 0.0f), 0},
              progress > 0 ? level.titleColour : level.descriptionColour, 200, 19);
      auto* bar = Adopt(box, new Vyr::GUIRectWidget("prog_bar"));
      bar->SetPosition({144.5f, 75 + excess, 0});
      bar->SetSize({share * kBarLength * barScale, 12});
      bar->SetColor(Vyr::Color(level.barColour));
      Vyr::GUISpriteWidget* frame =
          AddSprite(box, "prog_frm", atlas_, 129, {large ? 283.0f : 275.5f, 83 + excess + (large ? 2.0f : 0.0f), 0},
                    progress > 0 ? kWhite : 0xFF303030u);
      if (large) frame->SetSize({kLargeBarScale, 1});
      if (progress > 0 && progress < level.max) {
        auto* tip = Adopt(box, new Vyr::GUIWidget("tip", {144.5f, 75 + excess, 0}));
        tip->SetSize({kBarLength, 12});
        tip->SetTooltipText(
            Vyr::FormatString(OrvLocalizedText("achiev_num_to_next_lvl"), 1, Number("%lld", level.max - progress)));
      }
    }
    box->SetSize({column - 15, size.y + excess});
    overflow = std::max(overflow, level.max > 0 ? excess : std::max(excess - 33.0f, 0.0f));
  }
  overflow_ = overflow;
  SetSize({size.x, size.y + overflow});
}

int OrvAchieveListboxItem::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  clip_.Push(r.left, r.top, r.right, r.bottom);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  clip_.Pop();
  return result;
}

OrvAchieveListboxScoreBarItem::OrvAchieveListboxScoreBarItem(std::string name, Point3D<float> position, float width,
                                                             float height)
    : GUIWidget(std::move(name), position) {
  SetSize({width, height});
  font_ = DebugFont();
  Vyr::Texture* atlas = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  sprites_ = new Vyr::SpriteInfoArray();
  sprites_->AddRef();
  sprites_->Resize(kSpriteCount);
  for (uint32_t k = 0; k < kSpriteCount; ++k) {
    Vyr::SpriteInfo& record = (*sprites_)[k];
    record.SetTexture(atlas);
    record.sprite = kFirstSprite + k;
    record.padBefore = 6;
    record.padAfter = k == 0 ? 6.0f : 10.0f;
  }
  if (atlas) atlas->Release();
}

OrvAchieveListboxScoreBarItem::~OrvAchieveListboxScoreBarItem() {
  RemoveChildren(this);
  Hold<Vyr::Font>(font_, nullptr);
  Hold<Vyr::SpriteInfoArray>(sprites_, nullptr);
}

void OrvAchieveListboxScoreBarItem::SetFont(Vyr::Font* font) { Hold(font_, font); }

int OrvAchieveListboxScoreBarItem::BadgeLevel(uint32_t count) { return count < 1 ? 0 : count < 10 ? 1 : count < 100 ? 2 : 3; }

uint32_t OrvAchieveListboxScoreBarItem::BadgeRemaining(uint32_t count) {
  static constexpr uint32_t kThresholds[3] = {1, 10, 100};
  const int level = BadgeLevel(count);
  return level < 3 ? kThresholds[level] - count : 0;
}

void OrvAchieveListboxScoreBarItem::SetBadges(uint32_t badges1, uint32_t badges2, uint32_t badges3, uint32_t stars,
                                              uint32_t metascore, const std::string& badge1Tip,
                                              const std::string& badge2Tip, const std::string& badge3Tip,
                                              const std::string& starsTip, const std::string& scoreTip) {
  badges_[0] = badges1;
  badges_[1] = badges2;
  badges_[2] = badges3;
  stars_ = stars;
  metascore_ = metascore;
  badgeTips_[0] = badge1Tip;
  badgeTips_[1] = badge2Tip;
  badgeTips_[2] = badge3Tip;
  starsTip_ = starsTip;
  scoreTip_ = scoreTip;
  fullMode_ = true;
  Layout();
}

void OrvAchieveListboxScoreBarItem::SetScore(uint32_t metascore, const std::string& scoreTip) {
  for (uint32_t& b : badges_) b = 0;
  stars_ = 0;
  for (std::string& tip : badgeTips_) tip.clear();
  starsTip_.clear();
  metascore_ = metascore;
  scoreTip_ = scoreTip;
  fullMode_ = false;
  Layout();
}

void OrvAchieveListboxScoreBarItem::Layout() {
  const Vyr::Point2D<float> size = GetSize();
  const float left = static_cast<float>(leftMargin), right = static_cast<float>(rightMargin);
  // A text child of that name, made when missing, or removed outside full mode.
  auto text = [this](const std::string& name, bool wanted) -> Vyr::GUITextWidget* {
    auto* found = Vyr::Cast<Vyr::GUITextWidget>(FindObject(name.c_str(), Vyr::GUITextWidget::StaticClass(), WIDGETS));
    if (!wanted) {
      if (found) RemoveObject(found, WIDGETS);
      return nullptr;
    }
    if (!found) found = Adopt(this, new Vyr::GUITextWidget(name, "", false));
    found->SetFont(font_);
    GUIUtils::SetTextIcons(found, sprites_);
    return found;
  };
  Vyr::StringTable& table = Vyr::Root::Get()->GetStringTable();
  for (int n = 1; n <= 3; ++n) {
    Vyr::GUITextWidget* badge = text(Number("badge%lld", n), fullMode_);
    if (!badge) continue;
    const uint32_t count = badges_[n - 1];
    const int level = BadgeLevel(count);
    badge->SetPosition({left + 150.0f * static_cast<float>(n - 1), 0, 0});
    badge->SetSize({100, size.y});
    char label[32];
    std::snprintf(label, sizeof label, "\\s%c%u", static_cast<char>('1' + level + 4 * (n - 1)), count);
    badge->SetLabel(label);
    std::string tip = badgeTips_[n - 1];
    if (level < 3)
      tip += "\n" + Vyr::FormatString(table.GetString(Number("wnd_achieve_badge_to_%lld", level + 1)), 1,
                                      Number("%lld", BadgeRemaining(count)));
    badge->SetTooltipText(tip);
    badge->SetTooltipPlacement(9);
    badge->SetTooltipOffset({0, -10});
  }
  if (Vyr::GUITextWidget* stars = text("stars", fullMode_)) {
    stars->SetPosition({left + 550, 0, 0});
    stars->SetSize({100, size.y});
    stars->SetLabel("");
  }
  Vyr::GUITextWidget* score = text("score", true);
  score->SetPosition({size.x - right - 400, 0, 0});
  score->SetSize({400, size.y});
  score->SetLabel(Vyr::FormatString(table.GetString("wnd_achieve_badge_score_label"), 1, Number("%5lld", metascore_)));
  score->SetTooltipText(scoreTip_);
  score->SetTooltipPlacement(8);
  score->SetTooltipWidth(300);
  score->SetTooltipOffset({-300, -10});
}

int OrvAchieveListboxScoreBarItem::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  clip_.Push(r.left + static_cast<float>(leftMargin), r.top, r.right - static_cast<float>(rightMargin), r.bottom);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  clip_.Pop();
  return result;
}

OrvAchieveListTabMgr::OrvAchieveListTabMgr(std::string name) : GUIWidget(std::move(name)) { SetSize({250, 250}); }

int OrvAchieveListTabMgr::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  Vyr::ClipRectScope clip;
  clip.Narrow(GetRect(offset));
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  clip.Restore();
  return result;
}
