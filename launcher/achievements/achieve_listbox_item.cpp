/*
 * Builds and draws one achievement row: an icon on the left and up to three level columns beside
 * it. SetLevel only stores data, and Layout turns that data into child widgets, so it must run
 * after the levels, font or icon change. Layout also grows the row when a description needs more
 * lines, and RenderWidget then clips the children to the resulting rectangle. The item holds
 * references to its textures and font until it is destroyed.
 */
#include "launcher/achievements/achieve_listbox_item.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/flicker_widget.h"
#include "launcher/achievements/shading_widget.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"

using namespace OrvAchieveListWidgetsShared;
using Vyr::Point3D;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kBlendAdditive = 2;

Vyr::GUISpriteWidget* AddSprite(Vyr::GUIWidget* parent, const char* name, Vyr::Texture* texture, uint32_t sprite,
                                Point3D<float> at, uint32_t colour) {
  auto* widget = new Vyr::GUISpriteWidget(name, nullptr, sprite, at, Vyr::Color(colour));
  widget->SetTexture(texture);
  return Adopt(parent, widget);
}

Vyr::GUITextWidget* AddText(Vyr::GUIWidget* parent, const char* name, const std::string& text, Vyr::Font* font,
                            Point3D<float> at, uint32_t colour, float width, float height) {
  auto* widget = new Vyr::GUITextWidget(name, text, false, nullptr, at, Vyr::Color(colour), 16, width, height);
  // With no font given, the text widget keeps the one it was constructed with.
  if (font) widget->SetFont(font);
  return Adopt(parent, widget);
}
}  // namespace

VYR_CLASS(OrvAchieveListboxItem, Vyr::GUIWidget)

OrvAchieveListboxItem::OrvAchieveListboxItem(std::string name, Point3D<float> position, float width, float height)
    : GUIWidget(std::move(name), position) {
  SetSize({width, height});
  // The references returned for the atlas and font are kept as they are, without another AddRef,
  // and the destructor releases them.
  atlas_ = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  font_ = DebugFont();
}

OrvAchieveListboxItem::~OrvAchieveListboxItem() {
  RemoveChildren(this);
  Hold<Vyr::Texture>(atlas_, nullptr);
  Hold<Vyr::Texture>(iconTexture_, nullptr);
  Hold<Vyr::Font>(font_, nullptr);
}

// Hold takes the new reference before dropping the old one, so passing the font already in use is
// harmless.
void OrvAchieveListboxItem::SetFont(Vyr::Font* font) { Hold(font_, font); }

void OrvAchieveListboxItem::SetIconTexture(Vyr::Texture* texture) { Hold(iconTexture_, texture); }

void OrvAchieveListboxItem::SetLevel(int32_t index, const std::string& title, const std::string& description,
                                     int32_t shown, int32_t max, uint32_t titleColour, uint32_t descriptionColour,
                                     uint32_t barColour) {
  if (index > 2) {
    return Vyr::Fail<void>("AchievementListItem::SetLevel(): only 3 lvls allowed");
  }
  // The shown value is capped at the maximum, which makes an exceeded goal count as reached: 120
  // of 100 is stored as 100 of 100. A value of -1 with a maximum of 0 stays -1 and is not reached.
  OrvAchieveLevelInfo level{index, title, description, std::min(shown, max), max, titleColour, descriptionColour,
                            barColour};
  // There is one record per index, so a repeated call replaces the earlier level instead of adding
  // a column.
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
  // The growth from the previous layout is taken off first, otherwise each call would make the row
  // taller. A row of 120 that grew by 20 starts again from 120, not 140.
  size.y -= overflow_;
  const float column = std::round((size.x - kIconColumn) / 3.0f);
  const bool shaders = DX8::ShadersSupported();
  const bool large = OrvLargeInterfaceOn();

  // The icon stays grey only while no level is reached and none has progress above zero.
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
    // The name follows the order in which levels were stored, while the column position follows
    // the level's own index.
    const char name[] = {'l', 'v', 'l', static_cast<char>('0' + i), 0};
    auto* box = Adopt(this, new Vyr::GUIWidget(name, {kIconColumn + static_cast<float>(level.index) * column, 0, 0}));
    // The index picks a pair of atlas sprites, chalice and glow: 131 and 132, 133 and 134, or 135
    // and 136. Clamping keeps it within those pairs, as SetLevel rejects only indices above 2.
    const uint32_t index = static_cast<uint32_t>(std::clamp(level.index, 0, 2));
    if (reached) {
      AddSprite(box, "chalice", atlas_, 131 + 2 * index, {39, 52, 0}, kWhite);
      auto* glow = Adopt(box, new OrvFlickerWidget("chalice_glow_wrap"));
      glow->colour = 0x80FFFFFFu;
      // A random starting phase keeps the glows of several chalices from flickering in step.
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
      // The description has room for a height of 36. A text measuring 54 gives an excess of 18,
      // which enlarges its box and moves the progress line below it down by 18.
      if (height > 36) {
        excess = height - 36;
        description->SetSize({335, height});
      }
    }
    if (level.max > 0) {
      // The marker -1 for no value is drawn as an empty bar at 0%.
      const int32_t progress = std::max(level.progress, 0);
      const float share = static_cast<float>(progress) / static_cast<float>(level.max);
      // The percentage is cut, not rounded: 199 of 200 shows 99%.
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
      // The tooltip with the remaining amount appears only on a partly filled bar; 40 of 100
      // reports 60.
      if (progress > 0 && progress < level.max) {
        auto* tip = Adopt(box, new Vyr::GUIWidget("tip", {144.5f, 75 + excess, 0}));
        tip->SetSize({kBarLength, 12});
        tip->SetTooltipText(
            Vyr::FormatString(OrvLocalizedText("achiev_num_to_next_lvl"), 1, Number("%lld", level.max - progress)));
      }
    }
    box->SetSize({column - 15, size.y + excess});
    // A level without a bar can use the 33 units the bar would have taken. An excess of 40 adds 7
    // to the row there, but the full 40 with a bar. The column needing the most decides.
    overflow = std::max(overflow, level.max > 0 ? excess : std::max(excess - 33.0f, 0.0f));
  }
  // The growth is remembered so that the next layout can subtract it.
  overflow_ = overflow;
  SetSize({size.x, size.y + overflow});
}

int OrvAchieveListboxItem::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  // The push and pop enclose the drawing of the children, so the clip in force before the row is
  // back when it returns.
  clip_.Push(r.left, r.top, r.right, r.bottom);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  clip_.Pop();
  return result;
}
