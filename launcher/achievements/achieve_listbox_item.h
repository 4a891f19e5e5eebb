#pragma once
// One achievement: its icon in a frame of its reached level, then a column per level with the
// chalice, the texts and, for a counted level, the percentage, bar and the count still needed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/widget.h"
#include "launcher/achievements/achieve_list_widgets.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class OrvAchieveListboxItem : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAchieveListboxItem)
 public:
  static constexpr float kIconColumn = 107.5f;
  static constexpr float kBarLength = 262.0f;
  static constexpr float kLargeBarScale = 0.9427f;

  explicit OrvAchieveListboxItem(std::string name = "unnamed", Vyr::Point3D<float> position = {}, float width = 250,
                                 float height = 250);
  ~OrvAchieveListboxItem() override;

  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  void SetLevel(int32_t index, const std::string& title, const std::string& description, int32_t shown, int32_t max,
                uint32_t titleColour, uint32_t descriptionColour, uint32_t barColour);
  // Rebuilds the children from the fields.
  void Layout();

  const std::vector<OrvAchieveLevelInfo>& GetLevels() const { return levels_; }
  Vyr::Font* GetFont() const { return font_; }
  // Each takes a reference on the new one and releases the old.
  void SetFont(Vyr::Font* font);
  void SetIconTexture(Vyr::Texture* texture);
  Vyr::Texture* GetIconTexture() const { return iconTexture_; }
  void SetIconSprite(uint32_t sprite) { iconSprite_ = sprite; }
  void SetReachedLevel(uint32_t level) { reachedLevel_ = level; }
  uint32_t GetReachedLevel() const { return reachedLevel_; }
  float GetOverflow() const { return overflow_; }

 private:
  Vyr::Texture* atlas_ = nullptr;        // one reference
  Vyr::Font* font_ = nullptr;            // one reference
  Vyr::Texture* iconTexture_ = nullptr;  // one reference
  OrvClipStack clip_;
  Vyr::Point3D<float> iconPosition_{53, 51, 0};
  uint32_t iconSprite_ = 0;
  uint32_t reachedLevel_ = 0;
  std::vector<OrvAchieveLevelInfo> levels_;
  float overflow_ = 0;  // the height Layout added
};
