/*
 * Steps the countdown bar and the round banner through their phases and checks state, texts,
 * rectangles, sounds and drawn output along the way. Both bars go from appearing to shown to
 * disappearing to hidden, and time moves only when a test calls Update. Sounds are collected by
 * the fixture and handed over by TakePlayed, so each call gives those played since the one before.
 * The fonts keep the texts of earlier renders until a test clears them. Some tests jump into a
 * phase with SetState and then update, as the rectangles and colours are worked out there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"

namespace {

using RoundWidgetsTest::RoundWidgetsFixture;
using Vyr::StrongRef;

// The screen is 1280 wide with its middle line at y = 360. Fully open, the band reaches 110 to
// either side of that line, from 250 to 470.
constexpr float kMidY = 360.0f, kScreenW = 1280.0f;

// Frame-sized steps; a phase that ends inside a step hands the same step on to the next phase.
constexpr float kStep = 1.0f / 64;

class InformationBarTest : public RoundWidgetsFixture {
 protected:
  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    bar = new DskInformationBar("Countdown");
  }
  StrongRef<DskInformationBar> bar;
  // The bar is released while the fixture's fonts, sheet and sound log still exist.
  void TearDown() override {
    bar.Reset();
    RoundWidgetsFixture::TearDown();
  }
  // Steps the bar frame by frame until it hides (at most `limit` seconds); the time it took.
  float RunUntilHidden(float limit = 10.0f, float dt = kStep) {
    float t = 0;
    // The limit stops a bar that never hides from hanging the test. The time returned is then
    // about the limit, and the caller's comparison fails.
    while (bar->GetState() != DskInformationBar::HIDDEN && t < limit) {
      bar->Update(dt);
      t += dt;
    }
    return t;
  }
  // Steps the bar frame by frame until its state changes; the time it took.
  float RunUntilStateChanges() {
    // The state on entry is remembered, so this works from whichever phase the bar is in. It gives
    // up after ten seconds.
    const int32_t state = bar->GetState();
    float t = 0;
    while (bar->GetState() == state && t < 10) {
      bar->Update(kStep);
      t += kStep;
    }
    return t;
  }
};

TEST_F(InformationBarTest, ACountOfOneOpensAndClosesWithoutASwoosh) {
  bar->Start("Get ready", "1");
  // 1/64 has an exact binary form, so sixty-four steps add up to exactly 1 and the times can be
  // compared with EXPECT_EQ.
  EXPECT_EQ(RunUntilStateChanges(), 1.0f);
  // With 1 as the first number there is nothing left to count, so the state seen after opening is
  // already the closing one.
  EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING);
  EXPECT_EQ(bar->GetCountTexts().count, "1") << "the last number stays on show while the bar closes";
  EXPECT_NEAR(RunUntilHidden(), 1.0f, 2 * kStep);
  EXPECT_TRUE(TakePlayed().empty());
  // Title and numbers are emptied once the bar is hidden, so nothing of this countdown is left for
  // the next one.
  EXPECT_EQ(bar->GetTitle(), "");
  EXPECT_EQ(bar->GetCountTexts().count, "");
  EXPECT_EQ(bar->GetCountTexts().previous, "");
}

TEST_F(InformationBarTest, ACountOfThreeSwooshesAtEachChangeAndHidesAfterFourSeconds) {
  bar->Start("lobby_countdown_text", "3");
  std::vector<std::pair<float, DskInformationBarTexts>> changes;
  float t = 0;
  while (bar->GetState() != DskInformationBar::HIDDEN && t < 10) {
    bar->Update(kStep);
    t += kStep;
    for (const auto& played : TakePlayed()) {
      EXPECT_EQ(played.name, DskInformationBar::kSwoosh);
      EXPECT_FLOAT_EQ(played.volume, 0.8f);
      EXPECT_FLOAT_EQ(played.pitch, 0.8f);
      // The texts are taken in the same frame as the sound, which ties each swoosh to the change
      // from one number to the next.
      changes.push_back({t, bar->GetCountTexts()});
    }
  }
  // One second to open, two changes a second apart, and one second to close: changes at about 1
  // and 2, closing from 3, hidden at 4. Each phase that hands its last step on may run one step
  // early, so the tolerance grows from one step to three.
  EXPECT_NEAR(t, 4.0f, 3 * kStep);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0].first, 1.0f, kStep);
  EXPECT_EQ(changes[0].second.count, "2");
  EXPECT_EQ(changes[0].second.previous, "3");
  EXPECT_NEAR(changes[1].first, 2.0f, 2 * kStep);
  EXPECT_EQ(changes[1].second.count, "1");
  EXPECT_EQ(changes[1].second.previous, "2");
  EXPECT_EQ(bar->GetTitle(), "");
}

TEST_F(InformationBarTest, ACountThatIsNotANumberClosesTheBarAsTheLastNumberWould) {
  // Covers plain text, an empty count, a negative number, a digit followed by a letter, and a
  // number too large for 32 bits.
  for (const char* count : {"x", "", "-4", "2x", "99999999999"}) {
    SCOPED_TRACE(count);
    bar->Start("Get ready", count);
    EXPECT_EQ(RunUntilStateChanges(), 1.0f);
    EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING);
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_NEAR(RunUntilHidden(), 1.0f, 2 * kStep);
  }
  // Also while counting: a number replaced by text ends the countdown at the next change.
  bar->Start("Get ready", "5");
  RunUntilStateChanges();
  ASSERT_EQ(bar->GetState(), DskInformationBar::SHOWN);
  // Throws away the swoosh of the change from 5 to 4, so that the last check sees only what the
  // ending plays.
  TakePlayed();
  bar->SetCountTexts("soon", "5");
  RunUntilStateChanges();
  EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING);
  EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(InformationBarTest, StoppingWhileOpeningClosesFromTheSizeReached) {
  bar->Start("Get ready", "3");
  bar->Update(0.3f);
  const Vyr::TextRect reached = bar->GetBandRect();
  EXPECT_LT(reached.bottom - reached.top, 220.0f);
  // At 0.3 of the one-second opening, the close has to begin at 1 - 0.3 = 0.7. The band then has
  // the same size in both phases and does not jump, and 0.3 seconds are left to run.
  bar->Stop();
  EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING);
  EXPECT_NEAR(bar->GetTime(), 0.7f, 1e-6f);
  // An update of zero seconds works out the band for the new state without moving it on.
  bar->Update(0);
  EXPECT_NEAR(bar->GetBandRect().top, reached.top, 1e-3f);
  EXPECT_NEAR(bar->GetBandRect().bottom, reached.bottom, 1e-3f);
  EXPECT_NEAR(RunUntilHidden(2.0f, 0.05f), 0.3f, 1e-3f);
  EXPECT_EQ(bar->GetCountTexts().count, "");

  // Stopped while shown, the close runs its whole second.
  bar->Start("Get ready", "3");
  RunUntilStateChanges();
  bar->Update(0.25f);
  bar->Stop();
  EXPECT_EQ(bar->GetTime(), 0.0f);
  // The steps of 0.25 are exact in binary too, so four of them make exactly one second.
  EXPECT_EQ(RunUntilHidden(2.0f, 0.25f), 1.0f);
}

TEST_F(InformationBarTest, TheBandGrowsToTheBarWidthAndTheNumbersSlideThroughTheMiddle) {
  bar->Start("Get ready", "3");
  // Skips the opening. The update of zero seconds then lays out the band and the numbers at the
  // very start of the phase.
  bar->SetState(DskInformationBar::SHOWN);
  bar->Update(0);
  const Vyr::TextRect band = bar->GetBandRect();
  EXPECT_EQ(band.top, kMidY - 110);
  EXPECT_EQ(band.bottom, kMidY + 110);
  EXPECT_EQ(band.right, kScreenW);
  // The new number starts W / 1.5 to the right of the centred 200-pixel box, the old one centred.
  EXPECT_NEAR(bar->GetCountRect().left, 540 + kScreenW / 1.5f, 1e-3f);
  EXPECT_EQ(bar->GetOutgoingRect().left, 540);
  bar->Update(0.5f);  // the slide takes the first half of the second
  EXPECT_NEAR(bar->GetCountRect().left, 540, 1e-3f);
  EXPECT_NEAR(bar->GetOutgoingRect().left, 540 - kScreenW / 1.5f, 1e-3f);
  EXPECT_EQ(bar->GetTextColour(), 0xFFFFFFFFu);
}

TEST_F(InformationBarTest, DrawsTheShadedBandAndTheTextsInTheirHalves) {
  // Rendered before Start, while the bar is still hidden.
  bar->Render(0);
  EXPECT_TRUE(titleFont->texts.empty()) << "a hidden bar draws nothing";
  EXPECT_TRUE(Drawn().empty());
  bar->Start("Get ready", "3");
  RunUntilStateChanges();
  // This is half of the slide, so the new and the old number are both on screen and both get
  // drawn.
  bar->Update(0.25f);
  bar->Render(0);
  const auto quads = DrawnSheetQuads(effectsSheet.Get());
  ASSERT_FALSE(quads.empty());
  const auto& shade = quads.front();
  EXPECT_EQ(shade.corners[0].color, 0x80000000u) << "black at half strength once open";
  // The shade reaches 50 pixels past the band: it starts at -50 instead of 0, and at 200 instead
  // of 250.
  EXPECT_NEAR(shade.x[0], -50, 1e-3f);
  EXPECT_NEAR(shade.y[0], kMidY - 160, 1e-3f);
  const Vyr::SpriteRecord& band = effectsSheet->GetSprite(DskInformationBar::kBandSprite);
  EXPECT_NEAR(shade.corners[0].u, band.left + (band.right - band.left) / 4, 1e-5f) << "the sprite's left quarter is cut";
  ASSERT_EQ(titleFont->texts.size(), 1u);
  EXPECT_EQ(titleFont->texts[0].text, "Get ready");
  EXPECT_EQ(titleFont->texts[0].flags, 6u);
  EXPECT_FLOAT_EQ(titleFont->texts[0].lineSpacing, 1.2f);
  // The open band is 220 high and ends at 470. A quarter of it is 55, so the title's box ends at
  // 415.
  EXPECT_EQ(titleFont->texts[0].rect.bottom, kMidY + 55) << "the title keeps above the band's lower quarter";
  ASSERT_EQ(countFont->texts.size(), 2u);
  // The new number is drawn first and the outgoing one second.
  EXPECT_EQ(countFont->texts[0].text, "2");
  EXPECT_EQ(countFont->texts[1].text, "3");
  for (const auto& text : countFont->texts) EXPECT_EQ(text.rect.top, kMidY) << "numbers keep to the lower half";
}

class ChangeRoundBarTest : public RoundWidgetsFixture {
 protected:
  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    bar = new DskChangeRoundBar("Change round bar");
  }
  StrongRef<DskChangeRoundBar> bar;
  void TearDown() override {
    bar.Reset();
    RoundWidgetsFixture::TearDown();
  }
};

TEST_F(ChangeRoundBarTest, ChoosesTheTextsAndColoursOfBothSidesOfTheChange) {
  const Vyr::Color player = bar->playerColour, enemy = bar->enemyColour, victory = bar->victoryColour,
                   defeat = bar->defeatColour;
  struct Case {
    int32_t round;
    bool playerBegins;
    int32_t outcome;
    std::string outgoing;
    Vyr::Color outgoingColour;
    // The second line is the smaller text under the incoming one. It is empty when the banner has
    // a single line.
    std::string incoming, second;
    Vyr::Color incomingColour;
  };
  // The outgoing text is normally the turn of the other side, but a battle that opens with the
  // player's turn has "Battle begins" there. With a defeat in round 1 the text is the enemy's turn
  // again, while the colour remains the player's: the text depends on the outcome, the colour here
  // does not.
  const Case cases[] = {
      {1, true, 0, "Battle begins", player, "Your turn", "Round 1", player},
      {3, true, 0, "Enemy turn", enemy, "Your turn", "Round 3", player},
      {3, false, 0, "Your turn", player, "Enemy turn", "", enemy},
      {4, true, DskChangeRoundBar::DEFEAT, "Enemy turn", enemy, "Defeat", "", defeat},
      {1, true, DskChangeRoundBar::DEFEAT, "Enemy turn", player, "Defeat", "", defeat},
      {2, false, DskChangeRoundBar::VICTORY, "Your turn", player, "Victory", "", victory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outgoing + " -> " + c.incoming + " round " + std::to_string(c.round));
    // The outcome has to be set before Show, which picks the texts and colours from it.
    bar->outcome = c.outcome;
    bar->Show(c.playerBegins, c.round);
    EXPECT_EQ(bar->GetOutgoingText(), c.outgoing);
    EXPECT_EQ(bar->GetOutgoingColour().argb, c.outgoingColour.argb);
    EXPECT_EQ(bar->GetIncomingTexts().count, c.incoming);
    // The banner keeps its second line in the field that the countdown uses for the previous
    // number.
    EXPECT_EQ(bar->GetIncomingTexts().previous, c.second);
    EXPECT_EQ(bar->GetIncomingColour().argb, c.incomingColour.argb);
  }
}

TEST_F(ChangeRoundBarTest, TheColourBlendIsCentredOnTheMiddleOfTheShownPhase) {
  bar->Show(true, 2);
  bar->Update(0.3f);
  EXPECT_EQ(bar->currentColour.argb, bar->enemyColour.argb) << "the outgoing colour while opening";
  bar->SetState(DskInformationBar::SHOWN);
  // Puts the shown phase back to its start, so the times in the table count from zero.
  bar->SetTime(0);
  // The shown phase lasts 0.75 seconds, so its middle is 0.375. The blend runs from 0.25 to 0.5
  // around it, and at 0.375 it is an even mix of both colours.
  const std::pair<float, Vyr::Color> expected[] = {
      {0.125f, bar->enemyColour},
      {0.25f, bar->enemyColour},
      {0.375f, Vyr::Color::Lerp(bar->enemyColour, bar->playerColour, 0.5f)},
      {0.5f, bar->playerColour},
      {0.625f, bar->playerColour},
  };
  float t = 0;
  for (const auto& [at, colour] : expected) {
    // The table holds times within the phase while Update takes a step, so the difference to the
    // last entry is passed.
    bar->Update(at - t);
    t = at;
    EXPECT_EQ(bar->currentColour.argb, colour.argb) << "at " << at;
  }
  // The render tints the band with the colour of the moment.
  bar->Render(0);
  EXPECT_EQ(bar->GetBarColour().argb, bar->playerColour.argb);
}

TEST_F(ChangeRoundBarTest, PlaysItsSoundsAndRunsThroughItsThreePhases) {
  bar->Show(true, 1);
  auto played = TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, DskChangeRoundBar::kSideMenuSound);
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(played[0].pitch, 0.8f);
  bar->Update(0.5f);
  EXPECT_TRUE(TakePlayed().empty());
  // The band is open by 0.625 seconds in all. The step that completes it also counts for the shown
  // phase, which therefore already stands at 0.125.
  bar->Update(0.125f);
  played = TakePlayed();
  ASSERT_EQ(played.size(), 1u) << "a swoosh as the band is fully open";
  EXPECT_EQ(played[0].name, DskInformationBar::kSwoosh);
  EXPECT_EQ(bar->GetState(), DskInformationBar::SHOWN);
  bar->Update(0.5f);
  // 0.125 + 0.5 + 0.125 makes the 0.75 seconds of the shown phase. This step counts for the close
  // as well, so the time below reads 0.125 and not 0.
  bar->Update(0.125f);
  EXPECT_EQ(bar->GetState(), DskInformationBar::DISAPPEARING) << "the phase's last step already runs the close";
  EXPECT_EQ(bar->GetTime(), 0.125f);
  EXPECT_EQ(bar->currentColour.argb, bar->playerColour.argb);
  // 0.125 + 0.5 reaches the end of the closing phase.
  bar->Update(0.5f);
  EXPECT_EQ(bar->GetState(), DskInformationBar::HIDDEN);
  EXPECT_TRUE(TakePlayed().empty()) << "no sound when the banner leaves";
  // A new Show restarts from the appear phase.
  bar->Show(false, 1);
  EXPECT_EQ(bar->GetState(), DskInformationBar::APPEARING);
  EXPECT_EQ(bar->GetTime(), 0.0f);
}

TEST_F(ChangeRoundBarTest, EachOutcomeOpensWithItsJingle) {
  struct Case {
    int32_t outcome;
    bool playerBegins;
    const char* jingle;
  };
  // A defeat sounds the same whichever side begins, while a turn change has a different jingle for
  // each side.
  for (const Case& c : {Case{DskChangeRoundBar::DEFEAT, true, "music\\jingle_boss_trigger3.ogg"},
                        Case{DskChangeRoundBar::DEFEAT, false, "music\\jingle_boss_trigger3.ogg"},
                        Case{DskChangeRoundBar::VICTORY, true, "music\\jingle_level_up.ogg"},
                        Case{DskChangeRoundBar::TURN_CHANGE, true, "music\\jingle_level_clear.ogg"},
                        Case{DskChangeRoundBar::TURN_CHANGE, false, "music\\jingle_new_gossip.ogg"}})
    EXPECT_STREQ(DskChangeRoundBar::JingleFor(c.outcome, c.playerBegins), c.jingle);
}

TEST_F(ChangeRoundBarTest, ThePlayersTurnWritesItsRoundUnderTheTurnLine) {
  bar->Show(true, 4);
  bar->SetState(DskInformationBar::SHOWN);
  bar->Update(0.25f);  // half-way through both slides
  // The outgoing text is drawn first, so it comes first in the font's list. At half way it is left
  // of the centred position of 540 and the incoming one is right of it.
  bar->Render(0);
  ASSERT_EQ(titleFont->texts.size(), 2u);
  EXPECT_EQ(titleFont->texts[0].text, "Enemy turn");
  EXPECT_LT(titleFont->texts[0].rect.left, 540);
  EXPECT_EQ(titleFont->texts[1].text, "Your turn");
  EXPECT_GT(titleFont->texts[1].rect.left, 540);
  EXPECT_EQ(titleFont->texts[1].rect.bottom, kMidY + 55) << "the turn line keeps above the band's lower quarter";
  ASSERT_EQ(countFont->texts.size(), 1u);
  EXPECT_EQ(countFont->texts[0].text, "Round 4");
  EXPECT_EQ(countFont->texts[0].rect.top, kMidY) << "the round line keeps to the lower half";
  // By two thirds of the phase the outgoing text has left the screen and the incoming one is centred.
  titleFont->texts.clear();
  bar->Update(0.25f);
  bar->Render(0);
  ASSERT_EQ(titleFont->texts.size(), 1u);
  EXPECT_EQ(titleFont->texts[0].text, "Your turn");
  EXPECT_NEAR(titleFont->texts[0].rect.left, 540, 1e-3f);
  // The enemy's turn is one line in the big font, centred on the whole band.
  titleFont->texts.clear();
  countFont->texts.clear();
  bar->Show(false, 4);
  bar->SetState(DskInformationBar::SHOWN);
  bar->Update(0.5f);
  bar->Render(0);
  ASSERT_EQ(titleFont->texts.size(), 1u);
  EXPECT_EQ(titleFont->texts[0].text, "Enemy turn");
  // Without a round line below it the text gets the full height of the band, 250 to 470, instead
  // of stopping at 415.
  EXPECT_EQ(titleFont->texts[0].rect.top, kMidY - 110);
  EXPECT_EQ(titleFont->texts[0].rect.bottom, kMidY + 110);
  EXPECT_TRUE(countFont->texts.empty());
}

}  // namespace
