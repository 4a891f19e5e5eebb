// The centre's balloons: pacing and the three balloons a sender may have, muting, the local player's
// own items, card notices, the spring that stacks a sender's balloons, and the balloons' own life.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/common/communication_balloons.h"
#include "game/screens/common/communication_emoticon_balloon.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "tests/game/screens/coop_screens/communication_stage.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

using CommunicationTest::StageModel;

// Drives a real centre against a stage model that supplies the portrait positions. Tests feed it
// events through Incoming and let time pass with Step; nothing moves in between.
class CommunicationBalloonsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The placeholders \1 and \2 take the card titles in a notice, and the titles themselves are
    // found through the prefix that each card carries.
    const std::string strings =
        "vl_hello = \"Hello!\"\ncom_card_added = \"Added \\1.\"\ncom_card_upgraded = \"\\1 into \\2\"\n"
        "strike_title = \"Strike\"\nbash_title = \"Bash\"\n";
    // The file is made over the string's own characters, so it is loaded here, while the string
    // still exists.
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    voicelines = new DskVoicelineManager("voicelines");
    auto* hello = new DskVoicelineClass("hello");
    hello->SetUtfPrefix("vl_hello");
    voicelines->InsertObject(hello, 0, 1);
    emoticons = new DskEmoticonManager("emoticons");
    emoticons->InsertObject(new DskEmoticonClass("smile"), 0, 1);
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("starter");
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    for (const char* name : {"strike", "bash"}) {
      auto* card = new DskCardClass(name);
      card->utfPrefix = name;
      // The rarity decides the colour of the title in a notice; the value 2 leads to the FFD700
      // expected further down.
      card->rarity = 2;
      group->InsertObject(card, 0, 1);
    }
    // Two remote senders with different ids, so that limits kept for each sender can be told from
    // limits kept for all.
    mate = DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{7}));
    other = DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9}));
    local = new DskCharacterInstanceSingle("me");
    // The anchor is where a sender's newest balloon sits. The three are far apart in x, and a
    // sender missing from this map has no portrait.
    model.anchors[mate.Get()] = {300, 600, 0};
    model.anchors[other.Get()] = {700, 600, 0};
    model.anchors[local.Get()] = {1000, 600, 0};
  }
  void TearDown() override {
    // The centre goes first because it points at the model. The managers follow, and the root that
    // everything was built on goes last.
    center.reset();
    model.stage = nullptr;
    cards.Reset();
    emoticons.Reset();
    voicelines.Reset();
    FreshRootTest::TearDown();
  }
  void Incoming(int32_t kind, DskCharacterInstanceBase* sender, std::string text, std::string second = {}) {
    DskEventCommunication event(kind, {sender, std::move(text), std::move(second)});
    center->HandleEvent(&event);
  }
  // One overlay frame: the centre, then the elements.
  void Step(float dt) {
    center->Update(dt);
    model.UpdateStage(dt);
  }
  // Counts the balloons that still exist, not the entries, since an entry may outlast its balloon.
  // A sender without a track counts as zero.
  size_t LiveOf(DskCharacterInstanceBase* sender) const {
    for (const auto& track : center->GetTracks())
      if (track.sender.Get() == sender) {
        size_t live = 0;
        for (const auto& entry : track.entries) live += entry.balloon.IsAlive();
        return live;
      }
    return 0;
  }
  // Returns a copy, so the caller can go on reading it while later steps change the centre's own
  // tracks.
  std::vector<DskCommunicationCenter::TrackEntry> TrackOf(DskCharacterInstanceBase* sender) const {
    for (const auto& track : center->GetTracks())
      if (track.sender.Get() == sender) return track.entries;
    return {};
  }

  StageModel model;
  // Built from the address of the model, which is declared above it and so is constructed earlier
  // and destroyed later.
  std::unique_ptr<DskCommunicationCenter> center = std::make_unique<DskCommunicationCenter>(&model);
  StrongRef<DskVoicelineManager> voicelines;
  StrongRef<DskEmoticonManager> emoticons;
  StrongRef<DskCardManager> cards;
  StrongRef<DskCharacterInstanceMultiRemote> mate, other;
  StrongRef<DskCharacterInstanceSingle> local;
};

// The half-second pace is shared by all senders. The other sender's line has a free portrait from
// the start, yet it waits behind three emoticons and appears only in the step that ends at 1.51 s.
TEST_F(CommunicationBalloonsTest, FourItemsOfOneSenderShowThreeHalfASecondApartAndOthersPassTheFourth) {
  for (int i = 0; i < 4; ++i) Incoming(DskEventCommunication::INCOMING_EMOTICON, mate.Get(), "smile");
  Incoming(DskEventCommunication::INCOMING_VOICELINE, other.Get(), "hello");
  Step(0.01f);
  EXPECT_EQ(LiveOf(mate.Get()), 1u);
  Step(0.3f);
  EXPECT_EQ(LiveOf(mate.Get()), 1u) << "paced";
  // Now at 0.51 s, exactly half a second after the first balloon, which is when the second may
  // follow.
  Step(0.2f);
  EXPECT_EQ(LiveOf(mate.Get()), 2u);
  Step(0.5f);
  EXPECT_EQ(LiveOf(mate.Get()), 3u);
  // Still waiting at 1.01 s are the fourth emoticon and the other sender's line.
  ASSERT_EQ(center->GetQueue().size(), 2u);
  Step(0.5f);
  EXPECT_EQ(LiveOf(mate.Get()), 3u) << "the fourth waits";
  EXPECT_EQ(LiveOf(other.Get()), 1u) << "the other sender's item went past it";
  ASSERT_EQ(center->GetQueue().size(), 1u);
  // The first emoticon lives 3 s from its start at 0.01 s.
  for (int i = 0; i < 4; ++i) Step(0.25f);
  EXPECT_EQ(center->GetQueue().size(), 1u) << "all three still live at 2.76 s";
  // These steps end at 3.26 s, past the 3.01 s at which the first emoticon runs out. Its place
  // goes to the fourth, so the sender is back at three.
  for (int i = 0; i < 3; ++i) Step(0.25f);
  EXPECT_TRUE(center->GetQueue().empty()) << "shown once the first had gone";
  EXPECT_EQ(LiveOf(mate.Get()), 3u);
}

TEST_F(CommunicationBalloonsTest, MutingRemovesWaitingItemsAndBalloonsAndUnmutingBringsNothingBack) {
  Incoming(DskEventCommunication::INCOMING_EMOTICON, mate.Get(), "smile");
  // Held back by the pace, so the mute finds one balloon on show and one item still waiting.
  Incoming(DskEventCommunication::INCOMING_VOICELINE, mate.Get(), "hello");
  Step(0.01f);
  ASSERT_EQ(model.Shown().size(), 1u);
  // The same event switches muting on and off; sending it a second time below lifts the mute.
  DskEventCommunication mute(DskEventCommunication::TOGGLE_MUTE, {mate.Get(), {}, {}});
  center->HandleEvent(&mute);
  EXPECT_TRUE(center->GetQueue().empty());
  Step(0.01f);
  EXPECT_TRUE(model.Shown().empty()) << "the live balloon went on its next update";
  Incoming(DskEventCommunication::INCOMING_VOICELINE, mate.Get(), "hello");
  EXPECT_TRUE(center->GetQueue().empty()) << "dropped while muted";
  center->HandleEvent(&mute);
  // Two seconds are four times the pace, so anything that had been kept would have appeared by
  // now.
  for (int i = 0; i < 4; ++i) Step(0.5f);
  EXPECT_TRUE(model.Shown().empty());
}

TEST_F(CommunicationBalloonsTest, OwnCardNoticesAreHiddenAndOwnBalloonsShortened) {
  Incoming(DskEventCommunication::INCOMING_CARD_ADDED, local.Get(), "strike");
  Step(0.01f);
  EXPECT_TRUE(model.Shown().empty());
  // Tells a notice hidden by rule from one that could not be shown, which does leave this message
  // in the log.
  EXPECT_FALSE(log->Contains("cannot show incoming message")) << "dropped silently";
  Incoming(DskEventCommunication::INCOMING_VOICELINE, local.Get(), "hello");
  // Half a second satisfies the pace and is also taken off the new balloon's life, because the
  // stage is updated after the centre in the same step.
  Step(0.5f);
  ASSERT_EQ(model.Shown().size(), 1u);
  auto* line = Vyr::Cast<DskCommunicationVoicelineBalloon>(model.Shown()[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetText(), "Hello!");
  // Without a sound 3 s, a fifth of it is below the floor of 0.75 s (one update has run).
  EXPECT_NEAR(line->life.remaining, 0.75f - 0.5f, 1e-4f);
  Incoming(DskEventCommunication::INCOMING_EMOTICON, local.Get(), "smile");
  Step(0.5f);
  auto* smile = Vyr::Cast<DskCommunicationEmoticonBalloon>(model.Shown().back());
  ASSERT_NE(smile, nullptr);
  // The player's own emoticon gets 0.9 s, where the same one from a teammate gets the full 3 s
  // checked below.
  EXPECT_NEAR(smile->life.remaining, 0.9f - 0.5f, 1e-4f);
  Incoming(DskEventCommunication::INCOMING_EMOTICON, mate.Get(), "smile");
  Step(0.5f);
  auto* theirs = Vyr::Cast<DskCommunicationEmoticonBalloon>(model.Shown().back());
  ASSERT_NE(theirs, nullptr);
  EXPECT_NEAR(theirs->life.remaining, 3.0f - 0.5f, 1e-4f);
}

TEST_F(CommunicationBalloonsTest, CardNoticesNeedKnownCardsAndExactlyTwoNamesForAnUpgrade) {
  const struct {
    int32_t kind;
    const char* text;
    const char* second;
    // Also decides the log check: an item that is not shown must leave the message, and one that
    // is shown must not.
    bool shown;
  } cases[] = {
      {DskEventCommunication::INCOMING_CARD_ADDED, "strike", "", true},
      {DskEventCommunication::INCOMING_CARD_UPGRADED, "strike", "bash", true},
      {DskEventCommunication::INCOMING_CARD_UPGRADED, "strike", "bash:strike", false},
      {DskEventCommunication::INCOMING_CARD_ADDED, "nothing", "", false},
      {DskEventCommunication::INCOMING_CARD_UPGRADED, "strike", "nothing", false},
      {DskEventCommunication::INCOMING_VOICELINE, "unknown", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.second);
    log->Clear();
    // Counted before each case, so the check is about one more balloon and not about a total.
    const size_t before = model.Shown().size();
    Incoming(c.kind, mate.Get(), c.text, c.second);
    Step(0.5f);
    EXPECT_EQ(model.Shown().size(), before + (c.shown ? 1 : 0));
    EXPECT_EQ(log->Contains("cannot show incoming message"), !c.shown);
    // Four seconds outlast the balloons shown here, so a case leaves nothing behind that could
    // disturb the next count.
    for (int i = 0; i < 8; ++i) Step(0.5f);
  }
}

TEST_F(CommunicationBalloonsTest, ACardNoticeNamesTheCardsInTheirRarityColour) {
  Incoming(DskEventCommunication::INCOMING_CARD_UPGRADED, mate.Get(), "strike", "bash");
  Step(0.01f);
  ASSERT_EQ(model.Shown().size(), 1u);
  auto* notice = Vyr::Cast<DskCommunicationVoicelineBalloon>(model.Shown()[0]);
  ASSERT_NE(notice, nullptr);
  // Each title is wrapped in its own colour start and end, so the word between them keeps the
  // balloon's normal colour.
  EXPECT_EQ(notice->GetText(), "\\^FFD700Strike\\^^ into \\^FFD700Bash\\^^");
  // The notice keeps the cards in the order of the event: the old one first, then the one it
  // became.
  ASSERT_EQ(notice->GetCards().size(), 2u);
  EXPECT_EQ(notice->GetCards()[0]->GetName(), "strike");
  EXPECT_EQ(DskCommunicationCenter::RarityColor(0), 0xFFE17728u);
  // A rarity without a colour gives zero instead of reading past the known ones.
  EXPECT_EQ(DskCommunicationCenter::RarityColor(5), 0u);
}

TEST_F(CommunicationBalloonsTest, ANewBalloonPushesTheOlderOnesUpAndTheSpringKeepsTenUnits) {
  for (int i = 0; i < 3; ++i) Incoming(DskEventCommunication::INCOMING_VOICELINE, mate.Get(), "hello");
  // Kept alive by hand: the balloons here only move.
  for (int frame = 0; frame < 200; ++frame) {
    // Set again before each step, since 200 steps of 0.02 s make 4 s and the balloons would
    // otherwise run out after 3 s.
    for (Vyr::GUIWidget* shown : model.Shown())
      if (auto* line = Vyr::Cast<DskCommunicationVoicelineBalloon>(shown)) line->life.remaining = 10;
    Step(0.02f);
  }
  const std::vector<DskCommunicationCenter::TrackEntry> track = TrackOf(mate.Get());
  ASSERT_EQ(track.size(), 3u);
  std::vector<Vyr::GUIWidget*> balloons;
  for (const auto& entry : track) balloons.push_back(entry.balloon.GetAs<Vyr::GUIWidget>());
  const float height = balloons[2]->GetSize().y;
  // Y grows downwards, so an anchor at 600 means the lower edge of the balloon touches 600 and its
  // top is one height above.
  EXPECT_FLOAT_EQ(balloons[2]->GetPosition().y, 600 - height) << "the newest sits on the anchor";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The top of the newer balloon minus the bottom of the older one; the track runs from oldest
    // to newest.
    const float gap = balloons[i + 1]->GetPosition().y - (balloons[i]->GetPosition().y + balloons[i]->GetSize().y);
    EXPECT_NEAR(gap, 10.0f, 0.05f) << "settled 10 units above the newer one";
    EXPECT_FLOAT_EQ(balloons[i]->GetPosition().x, 300 - 35);
  }
}

TEST_F(CommunicationBalloonsTest, AFloodingSenderKeepsSixteenWaitingItemsAndLosesTheOldest) {
  // No step is taken in between, so nothing is shown and the queue alone decides what stays.
  for (int i = 0; i < 20; ++i)
    Incoming(DskEventCommunication::INCOMING_VOICELINE, mate.Get(), "line" + std::to_string(i));
  Incoming(DskEventCommunication::INCOMING_VOICELINE, other.Get(), "hello");
  // Sixteen of the flooding sender's items plus the other sender's one, so the limit counts each
  // sender apart.
  ASSERT_EQ(center->GetQueue().size(), 17u);
  // Twenty items less sixteen drops line0 to line3, with one log message for each.
  EXPECT_EQ(center->GetQueue().front().text, "line4");
  EXPECT_EQ(log->Count("too many waiting items"), 4);
}

TEST_F(CommunicationBalloonsTest, UnavailableCommunicationEmptiesTheQueueAndASenderWithoutPortraitShowsNothing) {
  // This sender has no anchor in the model, which stands for a player whose portrait is not on the
  // screen.
  StrongRef<DskCharacterInstanceMultiRemote> stranger(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{3})));
  Incoming(DskEventCommunication::INCOMING_EMOTICON, stranger.Get(), "smile");
  Step(0.01f);
  EXPECT_TRUE(model.Shown().empty());
  // The item is used up and not kept for a portrait that might appear later.
  EXPECT_TRUE(center->GetQueue().empty());
  Incoming(DskEventCommunication::INCOMING_EMOTICON, mate.Get(), "smile");
  // Switching communication off drops what is waiting at the next step; it is not held until it
  // comes back.
  model.available = false;
  Step(0.01f);
  EXPECT_TRUE(center->GetQueue().empty());
  EXPECT_TRUE(model.Shown().empty());
}

// ---- the balloons themselves

TEST(CommunicationBalloonLife, FadesInAndOutOverAFifthOfASecondAndPopsAboutTenPercent) {
  DskBalloonLife life;
  life.remaining = 1.0f;
  // A tenth of a second is half of the 0.2 s fade, so the value stands at 0.5.
  life.Fade(0.1f);
  EXPECT_NEAR(life.fade, 0.5f, 1e-5f);
  life.Fade(0.1f);
  EXPECT_NEAR(life.fade, 1.0f, 1e-5f);
  // Near the end the time left sets the fade: 0.05 s out of 0.2 s gives 0.25, even for an update
  // of zero length.
  life.remaining = 0.05f;
  life.Fade(0.0f);
  EXPECT_NEAR(life.fade, 0.25f, 1e-5f);
  float peak = 0;
  // Samples the whole fade in steps of a hundredth to find the peak, which lies somewhere inside
  // it and not at its end.
  for (int i = 0; i <= 100; ++i) {
    DskBalloonLife pop;
    pop.fade = i / 100.0f;
    peak = std::max(peak, pop.PopScale());
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  DskBalloonLife settled;
  // A fully faded-in balloon must be back at its exact size, with nothing left of the pop.
  settled.fade = 1;
  EXPECT_FLOAT_EQ(settled.PopScale(), 1.0f);
}

class VoicelineBalloonTest : public VyrTest::FreshRootTest {};

TEST_F(VoicelineBalloonTest, UnlimitedBalloonsStayUntilMarkedAndHoveredCardNoticesLive) {
  StrongRef<Vyr::GUIWidget> stage(new Vyr::GUIWidget("overlay"));
  StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon("Message balloon"));
  EXPECT_EQ(balloon->life.remaining, -1.0f);
  balloon->SetText("x", -1);
  EXPECT_GE(balloon->GetSize().y, 100.0f) << "at least 100 high";
  EXPECT_EQ(balloon->GetSize().x, 400.0f);
  stage->InsertObject(balloon.Get(), Vyr::GUIWidget::WIDGETS, 1);
  // Fifty seconds in all, far beyond any normal life, because a remaining time of -1 is not
  // counted down.
  for (int i = 0; i < 100; ++i) balloon->UpdateWidget(0.5f, {0, 0, 0});
  EXPECT_EQ(balloon->GetParentCount(), 1u);
  // The mark does nothing by itself; the next update takes the balloon out of its parent. The
  // test's reference keeps it readable after that.
  balloon->life.remove = true;
  EXPECT_EQ(balloon->UpdateWidget(0.01f, {0, 0, 0}), 0);
  EXPECT_EQ(balloon->GetParentCount(), 0u);

  // A card notice under the mouse for ten seconds, then left.
  StrongRef<DskCommunicationVoicelineBalloon> notice(new DskCommunicationVoicelineBalloon("Message balloon"));
  notice->SetText("card", 3);
  StrongRef<Vyr::Object> card(new Vyr::Object("strike"));
  notice->SetCards({card.Get()});
  // The notice starts at 100, 100 and is 400 wide and at least 100 high, so the cursor set to 150,
  // 150 lies inside it.
  notice->SetPosition({100, 100, 0});
  stage->InsertObject(notice.Get(), Vyr::GUIWidget::WIDGETS, 1);
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  Vyr::InputState& input = root->GetInputState();
  input.cursorX = 150;
  input.cursorY = 150;
  // Ten seconds against a life of three: only the hover can keep the notice in place.
  for (int i = 0; i < 100; ++i) {
    // The hover blocks the mouse each time, so the block is lifted before every update; otherwise
    // the next one would not see the cursor.
    input.blocked = 0;
    notice->UpdateWidget(0.1f, {0, 0, 0});
  }
  EXPECT_EQ(notice->GetParentCount(), 1u);
  EXPECT_FLOAT_EQ(notice->life.remaining, 2.0f) << "at most 2 s left";
  EXPECT_EQ(input.blocked, 1) << "the hover takes the mouse";
  // Well to the right of the notice's edge at 500, so the countdown from 2 s begins.
  input.cursorX = 900;
  input.blocked = 0;
  // Uses up 1.9 of the 2 s. The last update adds 0.11 s instead of 0.1 s, so rounding in the sum
  // cannot leave a remainder.
  for (int i = 0; i < 19; ++i) notice->UpdateWidget(0.1f, {0, 0, 0});
  EXPECT_EQ(notice->GetParentCount(), 1u);
  notice->UpdateWidget(0.11f, {0, 0, 0});
  EXPECT_EQ(notice->GetParentCount(), 0u) << "gone 2 s after the mouse left";
}

}  // namespace
