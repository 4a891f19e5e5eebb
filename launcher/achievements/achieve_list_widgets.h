#pragma once
// The rows of the achievements list: an achievement with its icon and its three levels side by side,
// the score bar above them, and the small containers they are made of (greyscale, flicker, clip).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/gui/widget.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/gui_widget.h"

namespace Vyr {
class Font;
class SpriteInfoArray;
class Texture;
}  // namespace Vyr

// The launcher's large-interface setting; off while no settings exist (as in the content builder).
bool OrvLargeInterfaceOn();

// Nested clip rectangles: each push clips within the one in force, each pop puts the previous back.
class OrvClipStack {
 public:
  void Push(float left, float top, float right, float bottom);
  void Pop();
  size_t Size() const { return saved_.size(); }

 private:
  std::deque<Vyr::ClipRectScope> saved_;
};

// Draws its children in greyscale while `shaded` is set and the device has shaders.
class OrvShadingWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvShadingWidget)
 public:
  explicit OrvShadingWidget(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool shaded = false;
};

// Makes its sprite children flicker: their alpha follows a noise over time.
class OrvFlickerWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvFlickerWidget)
 public:
  explicit OrvFlickerWidget(std::string name = "unnamed");
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The alpha at that time and phase, 0 to 255.
  static uint32_t AlphaAt(float time, float phase);

  float time = 0;
  float phase = 0;
  uint32_t colour = 0xFFFFFFFFu;
};

// One level of an achievement row.
struct OrvAchieveLevelInfo {
  int32_t index = 0;  // 0 bronze, 1 silver, 2 gold column
  std::string title;
  std::string description;
  int32_t progress = -1;  // the value shown, -1 for none
  int32_t max = 0;        // 0 or less for none
  uint32_t titleColour = 0xFFFFFFFFu;
  uint32_t descriptionColour = 0xFFFFFFFFu;
  uint32_t barColour = 0xFFFFFFFFu;
  bool Reached() const { return progress == max; }
};

// One achievement: its icon in a frame of its reached level, then a column per level with the
// chalice, the texts and, for a counted level, the percentage, bar and the count still needed.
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

// The bar above a game's rows: its three badge counts (the first game only) and its score.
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

// The row of game tabs: its children clipped to its rectangle.
class OrvAchieveListTabMgr : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvAchieveListTabMgr)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit OrvAchieveListTabMgr(std::string name = "unnamed");
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
};
