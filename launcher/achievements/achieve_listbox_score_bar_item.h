#pragma once
// The bar above a game's rows: its three badge counts (the first game only) and its score.
#include <cstdint>
#include <string>

#include "engine/gui/widget.h"
#include "launcher/achievements/achieve_list_widgets.h"

namespace Vyr {
class Font;
class SpriteInfoArray;
}  // namespace Vyr

class OrvAchieveListboxScoreBarItem : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAchieveListboxScoreBarItem)
 public:
  static constexpr uint32_t kFirstSprite = 154;
  static constexpr uint32_t kSpriteCount = 13;

  explicit OrvAchieveListboxScoreBarItem(std::string name = "unnamed", Vyr::Point3D<float> position = {},
                                         float width = 250, float height = 250);
  ~OrvAchieveListboxScoreBarItem() override;

  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void SetBadges(uint32_t badges1, uint32_t badges2, uint32_t badges3, uint32_t stars, uint32_t metascore,
                 const std::string& badge1Tip, const std::string& badge2Tip, const std::string& badge3Tip,
                 const std::string& starsTip, const std::string& scoreTip);
  void SetScore(uint32_t metascore, const std::string& scoreTip);
  void Layout();

  // The level of a badge count: 0 below 1, 1 below 10, 2 below 100, else 3.
  static int BadgeLevel(uint32_t count);
  // The count still needed for the next level (0 at level 3).
  static uint32_t BadgeRemaining(uint32_t count);

  bool IsFullMode() const { return fullMode_; }
  Vyr::Font* GetFont() const { return font_; }
  void SetFont(Vyr::Font* font);
  Vyr::SpriteInfoArray* GetSprites() const { return sprites_; }
  int32_t leftMargin = 40, rightMargin = 40;

 private:
  Vyr::Font* font_ = nullptr;               // one reference
  Vyr::SpriteInfoArray* sprites_ = nullptr;  // one reference
  OrvClipStack clip_;
  uint32_t badges_[3] = {};
  uint32_t stars_ = 0, metascore_ = 0;
  std::string badgeTips_[3], starsTip_, scoreTip_;
  bool fullMode_ = false;
};
