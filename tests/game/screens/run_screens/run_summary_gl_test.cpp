// The run summary of a won and a lost run drawn for real on the OpenGL device (SDL's offscreen driver)
// from the built content at both screen sizes: the frame, its statistics, torments, score rows and
// buttons lie on the screen and are drawn, every text it shows exists in the English tables and the
// two buttons do not overlap. With VYR_TEST_TMP set the frames are written out as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/video_manager.h"
#include "engine/render/video_player2.h"
#include "engine/render/video_player.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/rules/run/run_events.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "platform/theoraplayer/theoraplayer.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the same
// screen's objects are leak-checked by its recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

// What the screen shows where no video plays.
constexpr uint32_t kBlack = DskRunSummaryGUI::kBackdropColour;

template <uint32_t W, uint32_t H>
class RunSummaryGl : public GameContentGl::Frame<W, H> {
  using Base = GameContentGl::Frame<W, H>;

 public:
  const char* ScratchArea() const override { return "run_summary_gl"; }
  void LoadPackages() override {
    Base::LoadPackages();
    if (this->HasFatalFailure()) return;
    // The game's own movies, which its loader reads after the startup packages.
    ASSERT_NE(this->root->LoadPackage("dsk_movies", true, true), nullptr);
  }
  void TearDown() override {
    torments_.Reset();
    Base::TearDown();
  }

  Vyr::RgbaImage Shoot(Vyr::AppObject* screen, const std::string& name) {
    return this->ShootScreen(screen, name, 0xFF808080u);
  }
  // A frame drawn alone, without the video behind it, whose frames come as its decoder's threads
  // run: held against its golden.
  void ExpectFrameGolden(Vyr::GUIWidget* frame, const std::string& name) {
    const Vyr::RgbaImage image = this->ShootDrawn(
        name, [frame] { frame->RenderWidget(0, frame->GetAbsolutePosition() - frame->GetPosition(), 0); });
    this->ExpectGolden(image, name);
  }
  // Pixels of the widget's rectangle, every second one, that are not the black backdrop.
  static int Drawn(const Vyr::RgbaImage& image, Vyr::GUIWidget* widget) { return Base::Drawn(image, widget, kBlack); }
  // Every text and button under `root` that draws a string id draws one of the English tables.
  void TextsExist(Vyr::Object* root) {
    std::vector<Vyr::Object*> children;
    // A torment grid draws its combined icon only when it is combined, which the summary never is.
    Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE;
    if (Vyr::Cast<DskTormentGrid>(root)) group = DskTormentGrid::ITEMS;
    root->EnumObjects(group, children);
    for (Vyr::Object* child : children) {
      auto* widget = Vyr::Cast<Vyr::GUIWidget>(child);
      const bool drawsLabel = Vyr::Cast<Vyr::GUITextWidget>(child) || Vyr::Cast<Vyr::GUIButton>(child);
      if (widget && drawsLabel && widget->GetUseTable() && !widget->GetLabel().empty()) {
        EXPECT_TRUE(this->root->GetStringTable().HasString(widget->GetLabel()))
            << widget->GetLabel() << " on " << widget->GetName() << " in " << root->GetName();
      }
      TextsExist(child);
    }
  }

  // A hero of the sample content that finished its run on floor 12 with a torment and score rows, won
  // or lost there.
  StrongRef<DskCharacterInstanceSingle> FinishedHero(bool defeated = false) {
    StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(12);
    if (!torments_) {
      torments_ = new DskTormentManager("Torments");
      for (uint16_t points : {1, 2, 3}) {
        StrongRef<DskTormentClass> cls(new DskTormentClass("torment_" + std::to_string(points)));
        cls->tormentPoints = points;
        cls->spriteId = points;
        torments_->InsertObject(cls.Get(), DskTormentManager::REGULAR, 1);
      }
    }
    std::vector<Vyr::Object*> classes;
    torments_->EnumObjects(DskTormentManager::REGULAR, classes);
    int16_t id = 1;
    for (Vyr::Object* cls : classes)
      hero->InsertObject(new DskTormentInstance(Vyr::Cast<DskTormentClass>(cls), id++),
                         DskCharacterInstanceBase::TORMENTS, 1);
    // The battle of every floor it walked, as each battle's end records it: the details list them.
    for (uint16_t floor = 1; floor <= 12; ++floor) {
      StrongRef<DskBattleFinishedEvent> battle(new DskBattleFinishedEvent());
      battle->floor = floor;
      hero->PushRunEvent(battle.Get());
    }
    for (const auto& [kind, points] : std::vector<std::pair<uint32_t, int32_t>>{
             {100, 20}, {100, 20}, {100, 20}, {104, 10}, {105, 20}, {106, 50}, {200, 100}, {209, 100}}) {
      StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(kind));
      score->points = points;
      hero->PushRunEvent(score.Get());
    }
    StrongRef<DskCloseRunEvent> close(new DskCloseRunEvent(defeated ? DskCloseRunEvent::DEATH : DskCloseRunEvent::WIN));
    hero->PushRunEvent(close.Get());
    hero->battleTime = 1520.4f;
    hero->locationTime = 310.2f;
    return hero;
  }

  const std::vector<std::string>& LogLines() const { return this->log->lines; }

  StrongRef<DskTormentManager> torments_;
};

using RunSummaryGl1080 = RunSummaryGl<1920, 1080>;
using RunSummaryGl720 = RunSummaryGl<1280, 720>;

template <class Test>
void ShowSummary(Test& t) {
  for (bool defeated : {false, true}) {
    SCOPED_TRACE(defeated ? "defeat" : "victory");
    StrongRef<DskCharacterInstanceSingle> hero = t.FinishedHero(defeated);
    StrongRef<DskRunSummaryGUI> screen(new DskRunSummaryGUI(false, GAME_VARIANT_STANDARD));
    screen->Setup(DskRetireSummary::FromHero(hero.Get(), true, defeated));
    DskRunSummaryFrame* frame = screen->GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetState(Vyr::GUIFrame::OPEN);
    frame->SetProgress(1);
    // Past the ball clip: the loop plays behind the frame.
    ASSERT_TRUE(screen->GetVideo(false)->Opened);
    ASSERT_TRUE(screen->GetVideo(true)->Opened);
    auto step = [&] {
      Vyr::VideoManager::Instance()->Update(1.0f / 30);
      for (bool loop : {false, true})
        if (theoraplayer::VideoClip* clip = screen->GetVideo(loop)->GetClip()) clip->WaitForReadyFrames(1, 200);
      screen->Update(1.0f / 30);
    };
    for (int i = 0; i < 90 && !screen->IsLoopStarted(); ++i) step();
    EXPECT_TRUE(screen->IsLoopStarted());
    for (int i = 0; i < 5; ++i) step();
    const Vyr::RgbaImage image = t.Shoot(screen.Get(), defeated ? "run_summary_defeat" : "run_summary_victory");
    t.Inside(frame);
    EXPECT_GT(t.Drawn(image, frame), 20000) << "the paper is drawn";
    std::vector<Vyr::Object*> rows, torments;
    frame->GetScoreList()->GetList()->EnumObjects(Vyr::GUIWidget::WIDGETS, rows);
    ASSERT_EQ(rows.size(), 6u);
    for (Vyr::Object* row : rows) {
      auto* widget = Vyr::Cast<Vyr::GUIWidget>(row);
      const float rowBottom = widget->GetAbsolutePosition().y + widget->GetSize().y;
      const float listBottom = frame->GetScoreList()->GetAbsolutePosition().y + frame->GetScoreList()->GetSize().y;
      if (rowBottom <= listBottom) { EXPECT_GT(t.Drawn(image, widget), 40) << "a visible row is drawn"; }
      // The row's texts lie inside the list's view, beside its scrollbar.
      Vyr::GUIWidget* view = frame->GetScoreList()->GetList();
      for (const char* part : {"Description", "Value"}) {
        auto* text = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(widget, part));
        ASSERT_TRUE(text) << part;
        EXPECT_LE(text->GetAbsolutePosition().x + text->GetSize().x, view->GetAbsolutePosition().x + view->GetSize().x)
            << part;
        EXPECT_GE(text->GetAbsolutePosition().x, view->GetAbsolutePosition().x) << part;
      }
    }
    frame->GetTormentGrid()->EnumObjects(DskTormentGrid::ITEMS, torments);
    EXPECT_FALSE(torments.empty());
    for (Vyr::GUIWidget* button : {static_cast<Vyr::GUIWidget*>(frame->GetBottomButton()),
                                   static_cast<Vyr::GUIWidget*>(frame->GetDetailsButton())}) {
      t.Inside(button);
      EXPECT_GT(t.Drawn(image, button), 100) << button->GetName();
    }
    const Vyr::Point3D<float> a = frame->GetBottomButton()->GetAbsolutePosition();
    const Vyr::Point3D<float> b = frame->GetDetailsButton()->GetAbsolutePosition();
    EXPECT_TRUE(a.y >= b.y + frame->GetDetailsButton()->GetSize().y || b.y >= a.y + frame->GetBottomButton()->GetSize().y)
        << "the buttons do not overlap";
    t.TextsExist(frame);
    t.ExpectFrameGolden(frame, defeated ? "run_summary_frame_defeat" : "run_summary_frame_victory");

    // The run details open over the summary and close again.
    Vyr::Event details(&Vyr::GUIEventActivated, DskRunSummaryFrame::DETAILS, nullptr);
    EXPECT_EQ(frame->ProcessEvent(&details), 0);
    auto* detailsFrame = Vyr::Cast<DskRunDetailsFrame>(screen->GetDetailsFrame());
    ASSERT_NE(detailsFrame, nullptr);
    for (int i = 0; i < 30; ++i) screen->Update(1.0f / 30);
    EXPECT_EQ(detailsFrame->GetState(), Vyr::GUIFrame::OPEN);
    const Vyr::RgbaImage shown = t.Shoot(screen.Get(), defeated ? "run_details_defeat" : "run_details_victory");
    t.Inside(detailsFrame);
    t.Inside(detailsFrame->GetCloseButton());
    EXPECT_GT(t.Drawn(shown, detailsFrame->GetCloseButton()), 100) << "the close button is drawn on top";
    t.TextsExist(detailsFrame);
    // A row per floor the run fought on with its floor number; the last in the colour of the run's end.
    std::vector<Vyr::Object*> floors;
    detailsFrame->GetFloorList()->GetRowList()->EnumObjects(Vyr::GUIWidget::WIDGETS, floors);
    ASSERT_EQ(floors.size(), 12u);
    for (size_t i = 0; i < floors.size(); ++i) {
      auto* row = Vyr::Cast<DskFloorWidget>(floors[i]);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetFloorLabel()->GetLabel(),
                Vyr::FormatString(Vyr::Root::Get()->GetStringTable().GetString("floor_no"), 1, std::to_string(i + 1)));
      EXPECT_GT(t.Drawn(shown, row->GetFloorLabel()), 20) << "floor " << i + 1 << " is drawn";
      // The hero's portrait and the floor's monster beside the number, from the sheets their ids index.
      const Vyr::Point3D<float> at = row->GetAbsolutePosition();
      if (at.y + row->GetSize().y <= 1080) {
        const float s = static_cast<float>(shown.width) / 1920.0f;
        const auto pixel = [&](float x, float y) {
          return shown.Pixel(static_cast<uint32_t>(x * s), static_cast<uint32_t>(y * s));
        };
        const uint32_t box = pixel(at.x + 380, at.y + row->GetSize().y / 2);
        int marks = 0;
        for (float y = at.y + 4; y < at.y + row->GetSize().y - 4; y += 1.5f)
          for (float x = at.x + 100; x < at.x + 170; x += 1.5f) marks += RenderTest::ChannelDifference(pixel(x, y), box) > 40;
        EXPECT_GT(marks, 60) << "floor " << i + 1;
      }
    }
    EXPECT_EQ(Vyr::Cast<DskFloorWidget>(floors.back())->GetGroupColour()->GetColor().argb,
              defeated ? DskFloorWidget::kLostColour : DskFloorWidget::kWonColour);
    t.ExpectFrameGolden(detailsFrame, defeated ? "run_details_frame_defeat" : "run_details_frame_victory");
    Vyr::Event close(&Vyr::GUIEventActivated, DskRunDetailsFrame::kCloseEventId, nullptr);
    EXPECT_EQ(detailsFrame->ProcessEvent(&close), 0);
    for (int i = 0; i < 30; ++i) screen->Update(1.0f / 30);
    std::vector<Vyr::Object*> controls;
    screen->EnumObjects(DskRunSummaryGUI::CONTROLS, controls);
    EXPECT_EQ(std::find(controls.begin(), controls.end(), detailsFrame), controls.end()) << "closed and gone";

    // Once the wait is over the unlock bars fill above the paper, between the scores and the bottom button.
    for (int i = 0; i < 60 && !frame->IsStarted(); ++i) screen->Update(1.0f / 30);
    ASSERT_TRUE(frame->IsStarted());
    for (int i = 0; i < 20; ++i) screen->Update(1.0f / 30);
    const Vyr::RgbaImage unlocking = t.Shoot(screen.Get(), defeated ? "run_summary_unlocks_defeat" : "run_summary_unlocks_victory");
    t.Inside(frame->GetUnlocks());
    EXPECT_GT(t.Drawn(unlocking, frame->GetUnlocks()), 100) << "the bars are drawn";
    t.TextsExist(frame);

    for (const std::string& line : t.LogLines()) EXPECT_EQ(line.find("String not found:"), std::string::npos) << line;
    screen->RemoveAllGroups(true);
  }
}

// The frame a run won at the highest torment level shows over the summary, made as the summary makes
// it: the class's congratulation and, with no saved hero in the profile, its open feats.
template <class Test>
void ShowFinalTormentVictory(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = t.FinishedHero();
  StrongRef<DskFinalTormentVictoryFrame> frame(new DskFinalTormentVictoryFrame("Final torment victory frame"));
  frame->SetVictoryText(hero->GetCharacterClass()->GetName());
  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->SetProgress(1);
  for (int i = 0; i < 30; ++i) frame->UpdateWidget(1.0f / 30, {0, 0, 0});
  t.Inside(frame.Get());
  t.Inside(frame->GetCloseButton());
  t.TextsExist(frame.Get());
  t.ExpectFrameGolden(frame.Get(), "final_torment_victory");
  for (const std::string& line : t.LogLines()) EXPECT_EQ(line.find("String not found:"), std::string::npos) << line;
}

TEST_F(RunSummaryGl1080, TheVictoryAndDefeatSummariesDrawOnTheScreen) { ShowSummary(*this); }
TEST_F(RunSummaryGl720, TheVictoryAndDefeatSummariesDrawOnTheScreen) { ShowSummary(*this); }
TEST_F(RunSummaryGl1080, TheFinalTormentVictoryFrameDrawsOnTheScreen) { ShowFinalTormentVictory(*this); }
TEST_F(RunSummaryGl720, TheFinalTormentVictoryFrameDrawsOnTheScreen) { ShowFinalTormentVictory(*this); }

}  // namespace
