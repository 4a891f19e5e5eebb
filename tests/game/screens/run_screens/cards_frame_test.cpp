// The card list window on the layout and settings files the content builder writes: how it is
// put together, which settings file it reads, how it resizes and scrolls, its title, the picks it
// completes and how it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/content/card_upgrade_config.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/screens/battle_gui/cards/card_set_fixture.h"
#include "tests/game/screens/run_screens/cards_frame_fixture.h"

namespace {

using CardsFrameTest::Fixture;
using CardsFrameTest::kSettings;
using CardsFrameTest::Measure;
using CardsFrameTest::Observer;
using CardsFrameTest::Parts;
using CardsFrameTest::Tree;

class CardsFrameWindowTest : public Fixture {};

TEST_F(CardsFrameWindowTest, IsBuiltFromItsLayoutWithTheGridAboveThePaper) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  EXPECT_EQ(window->GetName(), "Cards");
  CardGrid* grid = window->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetName(), "cards");
  std::vector<std::string> components;
  for (CardSetInput* input : grid->InputComponents()) components.push_back(input->GetName());
  // The vector comparison fixes the order of the input components as well as their names.
  EXPECT_EQ(components, (std::vector<std::string>{"mouse input", "tooltip controller", "gamepad input"}));
  EXPECT_EQ(grid->selectionMode, 0);

  // The container moved above the paper, over the whole window, with the grid where it was.
  auto* container = Vyr::Cast<Vyr::GUIWidget>(window->FindObject("card_grid_container", nullptr, DskCardsFrame::ABOVE_PAPER));
  ASSERT_NE(container, nullptr);
  // Gone from its old group, which shows that the container was moved and not added a second time.
  EXPECT_EQ(window->FindObject("card_grid_container", nullptr, DskCardsFrame::CONTROLS), nullptr);
  EXPECT_EQ(container->GetPosition().x, 0);
  EXPECT_EQ(container->GetSize().x, window->GetSize().x);
  EXPECT_EQ(container->GetSize().y, window->GetSize().y);
  // The container starts at 0 and covers the whole window, so the grid's position inside it can be
  // compared directly with its place in the layout.
  EXPECT_EQ(grid->GetPosition().x, LayoutGridAt().x);
  EXPECT_EQ(grid->GetPosition().y, LayoutGridAt().y);
  EXPECT_EQ(container->FindObject("cards"), grid);

  EXPECT_EQ(window->GetBackButton()->GetEventId(), DskCardsFrame::kBackEventId);
  EXPECT_EQ(window->GetConfirmButton()->GetEventId(), DskCardsFrame::kConfirmEventId);
  EXPECT_TRUE(window->GetCloseOnEscape());
  // The top byte of the colour is its alpha, so zero means the upgrades info starts fully
  // transparent while still being part of the window.
  EXPECT_EQ(window->GetUpgradesInfo()->GetColor().argb >> 24, 0u);
  EXPECT_FALSE(log->Contains("not found, creating"));
}

TEST_F(CardsFrameWindowTest, OpenWindowsAreListedInOpeningOrderUntilDestroyed) {
  Vyr::StrongRef<DskCardsFrame> first(new DskCardsFrame("first"));
  Vyr::StrongRef<DskCardsFrame> second(new DskCardsFrame("second"));
  // The layout file names its frame; each window keeps the name it was given.
  EXPECT_EQ(first->GetName(), "first");
  EXPECT_EQ(second->GetName(), "second");
  EXPECT_EQ(DskCardsFrame::OpenWindows(), (std::vector<DskCardsFrame*>{first.Get(), second.Get()}));
  // This drops the test's reference and the window is destroyed at once. The list holds bare
  // pointers, so it keeps no window alive, and each window has to leave it on destruction.
  first.Reset();
  EXPECT_EQ(DskCardsFrame::OpenWindows(), (std::vector<DskCardsFrame*>{second.Get()}));
  second.Reset();
  EXPECT_TRUE(DskCardsFrame::OpenWindows().empty());
}

TEST_F(CardsFrameWindowTest, ReadsTheSettingsFileOfTheCardInterfaceSize) {
  const struct {
    uint8_t cardSize;
    float cardWidth;
  } cases[] = {{0, 165}, {1, 190}, {2, 190}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.cardSize));
    // The profile has to be changed before LoadSettings, which picks the file for the size by then
    // in force. Sizes 1 and 2 both end with a card width of 190.
    game->GetDuskvaneData().settings.CurrentProfile().cardUiSize = c.cardSize;
    Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
    window->LoadSettings(kSettings);
    EXPECT_EQ(window->GetGrid()->GetCardWidth(), c.cardWidth);
    std::vector<Vyr::Object*> custom;
    window->EnumObjects(DskCardsFrame::CUSTOM, custom);
    // The loaded settings stay in the window as its one custom object, and later tests fetch them
    // from this group to change them.
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_NE(Vyr::Cast<DskCardsFrameSettings>(custom[0]), nullptr);
    EXPECT_TRUE(log->Contains("Cards window setup complete"));
  }
}

TEST_F(CardsFrameWindowTest, AMissingOrForeignSettingsFileLeavesTheConstructionDefaults) {
  // A tree whose root is another buildable class.
  Vyr::StrongRef<Vyr::GUIWidget> foreign(new Vyr::GUIWidget("impostor"));
  package->Put("frames\\cards\\foreign.vyr", Tree(foreign.Get()));
  const struct {
    const char* path;
    const char* warning;
  } cases[] = {
      {"frames\\cards\\nowhere.vyr", "Vyr::Root::OpenFile -> Could not open file frames\\cards\\nowhere.vyr in any package"},
      {"frames\\cards\\foreign.vyr", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared on each pass, or the messages of the first path would satisfy the checks for the
    // second.
    log->Clear();
    Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
    // Measured between construction and loading, so the comparisons below show that the failed
    // load changed nothing, whatever the construction defaults are.
    const Vyr::Point2D<float> size = window->GetSize();
    const float width = window->GetGrid()->GetCardWidth();
    window->LoadSettings(c.path);
    if (c.warning) {
      EXPECT_EQ(log->Count(c.warning), 1u);
    }
    // Both failures reach Setup as null settings. It logs that and returns without touching size
    // or grid, and no object enters the custom group.
    EXPECT_TRUE(log->Contains("DskCardsFrame::Setup -> null settings"));
    EXPECT_FALSE(log->Contains("Cards window setup complete"));
    EXPECT_EQ(window->GetSize().x, size.x);
    EXPECT_EQ(window->GetSize().y, size.y);
    EXPECT_EQ(window->GetGrid()->GetCardWidth(), width);
    std::vector<Vyr::Object*> custom;
    window->EnumObjects(DskCardsFrame::CUSTOM, custom);
    EXPECT_TRUE(custom.empty());
  }
}

TEST_F(CardsFrameWindowTest, SetupAppliesEverySetting) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  Vyr::StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("custom"));
  settings->size = {1400, 760};
  settings->title = "Pick two";
  settings->cardWidth = 150;
  settings->horizontalSpacing = 12;
  settings->verticalSpacing = 18;
  settings->cardsToSelect = 2;
  settings->confirmPresent = true;
  settings->cardCountInTitle = true;
  window->Setup(settings.Get());
  CardGrid* grid = window->GetGrid();
  EXPECT_EQ(window->GetLabel(), "Pick two");
  // translateTitle keeps its default of false, so the label is shown as given and not looked up in
  // the text table.
  EXPECT_FALSE(window->GetUseTable());
  EXPECT_TRUE(window->GetShowCounter());
  EXPECT_EQ(grid->GetCardWidth(), 150);
  EXPECT_EQ(grid->GetHorizontalSpacing(), 12);
  EXPECT_EQ(grid->GetVerticalSpacing(), 18);
  // The number of cards to select is enforced by the grid, which gets it as its selection limit.
  EXPECT_EQ(grid->selectionLimit, 2);
  EXPECT_EQ(window->GetSize().x, 1400);
  EXPECT_EQ(window->GetSize().y, 760);
  EXPECT_TRUE(window->IsLayoutDirty());
  EXPECT_EQ(window->GetConfirmButton()->GetParentCount(), 1u);

  // A card width below 1 (the grid divides by it) keeps the width the grid has.
  settings->cardWidth = 0;
  window->Setup(settings.Get());
  EXPECT_EQ(grid->GetCardWidth(), 150);
  EXPECT_TRUE(log->Contains("DskCardsFrame::SetGridWidth -> card width 0 below 1, kept 150"));
  // Back to a valid width, so the Setup calls that follow differ from the first one only in the
  // confirm button.
  settings->cardWidth = 150;

  // Without a confirm button the button leaves the window, and comes back when asked for again.
  settings->confirmPresent = false;
  window->Setup(settings.Get());
  // The window still returns the button while nothing is its parent, which means the object
  // outlives its removal and the same button can be put back.
  EXPECT_EQ(window->GetConfirmButton()->GetParentCount(), 0u);
  settings->confirmPresent = true;
  window->Setup(settings.Get());
  EXPECT_EQ(window->GetConfirmButton()->GetParentCount(), 1u);
}

TEST_F(CardsFrameWindowTest, ResizingMovesAndStretchesEveryPartOfTheLayout) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
    Vyr::StrongRef<DskCardsFrameSettings> settings(new DskCardsFrameSettings("custom"));
    // Both passes keep the default size of 1650 by 800, so the resize below is the same for each
    // and only the place of the buttons differs.
    settings->confirmPresent = confirm;
    window->Setup(settings.Get());
    // Measured after Setup, because Setup itself sets the size. Taken earlier, the differences
    // would not belong to the SetSize call alone.
    const Parts before = Measure(window.Get());
    window->SetSize({1450, 700});
    const Parts after = Measure(window.Get());
    // 1450 - 1650 and 700 - 800. Parts tied to the right or bottom edge move by the full
    // difference, stretched ones change their length by it, and centred ones move by half.
    const float dW = -200, dH = -100;
    EXPECT_EQ(after.grid.x, before.grid.x + dW);
    EXPECT_EQ(after.grid.y, before.grid.y + dH);
    EXPECT_EQ(after.scrollbarLength, before.scrollbarLength + dH);
    EXPECT_EQ(after.scrollbarAt.x, before.scrollbarAt.x + dW);
    EXPECT_EQ(after.separatorWidth, before.separatorWidth + dW);
    EXPECT_EQ(after.separatorAt.y, before.separatorAt.y + dH);
    EXPECT_EQ(after.hintWidth, before.hintWidth + dW);
    EXPECT_EQ(after.hintAt.y, before.hintAt.y + dH);
    // Centring 240 pixels in 1450 gives 605, where the back button stands when there is no confirm
    // button. With one, the two part by 130 each way, to 475 and 735.
    const float half = (1450 - 240) / 2.0f, side = confirm ? 130 : 0;
    EXPECT_EQ(after.backAt.x, half - side);
    EXPECT_EQ(after.confirmAt.x, half + side);
    EXPECT_EQ(after.backAt.y, before.backAt.y + dH);
    EXPECT_EQ(after.backAt.z, 0);
    EXPECT_EQ(after.backgroundAt.x, before.backgroundAt.x + dW / 2);
    EXPECT_EQ(after.backgroundAt.y, before.backgroundAt.y + dH / 2);
    // The sprite scales with the body, which is the window less a fixed 82 by 170. The width goes
    // from 1568 to 1368, a factor of about 0.872, and the height from 630 to 530, about 0.841. A
    // plain ratio of window sizes would be wrong.
    EXPECT_FLOAT_EQ(after.backgroundScale.x, before.backgroundScale.x * (1450 - 82) / (1650 - 82));
    EXPECT_FLOAT_EQ(after.backgroundScale.y, before.backgroundScale.y * (700 - 170) / (800 - 170));
    // Half the window width less 12, so 713. Unlike the other positions, this one is checked as an
    // absolute value and not as a shift.
    EXPECT_EQ(after.shadowAt.x, 1450 / 2 - 12);
    EXPECT_EQ(after.shadowAt.y, before.shadowAt.y + dH);
    EXPECT_FLOAT_EQ(after.shadowScale.x, before.shadowScale.x * (1450 - 82) / (1650 - 82));
  }
}

TEST_F(CardsFrameWindowTest, ABodyWithoutSizeKeepsItsScaleInsteadOfDividingByZero) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  // Exactly the fixed part that the body scaling subtracts, so the body is now 0 by 0 and the next
  // resize would divide by it.
  window->SetSize({82, 170});
  const Vyr::Point2D<float> scale = window->GetBackground()->GetSize();
  // The body grows back to 818 by 330, yet the scale stays as it was, because no ratio can be
  // formed from a body of zero.
  window->SetSize({900, 500});
  EXPECT_EQ(window->GetBackground()->GetSize().x, scale.x);
  EXPECT_EQ(window->GetBackground()->GetSize().y, scale.y);
}

TEST_F(CardsFrameWindowTest, TheScrollbarShowsOnlyWhileTheCardsOverflowTheGrid) {
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  Vyr::GUIScrollbar* bar = window->GetScrollbar();
  // The starting place and width are kept from before the first update, so that hiding and showing
  // the bar can both be checked against them.
  const float barX = bar->GetPosition().x, gridW = window->GetGrid()->GetSize().x;
  // One row fits: the bar stands far to the right and the grid takes its room.
  AddJournalCards(window.Get(), 3);
  // The bar's state is decided during an update; a time step of zero is enough for that and moves
  // no animation forward.
  window->UpdateWidget(0, {0, 0, 0});
  EXPECT_FALSE(window->IsScrollbarShown());
  EXPECT_EQ(bar->GetPosition().x, barX + DskCardsFrame::kScrollbarAway);
  EXPECT_EQ(window->GetGrid()->GetSize().x, gridW + DskCardsFrame::kScrollbarRoom);
  // Twenty cards overflow: it comes back.
  AddJournalCards(window.Get(), 17);
  // The grid lays out its cards first, so that its content height covers all twenty before the
  // window is sized and updated again. Without that, the update could still see the single row.
  window->GetGrid()->Layout(false);
  window->SetSize(window->GetSize());
  window->UpdateWidget(0, {0, 0, 0});
  EXPECT_TRUE(window->IsScrollbarShown());
  EXPECT_EQ(bar->GetPosition().x, barX);
  EXPECT_EQ(window->GetGrid()->GetSize().x, gridW);
  const float content = window->GetGrid()->GetContentHeight();
  EXPECT_EQ(bar->GetResolution(), uint32_t(content));
  EXPECT_EQ(bar->GetDisplayed(), uint32_t(window->GetGrid()->GetSize().y));

  // A wheel notch scrolls down by 2000 pixels a second, within the range.
  Input().Update(0.01f);
  Input().wheel = -1;
  Step(window.Get(), 0.05f);
  // One notch for 0.05 seconds: 2000 * 0.05 = 100 pixels.
  EXPECT_EQ(bar->GetStoredPos(), 100u);
  Input().wheel = -20;
  Step(window.Get(), 0.05f);
  // Twenty notches ask for another 2000 pixels, more than the content has, so the position stops
  // at the end of the range.
  EXPECT_EQ(bar->GetStoredPos(), bar->GetRange());
  // The cards follow the bar's glide up by the scrolled distance.
  for (int i = 0; i < 100; ++i) Step(window.Get(), 0.05f);
  EXPECT_EQ(window->GetGrid()->GetScrollOffset().y, -float(bar->GetRange()));
  // Taken by another widget first, the wheel scrolls nothing.
  Input().wheel = 3;
  Input().blocked = 1;
  Step(window.Get(), 0.05f);
  EXPECT_EQ(bar->GetStoredPos(), bar->GetRange());
}

// Cards given by class are shown as fresh instances the widgets keep alive; a missing class is
// logged and left out; with the pad in use the first card takes the focus.
TEST_F(CardsFrameWindowTest, CardClassesAreShownAsFreshCardsAndANullClassIsLeftOut) {
  Vyr::StrongRef<DskCardClass> strike(new DskCardClass("strike")), guard(new DskCardClass("guard"));
  // Only one class gets a cost here, so the comparison of instance and class below checks a value
  // that was really copied.
  strike->values[DskCardParams::kCostChannel] = 2;
  Vyr::StrongRef<DskCardsFrame> window = OpenWithSettings(false);
  // The pad must be in use before the cards come in, since the first card takes the focus while
  // they are being added.
  UsePad();
  log->Clear();
  // The list type is spelled out to call the AddCard that takes classes. The null stands in the
  // middle to show that the cards after it are still added, in their order.
  window->AddCard(std::vector<DskCardClass*>{strike.Get(), nullptr, guard.Get(), strike.Get()});
  EXPECT_EQ(log->Count("DskCardsFrame::AddCard -> null card class"), 1u);
  const std::vector<CardWidget*>& cards = window->GetGrid()->Cards();
  ASSERT_EQ(cards.size(), 3u);
  std::vector<std::string> shown;
  for (CardWidget* card : cards) {
    DskCardInstance* instance = CardWidgetCardProp::GetCardInstance(card);
    ASSERT_NE(instance, nullptr);
    shown.push_back(instance->GetCardClass()->GetName());
    EXPECT_EQ(instance->Params().values[DskCardParams::kCostChannel],
              instance->GetCardClass()->values[DskCardParams::kCostChannel]);
    CardWidgetCommonProperties* flags = GetCommonProperties(card);
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->selectable);
    EXPECT_FALSE(flags->draggable);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"strike", "guard", "strike"}));
  // The same class given twice yields two instances, so a change to one card would not show on the
  // other.
  EXPECT_NE(CardWidgetCardProp::GetCardInstance(cards[0]), CardWidgetCardProp::GetCardInstance(cards[2]));
  EXPECT_EQ(window->GetGrid()->GetHighlightedCard(), cards.front());
}

TEST_F(CardsFrameWindowTest, ChangingTheHeldSettingsReappliesThemAtOnce) {
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  std::vector<Vyr::Object*> custom;
  window->EnumObjects(DskCardsFrame::CUSTOM, custom);
  ASSERT_EQ(custom.size(), 1u);
  auto* settings = Vyr::Cast<DskCardsFrameSettings>(custom[0]);
  // No Setup or update is called here. The setter sends its change notice to the window as holder
  // of the settings, and the window applies them again before the call returns.
  settings->SetCardWidth(120);
  EXPECT_EQ(window->GetGrid()->GetCardWidth(), 120);
  settings->SetSize({1000, 600});
  EXPECT_EQ(window->GetSize().x, 1000);
  settings->SetCardsToSelect(4);
  EXPECT_EQ(window->GetGrid()->selectionLimit, 4);
}

TEST_F(CardsFrameWindowTest, TheTitleIsTranslatedWithTheCardCountOrShownAsItIs) {
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  // The three cards supply the "(3)" in the title checked below.
  AddJournalCards(window.Get(), 3);
  window->SetTitle("discard_pile", true);
  EXPECT_EQ(window->GetLabel(), "Discard pile (3)");
  // The label already holds the translated text with the count added, so it must not go through
  // the text table again; the finished string is no key.
  EXPECT_FALSE(window->GetUseTable());
  window->SetTitle("Unexpected pile to be shown", false);
  EXPECT_EQ(window->GetLabel(), "Unexpected pile to be shown");
  // The "Title" property sets an untranslated title.
  ASSERT_TRUE(CardSetTest::Fixture::SetProperty(window.Get(), "Title", "deck_label"));
  EXPECT_EQ(window->GetLabel(), "deck_label");
}

TEST_F(CardsFrameWindowTest, WithoutAConfirmButtonTheLastPickClosesTheWindowAndNotifiesOnce) {
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  // Set on the grid after the settings were applied; running Setup again would put the settings'
  // own number back.
  window->GetGrid()->selectionLimit = 2;
  std::vector<CardWidget*> cards = AddJournalCards(window.Get(), 4);
  Vyr::StrongRef<Observer> observer(new Observer);
  window->AddObserver(observer.Get());
  window->GetGrid()->ToggleSelection(cards[2]);
  // One pick of two is not enough: the update answers 1, the window stays open and nobody is told.
  EXPECT_EQ(window->UpdateWidget(0.01f, {0, 0, 0}), 1);
  EXPECT_TRUE(observer->picks.empty());
  window->GetGrid()->ToggleSelection(cards[0]);
  // Toggling a card only changes the grid's selection. Completion is noticed in the next update,
  // which sends the notice and starts the closing.
  window->UpdateWidget(0.01f, {0, 0, 0});
  ASSERT_EQ(observer->picks.size(), 1u);
  // The picks arrive in the order they were made, third card before first, and not in the order of
  // the grid.
  EXPECT_EQ(observer->picks[0], (std::vector<CardWidget*>{cards[2], cards[0]}));
  EXPECT_TRUE(window->IsClosed());
  // Closed does not mean gone: the window still plays its disappearance, and the updates it gets
  // meanwhile must not complete the pick a second time.
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The grid refuses a third pick, and a closed window never completes again.
  window->GetGrid()->ToggleSelection(cards[1]);
  EXPECT_EQ(window->GetGrid()->GetSelection().size(), 2u);
  window->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_EQ(observer->picks.size(), 1u);
}

TEST_F(CardsFrameWindowTest, WithAConfirmButtonThePickWaitsForIt) {
  const struct {
    int32_t limit;
    int selected;
    bool enabled;
  } cases[] = {{2, 1, false}, {2, 2, true}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit * 10 + c.selected);
    Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(true));
    window->GetGrid()->selectionLimit = c.limit;
    std::vector<CardWidget*> cards = AddJournalCards(window.Get(), 3);
    for (int i = 0; i < c.selected; ++i) window->GetGrid()->ToggleSelection(cards[i]);
    Vyr::StrongRef<Observer> observer(new Observer);
    window->AddObserver(observer.Get());
    window->UpdateWidget(0.01f, {0, 0, 0});
    Vyr::GUIButton* confirm = window->GetConfirmButton();
    EXPECT_EQ(confirm->IsEnabled(), c.enabled);
    // The tooltip is compared as a text key, so its spelling here has to match the one the window
    // uses letter for letter.
    EXPECT_EQ(confirm->GetTooltipText(), c.enabled ? "" : "cards_wnd_not_enough_celected");
    // Even a complete selection must not close this window during an update. That is the
    // difference from the window without a confirm button.
    EXPECT_TRUE(observer->picks.empty());
    EXPECT_FALSE(window->IsClosed());
    // The event goes straight to the window and not through a click, so the disabled first case
    // completes too, with its single card. An observer has to take the number of picks as it
    // comes.
    Vyr::Event activated(&Vyr::GUIEventActivated, DskCardsFrame::kConfirmEventId, confirm);
    EXPECT_EQ(window->ProcessEvent(&activated), 0);
    ASSERT_EQ(observer->picks.size(), 1u);
    EXPECT_EQ(observer->picks[0].size(), size_t(c.selected));
    EXPECT_TRUE(window->IsClosed());
  }
}

TEST_F(CardsFrameWindowTest, TheBackButtonAndACloseShortcutCloseWithoutANotice) {
  for (bool shortcut : {false, true}) {
    SCOPED_TRACE(shortcut);
    Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
    // With a limit of 1, the single pick made after closing would complete the selection if the
    // window still counted it, so the empty observer at the end means something.
    window->GetGrid()->selectionLimit = 1;
    std::vector<CardWidget*> cards = AddJournalCards(window.Get(), 2);
    Vyr::StrongRef<Observer> observer(new Observer);
    window->AddObserver(observer.Get());
    if (shortcut) {
      window->AddCloseShortcut(0x158, "X");
      EXPECT_EQ(window->Shortcuts().Count(), 1u);
      Input().Update(0.01f);
      KeyDown(0x58);
      // The shortcut is handled in a step of the window, while the back button's event below goes
      // directly to ProcessEvent. Both have to end in the same state.
      Step(window.Get());
      // Let go again, so that the key is not left held in the shared input.
      KeyUp(0x58);
    } else {
      Vyr::Event activated(&Vyr::GUIEventActivated, DskCardsFrame::kBackEventId, window->GetBackButton());
      EXPECT_EQ(window->ProcessEvent(&activated), 0);
    }
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    // The cards turn away as it closes.
    EXPECT_NE(cards[0]->FindObject("rotation", nullptr, CardWidget::ANIMATIONS), nullptr);
    // A pick after closing completes nothing.
    window->GetGrid()->ToggleSelection(cards[1]);
    window->UpdateWidget(0.01f, {0, 0, 0});
    EXPECT_TRUE(observer->picks.empty());
  }
}

// A click on the highlighted card previews its upgrades while the window is open, not once it closes
// (the pad's Y that leaves the screen below is a right click).
TEST_F(CardsFrameWindowTest, AClickPreviewsTheHighlightedCardsUpgradesOnlyWhileTheWindowIsOpen) {
  Vyr::StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI("Game Common GUI"));
  Vyr::StrongRef<DskCardClass> top(new DskCardClass("top")), next(new DskCardClass("next"));
  auto* config = new DskCardUpgradeConfig;
  config->SetUpgradeCard(next.Get());
  // The card gets the config as a child in its upgrades group, and the preview draws its
  // candidates from there.
  top->InsertObject(config, DskCardClass::UPGRADES, 1);
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing" : "open");
    Vyr::StrongRef<DskCardsFrame> window = OpenWithSettings(false);
    window->SetShowUpgradesOnClick(true);
    // As in the test of card classes, the pad has to be in use before the card is added. Otherwise
    // nothing is highlighted and the click below has no target.
    UsePad();
    window->AddCard(std::vector<DskCardClass*>{top.Get()});
    ASSERT_NE(window->GetGrid()->GetHighlightedCard(), nullptr);
    // Closing starts after the card was highlighted, so the two passes differ only in the state of
    // the window, not in what the click could reach.
    if (closing) window->SwapBack(false);
    // Held and pressed are set together, as on the first frame of a click.
    Input().keys[DskCardsFrame::kRightButton] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    Step(window.Get());
    EXPECT_EQ(window->GetUpgradePreview() != nullptr, !closing);
    // Cleared by hand so that the second pass starts with the button up.
    Input().keys[DskCardsFrame::kRightButton] = 0;
  }
}

TEST_F(CardsFrameWindowTest, TheUpgradesOfACardOpenInViewModeOverTheWindowAndFollowItsDrillDown) {
  Vyr::StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI("Game Common GUI"));
  Vyr::StrongRef<DskCardClass> top(new DskCardClass("top")), middle(new DskCardClass("middle")),
      leaf(new DskCardClass("leaf"));
  // Links one class to the next; two calls make the chain top, middle, leaf, in which the leaf has
  // no upgrades of its own.
  auto upgradeInto = [](DskCardClass* card, DskCardClass* target) {
    auto* config = new DskCardUpgradeConfig;
    config->SetUpgradeCard(target);
    card->InsertObject(config, DskCardClass::UPGRADES, 1);
  };
  upgradeInto(top.Get(), middle.Get());
  upgradeInto(middle.Get(), leaf.Get());
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  window->ShowUpgrades(top.Get());
  DskCardUpgradeFrame* preview = window->GetUpgradePreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetMode(), DskCardUpgradeFrame::MODE_VIEW);
  // Only the direct upgrade is offered. The leaf, two steps from the top card, appears once the
  // middle one is chosen.
  EXPECT_EQ(preview->GetCandidates(), std::vector<DskCardClass*>{middle.Get()});
  // While the preview stands the grid highlights nothing.
  std::vector<CardWidget*> cards = AddJournalCards(window.Get(), 1);
  // The highlight is set while the preview is open, and the step has to take it away again.
  window->GetGrid()->SetHighlighted(cards[0]);
  Step(window.Get());
  EXPECT_EQ(window->GetGrid()->GetHighlightedCard(), nullptr);

  // The preview's answer opens the next one; a class without upgrades opens none.
  DskCardUpgradeChosenEvent chosen(0, preview);
  chosen.chosenClass = middle.Get();
  window->ProcessEvent(&chosen);
  ASSERT_NE(window->GetUpgradePreview(), preview);
  EXPECT_EQ(window->GetUpgradePreview()->GetCandidates(), std::vector<DskCardClass*>{leaf.Get()});
  // Remembered so that the choice of the leaf can be shown to leave the standing preview in place,
  // neither replaced nor closed.
  DskCardUpgradeFrame* second = window->GetUpgradePreview();
  chosen.chosenClass = leaf.Get();
  window->ProcessEvent(&chosen);
  EXPECT_EQ(window->GetUpgradePreview(), second);
}

}  // namespace

namespace {

using CardsFrameTest::Fixture;

class CardsFrameControllerTest : public Fixture {
 protected:
  // Uses the absolute position because the pointer is in screen coordinates, while a widget's own
  // position counts from its parent.
  Vyr::Point2D<float> CentreOf(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    return {at.x + widget->GetSize().x / 2, at.y + widget->GetSize().y / 2};
  }
  void ExpectPointerAt(Vyr::Point2D<float> at) {
    // The pointer sits on whole pixels, so the fraction is cut off: a centre at 612.5 is expected
    // at 612.
    EXPECT_EQ(Input().cursorX, int32_t(at.x));
    EXPECT_EQ(Input().cursorY, int32_t(at.y));
  }
};

TEST_F(CardsFrameControllerTest, OnlyTheTopmostWindowTakesTheStickAmongItsButtons) {
  Vyr::StrongRef<DskCardsFrame> below(OpenWithSettings(true));
  Vyr::StrongRef<DskCardsFrame> top(OpenWithSettings(true));
  // No picks are needed, so the confirm button is enabled in both windows and can take the focus.
  for (DskCardsFrame* window : {below.Get(), top.Get()}) window->GetGrid()->selectionLimit = 0;
  // Parks the pointer at a known spot away from the buttons, so that any move made by a window can
  // be seen.
  MoveCursor(3, 4);
  Vyr::VyrController* pad = UsePad();
  // The window below never moves the pointer nor takes a focus.
  below->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_EQ(below->GetPadFocusButton(), nullptr);
  ExpectPointerAt({3, 4});

  // Without a highlighted card the last enabled button takes the focus and the pointer.
  top->UpdateWidget(0.01f, {0, 0, 0});
  ASSERT_EQ(top->GetPadFocusButton(), top->GetConfirmButton());
  ExpectPointerAt(CentreOf(top->GetConfirmButton()));

  // The steps build on each other: the focus and the last stick position carry over, so they
  // cannot be reordered. A move counts only when the stick leaves the centre, which is why the
  // second push to the left changes nothing and a return to the centre precedes the push to the
  // right. That push is slightly slanted, at 0.2 upwards, and still counts as right.
  const struct {
    const char* name;
    float x, y;
    Vyr::GUIButton* focus;
  } steps[] = {
      {"left to the back button", -1, 0, top->GetBackButton()},
      {"held left: no second step", -1, 0, top->GetBackButton()},
      {"back to the centre", 0, 0, top->GetBackButton()},
      {"right to the confirm button", 1, 0.2f, top->GetConfirmButton()},
      {"down does nothing", 0, 0, top->GetConfirmButton()},
      {"down does nothing, held", 0, -1, top->GetConfirmButton()},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    pad->leftStickX = s.x;
    pad->leftStickY = s.y;
    top->UpdateWidget(0.01f, {0, 0, 0});
    EXPECT_EQ(top->GetPadFocusButton(), s.focus);
  }
  // Up hands the focus back to the cards: the pointer goes to the grid.
  pad->leftStickX = 0;
  pad->leftStickY = 0;
  top->UpdateWidget(0.01f, {0, 0, 0});
  pad->leftStickY = 1;
  top->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_EQ(top->GetPadFocusButton(), nullptr);
  ExpectPointerAt(CentreOf(top->GetGrid()));
}

// While the overlay shows the almanac, the almanac has the controller: the window takes no focus
// and leaves the pointer where it is, until the almanac is gone.
TEST_F(CardsFrameControllerTest, TheAlmanacOverTheWindowKeepsTheController) {
  Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(true));
  // Keeps the confirm button enabled, so that the almanac is the only thing holding the focus
  // back.
  window->GetGrid()->selectionLimit = 0;
  Vyr::StrongRef<DskAlmanacGUI> almanac(new DskAlmanacGUI("Almanac", nullptr));
  common->InsertObject(almanac.Get());
  ASSERT_TRUE(common->ShowsAlmanac());
  MoveCursor(3, 4);
  UsePad();
  window->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_EQ(window->GetPadFocusButton(), nullptr);
  ExpectPointerAt({3, 4});
  common->RemoveObject(almanac.Get(), Vyr::VYR_GROUP_MULTIPLE);
  ASSERT_FALSE(common->ShowsAlmanac());
  // The same update as before, now without the almanac, takes the focus. This shows that the
  // earlier refusal came from the almanac and not from the window's own state.
  window->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_EQ(window->GetPadFocusButton(), window->GetConfirmButton());
}

TEST_F(CardsFrameControllerTest, AHighlightedCardIsScrolledIntoView) {
  Vyr::StrongRef<DskCardsFrame> window(OpenWithSettings(false));
  std::vector<CardWidget*> cards = AddJournalCards(window.Get(), 30);
  // Layout, size and update run in this order so that the bar knows about all thirty cards; the
  // assertion then makes sure there is something to scroll.
  window->GetGrid()->Layout(false);
  window->SetSize(window->GetSize());
  window->UpdateWidget(0, {0, 0, 0});
  ASSERT_TRUE(window->IsScrollbarShown());
  UsePad();
  window->FocusFirstCard();
  EXPECT_EQ(window->GetGrid()->GetHighlightedCard(), cards[0]);
  // The pointer goes to the middle of the grid and not onto the card that has the focus.
  ExpectPointerAt(CentreOf(window->GetGrid()));
  // The last card lies below the view: focusing it scrolls down.
  window->GetGrid()->SetHighlighted(cards.back());
  // Highlighting alone does not scroll; the update after it does. The check asks only that the
  // position has left 0, since the exact distance depends on the layout.
  window->UpdateWidget(0.01f, {0, 0, 0});
  EXPECT_GT(window->GetScrollbar()->GetStoredPos(), 0u);
}

}  // namespace
