// The leaderboards frame over the built frame and row templates, reading the game's boards as the
// Steam stand-in downloads them from board files of its store: the filters, the columns, the rows'
// texts and colours, the scrolling and the combos.
#include "game/screens/almanac/leaderboard_entry_widget.h"
#include "game/screens/almanac/leaderboards_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/leaderboard_header.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/scalable_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "platform/steam/steam_api.h"
#include "tests/game/screens/almanac/leaderboards_fill.h"
#include "tests/game/screens/almanac/statistics_fixture.h"
#include "tests/support/steam_standin.h"
#include "tools/content_builder/dsk_leaderboards_content.h"

namespace {

using Vyr::StrongRef;
using Frame = DskLeaderboardsFrame;

// Drives a DskLeaderboardsFrame from board files to the texts it shows. WriteBoard puts rows into
// the platform's store folder, creating a frame starts the download, and Fill keeps the platform,
// the game's boards and the frame running until the frame stops waiting. Choose then changes a
// combo, and Table, Titles and Entries read the widget tree back. The tests write a board before
// the download that is to bring it. The scroll tests derive from this fixture and add long boards,
// a gamepad and simulated cursor, wheel and stick input.
class LeaderboardsFrameTest : public StatisticsTest::StatisticsFixture {
 protected:
  void SetUp() override {
    StatisticsFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // asked for before going on.
    if (HasFatalFailure()) return;
    std::string error;
    // The layouts are built into the scratch folder first, since PutFolder then hands that
    // folder's files over.
    ASSERT_TRUE(Vyr::Content::BuildDskLeaderboardsLayouts(scratch.string(), error)) << error;
    PutFolder(scratch);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    me = Steam::StandIn().account;
    // WriteBoard puts its files into this folder; with an empty name they would go to the root of
    // the file system.
    ASSERT_FALSE(Steam::StandIn().storeFolder.empty());
    Steam::StandIn().friends.insert(kFriend);
    Vyr::Root::Get()->GetInputState().cursorX = -10;  // off the frame unless a test moves it
    // Messages from the set-up are dropped, so the tests' checks on the log concern just what the
    // frame and the boards do.
    log->Clear();
  }
  void TearDown() override {
    // The list holds plain pointers, and the scroll tests put the address of their own `pad`
    // member there. It is emptied before the test object and the pad are gone.
    Vyr::Root::Get()->GetInputState().controllers.clear();
    game.Reset();
    StatisticsFixture::TearDown();
  }

  static constexpr Steam::AccountID_t kFriend = 2002, kStranger = 3003;

  // A board of the store: "board sort display" and one "row account score count words... name" line each.
  void WriteBoard(const std::string& name, bool higherIsBetter, const std::vector<std::string>& rows) {
    std::ofstream out(Steam::StandIn().storeFolder + "/leaderboard_" + name + ".txt");
    // The first number is the sort order: 2 when higher scores are better, 1 when lower ones are.
    out << "board " << (higherIsBetter ? 2 : 1) << " 1\n";
    for (const std::string& row : rows) out << row << "\n";
  }
  // The words begin with their own count. In "5 0 2024 3 5 2" five words follow: the reserved 0,
  // the date 5 March 2024 and the torment 2. The name comes last and may contain spaces.
  static std::string Row(Steam::AccountID_t account, int32_t score, const std::string& words, const std::string& name) {
    return "row " + std::to_string(account) + " " + std::to_string(score) + " " + words + " " + name;
  }
  // A helper with an ASSERT has to return void. A failure here ends the helper but not the calling
  // test, which goes on and checks the frame as it is.
  void Fill(Frame* frame) {
    ASSERT_TRUE(LeaderboardsTest::Fill(frame, game->GetLeaderboards())) << "the download never ended";
  }
  StrongRef<Frame> Open() {
    StrongRef<Frame> frame(new Frame("Leaderboard"));
    Fill(frame.Get());
    return frame;
  }
  // Goes through the combo itself, as a player's choice would, and the frame has reacted by the
  // time the call returns.
  void Choose(Frame* frame, Frame::Combo combo, int32_t choice) { frame->GetCombo(combo)->SetChoice(choice, true); }

  static std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget* widget) {
    std::vector<Vyr::GUIWidget*> out;
    // A missing widget counts as one without children, so a row without content can be listed like
    // the others.
    if (!widget) return out;
    for (Vyr::GUIWidget* child : widget->Widgets().Members()) out.push_back(child);
    return out;
  }
  // A cell's text: a wrapped cell's inner text, a class cell's name, or the cell's own label.
  static Vyr::GUITextWidget* CellText(Vyr::GUIWidget* cell) {
    if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(cell)) return text;
    // A scalable cell needs at least one child here, as front() on an empty list is undefined.
    if (Vyr::Cast<DskScalableWidget>(cell)) return Vyr::Cast<Vyr::GUITextWidget>(Children(cell).front());
    return Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(cell, "name"));
  }
  static std::vector<DskLeaderboardEntryWidget*> Entries(Frame* frame) {
    std::vector<DskLeaderboardEntryWidget*> out;
    for (Vyr::Object* item : DskStatisticsHelpers::ListItems(frame->GetEntries()))
      out.push_back(Vyr::Cast<DskLeaderboardEntryWidget>(item));
    return out;
  }
  // "1. | Alice | knight_disp_name | ... | 900" of each row.
  static std::vector<std::string> Table(Frame* frame) {
    std::vector<std::string> lines;
    for (DskLeaderboardEntryWidget* entry : Entries(frame)) {
      std::string line;
      for (Vyr::GUIWidget* cell : Children(entry->GetContent())) {
        Vyr::GUITextWidget* text = CellText(cell);
        // A cell without text adds an empty string but keeps its separator, so the cells after it
        // stay in their places in the line.
        line += (line.empty() ? "" : " | ") + (text ? text->GetLabel() : std::string());
      }
      lines.push_back(line);
    }
    return lines;
  }
  static std::vector<std::string> Titles(Frame* frame) {
    std::vector<std::string> titles;
    for (Vyr::GUIWidget* cell : Children(frame->GetHeader())) titles.push_back(CellText(cell)->GetLabel());
    return titles;
  }

  // Added to a failed check's message, to show what the frame and the boards logged.
  std::string LogText() const {
    std::string text;
    for (const std::string& line : log->lines) text += line + "\n";
    return text;
  }

  // Constructed together with the test object, so it is in place before SetUp reads the account
  // and the store folder.
  VyrTest::SteamStandInScope steam;
  StrongRef<DuskvaneGame> game;
  Steam::AccountID_t me = 0;
};

// Words of a best run: reserved, year, month, day, torment, run time.
const std::string kBestRunWords = "6 0 2024 3 5 3 3725";

TEST_F(LeaderboardsFrameTest, ANewFrameShowsTheBestRunBoardWithItsColumnsOnceTheDownloadEnded) {
  WriteBoard("best_run_singl_knight", true,
             {Row(me, 900, kBestRunWords, "Player"), Row(kFriend, 700, kBestRunWords, "Pal")});
  // Creates the frame directly instead of through Open, because the first checks concern the time
  // before the download has ended.
  StrongRef<Frame> frame(new Frame("Leaderboard"));
  EXPECT_TRUE(frame->IsWaiting());
  EXPECT_TRUE(Entries(frame.Get()).empty()) << "empty until the download has ended";
  EXPECT_FALSE(frame->GetBlockInput());
  const int32_t defaults[] = {Frame::BEST_RUN, Frame::SINGLE_PLAYER, Frame::ALL_CLASSES, Frame::RANGE_GLOBAL};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(frame->GetCombo(Frame::Combo(i))->GetChoice(), defaults[i]) << i;
  // The class choices are keyed by id: 402 is the knight and 403 the mage.
  EXPECT_EQ(frame->GetCombo(Frame::CLASS_COMBO)->GetChoices().size(), 3u) << "all, then one per class";
  EXPECT_EQ(frame->GetCombo(Frame::CLASS_COMBO)->GetChoices().at(402).text, "knight_disp_name");
  EXPECT_EQ(frame->GetClassChoices().at(403).Get(), mage);

  EXPECT_EQ(Titles(frame.Get()),
            (std::vector<std::string>{"leaderboard_rank", "leaderboard_player_name", "leaderboard_class",
                                      "leaderboard_date", "leaderboard_torment", "leaderboard_time",
                                      "leaderboard_score"}));
  std::vector<Vyr::GUIWidget*> columns = Children(frame->GetHeader());
  const float width = frame->GetHeader()->GetSize().x;
  // The fixed columns take 70 + 200 + 3 * 130 + 120 = 780, and the player column gets the rest, so
  // the seven widths add up to the header's width.
  const float widths[] = {70, width - 70 - 200 - 3 * 130 - 120, 200, 130, 130, 130, 120};
  for (size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i]->GetName(), "col_" + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(columns[i]->GetSize().x, widths[i]) << i;
  }
  EXPECT_TRUE(Vyr::Cast<DskScalableWidget>(columns[1])) << "the player column takes the width left";
  EXPECT_EQ(CellText(columns.back())->GetTextFlags(), 1u | 4u) << "the score title is right-aligned, centred down";

  Fill(frame.Get());
  // The run time 3725 is 3600 + 2 * 60 + 5 seconds, shown as 1:02:05. In this column the text
  // starts with a space, hence the two blanks after the separator; a time in the score column has
  // none.
  EXPECT_EQ(Table(frame.Get()),
            (std::vector<std::string>{"1. | Player | knight_disp_name | 05.03.2024 | 3 |  1:02:05 | 900",
                                      "2. | Pal | knight_disp_name | 05.03.2024 | 3 |  1:02:05 | 700"}));
  ASSERT_EQ(Entries(frame.Get()).size(), 2u) << LogText();
  // The row's cells line up under the titles.
  std::vector<Vyr::GUIWidget*> cells = Children(Entries(frame.Get())[0]->GetContent());
  // The loop below indexes both lists with one counter, so their sizes have to agree first.
  ASSERT_EQ(cells.size(), columns.size());
  for (size_t i = 0; i < cells.size(); ++i)
    EXPECT_FLOAT_EQ(cells[i]->GetPosition().x, columns[i]->GetPosition().x) << i;
  // The class cell shows the class's portrait at its left.
  auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(cells[2], "icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetSpriteId(), knight->portraitSpriteId);
  EXPECT_FLOAT_EQ(icon->GetSize().x, 0.48f);
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built frame has every widget";
}

// The window closed and opened again before its board's download ended: the new frame waits for that download
// without asking again, and fills from it.
TEST_F(LeaderboardsFrameTest, AFrameOpenedWhileItsBoardStillDownloadsWaitsForThatDownload) {
  WriteBoard("best_run_singl_knight", true, {Row(me, 900, kBestRunWords, "Player")});
  StrongRef<Frame> first(new Frame("Leaderboard"));
  // Makes sure that the download is still running. Had it ended already, closing and opening the
  // frame would prove nothing about waiting.
  ASSERT_FALSE(game->GetLeaderboards()->GetBoard(DskLeaderboardCollection::BEST_RUN)->IsIdle());
  first.Reset();
  StrongRef<Frame> again(new Frame("Leaderboard"));
  EXPECT_TRUE(again->IsWaiting());
  Fill(again.Get());
  EXPECT_EQ(Table(again.Get()),
            (std::vector<std::string>{"1. | Player | knight_disp_name | 05.03.2024 | 3 |  1:02:05 | 900"}));
  // A second request on a busy board would leave this message in the log.
  EXPECT_FALSE(log->Contains("previous operation not finished"));
}

TEST_F(LeaderboardsFrameTest, TheSpeedrunBoardTitlesAndFormatsItsScoreAsATimeAndOnlyTheBoardComboDownloads) {
  WriteBoard("speedrun_singl_knight", false, {Row(me, 3725, "5 0 2024 3 5 2", "Player")});
  // The score is the same 3725 as on the speedrun board, so the two tables differ in how the frame
  // formats it: 1:02:05 there and 3725 here.
  WriteBoard("wins_singl_knight", true, {Row(me, 3725, "4 0 2024 3 5", "Player")});
  WriteBoard("wins_multi_mage", true, {Row(me, 4, "4 0 2024 3 5", "Player")});
  StrongRef<Frame> frame = Open();
  DskLeaderboardCollection* boards = game->GetLeaderboards();

  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::SPEEDRUN);
  EXPECT_TRUE(frame->IsWaiting());
  EXPECT_FALSE(boards->GetBoard(DskLeaderboardCollection::SPEEDRUN)->IsIdle()) << "a new board is downloaded";
  // The titles depend on the chosen board alone and change at once, while the rows have to wait
  // for the download.
  EXPECT_EQ(Titles(frame.Get()).back(), "leaderboard_time") << "titled before the rows come";
  Fill(frame.Get());
  EXPECT_EQ(Table(frame.Get()), std::vector<std::string>{"1. | Player | knight_disp_name | 05.03.2024 | 2 | 1:02:05"});

  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::WINS);
  Fill(frame.Get());
  EXPECT_EQ(Titles(frame.Get()).back(), "leaderboard_score");
  EXPECT_EQ(Table(frame.Get()), std::vector<std::string>{"1. | Player | knight_disp_name | 05.03.2024 | 3725"});

  // Mode, class and range re-read what the download brought; none of them asks the platform again.
  const struct {
    Frame::Combo combo;
    int32_t choice;
    std::vector<std::string> rows;
  } filters[] = {
      {Frame::MODE_COMBO, Frame::MULTIPLAYER, {"1. | Player | mage_disp_name | 05.03.2024 | 4"}},
      {Frame::CLASS_COMBO, 402, {}},
      {Frame::CLASS_COMBO, 403, {"1. | Player | mage_disp_name | 05.03.2024 | 4"}},
      {Frame::RANGE_COMBO, Frame::RANGE_MINE, {"1. | Player | mage_disp_name | 05.03.2024 | 4"}},
  };
  // The choices add up from one step to the next. Multiplayer stays chosen throughout, so class
  // 402 finds no row, and the last step still has class 403 when it narrows the range to the
  // user's own rows.
  for (const auto& f : filters) {
    SCOPED_TRACE(f.choice);
    Choose(frame.Get(), f.combo, f.choice);
    EXPECT_FALSE(frame->IsWaiting());
    EXPECT_TRUE(boards->GetBoard(DskLeaderboardCollection::WINS)->IsIdle()) << "no download";
    EXPECT_EQ(Table(frame.Get()), f.rows);
  }
  EXPECT_EQ(frame->GetSelectedLeaderboard(), DskLeaderboardCollection::WINS);

  // Hours are written without padding and minutes and seconds with two digits, so 59 gives 0:00:59
  // and 36000 gives 10:00:00. Other boards show the plain number, also below zero.
  const struct {
    int32_t board, score;
    const char* text;
  } scores[] = {{Frame::SPEEDRUN, 3725, "1:02:05"}, {Frame::SPEEDRUN, 59, "0:00:59"},
                {Frame::SPEEDRUN, 36000, "10:00:00"}, {Frame::BEST_RUN, 3725, "3725"}, {Frame::WINS, -3, "-3"}};
  for (const auto& s : scores) EXPECT_EQ(Frame::ScoreText(s.board, s.score), s.text) << s.score;
}

TEST_F(LeaderboardsFrameTest, ClassAndMineFiltersNumberTheirRowsFromOneAndRowsAreColouredByRelation) {
  const std::string words = "4 0 2024 3 5";
  WriteBoard("wins_singl_knight", true,
             {Row(kStranger, 9, words, "Stranger"), Row(me, 5, words, "Player"), Row(kFriend, 3, words, "Pal")});
  // The two class boards interleave when merged: 9, 5, 3 of the knight and 8, 7 of the mage become
  // 9, 8, 7, 5, 3.
  WriteBoard("wins_singl_mage", true, {Row(kFriend, 8, words, "Pal"), Row(me, 7, words, "Player")});
  StrongRef<Frame> frame = Open();
  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::WINS);
  Fill(frame.Get());
  const struct {
    const char* what;
    int32_t classChoice, range;
    std::vector<std::string> rows;
  } cases[] = {
      {"every class, best first", Frame::ALL_CLASSES, Frame::RANGE_GLOBAL,
       {"1. | Stranger | knight_disp_name | 05.03.2024 | 9", "2. | Pal | mage_disp_name | 05.03.2024 | 8",
        "3. | Player | mage_disp_name | 05.03.2024 | 7", "4. | Player | knight_disp_name | 05.03.2024 | 5",
        "5. | Pal | knight_disp_name | 05.03.2024 | 3"}},
      {"one class restarts at 1", 402, Frame::RANGE_GLOBAL,
       {"1. | Stranger | knight_disp_name | 05.03.2024 | 9", "2. | Player | knight_disp_name | 05.03.2024 | 5",
        "3. | Pal | knight_disp_name | 05.03.2024 | 3"}},
      {"mine, whatever the global rank", Frame::ALL_CLASSES, Frame::RANGE_MINE,
       {"1. | Player | mage_disp_name | 05.03.2024 | 7", "2. | Player | knight_disp_name | 05.03.2024 | 5"}},
      {"mine of one class", 402, Frame::RANGE_MINE, {"1. | Player | knight_disp_name | 05.03.2024 | 5"}},
      {"friends and the user", 403, Frame::RANGE_FRIENDS,
       {"1. | Pal | mage_disp_name | 05.03.2024 | 8", "2. | Player | mage_disp_name | 05.03.2024 | 7"}},
  };
  // Each case sets both combos, so it does not depend on the one before. The user's knight row
  // shows the numbering: it is 4th among all rows, 2nd among the knight's and among the user's
  // own, and 1st when both filters apply.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(frame.Get(), Frame::CLASS_COMBO, c.classChoice);
    Choose(frame.Get(), Frame::RANGE_COMBO, c.range);
    EXPECT_EQ(Table(frame.Get()), c.rows);
  }

  Choose(frame.Get(), Frame::CLASS_COMBO, Frame::ALL_CLASSES);
  Choose(frame.Get(), Frame::RANGE_COMBO, Frame::RANGE_GLOBAL);
  const uint32_t stranger = 0xFFD4D4D4u, pal = 0xFF55AAFFu, user = 0xFFC0D040u;
  // In the order of the merged table: Stranger 9, Pal 8, Player 7, Player 5, Pal 3.
  const uint32_t colours[] = {stranger, pal, user, user, pal};
  std::vector<DskLeaderboardEntryWidget*> entries = Entries(frame.Get());
  ASSERT_EQ(entries.size(), 5u);
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    for (Vyr::GUIWidget* cell : Children(entries[i]->GetContent())) {
      Vyr::GUITextWidget* text = CellText(cell);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetColor().argb, colours[i]);
    }
    // Rows 1, 3, 5 on the odd template, 2 and 4 on the even one.
    EXPECT_EQ(entries[i]->GetTemplate()->GetName(), i % 2 == 0 ? "entry_template_odd" : "entry_template_even");
    EXPECT_EQ(entries[i]->GetSize().y, entries[i]->GetTemplate()->GetSize().y);
  }
}

TEST_F(LeaderboardsFrameTest, NamesShowTheirBackslashesAndRowsWithoutTemplateOrKnownClassStayEmpty) {
  WriteBoard("best_run_singl_knight", true,
             {Row(kFriend, 9, kBestRunWords, "a\\szB\\1 %s"), Row(kStranger, 8, kBestRunWords, "\\\\")});
  StrongRef<Frame> frame = Open();
  std::vector<DskLeaderboardEntryWidget*> entries = Entries(frame.Get());
  ASSERT_EQ(entries.size(), 2u);
  // Each backslash of the name is doubled, while the percent sign stays as it is. The pad marks
  // use labels such as \szB for their glyphs, so a name with the same characters has to be escaped
  // to appear as text.
  EXPECT_EQ(CellText(Children(entries[0]->GetContent())[1])->GetLabel(), "a\\\\szB\\\\1 %s");
  EXPECT_EQ(CellText(Children(entries[1]->GetContent())[1])->GetLabel(), "\\\\\\\\");
  EXPECT_EQ(Frame::EscapeName(""), "");

  // A class the game no longer knows leaves its rows' class cells empty; without the even template
  // the even rows stay empty while the odd ones are whole.
  WriteBoard("best_run_singl_mage", true, {Row(kStranger, 7, kBestRunWords, "Other")});
  // Going to another board and back makes the frame download the best runs again, which brings in
  // the mage board written after the frame was opened.
  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::HIGHEST_TORMENT);
  Fill(frame.Get());
  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::BEST_RUN);
  Fill(frame.Get());
  package->files.erase(DskLeaderboardEntryWidget::kEvenTemplate);
  characters->RemoveObject(mage);
  // Single player is already chosen, but choosing it again still rebuilds the rows. They are made
  // from the boards already downloaded, now without the even template and the mage.
  Choose(frame.Get(), Frame::MODE_COMBO, Frame::SINGLE_PLAYER);
  entries = Entries(frame.Get());
  // By score the rows are 9, 8 and 7: the first and third use the odd template, the second would
  // need the missing even one, and the third belongs to the removed mage.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(Children(entries[0]->GetContent()).size(), 7u);
  EXPECT_EQ(entries[1]->GetContent(), nullptr) << "no template, no cells";
  EXPECT_TRUE(Children(entries[1]).empty());
  ASSERT_NE(entries[2]->GetContent(), nullptr);
  Vyr::GUIWidget* classCell = Children(entries[2]->GetContent())[2];
  // The class cell itself is still there, so the cells after it keep their columns.
  EXPECT_EQ(classCell->GetName(), "class");
  EXPECT_TRUE(Children(classCell).empty()) << "mage is no class of the game any more";
}

// Rows enough to scroll: two classes of sixty each, of which the table takes the best hundred.
class LeaderboardsScrollTest : public LeaderboardsFrameTest {
 protected:
  void SetUp() override {
    LeaderboardsFrameTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* cls : {"knight", "mage"}) {
      std::vector<std::string> rows;
      // The accounts run from 10000 to 10059 for the knight and from 10100 to 10159 for the mage,
      // so no account is on both boards.
      const Steam::AccountID_t first = cls[0] == 'm' ? 10100 : 10000;
      // Both classes get the scores 1000 down to 941. Together they are 120 rows, 20 more than the
      // table takes.
      for (int i = 0; i < 60; ++i) rows.push_back(Row(first + i, 1000 - i, kBestRunWords, "P"));
      WriteBoard(std::string("best_run_singl_") + cls, true, rows);
    }
    WriteBoard("wins_singl_knight", true, {Row(me, 1, "4 0 2024 3 5", "Player")});
    // The root keeps the address of the member; the base TearDown removes it again.
    input().controllers.push_back(&pad);
    Vyr::Root::Get()->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  Vyr::InputState& input() { return Vyr::Root::Get()->GetInputState(); }
  // One update with the cursor at (x, 500), the wheel turned by `notches` and the stick at `stick`.
  uint32_t Scroll(Frame* frame, int32_t x, float notches, float stick = 0) {
    input().cursorX = x;
    input().cursorY = 500;
    input().wheel = notches;
    input().blocked = 0;  // lifted at each frame's end
    pad.leftStickY = stick;
    Step(frame);
    // Wheel and stick go back to rest before the bar settles, or the next sixty updates would
    // scroll on with the same input.
    input().wheel = 0;
    pad.leftStickY = 0;
    // The bar glides to its new place before the next turn.
    Step(frame, 60);
    return frame->GetScrollbar()->GetStoredPos();
  }
  Vyr::VyrController pad;
};

TEST_F(LeaderboardsScrollTest, ALongListScrollsByWheelAndStickOverTheFrameOnlyAndNeverBeyondItsEnds) {
  StrongRef<Frame> frame = Open();
  ASSERT_EQ(Entries(frame.Get()).size(), 100u) << "at most a hundred rows";
  EXPECT_EQ(Table(frame.Get()).back().substr(0, 4), "100.");
  Vyr::GUIScrollbar* scroll = frame->GetScrollbar();
  OrvWidgetList* list = frame->GetEntries();
  ASSERT_TRUE(scroll->IsEnabled());
  // The bar counts in pixels: its resolution is the height of all rows and its displayed part the
  // height of the list, which leaves GetRange as the furthest position.
  EXPECT_EQ(scroll->GetResolution(), uint32_t(list->GetContentHeight()));
  EXPECT_EQ(scroll->GetDisplayed(), uint32_t(list->GetSize().y));
  const uint32_t end = scroll->GetRange();
  ASSERT_GT(end, 0u);

  const int32_t inside = 800, outside = 20;
  EXPECT_EQ(Scroll(frame.Get(), outside, -1), 0u) << "the cursor is not over the frame";
  EXPECT_EQ(Scroll(frame.Get(), inside, 1), 0u) << "not above the first row";
  // At 60 updates a second a notch moves 3500 / 60 = 58.3 pixels, stored as 58. The full stick
  // adds 1000 / 60 = 16.7, stored as 16, which makes 74 in the next check.
  EXPECT_EQ(Scroll(frame.Get(), inside, -1), 58u) << "3500 x dt a notch";
  EXPECT_EQ(Scroll(frame.Get(), inside, 0, -1), 58u + 16u) << "1000 x dt at full stick";
  EXPECT_EQ(Scroll(frame.Get(), inside, 0, -0.05f), 74u) << "inside the stick's dead zone";
  // Three notches are 175 pixels, so thirty turns ask for 5250, enough to run into the lower end.
  for (int i = 0; i < 30; ++i) Scroll(frame.Get(), inside, -3);
  EXPECT_EQ(scroll->GetStoredPos(), end) << "not below the last row";
  // The rows follow the bar in whole pixels, smoothly.
  EXPECT_EQ(list->GetContentOffset(), -float(end));

  // With a combo's list open the stick leaves the rows alone; the wheel still scrolls them.
  for (Frame::Combo combo : {Frame::CLASS_COMBO, Frame::BOARD_COMBO, Frame::MODE_COMBO, Frame::RANGE_COMBO}) {
    SCOPED_TRACE(combo);
    EXPECT_FALSE(frame->IsAnyComboOpen());
    frame->GetCombo(combo)->ToggleList();
    EXPECT_TRUE(frame->IsAnyComboOpen());
    const uint32_t before = scroll->GetStoredPos();
    // The bar has been at its lower end or a little above it, so there is room to move up and a
    // stick that still worked would be seen.
    EXPECT_EQ(Scroll(frame.Get(), inside, 0, 1), before);
    // The position is truncated after the subtraction: from 1000 the bar would go to 941.7 and be
    // stored as 941, which is 59 less and not 58.
    EXPECT_EQ(Scroll(frame.Get(), inside, 1), before - 59) << "58.3 up, truncated";
    // Closes the list again, so the next combo is tested as the one open list and the check at the
    // loop's start holds.
    frame->GetCombo(combo)->ToggleList();
    Step(frame.Get());
  }
  EXPECT_FALSE(frame->IsAnyComboOpen());

  // A short list disables the bar and the wheel does nothing; a new board starts at the top.
  Choose(frame.Get(), Frame::BOARD_COMBO, Frame::WINS);
  // The position returns to the top as soon as the board is chosen, before its rows have come.
  EXPECT_EQ(scroll->GetStoredPos(), 0u);
  EXPECT_FALSE(scroll->IsEnabled()) << "disabled while waiting";
  Fill(frame.Get());
  EXPECT_EQ(Entries(frame.Get()).size(), 1u);
  EXPECT_FALSE(scroll->IsEnabled());
  EXPECT_EQ(Scroll(frame.Get(), inside, -1), 0u);
  EXPECT_EQ(list->GetContentOffset(), 0.0f);
}

TEST_F(LeaderboardsScrollTest, ThePadMarksShowAtTheirCombosWhileThePadIsTheInput) {
  StrongRef<Frame> frame = Open();
  const auto& marks = frame->GetPadMarks();
  ASSERT_EQ(marks.size(), 4u);
  const char* glyphs[] = {"\\szB", "\\szD", "\\szC", "\\szE"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i]->GetLabel(), glyphs[i]);
    const Vyr::Point3D<float> combo = frame->GetCombo(Frame::Combo(i))->GetPosition();
    // A mark stands 35 to the left of its combo and 16 further along y. The offsets can be
    // compared directly because the marks are children of the filters widget, which is checked
    // below.
    EXPECT_EQ(marks[i]->GetPosition().x, combo.x - 35);
    EXPECT_EQ(marks[i]->GetPosition().y, combo.y + 16);
    const std::vector<Vyr::GUIWidget*> filters = Children(frame->GetFilters());
    EXPECT_NE(std::find(filters.begin(), filters.end(), marks[i].Get()), filters.end());
  }
  Step(frame.Get());
  // Outside pad mode the marks stay in the widget tree and are hidden by an alpha of 0; pad mode
  // changes just the alpha, to 0xFF. The update after each change of mode applies the colour.
  for (const auto& mark : marks) EXPECT_EQ(mark->GetColor().argb, 0x00FFFFFFu);
  input().padMode = 1;
  Step(frame.Get());
  for (const auto& mark : marks) EXPECT_EQ(mark->GetColor().argb, 0xFFFFFFFFu);
  input().padMode = 0;
}

}  // namespace
