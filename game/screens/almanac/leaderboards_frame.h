#pragma once
// The leaderboards frame: one board of the game's leaderboards as a table of rank, player, class,
// the board's detail columns and score, chosen by four combos (board, mode, class, range). A new
// board is downloaded and shown once its download has ended; the other filters re-read what the
// last download brought.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/horizontal_layout.h"

namespace Vyr {
class GUIScrollbar;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskComboWidget;
class DskLeaderboardHeader;
class OrvWidgetList;

// One online leaderboard as a table; the statistics screen's frame 502.
class DskLeaderboardsFrame : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskLeaderboardsFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\statistics\\wnd_statistics_leaderboards.proto_frm";
  static constexpr const char* kClosePath = "bottom/close";
  enum : int32_t { kCloseId = 1 };
  // The combos' choices.
  enum Choice : int32_t {
    BEST_RUN = 101,
    HIGHEST_TORMENT = 102,
    SCORE = 103,
    WINS = 104,
    SPEEDRUN = 105,
    ENDLESS_FLOOR_V2 = 106,
    ENDLESS_FLOOR = 107,
    SINGLE_PLAYER = 201,
    MULTIPLAYER = 202,
    RANGE_GLOBAL = 301,
    RANGE_FRIENDS = 302,
    RANGE_MINE = 303,
    ALL_CLASSES = 401,
  };
  // Row colours by the player's relation to the local user: anybody, a friend, the user.
  static constexpr uint32_t kRelationColours[3] = {0xFFD4D4D4u, 0xFF55AAFFu, 0xFFC0D040u};
  static constexpr float kRankWidth = 70, kClassWidth = 200, kDetailWidth = 130, kScoreWidth = 120;
  enum Combo : size_t { BOARD_COMBO, MODE_COMBO, CLASS_COMBO, RANGE_COMBO };

  explicit DskLeaderboardsFrame(std::string name = "unnamed");
  ~DskLeaderboardsFrame() override;

  // The close button asks the screen to leave the frame; the board combo starts a download, the
  // other three re-read the rows already downloaded.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Fills the table once the board's download has ended, scrolls by wheel and stick while the
  // cursor is over the frame, shows the pad marks while the pad is the input.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Any combo with its choice list open.
  bool IsAnyComboOpen() const;
  // The board index (0 to 6) of the board combo's choice.
  int GetSelectedLeaderboard() const;
  // Downloads the chosen board and empties the table, with the board's columns over it.
  void OnLeaderboardTypeChanged();
  void SetupColumns();
  // The table from the rows the collection holds now, under the four filters.
  void FillEntries();
  void ClearEntries();
  std::vector<DskLeaderboardRow> GetRows() const;
  // The player's name as shown: every backslash doubled, so no name starts a text escape.
  static std::string EscapeName(const std::string& name);
  // "%d", or on the speedrun board "%d:%02d:%02d" of the score in seconds.
  static std::string ScoreText(int32_t boardChoice, int32_t score);

  DskComboWidget* GetCombo(Combo combo) const { return combos_[combo].Get(); }
  DskLeaderboardHeader* GetHeader() const { return header_.Get(); }
  OrvWidgetList* GetEntries() const { return entries_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scroll_.Get(); }
  Vyr::GUIWidget* GetCloseButton() const { return close_.Get(); }
  Vyr::GUIWidget* GetFilters() const { return filters_.Get(); }
  const std::vector<Vyr::StrongRef<Vyr::GUITextWidget>>& GetPadMarks() const { return marks_; }
  const std::map<int32_t, Vyr::StrongRef<DskCharacterClass>>& GetClassChoices() const { return classChoices_; }
  bool IsWaiting() const { return waiting_; }

 private:
  void BuildWidgets();
  void CreateHeader();
  DskComboWidget* CreateCombo(const char* placeholder, const char* name);
  void CreateGamepadMarks();
  Vyr::GUIWidget* CreateClassCell(const std::string& className, uint32_t colour, const char* font) const;
  void SizeScrollbar();
  DskLeaderboardCollection* Collection() const;

  Vyr::StrongRef<DskComboWidget> combos_[4];
  Vyr::StrongRef<DskLeaderboardHeader> header_;
  Vyr::StrongRef<OrvWidgetList> entries_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  Vyr::StrongRef<Vyr::GUIWidget> close_;
  Vyr::StrongRef<Vyr::GUIWidget> filters_;
  std::map<int32_t, Vyr::StrongRef<DskCharacterClass>> classChoices_;
  bool waiting_ = false;
  std::vector<Vyr::StrongRef<Vyr::GUITextWidget>> marks_;
};

namespace DskLeaderboardsFrameShared {

void RegisterChildren(Vyr::CppClass* cls);
Vyr::GUITextWidget* Cell(const char* name, const std::string& text, bool useTable, const char* font, uint32_t colour,
                         uint32_t alignment, float width, float height);

// A cell of the flexible column: wrapped so that the row gives it the width the others leave.
Vyr::GUIWidget* Flexible(const char* name, Vyr::GUIWidget* cell);
void Append(Vyr::GUIWidget* parent, Vyr::GUIWidget* child);

}  // namespace DskLeaderboardsFrameShared
