// The join popups on their built frames: the status text, the buttons and the keys, the second
// button's place, and the quick-play popup's lobby list.
#include "game/screens/coop_screens/character_select_custom_popup.h"
#include "game/screens/coop_screens/character_select_join_popup.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "game/screens/coop_screens/join_popups.h"
#include "game/screens/coop_screens/lobby_quickplay_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/string_table.h"
#include "launcher/gui/widget_list.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_join_popup_frames.h"

namespace {

using Vyr::StrongRef;

// Escape's key code, used by Press as an index into the input state's keys.
constexpr int kEscape = 27;

// Takes the popup as a child and records what it sends up.
class Holder : public Vyr::GUIWidget {
 public:
  Holder() : Vyr::GUIWidget("holder") {}
  // Event kinds are told apart by the address of their kind object, not by a name. Other kinds are
  // dropped without a record, so an empty heard means none of these three arrived.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskJoinPopupCancelEvent) heard.push_back("cancel");
    else if (event->kind == &DskJoinPopupPlayAndSearchEvent) heard.push_back("play and search");
    else if (event->kind == &DskLobbyQuickplaySelectedEvent) {
      heard.push_back("selected");
      // The cast is made only after the kind has matched. The sender is kept as a bare pointer,
      // good for comparing while the selector lives.
      selected = static_cast<Vyr::Event*>(event)->sender;
    }
    return 0;
  }
  std::vector<std::string> heard;
  Vyr::Object* selected = nullptr;
};

// Builds the popup frames into a scratch folder and mounts it as a package, so the popups bind to
// real built frames. Tests that need to see outgoing events put the popup into holder.
class JoinPopupTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    folder = VyrTest::MakeScratchFolder("join_popups");
    std::string error;
    // A failed assertion here keeps the test body from running, so no popup is created without its
    // frames.
    ASSERT_TRUE(Vyr::Content::BuildDskJoinPopupFrames(folder.string(), error)) << error;
    root->InsertObject(new Vyr::FolderPackage(folder.string()), Vyr::Root::PACKAGES);
    holder = new Holder;
  }
  void TearDown() override {
    holder.Reset();
    // Clears the keys a test pressed so they don't stay down. The base teardown comes last, the
    // reverse of SetUp, where it ran first.
    root->GetInputState().Reset();
    FreshRootTest::TearDown();
  }
  void Press(std::initializer_list<int> keys) {
    Vyr::InputState& input = root->GetInputState();
    // Starting from a clean state means exactly the listed keys are down, whatever an earlier call
    // set.
    input.Reset();
    for (int key : keys) input.keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  }
  // Makes distinguishable heroes: Entry(3) holds {"knight", 3, 0}, {"knight", 4, 1} and {"knight",
  // 5, 2}. Entry(0) has none.
  static DskLobbyAdvancedSearch::Entry Entry(int heroes) {
    DskLobbyAdvancedSearch::Entry entry;
    for (int i = 0; i < heroes; ++i) entry.characters.push_back({"knight", 3 + i, i});
    return entry;
  }

  std::filesystem::path folder;
  StrongRef<Holder> holder;
};

TEST_F(JoinPopupTest, TheCustomPopupBindsItsFrameAndCentresCancel) {
  StrongRef<DskCharacterSelectCustomPopup> popup(new DskCharacterSelectCustomPopup);
  // The log line would show that a part was missing from the built frames and had been made up on
  // the spot.
  EXPECT_FALSE(log->Contains("not found, creating"));
  EXPECT_EQ(popup->GetName(), "Join Popup");
  Vyr::GUIButton* cancel = popup->GetCancelButton();
  EXPECT_EQ(cancel->GetEventId(), DskCharacterSelectJoinPopup::kCancelId);
  EXPECT_EQ(popup->GetSecondButton()->GetEventId(), DskCharacterSelectJoinPopup::kSecondId);
  // Hidden means detached from the popup, not merely invisible; ShowSecondButton gives it its
  // parent.
  EXPECT_EQ(popup->GetSecondButton()->GetParentCount(), 0u) << "hidden until the flow allows it";
  EXPECT_FLOAT_EQ(cancel->GetPosition().x + cancel->GetSize().x / 2, popup->GetSize().x / 2);
}

TEST_F(JoinPopupTest, TheStatusIsAStringIdOrTheIdsTextWithItsParameter) {
  // The file text holds \1, the place where the first parameter goes; the other backslashes are
  // C++ escapes.
  const std::string line = "quickplay_join_searching = \"Searching... \\1%\"\n";
  StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile);
  strings->Bytes().assign(line.begin(), line.end());
  // The table is filled from memory and has to be loaded before SetStatus, which builds the
  // parameter text from it.
  Vyr::Root::Get()->GetStringTable().Load(strings.Get());
  StrongRef<DskCharacterSelectCustomPopup> popup(new DskCharacterSelectCustomPopup);
  // A plain status stays an id for the label to look up, and its parameter is ignored, as the
  // second row shows. Otherwise the label gets finished text and skips the table: the bare id
  // without a parameter, or "Searching... 40%" once 40 replaces \1.
  const struct {
    std::optional<std::string> parameter;
    bool plain;
    const char* label;
    bool table;
  } cases[] = {
      {std::nullopt, true, "quickplay_join_searching", true},
      {"40", true, "quickplay_join_searching", true},
      {std::nullopt, false, "quickplay_join_searching", false},
      {"40", false, "Searching... 40%", false},
  };
  for (const auto& c : cases) {
    // The same popup takes all the cases in turn, so a label or table flag left over from the
    // previous case would show.
    popup->SetStatus("quickplay_join_searching", c.parameter, c.plain);
    EXPECT_EQ(popup->GetLabel()->GetLabel(), c.label);
    EXPECT_EQ(popup->GetLabel()->GetUseTable(), c.table);
  }
}

TEST_F(JoinPopupTest, EscapeCancelsOnlyWhileCancelIsEnabled) {
  StrongRef<DskCharacterSelectCustomPopup> popup(new DskCharacterSelectCustomPopup);
  // Events the popup sends go up to its parent, so without this nothing would be recorded.
  holder->InsertObject(popup.Get());
  popup->SetButtonsEnabled(false);
  Press({kEscape});
  popup->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_TRUE(holder->heard.empty());
  popup->SetButtonsEnabled(true);
  // The key is pressed anew so that this update sees a fresh press, whatever the first one did
  // with the key state.
  Press({kEscape});
  popup->UpdateWidget(0.016f, {0, 0, 0});
  EXPECT_EQ(holder->heard, std::vector<std::string>{"cancel"});

  // The buttons' clicks.
  holder->heard.clear();
  // Clicks are fed in as activation events carrying the button's id and sender, with no pointer
  // involved. The same event is sent before and after the button is shown, so only its being shown
  // can change the outcome.
  Vyr::Event second(&Vyr::GUIEventActivated, DskCharacterSelectJoinPopup::kSecondId, popup->GetSecondButton());
  popup->ProcessEvent(&second);
  EXPECT_TRUE(holder->heard.empty()) << "the hidden second button sends nothing";
  popup->ShowSecondButton();
  popup->ProcessEvent(&second);
  Vyr::Event cancel(&Vyr::GUIEventActivated, DskCharacterSelectJoinPopup::kCancelId, popup->GetCancelButton());
  popup->ProcessEvent(&cancel);
  EXPECT_EQ(holder->heard, (std::vector<std::string>{"play and search", "cancel"}));
  holder->RemoveObject(popup.Get());
}

TEST_F(JoinPopupTest, TheSecondButtonStandsLeftOfCancelAroundTheCentre) {
  for (bool advanced : {false, true}) {
    StrongRef<DskCharacterSelectJoinPopup> popup;
    if (advanced)
      popup = new DskCharacterSelectQuickplayPopup;
    else
      popup = new DskCharacterSelectCustomPopup;
    // Disabled before the second button is shown, so the check below can tell a copied state from
    // a default one.
    popup->SetButtonsEnabled(false);
    Vyr::GUIButton* cancel = popup->GetCancelButton();
    Vyr::GUIButton* second = popup->GetSecondButton();
    // Read beforehand because showing the second button may move the two sideways but not up or
    // down.
    const float cancelY = cancel->GetPosition().y, secondY = second->GetPosition().y;
    popup->ShowSecondButton();
    EXPECT_TRUE(popup->IsSecondShown());
    EXPECT_EQ(second->GetParentCount(), 1u);
    EXPECT_FALSE(second->IsEnabled()) << "it takes the cancel button's state";
    const float centre = popup->GetSize().x / 2;
    // The buttons end up 20 apart around the middle. In a popup 400 wide the centre is 200, so
    // Cancel starts at 210 and the second button ends at 190.
    EXPECT_FLOAT_EQ(cancel->GetPosition().x, centre + 10);
    EXPECT_FLOAT_EQ(second->GetPosition().x + second->GetSize().x, centre - 10);
    EXPECT_FLOAT_EQ(cancel->GetPosition().y, cancelY);
    EXPECT_FLOAT_EQ(second->GetPosition().y, secondY);
    popup->SetButtonsEnabled(true);
    EXPECT_TRUE(second->IsEnabled());
  }
}

TEST_F(JoinPopupTest, TheLobbyListHasOneSelectorPerEntryWithItsHeroesSideBySide) {
  StrongRef<DskCharacterSelectQuickplayPopup> popup(new DskCharacterSelectQuickplayPopup);
  EXPECT_FALSE(log->Contains("not found, creating"));
  popup->SetLobbies({Entry(3), Entry(1), Entry(2)});
  std::vector<DskLobbyQuickplaySelector*> selectors = popup->GetSelectors();
  ASSERT_EQ(selectors.size(), 3u);
  std::vector<float> xs;
  for (Vyr::GUIWidget* summary : selectors[0]->GetCharacterWidgets()) xs.push_back(summary->GetPosition().x);
  // Positions are relative to the parent, starting at 0 with a step of 310 for each further hero.
  EXPECT_EQ(xs, (std::vector<float>{0, 310, 620}));
  // Asked again because the selectors and hero summaries were made after the first check.
  EXPECT_FALSE(log->Contains("not found, creating"));

  // Fewer entries later: the first selectors are reused, the rest go.
  DskLobbyQuickplaySelector* first = selectors[0];
  popup->SetLobbies({Entry(1)});
  selectors = popup->GetSelectors();
  ASSERT_EQ(selectors.size(), 1u);
  // The same pointer proves reuse, and the next check that its three heroes were cut down to the
  // new entry's one.
  EXPECT_EQ(selectors[0], first);
  EXPECT_EQ(first->GetCharacterWidgets().size(), 1u);
  popup->SetLobbies({});
  EXPECT_TRUE(popup->GetSelectors().empty());
}

TEST_F(JoinPopupTest, APickedLobbyReachesThePopupsParentUnlessTheListIsLocked) {
  StrongRef<DskCharacterSelectQuickplayPopup> popup(new DskCharacterSelectQuickplayPopup);
  holder->InsertObject(popup.Get());
  popup->SetLobbies({Entry(1), Entry(2)});
  DskLobbyQuickplaySelector* picked = popup->GetSelectors()[1];
  // The button is found by type among the selector's child widgets; Cast gives null for the
  // others, so the loop stops at the first button.
  std::vector<Vyr::Object*> children;
  picked->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  Vyr::GUIButton* button = nullptr;
  for (Vyr::Object* child : children)
    if ((button = Vyr::Cast<Vyr::GUIButton>(child))) break;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsEnabled());
  Vyr::Event click(&Vyr::GUIEventActivated, 0, button);
  picked->ProcessEvent(&click);
  EXPECT_EQ(holder->heard, std::vector<std::string>{"selected"});
  // The sender that arrives is the selector, not the button clicked inside it, so a receiver can
  // tell which lobby was picked.
  EXPECT_EQ(holder->selected, picked);

  popup->SetSelectable(false);
  EXPECT_FALSE(button->IsEnabled());
  // The lock has to outlast a new list: going from two entries to three keeps the old selectors
  // and adds one, and the buttons in all of them must be disabled.
  popup->SetLobbies({Entry(1), Entry(2), Entry(1)});
  for (DskLobbyQuickplaySelector* selector : popup->GetSelectors()) {
    std::vector<Vyr::Object*> inside;
    selector->EnumObjects(Vyr::GUIWidget::WIDGETS, inside);
    for (Vyr::Object* child : inside)
      if (auto* b = Vyr::Cast<Vyr::GUIButton>(child)) { EXPECT_FALSE(b->IsEnabled()); }
  }
  holder->RemoveObject(popup.Get());
}

}  // namespace
