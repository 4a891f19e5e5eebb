// The statistics menu, the general statistics, the run history, both run-details sheets and the
// leaderboards drawn on the OpenGL device from the built content at both screen sizes, over a few
// finished runs of the sample hero and a best-run board of the platform stand-in: each opens without
// a warning and matches its golden image.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "game/screens/almanac/statistics_frame.h"
#include "engine/text/font_alias.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/general_statistics_widget.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/close_run_event.h"
#include "platform/steam/steam_api.h"
#include "tests/game/screens/almanac/leaderboards_fill.h"
#include "tests/game/screens/common/game_content_gl.h"
#include "tests/support/steam_standin.h"

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class StatisticsGl : public GameContentGl::Frame<W, H> {
 public:
  const char* ScratchArea() const override { return "statistics_gl"; }
  VyrTest::SteamStandInScope steam;

  // Finished runs of the sample hero: a victory, a defeat, a co-op defeat and an endless run.
  std::vector<StrongRef<DskCharacterInstanceBase>> Runs() {
    DskCharacterClass* hero = DskCharacterManager::FindByName("wayfarer");
    std::vector<StrongRef<DskCharacterInstanceBase>> runs;
    struct SavedRun {
      bool coop;
      int32_t variant, score, floor;
      float time;
      uint8_t outcome;
      int32_t date;
    };
    const SavedRun saved[] = {{false, 0, 1240, 12, 3725.0f, DskCloseRunEvent::WIN, 1797000000},
                             {false, 0, 310, 5, 1210.0f, DskCloseRunEvent::DEATH, 1797100000},
                             {true, 0, 95, 3, 640.0f, DskCloseRunEvent::RETIRE, 1797200000},
                             {false, 1, 2200, 19, 5400.0f, DskCloseRunEvent::DEATH, 1797300000}};
    for (const SavedRun& s : saved) {
      StrongRef<DskCharacterInstanceBase> run;
      if (s.coop)
        run = new DskCharacterInstanceMultiLocal("coop hero");
      else
        run = new DskCharacterInstanceSingle("hero");
      run->SetCharacterClass(hero);
      run->gameVariant = s.variant;
      run->SetCharParam(CP_XP, s.score);
      run->SetCharParam(CP_FLOOR, s.floor);
      run->battleTime = s.time;
      run->lastSaveTime = s.date;
      for (int floor = 1; floor <= s.floor; ++floor) {
        auto* battle = new DskBattleFinishedEvent;
        battle->floor = uint16_t(floor);
        run->PushRunEvent(battle);
      }
      run->PushRunEvent(new DskCloseRunEvent(s.outcome));
      runs.push_back(run);
    }
    return runs;
  }
  // Takes the runs over once the worker has read the (empty) profile.
  void Feed(DskSavedRunsThread* worker, DskSavedRuns* saved) {
    ASSERT_NE(worker, nullptr);
    worker->Join();
    for (const auto& run : Runs()) saved->InsertObject(run.Get(), 0, 1);
  }
  void Settle(Vyr::GUIWidget* widget) {
    for (int i = 0; i < 90; ++i) {
      Vyr::Root::Get()->GetInputState().blocked = 0;
      widget->UpdateWidget(1.0f / 60, {});
    }
  }
  Vyr::RgbaImage Check(Vyr::GUIWidget* widget, const std::string& name) {
    SCOPED_TRACE(name);
    StrongRef<Vyr::GUIWidget> holder(new Vyr::GUIWidget("holder"));
    holder->SetSize({1920, 1080});
    holder->InsertObject(widget);
    Settle(holder.Get());
    Vyr::RgbaImage image = this->Shoot(holder.Get(), name);
    const std::string golden = std::string(VYR_ALMANAC_GOLDEN_DIR) + "/" + name + "_" + std::to_string(image.width) +
                               "x" + std::to_string(image.height) + ".png";
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    EXPECT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, int(image.width * image.height / 2000)) << "pixels more than 12 levels off the golden";
    holder->RemoveObject(widget);
    return image;
  }
  // Every class block's figure, its shadow included, stands inside that block below its title.
  static void ExpectFiguresInTheirBlocks(DskGeneralStatisticsFrame* general) {
    StrongRef<Vyr::Texture> portraits(Vyr::TextureManager::Get()->GetTexture("textures\\dsk_portrait.tex", true));
    ASSERT_NE(portraits.Get(), nullptr);
    ASSERT_GT(portraits->GetSpriteCount(), 3u);
    const Vyr::SpriteRecord& figure = portraits->GetSprite(1);
    const Vyr::SpriteRecord& shadow = portraits->GetSprite(3);
    int classBlocks = 0;
    for (const auto& block : general->GetBlocks(DskStatisticsHelpers::STANDARD)) {
      if (!block->GetHeroClass()) continue;
      SCOPED_TRACE(block->GetHeroClass()->GetName());
      ++classBlocks;
      DskCharacterWidget* portrait = block->GetPortrait();
      ASSERT_NE(portrait, nullptr);
      ASSERT_NE(portrait->GetInstance(), nullptr) << "the class's portrait is not shown";
      const Vyr::Point3D<float> at = block->GetAbsolutePosition(), feet = portrait->GetInstance()->GetPosition();
      const float s = portrait->scale;
      // The idle animation stretches the figure 2 % upwards.
      const float left = feet.x - float(figure.hotX) * s, right = left + float(figure.width) * s;
      const float top = feet.y - float(figure.hotY) * s * 1.02f, bottom = feet.y + float(shadow.height) * s / 2;
      const float titleBottom = block->GetTitle()->GetPosition().y + block->GetTitle()->GetSize().y;
      EXPECT_GE(left, at.x);
      EXPECT_LE(right, at.x + block->GetSize().x);
      EXPECT_GE(top, at.y + titleBottom);
      EXPECT_LE(bottom, at.y + block->GetSize().y);
      const Vyr::Point3D<float> corner = portrait->GetAbsolutePosition();
      EXPECT_GE(corner.x, at.x);
      EXPECT_GE(corner.y, at.y);
      EXPECT_LE(corner.x + portrait->GetSize().x, at.x + block->GetSize().x);
    }
    EXPECT_EQ(classBlocks, 2);
  }
  // Each standard row's outcome cell shows its outcome's icon, a picture of its own drawn over the
  // cell's colour.
  void ExpectOutcomeIcons(DskRunHistoryFrame* history, const Vyr::RgbaImage& image) {
    const float s = float(image.width) / 1920.0f;
    for (const auto& run : history->GetList()->GetRuns(0)) {
      const bool won = DskGUIHelpers::RunWasVictorius(run.hero);
      SCOPED_TRACE(won ? "won" : "not won");
      auto icon = DskStatisticsHelpers::Find<Vyr::GUISpriteWidget>(run.row->GetLayout(), "Outcome icon");
      auto cell = DskStatisticsHelpers::Find<Vyr::GUIWidget>(run.row->GetLayout(), "Outcome background");
      ASSERT_NE(icon.Get(), nullptr);
      ASSERT_NE(cell.Get(), nullptr);
      Vyr::Texture* texture = icon->GetTexture();
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->GetName(),
                won ? DskRunHistoryWidget::kWonIconTexture : DskRunHistoryWidget::kLostIconTexture);
      ASSERT_LT(icon->GetSpriteId(), texture->GetSpriteCount());
      const Vyr::SpriteRecord& sprite = texture->GetSprite(icon->GetSpriteId());
      const float width = float(sprite.width) * icon->GetSize().x, height = float(sprite.height) * icon->GetSize().y;
      EXPECT_GE(width, 30.0f);
      EXPECT_LE(width, cell->GetSize().x);
      EXPECT_GE(height, 30.0f);
      EXPECT_LE(height, cell->GetSize().y);
      // Against the cell's own colour, read inside its corner.
      const Vyr::Point3D<float> box = cell->GetAbsolutePosition(), mid = icon->GetAbsolutePosition();
      const uint32_t colour = image.Pixel(uint32_t((box.x + 4) * s), uint32_t((box.y + 4) * s));
      const int drawn = this->Drawn(image, mid.x - width / 4, mid.y - height / 4, mid.x + width / 4,
                                    mid.y + height / 4, colour);
      EXPECT_GE(drawn, int(width * height * s * s / 16 / 4 / 2)) << "the icon hardly shows over its cell";
    }
  }
  // Sixteen rows, more than the table shows: the user, friends, strangers and a name with backslashes.
  void ShowLeaderboards() {
    const Steam::AccountID_t me = Steam::StandIn().account, pal = 2002, buddy = 2003;
    Steam::StandIn().friends.insert({pal, buddy});
    {
      std::ofstream board(Steam::StandIn().storeFolder + "/leaderboard_best_run_singl_wayfarer.txt");
      board << "board 2 1\n";
      for (int i = 0; i < 16; ++i) {
        const Steam::AccountID_t account = i == 2 ? me : i == 0 ? pal : i == 5 ? buddy : 5000 + i;
        const std::string name = i == 3 ? "back\\slash\\1" : "Rival " + std::to_string(i + 1);
        board << "row " << account << " " << 2400 - 90 * i << " 6 0 2026 " << 1 + i % 12 << " " << 3 + i << " "
              << 1 + i % 9 << " " << 2400 + 311 * i << " " << name << "\n";
      }
    }
    StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
    StrongRef<DskLeaderboardsFrame> frame(new DskLeaderboardsFrame("Leaderboard"));
    ASSERT_TRUE(LeaderboardsTest::Fill(frame.Get(), game->GetLeaderboards()));
    // Every choice of the four combos and every column title of every board is an English text.
    const Vyr::StringTable& texts = Vyr::Root::Get()->GetStringTable();
    for (size_t combo = 0; combo < 4; ++combo)
      for (const auto& [id, choice] : frame->GetCombo(DskLeaderboardsFrame::Combo(combo))->GetChoices())
        EXPECT_TRUE(texts.HasString(choice.text)) << choice.text;
    for (int board = 0; board < DskLeaderboardCollection::COUNT; ++board)
      for (const std::string& title : DskLeaderboardCollection::GetColumnTitles(board))
        EXPECT_TRUE(texts.HasString(title)) << title;
    for (const char* title : {"leaderboard_rank", "leaderboard_player_name", "leaderboard_class", "leaderboard_time",
                              "leaderboard_score"})
      EXPECT_TRUE(texts.HasString(title)) << title;
    Check(frame.Get(), "statistics_leaderboards");
  }
  void ShowEveryFrame() {
    StrongRef<DskStatisticsFrame> menu(new DskStatisticsFrame("Statistics"));
    Check(menu.Get(), "statistics_menu");

    StrongRef<DskGeneralStatisticsFrame> general(new DskGeneralStatisticsFrame("General Statistics"));
    Feed(general->GetWorker(), general->GetRuns());
    Check(general.Get(), "statistics_general");
    ExpectFiguresInTheirBlocks(general.Get());

    StrongRef<DskRunHistoryFrame> history(new DskRunHistoryFrame("Run History"));
    Feed(history->GetList()->GetWorker(), history->GetList()->GetSavedRuns());
    ExpectOutcomeIcons(history.Get(), Check(history.Get(), "statistics_run_history"));
    // The sort buttons' arrows are the combo's, a picture of some size, not an empty sprite.
    for (const auto& button : history->GetSortButtons()) {
      Vyr::Texture* texture = button->GetArrow()->GetTexture();
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->GetName(), "textures\\dsk_combo.tex");
      ASSERT_GT(texture->GetSpriteCount(), button->GetArrow()->GetSpriteId());
      EXPECT_GE(int(texture->GetSprite(button->GetArrow()->GetSpriteId()).width), 12);
    }

    const auto runs = Runs();
    for (size_t i : {0, 1}) {
      StrongRef<DskRunDetailsFrame> details(new DskRunDetailsFrame("Run Summary"));
      details->Init(DskRunDetailsData::FromCharacter(runs[i].Get()));
      Check(details.Get(), i == 0 ? "run_details_victory" : "run_details_defeat");
    }
    ShowLeaderboards();
    // The stand-in has only the sample hero's single-player best-run board; the others are not found.
    std::vector<std::string> problems;
    for (const std::string& line : this->Problems())
      // The game object is made here without the launcher, whose hooks it calls when it goes.
      if (line.find("E. Leaderboard \"") == std::string::npos &&
          line.find("Edge not bound: core: ") == std::string::npos)
        problems.push_back(line);
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Opened from an input event, the sheet may be made while another drawer is current: its title
    // still shows in the title font of every other window. Last, as that drawer's font is not loaded.
    {
      Vyr::IGUIDrawer* game = Vyr::IGUIDrawer::PeekCurrent();
      Vyr::GUIProtoDrawer* proto = Vyr::GUIProtoDrawer::Instance();
      StrongRef<Vyr::GUIProtoDrawer> other(proto ? proto : new Vyr::GUIProtoDrawer(0.5f));
      Vyr::IGUIDrawer::SetCurrent(other.Get());
      StrongRef<DskRunDetailsFrame> details(new DskRunDetailsFrame("Run Summary"));
      details->Init(DskRunDetailsData::FromCharacter(runs[1].Get()));
      Vyr::IGUIDrawer::SetCurrent(game);
      ASSERT_NE(history->GetFont(), nullptr);
      EXPECT_EQ(details->GetFont(), history->GetFont())
          << (details->GetFont() ? details->GetFont()->GetName() : "no font") << " instead of "
          << history->GetFont()->GetName();
    }
  }
};

using StatisticsGl1080 = StatisticsGl<1920, 1080>;
using StatisticsGl720 = StatisticsGl<1280, 720>;

TEST_F(StatisticsGl1080, EveryFrameDrawsAsItsGoldenImage) { ShowEveryFrame(); }
TEST_F(StatisticsGl720, EveryFrameDrawsAsItsGoldenImage) { ShowEveryFrame(); }

}  // namespace
