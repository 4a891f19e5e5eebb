#pragma once
// The achievements window: a tab per launcher game whose achievements can be shown (the running
// game's from the live manager, the others' from their shared data), the player's avatar, name and
// total score, a podium of the selected game's unlocked levels and the list of its achievements.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"
#include "launcher/core/meta_share.h"

namespace Vyr {
class Font;
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
class Texture;
}  // namespace Vyr

class OrvAchieveListboxItem;
class OrvAvatarButton;
class OrvSideButton;
class OrvWidgetListbox;
struct OrvLauncherGameInfo;

class OrvWindowAchievements : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowAchievements)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\achievement.proto_frm";
  enum EventId : int32_t { ID_EXIT = 1, ID_AVATAR = 2 };
  enum TabKind { TAB_SELECTED, TAB_OTHER, TAB_PLACEHOLDER };
  // Another game's shared data is trusted up to this many achievements.
  static constexpr uint32_t kMaxOtherGameAchievements = 62;
  static constexpr float kTabGap = 16;

  struct Tab {
    int32_t slot;
    int32_t position;
  };
  struct Counts {
    uint32_t goldTotal = 0, goldUnlocked = 0, silverTotal = 0, silverUnlocked = 0, bronzeTotal = 0,
             bronzeUnlocked = 0;
    bool operator==(const Counts&) const = default;
  };
  // Row colours: title, description and bar of a reached, an in-progress and a locked level.
  struct LevelColours {
    uint32_t title, description, bar;
  };

  explicit OrvWindowAchievements(std::string name = "unnamed");
  ~OrvWindowAchievements() override;

  // A new window named "Awards", bound and filled; the caller inserts it.
  static OrvWindowAchievements* Create();
  void Open();
  void BindWidgets();
  void Refresh();
  void SetupTabs();
  float AddTab(float x, const OrvLauncherGameInfo* record, TabKind kind);
  Vyr::GUIWidget* DuplicateTab(Vyr::GUIWidget* tabTemplate, const OrvLauncherGameInfo* record, float x);
  Counts FillCurrentGame();
  Counts FillOtherGame(const OrvLauncherGameInfo& record);
  OrvAchieveListboxItem* CreateItem(uint32_t gameIndex, uint32_t number, Vyr::Texture* icon, uint32_t reached,
                                    uint32_t progress, bool singleLevel, uint32_t max1, uint32_t max2, uint32_t max3,
                                    uint32_t& unlockedLevels);
  OrvAchieveListboxItem* CreateCurrentGameItem(uint32_t number, uint32_t& unlockedLevels);
  OrvAchieveListboxItem* CreateOtherGameItem(int32_t gameId, uint32_t number, const OrvMetaShare::Achievement& record,
                                             uint32_t& unlockedLevels);
  bool IsSingleLevel(uint32_t number);
  void ChangeTab(bool previous);
  void HandleTabClicks();
  void ScrollList(float dt);
  void PlaceTriggerGlyphs();
  void AddPadTarget(Vyr::GUIWidget* widget);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  const std::vector<Tab>& GetTabs() const { return tabs_; }
  int32_t GetPlaceholderCount() const { return placeholders_; }
  int32_t GetSelectedTab() const { return selected_; }
  const std::vector<Vyr::StrongRef<Vyr::GUIWidget>>& GetTabWidgets() const { return tabWidgets_; }
  Vyr::GUIWidget* GetTabGroup() const { return tabGroup_.GetAs<Vyr::GUIWidget>(); }
  OrvWidgetListbox* GetList() const { return list_; }
  OrvAvatarButton* GetAvatarButton() const { return avatarButton_; }
  Vyr::GUIButton* GetExitButton() const { return exitButton_; }
  Vyr::GUITextWidget* GetPlayerName() const { return playerName_; }
  Vyr::GUITextWidget* GetTotalScore() const { return totalScore_; }
  Vyr::GUITextWidget* GetChaliceLabel(int chalice) const { return chaliceLabels_[chalice - 1]; }
  Vyr::GUIWidget* GetChaliceTip(int chalice) const { return chaliceTips_[chalice - 1]; }
  Vyr::GUISpriteWidget* GetGlyph(bool right) const { return right ? rightGlyph_ : leftGlyph_; }
  Vyr::Font* GetTextFont() const { return textFont_; }
  Vyr::Font* GetTitleFont() const { return titleFont_; }
  // The game record of a tab, or null.
  const OrvLauncherGameInfo* TabRecord(size_t index) const;

  LevelColours reached{0xFFFFD700u, 0xFFAA8200u, 0xFFFFD700u};
  LevelColours inProgress{0xFFFFFFFFu, 0xFFAAAAAAu, 0xFF00FD26u};
  LevelColours locked{0xFFAAAAAAu, 0xFF5C5C5Cu, 0xFF000000u};

 private:
  void Activate(int32_t id);
  // Whether the selected tab shows the running game.
  bool SelectedIsRunningGame() const;
  void AddScoreBar(bool badges, uint32_t b1, uint32_t b2, uint32_t b3, uint32_t stars, uint32_t score);
  static void Count(Counts& counts, bool singleLevel, uint32_t unlockedLevels);

  Vyr::Font* titleFont_ = nullptr;  // one reference each
  Vyr::Font* textFont_ = nullptr;
  Vyr::GUIButton* exitButton_ = nullptr;  // these point into the frame's own widget tree
  OrvAvatarButton* avatarButton_ = nullptr;
  Vyr::GUITextWidget* playerName_ = nullptr;
  Vyr::GUITextWidget* totalScore_ = nullptr;
  Vyr::GUISpriteWidget* podium_ = nullptr;
  Vyr::GUISpriteWidget* chalices_[3] = {};
  Vyr::GUISpriteWidget* chaliceGlows_[3] = {};
  Vyr::GUITextWidget* chaliceLabels_[3] = {};
  Vyr::GUIWidget* chaliceTips_[3] = {};
  OrvWidgetListbox* list_ = nullptr;
  std::vector<Tab> tabs_;
  int32_t placeholders_ = 0;
  int32_t selected_ = 0;
  Vyr::WeakRef tabGroup_;
  Vyr::StrongRef<Vyr::GUIWidget> selectedTemplate_, otherTemplate_;
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> tabWidgets_;
  Vyr::StrongRef<OrvSideButton> sideButtons_[2];
  Vyr::GUISpriteWidget* leftGlyph_ = nullptr;  // one reference each
  Vyr::GUISpriteWidget* rightGlyph_ = nullptr;
};
