// The achievements window as its openers open it: the launcher's side menu into the windows layer,
// the game's main menu into its own group and the pause window by a swap. Its tabs with other games
// installed or not, the total score, the rows and their colours, the podium counts, scrolling by
// keys and stick, the trigger glyphs, and closing by Escape, the exit button and a click outside.
#include "launcher/achievements/window_achievements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/achieve_listbox_item.h"
#include "launcher/achievements/achieve_listbox_score_bar_item.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/services/side_button.h"
#include "tests/launcher/achievements/windows_fixture.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace AchievWindowsTest {
namespace {

using Vyr::StrongRef;

// These are the virtual key codes of Windows, the form in which Press and Release take keyboard
// keys; 1 stands for the left mouse button in the same calls.
constexpr int kUp = 0x26, kDown = 0x28, kShift = 0x10, kEscape = 27;

// Builds one game element for the pedestal configuration. The values are pasted in unescaped, so a
// name with markup characters would break the XML.
std::string Game(int id, const char* name, const char* code, const char* colour = "#204080") {
  return "<game id=\"" + std::to_string(id) + "\"><name>" + name + "</name><status>released</status><codename>" +
         code + "</codename><color>" + colour + "</color></game>";
}
// An empty games string gives a pedestal with no game, which the window must show as a
// placeholder.
std::string Pedestal(int slot, const std::string& games) {
  return "<pedestal id=\"" + std::to_string(slot) + "\">" + games + "</pedestal>";
}
// The first game (no shared data) on slot 0, the running game on slot 1 (where the configuration
// always has it), an empty pedestal and a third game without shared data.
std::string OnlyRunningGame() {
  return Pedestal(0, Game(1, "Emberwold", "emw")) + Pedestal(1, Game(2, "Duskvane", "dsk")) + Pedestal(2, "") +
         Pedestal(3, Game(3, "Ashfall", "ash"));
}
// The first game with its shared data on slot 0 before the running game.
std::string TwoGames() {
  // The two colours differ so that each tab's background can be told apart: they return as
  // 0xC8B03020 and 0xC8D8B66A, with the window's own alpha in front.
  return Pedestal(0, Game(1, "Emberwold", "emw", "#B03020")) + Pedestal(1, Game(2, "Duskvane", "dsk", "#D8B66A"));
}
// Builds a game's shared data. The score goes in as given and is not summed from the records, so a
// test can choose it freely.
std::string Meta(uint32_t score, const std::string& achievements, uint32_t badges = 0) {
  return "<meta><achievements badges1=\"" + std::to_string(badges) + "\" score=\"" + std::to_string(score) + "\">" +
         achievements + "</achievements><avatars></avatars></meta>";
}
// One achievement of the shared data. With single set just the third level counts, which is why
// such records reach level 3 directly.
std::string Record(int id, int level, int progress, int max1, int max2, int max3, bool single) {
  return "<a id=\"" + std::to_string(id) + "\" level=\"" + std::to_string(level) + "\" prog=\"" +
         std::to_string(progress) + "\" max1=\"" + std::to_string(max1) + "\" max2=\"" + std::to_string(max2) +
         "\" max3=\"" + std::to_string(max3) + "\" single=\"" + (single ? "1" : "0") + "\" />";
}

// Opens the window in the ways its callers do. A test writes shared data, calls Start, adjusts the
// managers and then opens the window, because the window reads all of that while it is being
// filled.
class WindowAchievementsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    // The window's layout, and that of the gallery it opens, must be in the package before a
    // window is made; without its frame the window comes up with no list.
    AddAchievementsFrame();
    AddAvatarsFrame();
  }
  // The order matters: the configuration is read from what was just written, and the managers are
  // made with it in place.
  void Start(const std::string& pedestals) {
    WriteConfig(pedestals);
    MakeConfig();
    MakeManagers();
  }
  // The launcher's side menu: the window made and filled by Create, inserted into the layer.
  OrvWindowAchievements* OpenFromMenu() {
    // After the return the layer holds the window and the caller has a bare pointer, which is good
    // until the window is closed and removed.
    StrongRef<OrvWindowAchievements> window(OrvWindowAchievements::Create());
    layer->InsertObject(window.Get());
    return window.Get();
  }
  // Twenty frames let opening, closing and swapping animations run out, so that states and
  // positions are final.
  void Settle() { Frames(20); }
  size_t Windows() { return layer->Windows().Size(); }
  // Row 0 is the score bar. Achievement names pad the number to two places, so 1 reads "achiev_ 1"
  // and 26 "achiev_26".
  std::vector<std::string> RowNames(OrvWindowAchievements* window) {
    std::vector<std::string> names;
    OrvWidgetListbox* list = window->GetList();
    for (size_t i = 0; i < list->GetRowCount(); ++i) names.push_back(list->GetRow(i)->GetName());
    return names;
  }
  // The button stays freshly pressed until ReleasePad clears it, so a test runs just one frame
  // between the two or the press would count again.
  void PressPad(int button) { pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  void ReleasePad() { std::fill(std::begin(pad.buttons), std::end(pad.buttons), 0); }

};

// Of four pedestals just the running game's has data to show. The others, whether empty or naming
// a game without shared data, become placeholders that carry a background but can be neither
// selected nor entered.
TEST_F(WindowAchievementsTest, OnlyTheRunningGameGetsATabAndEveryOtherPedestalAPlaceholder) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  EXPECT_EQ(window->GetName(), "Awards");
  ASSERT_EQ(window->GetTabs().size(), 1u);
  // The slot is the pedestal's number, while the selected tab is an index into the tabs. Here the
  // same tab is slot 1 and index 0.
  EXPECT_EQ(window->GetTabs()[0].slot, 1);
  EXPECT_EQ(window->GetPlaceholderCount(), 3) << "the first game, the empty pedestal and the third game";
  EXPECT_EQ(window->GetSelectedTab(), 0);
  ASSERT_EQ(window->GetTabWidgets().size(), 4u);
  EXPECT_EQ(window->GetTabGroup()->Widgets().Size(), 4u);
  // The selected tab carries the game's name and mark; placeholders carry neither.
  Vyr::GUIWidget* first = window->GetTabWidgets()[0].Get();
  EXPECT_EQ(first->GetName(), "dsk");
  ASSERT_NE(Child<Vyr::GUITextWidget>(first, "name"), nullptr);
  EXPECT_EQ(Child<Vyr::GUITextWidget>(first, "name")->GetLabel(), "Duskvane");
  EXPECT_EQ(Child<Vyr::GUISpriteWidget>(first, "logo")->GetSpriteId(), 44u);
  // Game tabs come first and placeholders fill the places after them, so the running game's widget
  // is at 0 although its pedestal is second.
  for (size_t i = 1; i < 4; ++i) {
    Vyr::GUIWidget* placeholder = window->GetTabWidgets()[i].Get();
    EXPECT_EQ(placeholder->GetName(), "unknown");
    EXPECT_EQ(Child<Vyr::GUIWidget>(placeholder, "logo"), nullptr);
    EXPECT_NE(Child<Vyr::GUIWidget>(placeholder, "bg"), nullptr);
  }
  // Tabs follow each other by their width plus 16, from the selected template's place.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(window->GetTabWidgets()[i]->GetPosition().x, 10 + 166.0f * static_cast<float>(i)) << i;
  // The click below uses absolute positions, so the window must have finished moving into place.
  Settle();

  // Neither the right shoulder nor a click on a placeholder moves off the only game tab.
  Input().activePad = &pad;
  Input().padMode = 1;
  PressPad(Vyr::VyrController::BUTTON_RIGHT_SHOULDER);
  Frames(1);
  ReleasePad();
  EXPECT_EQ(window->GetSelectedTab(), 0);
  const Vyr::Point3D<float> at = window->GetTabWidgets()[2]->GetAbsolutePosition();
  MoveCursor(static_cast<int>(at.x + 20), static_cast<int>(at.y + 10));
  Press(1);
  // Called directly while the press is still new in this frame; EndFrame then closes the frame
  // after the release.
  window->HandleTabClicks();
  Release(1);
  EndFrame();
  EXPECT_EQ(window->GetSelectedTab(), 0);
  EXPECT_EQ(window->GetTabGroup()->Widgets().Size(), 4u);
  // No glyph beside a placeholder.
  window->RenderWidget(0, {}, 0);
  // Called for its side effect of clearing out what was just drawn; the returned sprites are not
  // needed.
  DrawnSprites();
  // The shift leaves just the alpha, so the check says invisible whatever the glyph's other colour
  // parts are.
  EXPECT_EQ(window->GetGlyph(false)->GetColor().argb >> 24, 0u);
  EXPECT_EQ(window->GetGlyph(true)->GetColor().argb >> 24, 0u);
}

// Follows two game tabs and one placeholder through each way of changing tab: ChangeTab, the mouse
// and the pad. After the changes the tab group must still hold three widgets, which shows that
// rebuilt tabs replace the old ones.
TEST_F(WindowAchievementsTest, TabsOfTwoGamesSwitchAndLeaveOneWidgetEach) {
  // One three-level achievement at level 1 and one single-level achievement that is reached; the
  // chalice labels further down count these two.
  WriteSharedGame("emw", Meta(700, Record(1, 1, 0, 1, 5, 10, false) + Record(2, 3, 0, 0, 0, 1, true), 3));
  // The running game's own shared copy is not added again.
  WriteSharedGame("dsk", Meta(999, ""));
  Start(TwoGames() + Pedestal(2, ""));
  // Set before the window opens, since the total is worked out then: 120 live plus 700 shared is
  // 820, and the 999 in the running game's own shared file must not show up in it.
  avatars->metascore = 120;
  OrvWindowAchievements* window = OpenFromMenu();
  ASSERT_EQ(window->GetTabs().size(), 2u);
  EXPECT_EQ(window->GetPlaceholderCount(), 1);
  EXPECT_EQ(window->GetSelectedTab(), 1) << "the running game's tab";
  EXPECT_EQ(window->GetTotalScore()->GetLabel(), "820") << "the live score plus the other game's shared score";
  EXPECT_EQ(window->GetPlayerName()->GetLabel(), "Alice");
  Vyr::GUIWidget* other = window->GetTabWidgets()[0].Get();
  EXPECT_EQ(other->GetName(), "emw");
  EXPECT_EQ(Child<Vyr::GUIWidget>(other, "name"), nullptr) << "only the selected tab shows its name";
  EXPECT_EQ(Child<Vyr::GUISpriteWidget>(other, "logo")->GetSpriteId(), 40u);
  // The logo of a tab that is not selected is dimmed, in colour and alpha alike.
  EXPECT_EQ(Child<Vyr::GUISpriteWidget>(other, "logo")->GetColor().argb, 0xC8C8C8C8u);
  EXPECT_EQ(Child<Vyr::GUISpriteWidget>(other, "bg")->GetColor().argb, 0xC8B03020u);
  EXPECT_EQ(Child<Vyr::GUISpriteWidget>(window->GetTabWidgets()[1].Get(), "bg")->GetColor().argb, 0xC8D8B66Au);

  // Three rounds, because a widget left behind by one change would pile up and show in the count
  // after the loop.
  for (int round = 0; round < 3; ++round) {
    // True moves to the tab on the left, false to the one on the right.
    window->ChangeTab(true);
    EXPECT_EQ(window->GetSelectedTab(), 0);
    EXPECT_EQ(RowNames(window), (std::vector<std::string>{"score bar", "achiev_ 1", "achiev_ 2"}));
    window->ChangeTab(false);
    EXPECT_EQ(window->GetSelectedTab(), 1);
  }
  EXPECT_EQ(window->GetTabGroup()->Widgets().Size(), 3u) << "two game tabs and one placeholder";
  window->ChangeTab(false);
  EXPECT_EQ(window->GetSelectedTab(), 1) << "a placeholder is never selected";

  // A click on the other game's tab selects it; its name then shows on it.
  Settle();
  const Vyr::Point3D<float> at = window->GetTabWidgets()[0]->GetAbsolutePosition();
  MoveCursor(static_cast<int>(at.x + 5), static_cast<int>(at.y + 5));
  Press(1);
  window->HandleTabClicks();
  Release(1);
  EndFrame();
  EXPECT_EQ(window->GetSelectedTab(), 0);
  EXPECT_EQ(Child<Vyr::GUITextWidget>(window->GetTabWidgets()[0].Get(), "name")->GetLabel(), "Emberwold");
  // The first chalice counts three-level achievements only, so it has one and it is reached. The
  // third counts both kinds: the single one is reached, the other stands at level 1, which gives
  // 1/2.
  EXPECT_EQ(window->GetChaliceLabel(1)->GetLabel(), "1/1");
  EXPECT_EQ(window->GetChaliceLabel(3)->GetLabel(), "1/2");
  auto* bar = Vyr::Cast<OrvAchieveListboxScoreBarItem>(window->GetList()->GetRow(0));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsFullMode()) << "the first game's bar shows its badges";
  EXPECT_EQ(window->GetTabGroup()->Widgets().Size(), 3u);

  // The pad's shoulders change tabs too, unless something above took this frame's input; the glyphs
  // stand beside the neighbouring game tab only.
  Input().activePad = &pad;
  Input().padMode = 1;
  PressPad(Vyr::VyrController::BUTTON_RIGHT_SHOULDER);
  Input().blocked = 1;
  // Updating the window by hand does not end the frame, so the same press is still new for the
  // next frame, where it must work.
  window->UpdateWidget(0.05f, {});
  EXPECT_EQ(window->GetSelectedTab(), 0) << "a consumed press changes no tab";
  Input().blocked = 0;
  Frames(1);
  ReleasePad();
  EXPECT_EQ(window->GetSelectedTab(), 1);
  window->RenderWidget(0, {}, 0);
  DrawnSprites();
  EXPECT_EQ(window->GetGlyph(false)->GetColor().argb, 0xFFFFFFFFu);
  // The first tab's left edge at 10, half its width of 150, and an offset of 40: 125.
  EXPECT_FLOAT_EQ(window->GetGlyph(false)->GetPosition().x, 10 + 75 + 40);
  // The same white with alpha 0: glyphs are hidden by fading their alpha and keep their colour.
  EXPECT_EQ(window->GetGlyph(true)->GetColor().argb, 0x00FFFFFFu) << "a placeholder follows";
  Input().padMode = 0;
  window->RenderWidget(0, {}, 0);
  DrawnSprites();
  EXPECT_EQ(window->GetGlyph(false)->GetColor().argb, 0x00FFFFFFu) << "hidden while the mouse is the input";
}

// The application broadcasts a change of the interface's settings (its size among them) through the
// windows layer; a resolution window sends its own event.
TEST_F(WindowAchievementsTest, ANewResolutionOrInterfaceSizeCentresTheWindowAgain) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  // The position the window chose for itself on opening is the reference both events must bring it
  // back to.
  const Vyr::Point3D<float> centred = window->GetPosition();
  Vyr::Event resolution(&OrvResolutionChangedEvent, 1, nullptr);
  Vyr::VyrEvent interface{&OrvEventUISettingsChanged};
  for (Vyr::VyrEvent* event : {static_cast<Vyr::VyrEvent*>(&resolution), &interface}) {
    // Moving the window away first makes an event that does nothing visible, and the second pass
    // cannot profit from the first one's result.
    window->SetPosition({5, 5, centred.z});
    layer->ProcessEvent(event);
    EXPECT_FLOAT_EQ(window->GetPosition().x, centred.x);
    EXPECT_FLOAT_EQ(window->GetPosition().y, centred.y);
  }
}

// Each button must be registered with the pad's navigation as a rectangle around its position,
// with a point to aim at 20 right of and below the centre.
TEST_F(WindowAchievementsTest, ThePadReachesTheExitAndAvatarButtons) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  ASSERT_NE(window->GetNavigation(), nullptr);
  const std::vector<Vyr::PadNavigationTarget>& targets = window->GetNavigation()->targets;
  for (const char* name : {"btnExit", "btnAvatar"}) {
    SCOPED_TRACE(name);
    auto* button = Child<Vyr::GUIWidget>(window, name);
    ASSERT_NE(button, nullptr);
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    const Vyr::Point2D<float> size = button->GetSize();
    // The target is looked up by that aiming point, as the entries are not told apart by name
    // here. The comparison is exact because both sides come from the same position.
    const auto target = std::find_if(targets.begin(), targets.end(), [&](const Vyr::PadNavigationTarget& t) {
      return t.centreX == at.x + 20 && t.centreY == at.y + 20;
    });
    ASSERT_NE(target, targets.end());
    EXPECT_FLOAT_EQ(target->left, at.x - size.x / 2);
    EXPECT_FLOAT_EQ(target->top, at.y - size.y / 2);
    EXPECT_FLOAT_EQ(target->right, at.x + size.x / 2);
    EXPECT_FLOAT_EQ(target->bottom, at.y + size.y / 2);
    EXPECT_TRUE(target->allowedDirections.empty()) << "left in every direction";
  }
}

TEST_F(WindowAchievementsTest, TheRunningGameHidesFiveNumbersAndOtherGamesShowEveryRecord) {
  std::string records;
  // Both games get numbers 1 to 62, so the rows differ only by the rule that hides some of them.
  for (int id = 1; id <= 62; ++id) records += Record(id, 0, 0, 1, 2, 3, false);
  WriteSharedGame("emw", Meta(0, records));
  Start(TwoGames());
  achievements->SetGame(OrvAchievManager::kGameId, 62);
  OrvWindowAchievements* window = OpenFromMenu();
  std::vector<std::string> names = RowNames(window);
  // One score bar and 57 achievements.
  EXPECT_EQ(names.size(), 1u + 62 - 5);
  for (int hidden : {26, 29, 31, 50, 51})
    EXPECT_EQ(std::count(names.begin(), names.end(), "achiev_" + std::to_string(hidden)), 0) << hidden;
  // The same numbers in the other game's tab are all listed; the hiding belongs to the running
  // game alone.
  window->ChangeTab(true);
  names = RowNames(window);
  EXPECT_EQ(names.size(), 1u + 62);
  EXPECT_EQ(std::count(names.begin(), names.end(), "achiev_26"), 1);
}

TEST_F(WindowAchievementsTest, OtherGamesDataIsCappedAtAGamesAchievementCount) {
  std::string records;
  // More records than a game may have, alternating between single and three-level ones so that
  // both kinds count towards the limit.
  for (int id = 1; id <= 200; ++id) records += Record(id, 3, 0, 1, 2, 3, id % 2 == 0);
  WriteSharedGame("emw", Meta(0, records));
  Start(TwoGames());
  OrvWindowAchievements* window = OpenFromMenu();
  window->ChangeTab(true);
  EXPECT_EQ(window->GetList()->GetRowCount(), 1u + OrvWindowAchievements::kMaxOtherGameAchievements);
}

TEST_F(WindowAchievementsTest, ThePodiumCountsTheUnlockedLevelsOfEachChalice) {
  Start(OnlyRunningGame());
  // The tooltip takes the reached count, the total and the chalice's name in this order.
  AddStrings("wnd_achieve_chalice_tooltip = \"\\1 of \\2 \\3\"\nachiev_bronze_locase = \"bronze\"\n"
             "achiev_silver_locase = \"silver\"\nachiev_golden_locase = \"gold\"\n");
  // Numbers 1, 2 and 5 have three levels; 3 and 4 one.
  achievements->SetGame(OrvAchievManager::kGameId, 5);
  // Entries are indexed from 0, so this is number 1. Level 2 means that its bronze and silver are
  // both reached.
  achievements->entries[0].level = 2;  // a three-level achievement at level 2
  achievements->entries[2].level = 3;  // a single-level one reached
  OrvWindowAchievements* window = OpenFromMenu();
  // Numbers 1, 2 and 5 have a bronze and a silver level, hence totals of 3. Every achievement ends
  // in gold, hence 5. Number 1 gives the bronze and silver marks, number 3 the gold one.
  EXPECT_EQ(window->GetChaliceLabel(1)->GetLabel(), "1/3");
  EXPECT_EQ(window->GetChaliceLabel(2)->GetLabel(), "1/3");
  EXPECT_EQ(window->GetChaliceLabel(3)->GetLabel(), "1/5");
  EXPECT_EQ(window->GetChaliceTip(1)->GetTooltipText(), "1 of 3 bronze");
  EXPECT_EQ(window->GetChaliceTip(3)->GetTooltipText(), "1 of 5 gold");
  // Three-level rows first, then the single-level ones, after the score bar.
  EXPECT_EQ(RowNames(window), (std::vector<std::string>{"score bar", "achiev_ 1", "achiev_ 2", "achiev_ 5",
                                                        "achiev_ 3", "achiev_ 4"}));
  auto* bar = Vyr::Cast<OrvAchieveListboxScoreBarItem>(window->GetList()->GetRow(0));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsFullMode()) << "only the first game shows badges";
}

// Builds rows directly with CreateItem to see how level, progress and number choose the colours. A
// reached level is gold, the next one is shown as in progress or as locked, and the level after
// that stays locked.
TEST_F(WindowAchievementsTest, LevelColoursFollowReachedProgressAndTheAfreshCounters) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  // Level 1 reached by an event that carried progress 0 below its maximum of 10.
  for (uint32_t number : {5u, 15u, 16u, 17u, 29u, 48u}) {
    SCOPED_TRACE(number);
    uint32_t unlocked = 0;
    // The arguments after the number are level 1 reached, progress 0, not single, and the maxima
    // 10, 20 and 30. The last one receives how many levels are unlocked.
    StrongRef<OrvAchieveListboxItem> row(window->CreateItem(1, number, nullptr, 1, 0, false, 10, 20, 30, unlocked));
    EXPECT_EQ(unlocked, 1u);
    const auto& levels = row->GetLevels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].titleColour, 0xFFFFD700u);
    EXPECT_EQ(levels[0].descriptionColour, 0xFFAA8200u);
    EXPECT_EQ(levels[0].barColour, 0xFFFFD700u);
    // A reached level shows its full maximum, 10, and not the 0 that was passed in.
    EXPECT_EQ(levels[0].progress, 10);
    // Number 5 keeps one counter through its levels, so a progress of 0 below the first maximum
    // leaves level 2 locked. The other numbers start counting again at each level, so 0 is already
    // progress towards it.
    const bool afresh = number != 5;
    EXPECT_EQ(levels[1].titleColour, afresh ? 0xFFFFFFFFu : 0xFFAAAAAAu);
    EXPECT_EQ(levels[1].descriptionColour, afresh ? 0xFFAAAAAAu : 0xFF5C5C5Cu);
    EXPECT_EQ(levels[1].barColour, afresh ? 0xFF00FD26u : 0xFF000000u);
    EXPECT_EQ(levels[2].titleColour, 0xFFAAAAAAu);
    EXPECT_EQ(levels[2].barColour, 0xFF000000u) << "a locked bar is always black";
  }
  // Progress at or above the previous maximum shows the next level in progress for every number.
  uint32_t unlocked = 0;
  // 12 is past the first maximum of 10, so level 2 is under way even for number 5, and its bar
  // shows the 12 as it is.
  StrongRef<OrvAchieveListboxItem> row(window->CreateItem(1, 5, nullptr, 1, 12, false, 10, 20, 30, unlocked));
  EXPECT_EQ(row->GetLevels()[1].titleColour, 0xFFFFFFFFu);
  EXPECT_EQ(row->GetLevels()[1].progress, 12);
  // A single-level achievement has only its third level.
  StrongRef<OrvAchieveListboxItem> single(window->CreateItem(1, 3, nullptr, 3, 0, true, 0, 0, 0, unlocked));
  ASSERT_EQ(single->GetLevels().size(), 1u);
  // The index counts from 0, so the third level is 2 even when it is the row's only one.
  EXPECT_EQ(single->GetLevels()[0].index, 2);
  // The count is set by each call and not added up: the row before had also unlocked one level,
  // yet this is 1 and not 2.
  EXPECT_EQ(unlocked, 1u);
}

// ScrollList is called with chosen frame times, so each expected position follows from speed times
// time and does not depend on the fixture's frames.
TEST_F(WindowAchievementsTest, UpDownShiftAndTheStickScrollTheList) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  Settle();
  Vyr::GUIScrollbar* bar = window->GetList()->GetScrollbar();
  ASSERT_GT(bar->GetRange(), 200u);
  // The bar shows where it stands at once.
  bar->SetSmooth(false);
  // At this length 600 units a second make 10 a call and 2400 make 40.
  const float frame = 1.0f / 60;
  // Signed, so that the comparisons with plain integers do not mix signs.
  auto position = [&] { return static_cast<int64_t>(bar->GetScrollPos()); };
  bar->SetScrollPos(100);
  Press(kUp);
  window->ScrollList(frame);
  EXPECT_EQ(position(), 90) << "600 units a second towards the top";
  Press(kShift);
  // Shift is held on top of Up: 90 - 40 = 50.
  window->ScrollList(frame);
  EXPECT_EQ(position(), 50) << "2400 with Shift";
  Press(kDown);
  window->ScrollList(frame);
  EXPECT_EQ(position(), 50) << "Up and Down together do not scroll";
  Release(kUp);
  // Up has been let go, so Down scrolls at the fast rate; a thousand calls ask for 40000 units and
  // the bar must stop at its range.
  for (int i = 0; i < 1000; ++i) window->ScrollList(frame);
  EXPECT_EQ(position(), static_cast<int64_t>(bar->GetRange())) << "never past the last page";
  Release(kDown);
  Release(kShift);
  Press(kUp);
  // Without Shift this asks for 10000 units upwards; the position must stop at 0 and not wrap
  // below it.
  for (int i = 0; i < 1000; ++i) window->ScrollList(frame);
  EXPECT_EQ(position(), 0);
  Release(kUp);
  // Closes the frame, so no key press from the first half is still pending when the stick takes
  // over.
  EndFrame();

  // The stick: a small deflection does nothing, half up moves 5000 units a second towards the top.
  Input().activePad = &pad;
  Input().padMode = 1;
  ASSERT_GT(Input().cursorUsers, 0) << "the window lets the pad drive the pointer";
  bar->SetScrollPos(300);
  // 0.15 lies inside the stick's dead zone.
  pad.leftStickY = 0.15f;
  window->ScrollList(0.01f);
  EXPECT_EQ(position(), 300);
  pad.leftStickY = 0.5f;
  // In 0.01 seconds 5000 units a second make 50, so 300 becomes 250; the opposite deflection below
  // brings it back.
  window->ScrollList(0.01f);
  EXPECT_EQ(position(), 250);
  pad.leftStickY = -0.5f;
  window->ScrollList(0.01f);
  EXPECT_EQ(position(), 300);
  Input().padMode = 0;
  // The stick is still pushed to -0.5, so just the change of input mode can explain that nothing
  // moves.
  window->ScrollList(0.01f);
  EXPECT_EQ(position(), 300) << "the stick scrolls only while the pad is the input";
}

// The same two gestures are tried in both surroundings. In the launcher each takes the window out
// of the layer; with a game running the click outside must leave it open and Escape still closes
// it.
TEST_F(WindowAchievementsTest, EscapeCloses_AClickOutsideOnlyInTheLauncher) {
  Start(OnlyRunningGame());
  // From the launcher's side menu: both close it, and the window goes away.
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "click outside");
    // Opened anew in each pass, as the pass before has closed its window.
    OpenFromMenu();
    Settle();
    ASSERT_EQ(Windows(), 1u);
    if (escape) {
      Press(kEscape);
    } else {
      MoveCursor(2, 2);
      Press(1);
    }
    // One frame has to see the press before it is released.
    Frames(1);
    Release(escape ? kEscape : 1);
    Settle();
    EXPECT_EQ(Windows(), 0u);
  }
  // While a game runs (its main menu opens the window into its own group), a click outside stays.
  LauncherGuiTest::TestGame game;
  // The window goes into a plain widget and not into the layer, so Step has to be given that
  // widget for the window to be updated.
  StrongRef<Vyr::GUIWidget> menu(new Vyr::GUIWidget("game menu"));
  StrongRef<OrvWindowAchievements> window(OrvWindowAchievements::Create());
  menu->InsertObject(window.Get(), Vyr::GUIWidget::WIDGETS);
  for (int i = 0; i < 20; ++i) Step(menu.Get());
  // Asserted before the click, so that a window still opening cannot pass for one that ignored it.
  ASSERT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  MoveCursor(2, 2);
  Press(1);
  Step(menu.Get());
  Release(1);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  Press(kEscape);
  Step(menu.Get());
  Release(kEscape);
  // Just one step has run since Escape, so the window is caught while it fades and has not yet
  // gone.
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

// Here the window is constructed and opened by hand and put in place by SwapFrame, not by Create
// and an insert. Closing it must hand control back to the frame it replaced.
TEST_F(WindowAchievementsTest, ThePauseWindowSwapsItInAndGetsControlBack) {
  Start(OnlyRunningGame());
  LauncherGuiTest::TestGame game;
  StrongRef<Vyr::GUIFrame> pause(new Vyr::GUIFrame("Pause"));
  pause->SetSize({400, 300});
  layer->InsertObject(pause.Get());
  Settle();
  StrongRef<OrvWindowAchievements> window(new OrvWindowAchievements("Achievements"));
  window->Open();
  ASSERT_TRUE(pause->SwapFrame(window.Get(), true, 0, false));
  Settle();
  EXPECT_EQ(Top(), window.Get());
  // The exit button's event closes it: the pause window comes back.
  Activate(window.Get(), OrvWindowAchievements::ID_EXIT, window->GetExitButton());
  Settle();
  EXPECT_EQ(Top(), pause.Get());
  // The achievements window has left the layer and is not merely hidden beneath the pause window.
  EXPECT_EQ(Windows(), 1u);
}

// The gallery opens on the avatar button's event, which is matched by id and by sender. A real
// click is used afterwards, so the button's own reporting is covered too.
TEST_F(WindowAchievementsTest, TheAvatarButtonOpensTheGalleryOverTheWindow) {
  Start(OnlyRunningGame());
  OrvWindowAchievements* window = OpenFromMenu();
  Settle();
  ASSERT_NE(window->GetAvatarButton(), nullptr);
  EXPECT_EQ(window->GetAvatarButton()->GetEventId(), OrvWindowAchievements::ID_AVATAR);
  // Another sender with the same id does nothing.
  Activate(window, OrvWindowAchievements::ID_AVATAR, window);
  // Time enough for a gallery to appear, had the wrong sender been accepted.
  Settle();
  EXPECT_EQ(Top(), window);
  // A click on the portrait.
  const Vyr::Point3D<float> centre = window->GetAvatarButton()->GetAbsolutePosition();
  // The portrait's position is its centre, so no offset is needed to hit it.
  MoveCursor(static_cast<int>(centre.x), static_cast<int>(centre.y));
  Press(1);
  Frames(1);
  Release(1);
  Settle();
  // The cast gives null if some other window is on top, and the assertion stops the test before
  // the pointer is used.
  auto* gallery = Vyr::Cast<OrvWindowAvatars>(Top());
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->GetName(), "Avatars");
  Activate(gallery, OrvWindowAvatars::ID_CLOSE, gallery);
  Settle();
  EXPECT_NE(Vyr::Cast<OrvWindowAchievements>(Top()), nullptr) << "closing the gallery comes back";
}

TEST_F(WindowAchievementsTest, TheSideButtonsStayHiddenWhileTheWindowIsOpen) {
  Start(OnlyRunningGame());
  auto* feedback = new OrvSideButton("feedback_button", 1);
  app->InsertObject(feedback);
  // Any value above zero would do: the open window must bring it back to 0 within one frame.
  feedback->shownTime = 3;
  OrvWindowAchievements* window = OpenFromMenu();
  Frames(1);
  EXPECT_EQ(feedback->shownTime, 0);
  EXPECT_NE(window, nullptr);
}

TEST_F(WindowAchievementsTest, WithoutItsManagersOrFrameTheWindowReportsAndStaysEmpty) {
  Start(OnlyRunningGame());
  // Dropped after Start and before the window is made, so the window meets the missing manager
  // while it fills itself.
  achievements.Reset();
  OrvWindowAchievements* window = OpenFromMenu();
  EXPECT_TRUE(log->Contains("AchievementScreen: unable to get achiev manager"));
  EXPECT_EQ(window->GetList()->GetRowCount(), 0u);
  // The layout is there, so the list and labels exist and show empty values; without the frame
  // further down even the list is null.
  EXPECT_EQ(window->GetChaliceLabel(1)->GetLabel(), "0/0");
  avatars.Reset();
  // Fills the open window again, this time without the avatar manager either.
  window->Refresh();
  EXPECT_TRUE(log->Contains("AchievementScreen: unable to get avatar manager"));

  package->files.erase("frames\\achievement.proto_frm");
  // Cleared so that the messages found next come from the window made without its frame.
  log->Clear();
  StrongRef<OrvWindowAchievements> empty(OrvWindowAchievements::Create());
  EXPECT_TRUE(log->Contains("AchievementScreen: cannot setup tabs"));
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<GUISpriteWidget>"));
  // A window without its layout still exists, but code that asks it for the list has to expect
  // null.
  EXPECT_EQ(empty->GetList(), nullptr);

  // Another game whose shared data is gone.
  AddAchievementsFrame();
  WriteSharedGame("emw", Meta(5, ""));
  // Start makes the managers again, which this test had dropped.
  Start(TwoGames());
  OrvWindowAchievements* two = OpenFromMenu();
  // Removed once the window is open: the tab was made while the data existed, and the loss shows
  // when the tab is entered.
  fs::remove(fs::path(SharedFolder()) / "metashare_emw.xml");
  two->ChangeTab(true);
  EXPECT_TRUE(log->Contains("AchievementScreen: failed to load metashare (emw)"));
  // Not even the score bar is added when the shared data cannot be read.
  EXPECT_EQ(two->GetList()->GetRowCount(), 0u);
}

}  // namespace
}  // namespace AchievWindowsTest
