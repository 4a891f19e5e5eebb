// The final-torment victory frame on the layouts the content builder writes, driven as the run
// summary drives it: created, given the hero class's prefix and inserted into a host that counts
// the closed events, then closed by its button or the pad's B. The prompts follow the loaded heroes,
// the hero classes and the companions still locked; the frame grows by the prompts it lists and is
// drawn with them one under the other.
#include "game/screens/torment_screens/final_torment_victory_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"

namespace {

using Vyr::StrongRef;
using Frame = DskFinalTormentVictoryFrame;

// Stands for the run summary: counts the closed events and takes them.
class SummaryHost : public Vyr::GUIWidget {
 public:
  // The design position and size do not matter here. The host exists so that an inserted frame has
  // a parent for its events to climb to.
  SummaryHost() : Vyr::GUIWidget("Run summary", {0, 0, 0}) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // A kind is told by the address of its static kKind object, not by a name or number. Anything
    // other than the closed event goes on to the base widget, so the host does not swallow the
    // frame's ordinary traffic.
    if (event->kind != &DskFinalTormentEventClosed::kKind) return Vyr::GUIWidget::ProcessEvent(event);
    ++closed;
    // 0 means the event has been taken, while 1 is what the tests below see for an event nobody
    // handled.
    return 0;
  }
  int closed = 0;
};

// Takes every member out of the group.
void Empty(Vyr::Object* owner, Vyr::VyrGroup group) {
  // The members are copied into a vector first, since each RemoveObject changes the group that
  // would otherwise still be walked.
  std::vector<Vyr::Object*> members;
  owner->EnumObjects(group, members);
  for (Vyr::Object* member : members) owner->RemoveObject(member, group);
}

// A pad with no device behind it. The tests write its button array directly through PressB and
// ReleaseB.
class PadController : public Vyr::VyrController {
 public:
  PadController() : Vyr::VyrController("pad") {}
};

// Builds what the frame reads when it is created: both layouts, the texts, a current drawer, the
// game with its class progress, and the hero and companion managers. A test must add companions
// and scores before it calls Shown, because the prompts are chosen while the frame is being made.
// A test that changes the heroes or companions afterwards has to call ChoosePrompts itself.
class FinalTormentVictoryFrameTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the code
    // below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildFinalTormentVictoryFrame(false, bytes));
    package->Put(Frame::kFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildToDoPromptWidget(false, bytes));
    package->Put(Frame::kPromptFile, bytes);
    // The extra wayfarer_disp_name line gives the class prefix "wayfarer" a display name, which
    // the victory text puts into its sentence.
    ContentTest::LoadStrings(root, Vyr::Content::DskTormentVictoryTexts() + "wayfarer_disp_name = \"Wayfarer\"\n");
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    characters = new DskCharacterManager("Characters");
    companions = new DskCompanionManager("Companions");
    // The order matters: index 0 is the wayfarer and index 1 the warden, and the case table below
    // names its heroes' classes by these indices. Two classes also mean that fewer than two heroes
    // cannot cover them all.
    for (const char* name : {"wayfarer", "warden"}) {
      classes.emplace_back(new DskCharacterClass(name));
      characters->InsertObject(classes.back().Get(), 0, 1);
    }
    // The input state gets a plain pointer to a member of this fixture, so TearDown has to take it
    // out again before the fixture is destroyed.
    root->GetInputState().controllers.push_back(&pad);
    // Messages from the setup are dropped, so a test that searches the log sees only what its own
    // frames wrote.
    log->Clear();
  }
  void TearDown() override {
    // The frames it still holds go before the root's textures and fonts do.
    host.Reset();
    // Both places that may point at the pad are emptied, the active one set by PressB and the list
    // filled in SetUp.
    root->GetInputState().activePad = nullptr;
    root->GetInputState().controllers.clear();
    // The fixture's own references are dropped here and not left to its destructor, which runs
    // only after RenderFixture::TearDown has taken the engine parts away.
    classes.clear();
    companions.Reset();
    characters.Reset();
    game.Reset();
    // The drawers leave the register before the fixture gives up its own reference to one of them.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RenderFixture::TearDown();
  }

  // A companion of that rarity needing that much experience.
  void Companion(const std::string& name, uint8_t rarity, uint32_t unlockExp) {
    auto* companion = new DskCompanionClass(name);
    companion->rarity = rarity;
    companion->unlockExp = unlockExp;
    companions->InsertObject(companion, 0, 1);
  }
  // Scores are kept per class, but a companion's need is held against the sum over the classes.
  // With 60 for one class and 40 for the other, a companion needing 100 is unlocked and one
  // needing 101 stays locked.
  void CompanionScore(const std::string& className, uint32_t score) {
    game->GetClassProgress(className).companionScore = score;
  }
  // The frame as the run summary makes it, inserted into the host.
  StrongRef<Frame> Shown() {
    StrongRef<Frame> frame(new Frame("Final torment victory frame"));
    // The argument is the class's prefix, not its display name. The text is set before the
    // insertion, in the same order as the summary does it.
    frame->SetVictoryText("wayfarer");
    host->InsertObject(frame.Get(), 0);
    return frame;
  }
  // Returns the labels in the order of the list's children. An item without a "text" child is left
  // out, so a broken prompt makes the result shorter and the comparison fails.
  static std::vector<std::string> ListedTexts(Frame* frame) {
    std::vector<Vyr::Object*> items;
    frame->GetPromptList()->EnumObjects(Vyr::GUIWidget::WIDGETS, items);
    std::vector<std::string> out;
    for (Vyr::Object* item : items)
      if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(item, "text")))
        out.push_back(text->GetLabel());
    return out;
  }
  void PressB() {
    // Both bits are set, as on the first frame of a press: newly pressed and also held down.
    pad.buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    root->GetInputState().activePad = &pad;
    // A new frame of input: what an open frame blocked last frame is free again.
    root->GetInputState().blocked = 0;
  }
  // Clears the pressed and the held bit together, so the next PressB counts as a new press.
  void ReleaseB() { pad.buttons[Vyr::VyrController::BUTTON_B] = 0; }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskCharacterManager> characters;
  StrongRef<DskCompanionManager> companions;
  // The classes are held here as well as by the manager, so a test can empty the manager and the
  // classes still live.
  std::vector<StrongRef<DskCharacterClass>> classes;
  // Made with the fixture object itself, before SetUp runs, and released first in TearDown.
  StrongRef<SummaryHost> host{new SummaryHost()};
  PadController pad;
};

// Covers the whole path from chosen prompts to the resized frame, measured against the same layout
// file read into a plain frame that knows nothing of prompts.
TEST_F(FinalTormentVictoryFrameTest, WithEveryPromptTheFrameGrowsByThemInTheirOrder) {
  Companion("unlocked", 1, 100);
  Companion("locked", 1, 500);
  // With 150 experience the companion needing 100 is unlocked and the one needing 500 is not. One
  // locked companion is enough for the companions prompt. The other three prompts appear because
  // no hero is saved.
  CompanionScore("wayfarer", 150);
  // The layout's own sizes, before any prompt.
  StrongRef<Vyr::GUIFrame> bare(new Vyr::GUIFrame("bare"));
  {
    StrongRef<Vyr::File> file(root->OpenFile(Frame::kFrameFile, true));
    ASSERT_TRUE(file);
    // Importing into a plain GUIFrame gives the sizes as the file has them, with no prompt code
    // applied.
    ASSERT_TRUE(bare->Import(0, file.Get()));
  }
  auto* bareBottom = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(bare.Get(), "Bottom"));
  auto* bareList = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(bare.Get(), "widget_list"));
  ASSERT_TRUE(bareBottom && bareList);

  StrongRef<Frame> frame = Shown();
  for (const std::string& line : log->lines) EXPECT_EQ(line.find("not found, creating"), std::string::npos) << line;
  EXPECT_EQ(frame->GetPrompts(), (std::vector<int32_t>{Frame::COMPANIONS, Frame::SINGLEPLAYER, Frame::MULTIPLAYER,
                                                       Frame::OTHER_CLASSES}));
  EXPECT_EQ(ListedTexts(frame.Get()),
            (std::vector<std::string>{"final_torment_companions_prompt", "final_torment_singleplayer_prompt",
                                      "final_torment_multiplayer_prompt", "final_torment_other_classes_prompt"}));
  const float extra = 4 * Frame::kPromptHeight;  // the sample list has no margins
  EXPECT_EQ(frame->GetSize().y, bare->GetSize().y + extra);
  EXPECT_EQ(frame->GetSize().x, bare->GetSize().x);
  EXPECT_EQ(frame->GetPromptList()->GetSize().y, bareList->GetSize().y + extra);
  auto* bottom = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame.Get(), "Bottom"));
  // The bottom part moves down by exactly the height the list gained, so it stays just below the
  // prompts.
  EXPECT_EQ(bottom->GetPosition().y, bareBottom->GetPosition().y + extra);
  // Centred on the design screen again.
  const Vyr::Point3D<float> at = frame->GetPosition();
  EXPECT_NEAR(at.x + frame->GetSize().x / 2, root->GetSettings().DesignWidth() / 2.0f, 1);
  EXPECT_NEAR(at.y + frame->GetSize().y / 2, root->GetSettings().DesignHeight() / 2.0f, 1);
  auto* description = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(frame.Get(), "Description"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetLabel(), "Your Wayfarer has conquered the highest torment there is. Well fought!");
}

// Fills the frame's hero group by hand and asks ChoosePrompts again, so each rule can be tried
// without saved files.
TEST_F(FinalTormentVictoryFrameTest, PromptsFollowTheHeroesClassesAndCompanions) {
  enum Kind { SINGLE, MULTI, COMPANION };
  struct Hero {
    Kind kind;
    // Index into the fixture's classes: 0 for the wayfarer, 1 for the warden.
    size_t cls;
  };
  struct Case {
    const char* what;
    std::vector<Hero> heroes;
    // rarity, unlock exp; every class has 100 experience in all.
    std::vector<std::pair<uint8_t, uint32_t>> companions;
    // The expected prompts in the order they are listed, highest number first: 3 companions, 2
    // single player, 1 multiplayer, 0 other classes.
    std::vector<int32_t> prompts;
  };
  // The third row also shows that a companion of rarity 0 is never locked: it asks for 900 against
  // a total of 100 and still gives no prompt. In the row with one class twice, two heroes match
  // two classes in number, yet the warden has none, so prompt 0 remains.
  const Case cases[] = {
      {"every feat done", {{SINGLE, 0}, {MULTI, 1}}, {{1, 100}}, {}},
      {"a companion needing more than the experience", {{SINGLE, 0}, {MULTI, 1}}, {{1, 100}, {2, 101}}, {3}},
      {"a companion without Unlock Exp is never locked", {{SINGLE, 0}, {MULTI, 1}}, {{0, 900}, {1, 0}}, {}},
      {"a companion hero counts as single player", {{COMPANION, 0}, {MULTI, 1}}, {}, {}},
      {"no co-op hero", {{SINGLE, 0}, {SINGLE, 1}}, {}, {1}},
      {"no single-player hero", {{MULTI, 0}, {MULTI, 1}}, {}, {2}},
      {"fewer heroes than classes, whatever their kinds", {{SINGLE, 0}}, {}, {1, 0}},
      {"as many heroes as classes, one class twice", {{SINGLE, 0}, {MULTI, 0}}, {}, {0}},
      {"more heroes, the last one covers the second class", {{SINGLE, 0}, {MULTI, 0}, {MULTI, 1}}, {}, {}},
      {"no hero at all, one locked companion", {}, {{3, 1000}}, {3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The manager is shared by the cases, so the companions of the case before must go first.
    Empty(companions.Get(), 0);
    for (size_t i = 0; i < c.companions.size(); ++i)
      Companion("companion_" + std::to_string(i), c.companions[i].first, c.companions[i].second);
    // The score is assigned, not added, so the total stays at 60 + 40 = 100 however many cases
    // have run.
    CompanionScore("wayfarer", 60);
    CompanionScore("warden", 40);
    StrongRef<Frame> frame(new Frame("frame"));
    // Takes out whatever heroes the frame loaded when it was created, so the group holds just the
    // case's own.
    Empty(frame.Get(), Frame::kCharacterGroup);
    for (const Hero& h : c.heroes) {
      StrongRef<DskCharacterInstanceBase> hero;
      if (h.kind == SINGLE) hero = new DskCharacterInstanceSingle("hero");
      if (h.kind == MULTI) hero = new DskCharacterInstanceMultiLocal("hero");
      if (h.kind == COMPANION) hero = new DskCharacterInstanceCompanion("hero");
      hero->SetCharacterClass(classes[h.cls].Get());
      // VYR_GROUP_NONE is the answer of a refused insertion. Without the check a refused hero
      // would quietly turn the case into another one.
      ASSERT_NE(frame->InsertObject(hero.Get(), Frame::kCharacterGroup, 1), Vyr::VYR_GROUP_NONE);
    }
    // The choice is made anew here because the one from the frame's creation did not know these
    // heroes.
    EXPECT_EQ(frame->ChoosePrompts(), c.prompts);
  }
}

TEST_F(FinalTormentVictoryFrameTest, WithNoPromptTheFrameKeepsItsLayout) {
  // No hero class, no companion: only the single-player and co-op prompts could apply, and a
  // frame whose heroes cover those lists nothing; without heroes on disk it lists exactly those two.
  Empty(characters.Get(), 0);
  // With no classes left, zero heroes are not fewer than the classes, so the other-classes prompt
  // stays away. With no companions none can be locked either.
  StrongRef<Frame> frame = Shown();
  EXPECT_EQ(frame->GetPrompts(), (std::vector<int32_t>{Frame::SINGLEPLAYER, Frame::MULTIPLAYER}));
  StrongRef<Frame> none(new Frame("frame"));
  // These heroes get no class. That is enough here, since only their kinds, single player and
  // co-op, are looked at once there are no classes to cover.
  none->InsertObject(new DskCharacterInstanceSingle("a"), Frame::kCharacterGroup, 1);
  none->InsertObject(new DskCharacterInstanceMultiLocal("b"), Frame::kCharacterGroup, 1);
  EXPECT_TRUE(none->ChoosePrompts().empty());
}

TEST_F(FinalTormentVictoryFrameTest, AnUnknownPromptNumberIsLoggedAndMakesNothing) {
  StrongRef<Frame> frame = Shown();
  // The valid numbers run from 0 to 3, so these are the nearest ones outside at either end.
  for (int32_t prompt : {-1, 4}) {
    // Cleared in each round, or the message for -1 would also satisfy the check for 4.
    log->Clear();
    EXPECT_EQ(frame->CreatePromptWidget(prompt), nullptr);
    EXPECT_TRUE(log->Contains("DskFinalTormentVictoryFrame::CreatePromptWidget -> unexpected prompt")) << prompt;
  }
  StrongRef<Vyr::GUIWidget> made(frame->CreatePromptWidget(Frame::MULTIPLAYER));
  ASSERT_TRUE(made);
  // CreatePromptWidget hands its caller a reference, and the StrongRef has added one of its own.
  // This gives the first back, so the widget is freed when `made` goes.
  made->Release();
  EXPECT_EQ(made->GetSize().y, Frame::kPromptHeight);
}

TEST_F(FinalTormentVictoryFrameTest, CloseAndPadBEachReportTheCloseOnceAndStartTheDisappearing) {
  struct Case {
    const char* what;
    bool pad;
  };
  // Both ways of closing must lead to the same result, so they share one loop and differ only in
  // how the press is made.
  for (const Case& c : {Case{"Close button", false}, Case{"controller B", true}}) {
    SCOPED_TRACE(c.what);
    host->closed = 0;
    StrongRef<Frame> frame = Shown();
    // An update without any press comes first, to show that opening the frame alone reports
    // nothing.
    frame->UpdateWidget(0.016f, {0, 0, 0});
    EXPECT_EQ(host->closed, 0);
    // The second round presses again while the frame is already disappearing. The count must stay
    // at 1.
    for (int i = 0; i < 2; ++i) {
      if (c.pad) {
        PressB();
        // The first press is used by the frame and gives 0. The second finds it disappearing and
        // comes back as 1.
        EXPECT_EQ(frame->UpdateWidget(0.016f, {0, 0, 0}), i == 0 ? 0 : 1);
        if (i == 0) { EXPECT_TRUE(frame->GetCloseButton()->ShowsPressed()) << "B presses the close button"; }
        ReleaseB();
      } else {
        // The button's activation is answered with 0 both times, so on this path only the host's
        // count shows that the second press had no effect.
        EXPECT_EQ(frame->GetCloseButton()->SendWidgetEvent(&Vyr::GUIEventActivated), 0);
      }
      EXPECT_EQ(host->closed, 1) << "press " << i;
      EXPECT_EQ(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
    }
    host->RemoveObject(frame.Get());
  }
  // An activation whose id is not one the frame acts on. It must come back as 1 and leave the
  // frame open.
  Vyr::Event other(&Vyr::GUIEventActivated, 11, nullptr);
  StrongRef<Frame> frame = Shown();
  EXPECT_EQ(frame->ProcessEvent(&other), 1);
  EXPECT_NE(frame->GetState(), Vyr::GUIFrame::DISAPPEARING);
}

TEST_F(FinalTormentVictoryFrameTest, ThePromptsAreDrawnOneUnderTheOtherInsideTheFrame) {
  Companion("locked", 1, 500);
  StrongRef<Frame> frame = Shown();
  ASSERT_EQ(frame->GetPrompts().size(), 4u);
  // Sixty steps of 0.05 make 3 seconds, enough for the appearing to finish. The positions are
  // measured only once the frame is fully open.
  for (int i = 0; i < 60; ++i) host->UpdateWidget(0.05f, {0, 0, 0});
  ASSERT_EQ(frame->GetState(), Vyr::GUIFrame::OPEN);
  // The result is thrown away on purpose: it takes what was recorded so far, so the next call
  // holds this one render only.
  Drawn();
  host->RenderWidget(0, {0, 0, 0}, 0);
  // The prompts' marks: one 10 x 10 square in the mark colour per prompt.
  std::vector<std::pair<float, float>> marks;
  // The mask drops the alpha byte, so a mark is recognised by its colour however opaque it is
  // drawn.
  for (const d3d9::RecordedVertex& v : Drawn())
    if ((v.color & 0x00FFFFFFu) == 0x00D8A640u) marks.emplace_back(v.x, v.y);
  ASSERT_FALSE(marks.empty());
  float top = 1e9f, left = 1e9f;
  for (const auto& [x, y] : marks) top = std::min(top, y), left = std::min(left, x);
  const Vyr::Point3D<float> list = frame->GetPromptList()->GetAbsolutePosition();
  EXPECT_NEAR(left, list.x + 12, 0.5f);
  std::vector<float> tops;
  // Vertices less than 11 apart in height belong to the same mark, as a mark is 10 high. The first
  // vertex met stands for its mark, so the check relies on a mark's top corner being recorded
  // before its bottom ones.
  for (const auto& [x, y] : marks)
    if (std::find_if(tops.begin(), tops.end(), [y = y](float t) { return std::abs(t - y) < 11; }) == tops.end())
      tops.push_back(y);
  std::sort(tops.begin(), tops.end());
  ASSERT_EQ(tops.size(), 4u);
  // The marks start 27 below the list's top and repeat every kPromptHeight, so the third one is
  // expected at list.y + 27 + 2 * kPromptHeight.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(tops[i], list.y + 27 + Frame::kPromptHeight * i, 0.5f) << i;
}

}  // namespace
