// The almanac screen over the built files: the sections arrive from the worker, the buttons slide in
// and out, the labels follow the pad and the current section, closing takes 0.325 s whatever asks
// for it, and opening and closing many times while frames draw joins every worker.
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_gui.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/main_thread.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/almanac_cards.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/screens/almanac/almanac_fixture.h"

namespace {

using Vyr::StrongRef;
using namespace DskAlmanac;

// The screen is opened under a recording parent, whose closedEvents count is how these tests see
// the screen ask to be removed.
class AlmanacGuiTest : public AlmanacTest::AlmanacFixture {
 protected:
  // Opening only starts the worker. The sections exist after a later update has taken over its
  // data, so a test that needs them calls FinishWorker first. A null class opens the screen
  // without a hero.
  StrongRef<DskAlmanacGUI> Open(DskCharacterClass* heroClass = nullptr) {
    StrongRef<DskAlmanacGUI> gui(new DskAlmanacGUI("Almanac", heroClass));
    parent->InsertObject(gui.Get());
    return gui;
  }
  // Until the frame has fully appeared (and the buttons are in).
  void Appear(DskAlmanacGUI* gui) {
    // The loop is bounded at 600 steps of 1/60 s, ten seconds of screen time, so a screen that
    // never appears fails the check below instead of hanging the run. That check leaves only this
    // helper, and the calling test goes on.
    for (int i = 0; i < 600 && !gui->AreButtonsShown(); ++i) Step(gui);
    ASSERT_TRUE(gui->AreButtonsShown());
  }
  // The pressed bit is or-ed in, so other bits of the key's state stay. The key stays down until
  // ReleaseKeys clears it, so each press is followed by one step and a release, or later steps
  // would see it again.
  void PressEscape() { root->GetInputState().keys[27] |= Vyr::KEY_PRESSED; }
  void ReleaseKeys() { root->GetInputState().keys[27] = 0; }

  // The closing test puts a new recorder here for each of its rounds, so that closedEvents starts
  // from zero again.
  StrongRef<AlmanacTest::Recorder> parent{new AlmanacTest::Recorder};
};

TEST_F(AlmanacGuiTest, TheScreenBindsItsLayoutAndTheFrameStartsWithItsSpinnerAndWorker) {
  StrongRef<DskAlmanacGUI> gui = Open();
  DskAlmanacFrame* frame = gui->GetAlmanacFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetName(), "Almanac frame");
  EXPECT_FALSE(frame->GetBlockInput());
  // Either state will do, a suspended post-process or none active: what matters is that none runs
  // while the frame starts.
  EXPECT_TRUE(frame->IsPostProcessSuspended() || !frame->IsPostProcessActive());
  EXPECT_EQ(frame->GetCloseButton()->GetEventId(), kCloseId);
  ASSERT_NE(gui->GetInputBlocker(), nullptr);
  // The bar waits off the screen until the frame has appeared.
  EXPECT_FALSE(gui->AreButtonsShown());
  // No parent means the bar is detached from the widget tree, not merely moved out of view.
  EXPECT_EQ(gui->GetButtonBar()->GetParentCount(), 0u);
  const std::pair<int32_t, int32_t> ids[] = {{CARDS, CARDS_ID},         {COMPLETION, COMPLETION_ID},
                                             {ARTIFACTS, ARTIFACTS_ID}, {COMPANIONS, COMPANIONS_ID},
                                             {COSMETICS, COSMETICS_ID}};
  for (const auto& [section, id] : ids) {
    ASSERT_NE(gui->GetSectionButton(section), nullptr) << section;
    EXPECT_EQ(gui->GetSectionButton(section)->GetEventId(), id);
    EXPECT_EQ(DskAlmanacGUI::SectionFromEventId(id), section);
  }
  EXPECT_EQ(DskAlmanacGUI::SectionFromEventId(7), ARTIFACTS);
  // Section 9 lies outside the five sections, and the label then falls back to that of the
  // artifacts.
  EXPECT_STREQ(SectionLabel(9), "almanac_artifacts");
  FinishWorker(gui.Get());
  // Read once the worker has ended: it logs too.
  for (const std::string& line : log->lines)
    EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
  // The frame lets go of its worker at the hand-over, so a null worker together with filled
  // sections marks its end.
  EXPECT_EQ(frame->GetWorker(), nullptr);
  EXPECT_EQ(frame->GetSections().size(), 5u);
  EXPECT_EQ(frame->GetSpinner()->GetParentCount(), 0u) << "the spinner goes with the hand-over";
  EXPECT_TRUE(gui->IsContentReady());
  // Cards first.
  EXPECT_EQ(frame->GetCurrentSectionWidget(), frame->GetSections().at(CARDS).Get());
  // The label is a string table key, not the shown text; the table flag checked next makes the
  // widget look it up.
  EXPECT_EQ(frame->GetLabel(), "almanac_cards_title");
  EXPECT_TRUE(frame->GetUseTable());
}

TEST_F(AlmanacGuiTest, TheWorkerReadsTheSectionsDataAndTheMainThreadMakesTheirWidgetsAtTheHandOver) {
  // The counter may already hold widgets made by earlier tests in the same process, so the test
  // compares with the value from before the opening and not with zero.
  const uint64_t madeOffMain = Vyr::MadeOffMainThreadCount();
  StrongRef<DskAlmanacGUI> gui = Open(knight);
  DskAlmanacFrame* frame = gui->GetAlmanacFrame();
  DskAlmanacThread* worker = frame->GetWorker();
  ASSERT_NE(worker, nullptr);
  // Joining ends the worker without updating the screen. The hand-over happens in an update on the
  // main thread, so between this line and the Step below the data is complete while no section
  // exists yet.
  worker->Join();
  EXPECT_EQ(Vyr::MadeOffMainThreadCount(), madeOffMain) << "the worker made a widget";
  EXPECT_TRUE(frame->GetSections().empty()) << "no section before the hand-over";
  // The worker's data names what every section shows.
  const DskAlmanacSectionData& data = worker->GetData();
  const size_t classes = DskAlmanacContent::HeroClasses().size();
  // The completion data has one entry for all heroes together and one for each class, so two
  // classes would give three entries.
  EXPECT_EQ(data.completion.size(), 1 + classes);
  EXPECT_EQ(data.cards.size(), 1 + classes);
  EXPECT_EQ(data.cosmetics.outfits.size(), classes);
  EXPECT_EQ(data.cosmetics.emotes.size(), 2u);
  EXPECT_EQ(data.artifacts.size(), 4u) << "kinds 1 to 3 and the others; no class has starting artifacts here";
  // One update is enough for the hand-over, as the worker has already ended.
  Step(gui.Get());
  EXPECT_EQ(frame->GetWorker(), nullptr);
  ASSERT_EQ(frame->GetSections().size(), 5u);
  for (const auto& [section, widget] : frame->GetSections()) EXPECT_NE(widget.Get(), nullptr) << section;
  auto* cards = Vyr::Cast<DskAlmanacCardsWidget>(frame->GetSections().at(CARDS).Get());
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->GetCurrentClassName(), "knight") << "the selector opens on the hero class";
  // Checked a second time because the first check ran before the hand-over, when the section
  // widgets had not been made.
  EXPECT_EQ(Vyr::MadeOffMainThreadCount(), madeOffMain);
}

TEST_F(AlmanacGuiTest, ASectionChosenBeforeTheContentIsReadyOnlyMarksItsButtonUntilTheHandOver) {
  StrongRef<DskAlmanacGUI> gui = Open();
  // The event carries the section's id and no sender, so the choice is recognised by the id alone.
  Vyr::Event choose(&Vyr::GUIEventActivated, COMPANIONS_ID, nullptr);
  EXPECT_EQ(gui->ProcessEvent(&choose), 0);
  DskAlmanacFrame* frame = gui->GetAlmanacFrame();
  // These checks hold only before the hand-over, hence the condition. The choice is kept in the
  // button state: the chosen button is disabled while no section is shown.
  if (!gui->IsContentReady()) {
    EXPECT_EQ(frame->GetCurrentSectionWidget(), nullptr);
    EXPECT_FALSE(gui->GetSectionButton(COMPANIONS)->IsEnabled());
    EXPECT_TRUE(gui->GetSectionButton(CARDS)->IsEnabled());
  }
  FinishWorker(gui.Get());
  // The early choice survives the hand-over; without it the frame would open on the cards.
  EXPECT_EQ(gui->GetCurrentSection(), COMPANIONS);
  EXPECT_EQ(frame->GetCurrentSectionWidget(), frame->GetSections().at(COMPANIONS).Get());
  EXPECT_EQ(frame->GetLabel(), "almanac_companions_title");
  // Afterwards a choice shows its section at once; only the chosen button is disabled.
  gui->SelectSection(COSMETICS);
  EXPECT_EQ(frame->GetCurrentSectionWidget(), frame->GetSections().at(COSMETICS).Get());
  // Checking every button also proves that the companions button, disabled by the earlier choice,
  // is enabled again.
  for (int32_t s = 0; s < kSectionCount; ++s) EXPECT_EQ(gui->GetSectionButton(s)->IsEnabled(), s != COSMETICS) << s;
}

TEST_F(AlmanacGuiTest, ButtonsStandAtTheirLayoutPlaceAtRestAndThreeHundredToTheRightWhenHidden) {
  EXPECT_NEAR(DskAlmanacGUI::ButtonEase(0), 0, 1e-5f);
  EXPECT_NEAR(DskAlmanacGUI::ButtonEase(1), 1, 1e-5f);
  EXPECT_GT(DskAlmanacGUI::ButtonEase(0.8f), 1) << "an ease-out with overshoot";
  StrongRef<DskAlmanacGUI> gui = Open();
  FinishWorker(gui.Get());
  Appear(gui.Get());
  // Every button hidden at the first shown update (g = 0 for all but the open time's first step).
  Step(gui.Get(), 120);
  // The 120 steps above are two seconds, enough for the slide-in and its overshoot to settle
  // before positions are compared.
  for (int32_t s = 0; s < kSectionCount; ++s) {
    const Vyr::Point3D<float> rest = gui->GetButtonRest(s);
    const Vyr::Point3D<float> at = gui->GetSectionButton(s)->GetPosition();
    // The cards button, the current section here, stands 5 units left of its layout place: with a
    // rest x of 100 it is expected at 95, the others at exactly their rest.
    EXPECT_NEAR(at.x, rest.x + (s == CARDS ? -5.0f : 0.0f), 1e-3f) << s;
    // The slide is horizontal only, so y is compared without a tolerance.
    EXPECT_EQ(at.y, rest.y);
  }
  gui->StartClosing();
  // The close timer starts at 0.325: after one step the first button has barely moved, after the
  // whole time every one is 300 units out.
  Step(gui.Get(), 1, 0.32499f);
  // The single step of 0.32499 s stops just short of 0.325 s, so the buttons are all but fully out
  // while the closing time has not run out yet. A cards button with a rest x of 100 is expected at
  // 100 + 300 - 5 = 395, within half a unit.
  for (int32_t s = 0; s < kSectionCount; ++s) {
    const float shift = s == CARDS ? -5.0f : 0.0f;
    EXPECT_NEAR(gui->GetSectionButton(s)->GetPosition().x, gui->GetButtonRest(s).x + 300 + shift, 0.5f) << s;
  }
}

TEST_F(AlmanacGuiTest, ShoulderGlyphsMarkOnlyTheNeighboursAndOnlyWithThePadAndAPadText) {
  StrongRef<DskAlmanacGUI> gui = Open();
  FinishWorker(gui.Get());
  root->GetInputState().padMode = 1;
  struct Case {
    int32_t current;
    int32_t left, right;  // the neighbours that get a glyph, -1 for none
  };
  // The first and the last section have one neighbour each, as the row does not wrap around. For
  // the artifacts, section 2, the neighbours are 1 and 3.
  for (const Case& c : {Case{CARDS, -1, COMPLETION}, Case{COSMETICS, COMPANIONS, -1}, Case{ARTIFACTS, 1, 3}}) {
    gui->SelectSection(c.current);
    Step(gui.Get());
    for (int32_t s = 0; s < kSectionCount; ++s) {
      Vyr::GUIButton* button = gui->GetSectionButton(s);
      const std::string plain = SectionLabel(s);
      if (s == c.left) {
        EXPECT_FALSE(button->GetUseTable());
        // The glyph is joined to text already looked up. The result is no longer a table key, so
        // the button must not look it up again.
        EXPECT_EQ(button->GetLabel(), "\\szF " + root->GetStringTable().GetString(plain)) << s;
      } else if (s == c.right) {
        EXPECT_FALSE(button->GetUseTable());
        EXPECT_EQ(button->GetLabel(), "\\szG " + root->GetStringTable().GetString(plain)) << s;
      } else {
        EXPECT_TRUE(button->GetUseTable()) << s;
        EXPECT_EQ(button->GetLabel(), plain) << s;
      }
    }
  }
  // A label without its "_pad" text stays plain; the mouse brings every plain label back.
  StrongRef<Vyr::GUIButton> probe(new Vyr::GUIButton("probe"));
  // With the table emptied no "_pad" text can be found, which is the case the probe button needs.
  root->GetStringTable().Clear();
  DskAlmanacGUI::SetSectionButtonLabel(COMPLETION, probe.Get(), "\\szG");
  EXPECT_EQ(probe->GetLabel(), "almanac_completion_rate");
  // The last round left glyphs on the neighbours of the artifacts, so this step has two labels to
  // bring back.
  root->GetInputState().padMode = 0;
  Step(gui.Get());
  for (int32_t s = 0; s < kSectionCount; ++s) EXPECT_TRUE(gui->GetSectionButton(s)->GetUseTable()) << s;
}

TEST_F(AlmanacGuiTest, TheCloseButtonsLabelFollowsTheInputDevice) {
  StrongRef<DskAlmanacGUI> gui = Open();
  FinishWorker(gui.Get());
  Vyr::GUIButton* close = gui->GetAlmanacFrame()->GetCloseButton();
  ASSERT_NE(close, nullptr);
  // The pad comes first and the mouse second, so the second round proves that the label also
  // changes back.
  for (uint8_t pad : {1, 0}) {
    root->GetInputState().padMode = pad;
    Step(gui.Get());
    EXPECT_EQ(close->GetLabel(), pad ? "almanac_close_pad" : "almanac_close");
  }
}

TEST_F(AlmanacGuiTest, ClosingLastsAThirdOfASecondWhateverAsksAgainAndTheScreenThenAsksToGo) {
  int shortcutRuns = 0;
  // The rounds close the screen by Escape, by the close button and by the shortcut key, in that
  // order, and then share the same checks.
  for (int trigger = 0; trigger < 3; ++trigger) {
    SCOPED_TRACE(trigger);
    parent = new AlmanacTest::Recorder;
    StrongRef<DskAlmanacGUI> gui = Open();
    OrvKeyShortcut shortcut("almanac", 73, 0, 0);
    // The action holds a plain pointer and so adds no reference to the screen; it must not run
    // once the screen is gone.
    shortcut.action = [&shortcutRuns, g = gui.Get()] {
      ++shortcutRuns;
      g->StartClosing();
    };
    gui->GetShortcuts().Add("almanac", shortcut);
    FinishWorker(gui.Get());
    Appear(gui.Get());
    DskAlmanacFrame* frame = gui->GetAlmanacFrame();
    if (trigger == 0) {
      PressEscape();
      Step(gui.Get());
      ReleaseKeys();
    } else if (trigger == 1) {
      Vyr::Event click(&Vyr::GUIEventActivated, kCloseId, frame->GetCloseButton());
      // The click goes straight to the frame without an update, so the section's removal is seen
      // before any time passes.
      EXPECT_EQ(frame->ProcessEvent(&click), 0);
      EXPECT_EQ(frame->GetCurrentSectionWidget()->GetParentCount(), 0u) << "the section leaves at once";
    } else {
      root->GetInputState().keys[73] |= Vyr::KEY_PRESSED;
      Step(gui.Get());
      root->GetInputState().keys[73] = 0;
      // The counter lives outside the loop, so a value of 1 also shows that the first two rounds
      // closed the screen without running the shortcut.
      EXPECT_EQ(shortcutRuns, 1);
    }
    ASSERT_TRUE(gui->IsClosing());
    const float started = gui->GetCloseTimer();
    EXPECT_LE(started, kCloseTime);
    // The update that sees a key may already take its own 1/60 s, about 0.0167 s, off the timer.
    // The margin of 0.02 s allows for that one step and not for a second one.
    EXPECT_GT(started, kCloseTime - 0.02f);
    // Every way in again changes nothing.
    PressEscape();
    Step(gui.Get());
    ReleaseKeys();
    Vyr::Event back(&Vyr::GUIEventActivated, DskGUIFrame::kBackRequestId, nullptr);
    gui->ProcessEvent(&back);
    gui->StartClosing();
    // Of all the repeated requests only the Step passes time, so the timer is one step lower. Had
    // any of them restarted the closing, it would be back near 0.325.
    EXPECT_NEAR(gui->GetCloseTimer(), started - 1.0f / 60, 1e-4f);
    EXPECT_EQ(gui->GetOpenTime(), 1.0f);
    // At 0.325 s both frames start disappearing; the bar leaves; the screen then asks to be removed.
    Step(gui.Get(), 19);
    // The repeated Escape step and these 19 make 20 steps of 1/60 s, or 0.333 s, just past the
    // closing time. The frame must still exist here, as it has only begun to fade.
    ASSERT_NE(gui->GetAlmanacFrame(), nullptr);
    EXPECT_EQ(gui->GetAlmanacFrame()->GetState(), Vyr::GUIFrame::DISAPPEARING);
    EXPECT_FALSE(gui->GetAlmanacFrame()->GetCloseButton()->IsEnabled());
    for (int i = 0; i < 600 && parent->closedEvents == 0; ++i) Step(gui.Get());
    EXPECT_GT(parent->closedEvents, 0);
    // When the parent hears of the closing, the frame has already been released and the buttons
    // are off the screen.
    EXPECT_EQ(gui->GetAlmanacFrame(), nullptr);
    EXPECT_FALSE(gui->AreButtonsShown());
  }
}

TEST_F(AlmanacGuiTest, WithoutItsLayoutAndFrameFilesTheScreenOpensWithLoggedEmptyWidgetsAndStillCloses) {
  package->files.erase(kLayoutFile);
  package->files.erase(kFrameFile);
  // The files have to be erased before the screen is opened, since the layout is bound while it is
  // being built.
  StrongRef<DskAlmanacGUI> gui = Open();
  EXPECT_NE(gui->GetSectionButton(CARDS), nullptr);
  FinishWorker(gui.Get());
  // Read once the worker has ended: it logs too.
  EXPECT_TRUE(log->Contains("not found, creating"));
  Appear(gui.Get());
  gui->StartClosing();
  for (int i = 0; i < 600 && parent->closedEvents == 0; ++i) Step(gui.Get());
  EXPECT_GT(parent->closedEvents, 0);
}

TEST_F(AlmanacGuiTest, OpeningAndClosingFiftyTimesWhileFramesDrawJoinsEveryWorker) {
  // Odd runs open with the knight and close while the worker may still be busy; even runs open
  // without a hero and wait for the hand-over.
  for (int run = 0; run < 50; ++run) {
    StrongRef<AlmanacTest::Recorder> holder(new AlmanacTest::Recorder);
    StrongRef<DskAlmanacGUI> gui(new DskAlmanacGUI("Almanac", run % 2 ? knight : nullptr));
    holder->InsertObject(gui.Get());
    // A few frames while the worker builds; then close: odd runs at once, even runs once the
    // sections are in.
    for (int i = 0; i < 3; ++i) {
      // Drawing follows each update, so frames are also drawn before the sections exist and while
      // the screen is closing.
      Step(gui.Get());
      gui->RenderWidget(1.0f / 60, {}, 0);
    }
    if (run % 2 == 0) FinishWorker(gui.Get());
    gui->StartClosing();
    for (int i = 0; i < 600 && holder->closedEvents == 0; ++i) {
      Step(gui.Get());
      gui->RenderWidget(1.0f / 60, {}, 0);
    }
    // Dropping the screen drops the frame, whose destructor joins a worker still running.
    holder->RemoveObject(gui.Get());
    // The test's own reference has to go as well, so that the screen ends inside this run and its
    // worker is joined before the next run starts another.
    gui.Reset();
  }
}

TEST_F(AlmanacGuiTest, EveryTextTheAlmanacShowsIsInTheEnglishTable) {
  // The built table alone, without the fixture's hero texts.
  root->GetStringTable().Clear();
  package->Put("almanac_only.utf8", Vyr::Content::DskAlmanacTexts());
  // A table that failed to load would make every id below fail, so the test stops here with the
  // real cause.
  ASSERT_GT(root->LoadStrings("almanac_only.utf8"), 0);
  std::vector<std::string> ids;
  for (int32_t s = 0; s < kSectionCount; ++s) {
    ids.push_back(SectionLabel(s));
    // The pad form is needed for each section, because a button without that text keeps its plain
    // label and shows no shoulder glyph.
    ids.push_back(std::string(SectionLabel(s)) + "_pad");
    ids.push_back(SectionTitle(s));
  }
  for (const char* id :
       {"almanac_others", "locked_artifact_name", "almanac_companion_locked", "general_combined_title",
        "almanac_card_unlocked", "almanac_artifact_unlocked", "almanac_companion_unlocked", "almanac_emote_unlocked",
        "almanac_outfit_unlocked", "almanac_voiceline_unlocked", "almanac_avatar_unlocked", "almanac_monster_unlocked",
        "almanac_outfits", "almanac_emotes", "almanac_texts", "almanac_locked_text", "dungeon_disp_name",
        "universal_disp_name", "almanac_type", "almanac_rarity", "almanac_cost", "almanac_classless",
        "almanac_upgrade_info", "almanac_starting_wayfarer", "almanac_wayfarer_plural"})
    ids.push_back(id);
  // The check does not stop at the first missing text, so one run names them all.
  for (const std::string& id : ids) EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
}

TEST_F(AlmanacGuiTest, TheOverlayOpensOneAlmanacOnTheOptionsBarsRequestAndRemovesItOnceItHasClosed) {
  StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  Vyr::Event open(&DskEventOpenAlmanac, 0, nullptr);
  // The request is sent twice before any update, so the second one arrives while the first is
  // still pending.
  EXPECT_EQ(overlay->ProcessEvent(&open), 0);
  EXPECT_EQ(overlay->ProcessEvent(&open), 0);
  EXPECT_EQ(overlay->GetPendingOverlayCount(), 1u) << "one almanac at a time";
  // The pending almanac is made in the overlay's update; a step of zero makes it without moving
  // any animation on.
  overlay->Update(0);
  // The overlay owns the almanac and this is a plain pointer, so it must not be used after the
  // overlay has let the screen go.
  auto* almanac = Vyr::Cast<DskAlmanacGUI>(
      overlay->FindObject(nullptr, DskAlmanacGUI::StaticClass(), DskGameCommonGUI::GUI_ELEMENTS));
  ASSERT_NE(almanac, nullptr);
  EXPECT_EQ(almanac->GetName(), "Almanac");
  EXPECT_EQ(almanac->GetShortcuts().Count(), 1u);
  FinishWorker(almanac);
  // No hero is present in the overlay, which is logged, and the almanac opens all the same.
  EXPECT_TRUE(log->Contains("ShowAlmanacWithDefaultCharacter -> no character present in common gui"));
  // I closes it; the overlay lets it go once its frame is gone.
  root->GetInputState().keys[73] |= Vyr::KEY_PRESSED;
  Step(almanac);
  root->GetInputState().keys[73] = 0;
  EXPECT_TRUE(almanac->IsClosing());
  // The overlay is updated here and not the almanac, since removing the closed screen is the
  // overlay's work. The search is repeated each round because the pointer from above may no longer
  // be valid.
  for (int i = 0; i < 600 && overlay->FindObject(nullptr, DskAlmanacGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE); ++i) {
    root->GetInputState().blocked = 0;
    overlay->Update(1.0f / 60);
  }
  EXPECT_EQ(overlay->FindObject(nullptr, DskAlmanacGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE), nullptr);
}

}  // namespace
