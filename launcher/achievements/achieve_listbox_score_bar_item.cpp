/*
 * Turns a game's badge counts and score into named text children and draws them between two side
 * margins. SetBadges and SetScore store the values, choose the full or the score-only mode and
 * call Layout, which makes, refreshes or removes the children. RenderWidget works from those
 * children, so a changed font or margin moves or restyles the texts only at the next Layout. The
 * font and the sprite array are shared with the children and held by one reference each.
 */
#include "launcher/achievements/achieve_listbox_score_bar_item.h"

#include <cstdio>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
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

using namespace OrvAchieveListWidgetsShared;
using Vyr::Point3D;

VYR_CLASS(OrvAchieveListboxScoreBarItem, Vyr::GUIWidget)

OrvAchieveListboxScoreBarItem::OrvAchieveListboxScoreBarItem(std::string name, Point3D<float> position, float width,
                                                             float height)
    : GUIWidget(std::move(name), position) {
  SetSize({width, height});
  font_ = DebugFont();
  // The loader's reference serves only while the records are filled and is given back below.
  Vyr::Texture* atlas = Vyr::TextureManager::Get()->GetTexture(OrvGUIDrawer::kAtlasName, true);
  sprites_ = new Vyr::SpriteInfoArray();
  sprites_->AddRef();
  sprites_->Resize(kSpriteCount);
  for (uint32_t k = 0; k < kSpriteCount; ++k) {
    Vyr::SpriteInfo& record = (*sprites_)[k];
    record.SetTexture(atlas);
    // Sprites 154 to 166 go into records 0 to 12 in order, so a record's index is its sprite less
    // kFirstSprite.
    record.sprite = kFirstSprite + k;
    record.padBefore = 6;
    record.padAfter = k == 0 ? 6.0f : 10.0f;
  }
  if (atlas) atlas->Release();
}

OrvAchieveListboxScoreBarItem::~OrvAchieveListboxScoreBarItem() {
  // The children go first, because Layout gave them the font and the sprites released next.
  RemoveChildren(this);
  Hold<Vyr::Font>(font_, nullptr);
  Hold<Vyr::SpriteInfoArray>(sprites_, nullptr);
}

void OrvAchieveListboxScoreBarItem::SetFont(Vyr::Font* font) { Hold(font_, font); }

int OrvAchieveListboxScoreBarItem::BadgeLevel(uint32_t count) { return count < 1 ? 0 : count < 10 ? 1 : count < 100 ? 2 : 3; }

// The current level indexes the threshold that ends it, so the subtraction cannot wrap: 37 is
// level 2 and leaves 100 - 37 = 63, while 0 leaves 1. The table must stay in step with BadgeLevel.
uint32_t OrvAchieveListboxScoreBarItem::BadgeRemaining(uint32_t count) {
  static constexpr uint32_t kThresholds[3] = {1, 10, 100};
  const int level = BadgeLevel(count);
  return level < 3 ? kThresholds[level] - count : 0;
}

// Everything is stored before Layout reads it, and full mode makes Layout create the badge texts.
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

// Clears what SetBadges may have left and drops full mode, so Layout removes the badge and star
// texts and keeps the score alone.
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

// Can run again at any time: children are looked up by name and reused, so repeated calls do not
// pile up texts.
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
    // Set on reused children too, which is how a font given after the first layout reaches them.
    found->SetFont(font_);
    GUIUtils::SetTextIcons(found, sprites_);
    return found;
  };
  Vyr::StringTable& table = Vyr::Root::Get()->GetStringTable();
  for (int n = 1; n <= 3; ++n) {
    Vyr::GUITextWidget* badge = text(Number("badge%lld", n), fullMode_);
    // Outside full mode the helper has just removed the child and returned null.
    if (!badge) continue;
    const uint32_t count = badges_[n - 1];
    const int level = BadgeLevel(count);
    // Badges stand 150 apart: with a left margin of 40 they start at 40, 190 and 340.
    badge->SetPosition({left + 150.0f * static_cast<float>(n - 1), 0, 0});
    badge->SetSize({100, size.y});
    char label[32];
    // Each badge owns four consecutive icon characters, one per level. Badge 2 at level 1 gives
    // '1' + 1 + 4 = '6'; badge 3 at level 3 gives '<', so the codes run past the digits and cannot
    // be printed as a number.
    std::snprintf(label, sizeof label, "\\s%c%u", static_cast<char>('1' + level + 4 * (n - 1)), count);
    badge->SetLabel(label);
    std::string tip = badgeTips_[n - 1];
    // Level 3 has no next level and so no extra line. A count of 7 is level 1, which picks the
    // text wnd_achieve_badge_to_2 and fills in 3.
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
  // Wanted in both modes, so the result needs no null check.
  Vyr::GUITextWidget* score = text("score", true);
  // Anchored to the right margin: a bar 1000 wide with a margin of 40 puts the text from 560 to
  // 960.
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
  // The margins cut only the sides. The clip must be pushed before the children draw and popped
  // after, or it would stay on for whatever is drawn next.
  clip_.Push(r.left + static_cast<float>(leftMargin), r.top, r.right - static_cast<float>(rightMargin), r.bottom);
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  clip_.Pop();
  return result;
}
