// The resolution window with its list of supported modes, the display-mode dialog and the
// confirmation window's countdown, keep and revert.
#include <algorithm>

#include "engine/gui/gui_scrollbar.h"
#include "launcher/gui/window_display_mode.h"
#include "launcher/gui/window_resolution.h"
#include "launcher/gui/window_resolution_confirm.h"
#include "launcher/gui/window_resolution_mode.h"
#include "tests/launcher/gui/settings_windows_fixture.h"

namespace SettingsWindowsTest {
namespace {

// Checks the resolution list, the display-mode dialog and the confirmation that guards both. A
// choice is applied to the display at once but, where the confirmation is asked for, reaches the
// registry only on yes; when the time runs out the last saved settings return. Tests of that path
// therefore save a known state first and change settings in memory afterwards. Most windows here
// are built outside the layer and set to OPEN by hand, while the countdown and the outside clicks
// need the layer to pass on time and input.
class ResolutionWindowTest : public SettingsWindowsFixture {
 protected:
  void SetUp() override {
    SettingsWindowsFixture::SetUp();
    AddDisplayFrames();
    Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile());
    // The countdown label is put together from the last two strings with the seconds between them,
    // as in "Reverting in 8 seconds".
    const std::string text = "wnd_res_unadvised = \"not advised\"\nwnd_res_reverting_beg = \"Reverting in\"\n"
                             "wnd_res_reverting_end = \"seconds\"\n";
    strings->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(strings.Get());
  }
  // The row of the list whose label starts with the size, or -1.
  static int32_t RowOf(OrvWindowResolution& window, const std::string& size) {
    const auto& rows = window.GetList()->Rows();
    // The size is matched together with the " (" that follows it, as in "1280x1024 (5:4)", so a
    // size cannot match the beginning of a longer number.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].text.rfind(size + " (", 0) == 0) return static_cast<int32_t>(i);
    return -1;
  }
  Vyr::StrongRef<OrvWindowResolution> OpenResolution() {
    Vyr::StrongRef<OrvWindowResolution> window(new OrvWindowResolution("Game Resolution"));
    // Init is called by hand because the window is not put into the layer here; the tests find the
    // list filled and a row selected afterwards.
    window->Init();
    return window;
  }
};

TEST_F(ResolutionWindowTest, RatioNames) {
  struct Case {
    float ratio;
    const char* text;
  };
  // A ratio close to a known one gets its name: 1366/768 is 1.7786 against 1.7778 for 16:9. 1.788
  // is about 0.0102 away and falls back to two decimals, "1.79", as do 2560/1080 and 3440/1440.
  for (Case c : {Case{2560.0f / 1080.0f, "2.37"}, Case{1280.0f / 1024.0f, "5:4"}, Case{1366.0f / 768.0f, "16:9"},
                 Case{2.05f, "2.05"}, Case{1920.0f / 1080.0f, "16:9"}, Case{1920.0f / 1200.0f, "16:10"},
                 Case{1024.0f / 768.0f, "4:3"}, Case{3440.0f / 1440.0f, "2.39"}, Case{1.0f, "1:1"},
                 Case{3.0f, "3.00"}, Case{1.788f, "1.79"}})
    EXPECT_EQ(OrvWindowResolution::RatioText(c.ratio), c.text) << c.ratio;
}

TEST_F(ResolutionWindowTest, ListShowsTheModesReversedWithRatiosAndUnadvisedMarks) {
  adapterModes = {{800, 600, 60}, {1280, 1024, 60}, {1366, 768, 60}, {1920, 1080, 60}, {2560, 1080, 60}};
  Display(1366, 768, 0);
  Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
  const std::vector<OrvDisplayMode>& modes = OrvSettings::Instance()->GetSupportedModes();
  const auto& entries = window->GetEntries();
  ASSERT_EQ(entries.size(), modes.size());
  // front() and back() below need at least one entry, so an empty list stops the test here.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().mode, modes.back()) << "the settings' order reversed";
  EXPECT_EQ(entries.back().mode, modes.front());
  const auto& rows = window->GetList()->Rows();
  ASSERT_EQ(rows.size(), entries.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, entries[i].label);
    // ModeOfRow depends on this index, so the rows have to be filled from the records in the same
    // order.
    EXPECT_EQ(rows[i].data, i) << "a row holds the index of the window's own record";
  }
  struct Mark {
    const char* size;
    const char* label;
    bool unadvised;
  };
  for (Mark m : {Mark{"800x600", "800x600 (4:3)", true}, Mark{"1280x1024", "1280x1024 (5:4)", true},
                 Mark{"1366x768", "1366x768 (16:9)", false}, Mark{"1920x1080", "1920x1080 (16:9)", true}}) {
    const int32_t row = RowOf(*window, m.size);
    // RowOf gives -1 for a missing size, which as a size_t would become a huge index, so the test
    // must stop before the cast.
    ASSERT_GE(row, 0) << m.size;
    EXPECT_EQ(rows[static_cast<size_t>(row)].text, m.label);
    EXPECT_EQ(rows[static_cast<size_t>(row)].secondText, m.unadvised ? "not advised" : "") << m.size;
  }
  // As large as the monitor fits only in full screen.
  Display(1366, 768, 1);
  // The list is built anew for full screen, and 1920x1080, marked in window mode, loses its mark.
  // The entries and rows taken above belong to the window replaced here, so the list is fetched
  // again.
  window = OpenResolution();
  EXPECT_EQ(window->GetList()->Rows()[static_cast<size_t>(RowOf(*window, "1920x1080"))].secondText, "");
  EXPECT_EQ(window->GetList()->GetSelected(), RowOf(*window, "1366x768"));
  EXPECT_FALSE(window->GetList()->GetScrollbar()->IsSmooth()) << "the list jumps";
}

TEST_F(ResolutionWindowTest, ApplyingTheCurrentSizeOnlyCloses) {
  Display(1600, 900, 1);
  Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
  window->SetState(Vyr::GUIFrame::OPEN);
  // The test makes sense only if the current size is the selected one; a missing row would
  // otherwise look like a case of nothing to apply.
  ASSERT_EQ(window->GetList()->GetSelected(), RowOf(*window, "1600x900"));
  displayApplied = 0;
  Activate(window.Get(), OrvWindowResolution::ID_APPLY, window.Get());
  EXPECT_EQ(displayApplied, 0);
  EXPECT_EQ(window->GetSwapTarget(), nullptr);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

TEST_F(ResolutionWindowTest, ApplyInWindowModeSavesAtOnceAndElsewhereAsks) {
  for (uint8_t mode : {0, 1}) {
    SCOPED_TRACE(int(mode));
    Display(1280, 720, mode);
    // Saving puts 1280x720 into the registry, so "1600x900" can be found there only if applying
    // saved it.
    OrvSettings::Instance()->Save();
    Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
    window->SetState(Vyr::GUIFrame::OPEN);
    window->GetList()->SetSelected(RowOf(*window, "1600x900"));
    displayApplied = 0;
    Activate(window.Get(), OrvWindowResolution::ID_APPLY, window.Get());
    EXPECT_EQ(displayApplied, 1);
    // The display changes in both modes; what differs is whether the registry follows at once or
    // waits for the confirmation.
    EXPECT_EQ(root->GetSettings().width, 1600);
    const bool saved = RegistryValue("ScreenResolution") == "1600x900";
    if (mode == 0) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_NE(Vyr::Cast<OrvWindowResolutionConfirm>(window->GetSwapTarget()), nullptr);
    }
  }
}

TEST_F(ResolutionWindowTest, WithoutTheCurrentSizeNothingIsSelectedAndApplyDoesNothing) {
  // 1000x700 is not in the list, so no row matches. Applying then leaves the window open, unlike
  // applying the current size, which closes it.
  Display(1000, 700, 0);
  Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
  window->SetState(Vyr::GUIFrame::OPEN);
  EXPECT_EQ(window->GetList()->GetSelected(), -1);
  Activate(window.Get(), OrvWindowResolution::ID_APPLY, window.Get());
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  EXPECT_EQ(OrvSettings::Instance()->GetResolutionWidth(), 1000);
}

TEST_F(ResolutionWindowTest, RowsReachOnlyTheWindowsOwnRecords) {
  Display(1280, 720, 0);
  Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
  window->SetState(Vyr::GUIFrame::OPEN);
  // A row whose data is not an index of the window's list stands for no mode.
  const int32_t row = window->GetList()->AddItem("9999x9999 (1:1)", "", 0xFFFFFFFFu);
  EXPECT_EQ(window->ModeOfRow(row), nullptr);
  // -1 is what the list reports when nothing is selected, and row + 1 lies just past its end; both
  // must give null.
  EXPECT_EQ(window->ModeOfRow(-1), nullptr);
  EXPECT_EQ(window->ModeOfRow(row + 1), nullptr);
  window->GetList()->SetSelected(row);
  Activate(window.Get(), OrvWindowResolution::ID_APPLY, window.Get());
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  EXPECT_EQ(OrvSettings::Instance()->GetResolutionWidth(), 1280);
  // Filling again rebuilds the rows with the records.
  window->BuildModeList();
  window->FillList();
  EXPECT_EQ(window->GetList()->Rows().size(), window->GetEntries().size());
}

TEST_F(ResolutionWindowTest, EscapeCancelsAndAClickOutsideCancelsOnlyWithoutAGame) {
  Display(1280, 720, 0);
  // 0 is Escape, 1 a click outside with no game, and 2 the same click while a game runs, which
  // must leave the window open.
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    layer->Release();
    layer = new OrvGUILayer();
    layer->AddRef();
    Vyr::StrongRef<OrvWindowResolution> window = OpenResolution();
    layer->InsertObject(window.Get());
    Settle();
    if (how == 0) {
      Key(27);
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    } else if (how == 1) {
      ClickAt(3, 3);
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    } else {
      RunningGame game;
      ClickAt(3, 3);
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
    }
  }
}

// Adds nothing to the fixture and gives the dialog's tests a suite name of their own, with the
// resolution helpers still at hand.
class DisplayModeTest : public ResolutionWindowTest {};

TEST_F(DisplayModeTest, TheActiveModeOnlyStaysPressed) {
  Display(1920, 1080, 2);
  Vyr::StrongRef<OrvWindowResolutionMode> dialog(new OrvWindowResolutionMode("Window Mode"));
  dialog->SetState(Vyr::GUIFrame::OPEN);
  for (int mode = 0; mode < 3; ++mode) {
    ASSERT_NE(dialog->GetModeButton(mode), nullptr);
    // One number serves as button index, event id and window mode, so the id sent with an
    // activation is also the mode chosen.
    EXPECT_EQ(dialog->GetModeButton(mode)->GetEventId(), mode);
    EXPECT_EQ(dialog->GetModeButton(mode)->down, mode == 2) << mode;
  }
  Vyr::GUIButton* borderless = dialog->GetModeButton(2);
  borderless->down = false;  // a click toggled it up
  displayApplied = 0;
  Activate(dialog.Get(), 2, borderless);
  // Choosing the active mode puts its button back down and applies nothing, so one button stays
  // pressed to show the mode in force.
  EXPECT_TRUE(borderless->down);
  EXPECT_EQ(displayApplied, 0);
  EXPECT_EQ(dialog->GetSwapTarget(), nullptr);
  // An activation whose sender is no button does nothing.
  Activate(dialog.Get(), 1, dialog.Get());
  EXPECT_EQ(OrvSettings::Instance()->GetFullscreen(), 2);
}

TEST_F(DisplayModeTest, ANewModeCountsDownAndRevertsEverythingAfterEightSeconds) {
  Display(1920, 1080, 2);
  // The saved 1920x1080 borderless state is what the countdown returns to, so it has to be stored
  // before the changes below.
  ASSERT_TRUE(OrvSettings::Instance()->Save());
  // The resolution window is open behind: its row follows the revert.
  Vyr::StrongRef<OrvWindowResolution> resolutions = OpenResolution();
  const int32_t savedRow = RowOf(*resolutions, "1920x1080");
  ASSERT_GE(savedRow, 0);
  // The size is changed in memory as well, so the revert is seen to restore size and mode together
  // and not just the mode the dialog changed.
  OrvSettings::Instance()->SetResolution(1600, 900, false);
  resolutions->GetList()->SetSelected(RowOf(*resolutions, "1600x900"));

  Vyr::StrongRef<OrvWindowResolutionMode> dialog(new OrvWindowResolutionMode("Window Mode"));
  layer->InsertObject(dialog.Get());
  Settle();
  Activate(dialog.Get(), 1, dialog->GetModeButton(1));
  EXPECT_EQ(OrvSettings::Instance()->GetFullscreen(), 1);
  EXPECT_EQ(root->GetSettings().windowMode, 1) << "applied at once";
  EXPECT_TRUE(dialog->GetModeButton(1)->down);
  EXPECT_FALSE(dialog->GetModeButton(2)->down);
  auto* confirm = Vyr::Cast<OrvWindowResolutionConfirm>(dialog->GetSwapTarget());
  ASSERT_NE(confirm, nullptr);
  // The confirmation is read after it has handed back to the dialog, so the test keeps a reference
  // of its own.
  Vyr::StrongRef<OrvWindowResolutionConfirm> hold(confirm);
  ASSERT_NE(confirm->GetRevertingLabel(), nullptr);
  EXPECT_EQ(confirm->GetRevertingLabel()->GetLabel(), "Reverting in 8 seconds");

  std::vector<int32_t> shown = {confirm->GetShownSeconds()};
  float elapsed = 0;
  // The limit of 20 seconds ends the loop if the countdown never expires, so a fault fails the
  // test instead of hanging it.
  while (confirm->GetRemaining() > OrvWindowResolutionConfirm::kExpired && elapsed < 20) {
    Step(0.25f);
    elapsed += 0.25f;
    // A value is stored only when it differs from the last one, so four steps a second still give
    // one entry for each number shown.
    if (shown.back() != confirm->GetShownSeconds()) shown.push_back(confirm->GetShownSeconds());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_GE(elapsed, 8.0f) << "the revert starts once eight seconds have passed";
  // Steps of 0.25 add up without rounding: 32 of them make 8.0 seconds, and one more is allowed
  // for the step that notices the end.
  EXPECT_LE(elapsed, 8.25f);
  EXPECT_EQ(confirm->GetRevertingLabel()->GetLabel(), "Reverting in 0 seconds");
  OrvSettings* settings = OrvSettings::Instance();
  EXPECT_EQ(settings->GetFullscreen(), 2);
  EXPECT_EQ(settings->GetResolutionWidth(), 1920);
  EXPECT_EQ(root->GetSettings().windowMode, 2);
  // The list behind was moved to 1600x900 by hand, so finding the old row selected proves that the
  // revert reached that window too.
  EXPECT_EQ(resolutions->GetList()->GetSelected(), savedRow);
  EXPECT_TRUE(dialog->GetModeButton(2)->down);
  EXPECT_FALSE(dialog->GetModeButton(1)->down);
  Settle();
  EXPECT_EQ(confirm->GetState(), Vyr::GUIFrame::SWAPPING_OUT) << "the dialog came back";
}

TEST_F(DisplayModeTest, YesKeepsAndSavesTheNewSetting) {
  Display(1920, 1080, 2);
  ASSERT_TRUE(OrvSettings::Instance()->Save());
  Vyr::StrongRef<OrvWindowResolutionMode> dialog(new OrvWindowResolutionMode("Window Mode"));
  dialog->SetState(Vyr::GUIFrame::OPEN);
  OrvSettings::Instance()->SetResolution(1600, 900, false);
  // Here even the change to window mode asks for confirmation, whereas the resolution window saves
  // at once in that mode.
  Activate(dialog.Get(), 0, dialog->GetModeButton(0));
  auto* confirm = Vyr::Cast<OrvWindowResolutionConfirm>(dialog->GetSwapTarget());
  ASSERT_NE(confirm, nullptr);
  // The new mode is in force but not yet stored, so the "0" found after yes comes from the answer.
  EXPECT_NE(RegistryValue("Fullscreen"), "0");
  confirm->SetState(Vyr::GUIFrame::OPEN);
  Activate(confirm, OrvWindowResolutionConfirm::ID_YES, confirm->GetYesButton());
  EXPECT_EQ(RegistryValue("Fullscreen"), "0");
  // Yes saves all settings held in memory, including the size that was changed before the dialog
  // was used.
  EXPECT_EQ(RegistryValue("ScreenResolution"), "1600x900");
  EXPECT_EQ(OrvSettings::Instance()->GetFullscreen(), 0);
}

// Without its frame the confirmation cannot be answered: it is given up with an error box and the
// previous mode comes back at once instead of staying unconfirmed.
TEST_F(DisplayModeTest, AConfirmationWithoutItsFrameRevertsAtOnce) {
  package->files.erase("frames\\confirm_resolution.proto_frm");
  std::vector<Vyr::StrongRef<Vyr::GUIFrame>> boxes;
  // The lambda refers to the local vector that keeps the box alive, so the hook is cleared at the
  // end, before the vector goes.
  GetOrvGuiHooks().showAboveAll = [&](Vyr::GUIFrame* box) { boxes.emplace_back(box); };
  Display(1920, 1080, 2);
  ASSERT_TRUE(OrvSettings::Instance()->Save());
  // Full screen is set without saving, which leaves the stored borderless mode as the one to
  // return to.
  OrvSettings::Instance()->SetFullscreen(1, false);
  Vyr::StrongRef<OrvWindowResolutionConfirm> confirm(OrvWindowResolutionConfirm::Open());
  EXPECT_TRUE(confirm->IsAbandoned());
  EXPECT_EQ(boxes.size(), 1u);
  // The mode is back before the window enters the layer or any time passes, so the revert comes
  // from opening it and not from the countdown.
  EXPECT_EQ(OrvSettings::Instance()->GetFullscreen(), 2);
  layer->InsertObject(confirm.Get());
  Step(0.25f);
  EXPECT_EQ(confirm->FirstParentLink(), nullptr);
  GetOrvGuiHooks().showAboveAll = nullptr;
}

TEST_F(DisplayModeTest, AClickOutsideClosesTheDialogOnlyWithoutAGame) {
  Vyr::StrongRef<OrvWindowResolutionMode> dialog(new OrvWindowResolutionMode("Window Mode"));
  layer->InsertObject(dialog.Get());
  Settle();
  {
    // The running game ends with this block, so the second click is the first one that may close
    // the dialog.
    RunningGame game;
    ClickAt(2, 2);
    EXPECT_EQ(dialog->GetState(), Vyr::GUIFrame::OPEN);
  }
  ClickAt(2, 2);
  EXPECT_EQ(dialog->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

}  // namespace
}  // namespace SettingsWindowsTest
