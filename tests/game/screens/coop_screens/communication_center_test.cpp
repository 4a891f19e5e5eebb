// The communication centre's side of incoming items: the queue, muting by player id, and dropping
// everything while communication is unavailable.
#include "game/screens/common/communication_center.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/screens/common/communication_gui_model.h"
#include "game/screens/common/communication_menu.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/support/fresh_root.h"

namespace {

// Answers availability from a plain field and records glow changes and mutes in call order; the
// other overrides return empty values or do nothing.
class Model : public IDskCommunicationGuiModel {
 public:
  bool IsCommunicationAvailable() override { return available; }
  Vyr::Point3D<float> GetCommunicationAnchor() override { return {}; }
  void ChangeCommunicationGlow(float delta) override { glow.push_back(delta); }
  std::optional<Vyr::Point3D<float>> GetBalloonAnchor(DskCharacterInstanceBase*) override { return std::nullopt; }
  std::string GetCharacterClassName() override { return {}; }
  void SendVoiceline(const std::string&) override {}
  void SendEmoticon(const std::string&) override {}
  void SendCardAddedMessage(Vyr::Object*) override {}
  void SendCardRemovedMessage(Vyr::Object*) override {}
  void SendCardUpgradedMessage(Vyr::Object*, Vyr::Object*) override {}
  void AddOverlay(Vyr::AppObject*) override {}
  void SetMuted(DskCharacterInstanceBase* character, bool muted) override { mutes.emplace_back(character, muted); }

  bool available = true;
  std::vector<float> glow;
  std::vector<std::pair<DskCharacterInstanceBase*, bool>> mutes;
};

class CommunicationCenterTest : public VyrTest::FreshRootTest {
 protected:
  // The event lives on the stack for this one call, so the texts a test reads from the queue
  // afterwards must have been taken out of it by HandleEvent.
  void Incoming(int32_t kind, DskCharacterInstanceBase* sender, std::string text, std::string second = {}) {
    DskEventCommunication event(kind, {sender, std::move(text), std::move(second)});
    center.HandleEvent(&event);
  }
  // The event carries no wanted state: each call flips the sender's mute, so a second call for the
  // same player unmutes them.
  void ToggleMute(DskCharacterInstanceBase* sender) {
    DskEventCommunication event(DskEventCommunication::TOGGLE_MUTE, {sender, {}, {}});
    center.HandleEvent(&event);
  }
  // Keeps queue order, so comparing the result checks the order of the items as well as their
  // text.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : center.GetQueue()) texts.push_back(entry.text);
    return texts;
  }
  // Must stay declared before the centre, which takes its address on construction; members are
  // destroyed in reverse, so the model also outlives the centre.
  Model model;
  DskCommunicationCenter center{&model};
};

TEST_F(CommunicationCenterTest, IncomingItemsQueueWithTheirKind) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  // A queued item's kind is its event number less 8, so event 10 gives kind 2.
  const struct {
    int32_t event;
    int32_t kind;
  } cases[] = {{8, 0}, {9, 1}, {10, 2}, {11, 3}, {12, 4}};
  for (const auto& c : cases) Incoming(c.event, hero.Get(), "first", "second");
  // Stops the test when the count is wrong, because the loop below indexes five entries.
  ASSERT_EQ(center.GetQueue().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(center.GetQueue()[i].kind, cases[i].kind);
    EXPECT_EQ(center.GetQueue()[i].sender.Get(), hero.Get());
  }
  // The second text is kept for the last kind alone, joined with a colon; the other four drop it.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "first", "first", "first", "first:second"}));
}

TEST_F(CommunicationCenterTest, MutingAPlayerDropsTheirWaitingAndLaterItemsOnly) {
  // Two remote heroes with different player ids, so muting 7 must leave the items of 9 alone.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> loud(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{7})));
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> quiet(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  Vyr::StrongRef<DskCharacterInstanceSingle> single(new DskCharacterInstanceSingle("single"));
  Incoming(8, loud.Get(), "a");
  Incoming(8, quiet.Get(), "b");
  Incoming(9, loud.Get(), "c");

  // Of the waiting a, b and c, the mute removes a and c at once, and d is refused on arrival.
  ToggleMute(loud.Get());
  EXPECT_TRUE(center.IsMuted(loud.Get()));
  EXPECT_FALSE(center.IsMuted(quiet.Get()));
  EXPECT_EQ(Texts(), std::vector<std::string>{"b"});
  Incoming(8, loud.Get(), "d");
  EXPECT_EQ(Texts(), std::vector<std::string>{"b"});

  // Unmuting brings nothing back: a, c and d were dropped, not held, so e simply lines up behind
  // b.
  ToggleMute(loud.Get());
  Incoming(8, loud.Get(), "e");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "e"}));
  // The model is told of both toggles, each with the new state.
  EXPECT_EQ(model.mutes, (std::vector<std::pair<DskCharacterInstanceBase*, bool>>{{loud.Get(), true},
                                                                                  {loud.Get(), false}}));
  // Only co-op heroes have a player id to mute.
  ToggleMute(single.Get());
  ToggleMute(nullptr);
  EXPECT_FALSE(center.IsMuted(single.Get()));
  // Neither the single-player hero nor null reaches SetMuted, so the count stays at the two calls
  // made for the loud player.
  EXPECT_EQ(model.mutes.size(), 2u);
}

TEST_F(CommunicationCenterTest, WhileCommunicationIsUnavailableTheQueueIsDropped) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  Incoming(8, hero.Get(), "a");
  Incoming(8, hero.Get(), "b");
  // The first update releases an item straight away, without half a second having passed, so two
  // waiting items become one.
  center.Update(0.1f);
  EXPECT_EQ(center.GetQueue().size(), 1u) << "one item per half second leaves the queue";
  ASSERT_EQ(model.glow.size(), 1u);
  EXPECT_FLOAT_EQ(model.glow[0], -1.0f) << "the closed menu fades the glow out";
  model.available = false;
  // An update while unavailable empties the whole queue at once and reports no glow change, which
  // is why the glow count stays at one.
  center.Update(0.1f);
  EXPECT_TRUE(center.GetQueue().empty());
  EXPECT_EQ(model.glow.size(), 1u);
}

}  // namespace

namespace {

// Without its frame file the menu keeps no buttons: updating and selecting touch nothing.
TEST_F(CommunicationCenterTest, AMenuWithoutItsFrameHasNoButtonsAndSelectsNothing) {
  Vyr::StrongRef<DskCommunicationMenu> menu(new DskCommunicationMenu("Communication menu"));
  // Confirms that the missing file is the reason for the empty menu checked below.
  EXPECT_TRUE(log->Contains("Could not open file frames\\common_gui\\communication_menu.vyr in any package"));
  EXPECT_EQ(menu->GetButtonCount(), 0);
  EXPECT_EQ(menu->FindCategory(0), -1);
  // Index 0 is already out of range here, so both calls have to cope with a button that does not
  // exist.
  menu->SetButton(0, 0, "cat0_name", true);
  menu->Select(0);
  EXPECT_EQ(menu->UpdateWidget(0.1f, {0, 0, 0}), 1);
}

}  // namespace
