// The stay-in-party prompt and the party lookups the lobby asks it by: the hero's newest stay, the
// members' floors and peer ids; a controller's Leave closes the prompt and answers exactly once.
#include "game/screens/run_screens/stay_in_party_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// Stands in for the lobby as the prompt's observer: it notes which of the two answers arrives, in
// order, and returns `answer`, so a test can see what the prompt does with that return value.
class Answers : public Vyr::Object {
 public:
  Answers() : Vyr::Object("answers") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // An event's kind is the address of a global, so pointers are compared. Other kinds leave
    // `heard` untouched but still get `answer` back.
    if (event->kind == &DskStayInPartyChosenEvent) heard.push_back("stay");
    else if (event->kind == &DskLeavePartyChosenEvent) heard.push_back("leave");
    return answer;
  }
  std::vector<std::string> heard;
  int answer = 1;
};

class StayInPartyTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    settings.width = 1280;
    settings.height = 720;
    root->VyrInit(settings);
    answers = new Answers;
  }
  // The input state holds a plain pointer to this fixture's `pad`, so it is cleared while the pad
  // still exists. The base TearDown goes last, as these lines still use `root`.
  void TearDown() override {
    root->GetInputState().Reset();
    root->GetInputState().activePad = nullptr;
    answers.Reset();
    FreshRootTest::TearDown();
  }
  // Opens the prompt at once by setting its state. Each case needs a fresh one, since an answered
  // prompt is already disappearing.
  StrongRef<DskStayInPartyFrame> NewPrompt() {
    StrongRef<DskStayInPartyFrame> prompt(new DskStayInPartyFrame(DskStayInPartyFrame::kInstanceName));
    prompt->AddObserver(answers.Get());
    prompt->SetState(Vyr::GUIFrame::OPEN);
    return prompt;
  }
  // Clears the other buttons first, so exactly one is down. The test doesn't lift it between
  // updates, so later frames find the same press.
  void PressPad(int button) {
    for (uint8_t& state : pad.buttons) state = 0;
    pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    root->GetInputState().activePad = &pad;
  }
  // A member of `hero`'s party on `floor`, played by `peer`.
  DskCharacterInstanceMultiRemote* AddMember(DskCharacterInstanceBase* hero, const Vyr::VariantId& peer,
                                             int32_t floor) {
    auto* member = new DskCharacterInstanceMultiRemote("mate");
    member->SetPlayerId(peer);
    member->SetCharParam(CP_FLOOR, floor);
    hero->InsertObject(member, DskCharacterInstanceBase::PARTY, 1);  // at the group's end
    return member;
  }

  StrongRef<Answers> answers;
  Vyr::VyrController pad{"pad"};
};

TEST_F(StayInPartyTest, TheNewestStayIsTheOneReturned) {
  StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("hero"));
  StrongRef<DskStayedInPartyEvent> first(new DskStayedInPartyEvent);
  StrongRef<DskStayedInPartyEvent> second(new DskStayedInPartyEvent);
  first->players = {Vyr::VariantId(uint64_t{1})};
  second->players = {Vyr::VariantId(uint64_t{2})};
  hero->PushRunEvent(first.Get());
  // A different event sits between the two stays and another after them: returning the last event
  // or the first stay would both fail.
  StrongRef<DskRunEvent> between(new DskEnterLocationEvent(DskEnterLocationEvent::LOBBY));
  hero->PushRunEvent(between.Get());
  hero->PushRunEvent(second.Get());
  StrongRef<DskRunEvent> after(new DskEnterLocationEvent(DskEnterLocationEvent::DUNGEON));
  hero->PushRunEvent(after.Get());
  EXPECT_EQ(hero->GetLastStayedInPartyEvent(), second.Get());
}

TEST_F(StayInPartyTest, ThePartyLookupsReadTheMembersInGroupOrder) {
  StrongRef<DskCharacterInstanceMultiLocal> hero(new DskCharacterInstanceMultiLocal("hero"));
  EXPECT_TRUE(hero->GetPartyFloors().empty()) << "no party";
  EXPECT_TRUE(hero->GetPartyPeerIds().empty());

  // The three ids are a number, an empty one and a text, and floors 4, 12, 7 are unsorted, so a
  // lookup that sorted or dropped members would show.
  AddMember(hero.Get(), Vyr::VariantId(uint64_t{76561}), 4);
  AddMember(hero.Get(), Vyr::VariantId(), 12);
  AddMember(hero.Get(), Vyr::VariantId(std::string("peer-text")), 7);
  EXPECT_EQ(hero->GetPartyFloors(), (std::vector<uint16_t>{4, 12, 7}));
  const std::vector<Vyr::VariantId> ids = hero->GetPartyPeerIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], Vyr::VariantId(uint64_t{76561}));
  EXPECT_TRUE(ids[1].IsEmpty()) << "an empty peer id stays empty";
  EXPECT_EQ(ids[2], Vyr::VariantId(std::string("peer-text")));
}

TEST_F(StayInPartyTest, EachWayOfAnsweringClosesThePromptAndAnswersOnce) {
  // Pad button 3 leaves, 1 stays, and 2 must do nothing, hence its empty `heard`.
  const struct {
    const char* what;
    int padButton;  // -1: the button with `clickId` is clicked instead
    int32_t clickId;
    std::vector<std::string> heard;
  } cases[] = {
      {"pad Leave", 3, 0, {"leave"}},
      {"pad Stay", 1, 0, {"stay"}},
      {"click Stay", -1, DskStayInPartyFrame::kStayId, {"stay"}},
      {"click Leave", -1, DskStayInPartyFrame::kLeaveId, {"leave"}},
      {"another pad button", 2, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answers->heard.clear();
    StrongRef<DskStayInPartyFrame> prompt = NewPrompt();
    root->GetInputState().Reset();
    if (c.padButton < 0) {
      // The same click is sent twice. The second must add nothing, otherwise `heard` would hold
      // "stay" twice.
      Vyr::Event click(&Vyr::GUIEventActivated, c.clickId, prompt.Get());
      EXPECT_EQ(prompt->ProcessEvent(&click), 1) << "the observers' answer";
      prompt->ProcessEvent(&click);
    } else {
      PressPad(c.padButton);
      // Three frames with the button still down must give one answer, not three.
      for (int frame = 0; frame < 3; ++frame) prompt->UpdateWidget(0.016f, {});
    }
    EXPECT_EQ(answers->heard, c.heard);
    // Closing goes with answering: for pad button 2 both sides are false, so the prompt stays
    // open.
    EXPECT_EQ(prompt->GetState() == Vyr::GUIFrame::DISAPPEARING, !c.heard.empty());
    // Without this the click cases would start with the previous case's pad button still down.
    root->GetInputState().activePad = nullptr;
  }
}

TEST_F(StayInPartyTest, AnAnswerOfZeroStopsTheFramesUpdate) {
  answers->answer = 0;
  StrongRef<DskStayInPartyFrame> prompt = NewPrompt();
  PressPad(3);
  // The observer's 0 comes back as the result of the update, though the answer itself was still
  // delivered once.
  EXPECT_EQ(prompt->UpdateWidget(0.016f, {}), 0);
  EXPECT_EQ(answers->heard, (std::vector<std::string>{"leave"}));
}

}  // namespace
