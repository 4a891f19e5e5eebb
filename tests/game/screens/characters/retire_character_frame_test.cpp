// The retire and abandon prompt on its own: which frame each mode shows, and that OK confirms once
// to the observers and the opener while Cancel and the pad's back button only close it.
#include "game/screens/common/retire_character_frame.h"

#include <gtest/gtest.h>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "tests/game/screens/characters/character_select_fixture.h"

namespace {

using CharacterSelectTest::Fixture;
using CharacterSelectTest::Recorder;
using Vyr::StrongRef;

// Counts the confirmations the prompt tells its observers.
class Listener : public Vyr::Object {
 public:
  Listener() : Vyr::Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The comparison adds 1 for a confirmation and 0 for anything else, so the prompt's other
    // events do not disturb the count.
    confirmed += event->kind == &DskRetireCharacterConfirmedEvent;
    return 1;
  }
  int confirmed = 0;
};

// The prompt reports to two parties: the opener, which holds it as a child, and the listener,
// which merely observes it. Keeping them apart lets the tests check both ways.
class RetirePromptTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    if (HasFatalFailure()) return;
    pad = new Vyr::VyrController("pad");
    opener = new Recorder();
    listener = new Listener();
  }
  void TearDown() override {
    // The input state lets go of the pad before the pad is released. The opener is null if SetUp
    // stopped early; otherwise its prompts go before it does.
    root->GetInputState().activePad = nullptr;
    if (opener) opener->RemoveAllGroups(true);
    opener.Reset();
    listener.Reset();
    pad.Reset();
    Fixture::TearDown();
  }
  StrongRef<DskRetireCharacterFrame> Open(int32_t mode) {
    StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(mode));
    opener->InsertObject(prompt.Get(), 0);
    prompt->AddObserver(listener.Get());
    return prompt;
  }
  // One frame with the pad's button `index` pressed.
  void PadPress(DskRetireCharacterFrame* prompt, int index) {
    // The other buttons are cleared first, so exactly one is down during the update. The pad stays
    // active afterwards until TearDown removes it.
    for (uint8_t& bits : pad->buttons) bits = 0;
    pad->buttons[index] = Vyr::KEY_PRESSED;
    root->GetInputState().activePad = pad.Get();
    prompt->UpdateWidget(0.01f, {0, 0, 0});
    pad->buttons[index] = 0;
  }

  StrongRef<Vyr::VyrController> pad;
  StrongRef<Recorder> opener;
  StrongRef<Listener> listener;
};

TEST_F(RetirePromptTest, EachModeShowsItsFrameAndBlocksWhatLiesBelow) {
  // The third case passes a mode that is neither RETIRE nor ABANDON and expects the retire frame,
  // so an unknown value falls back instead of leaving the prompt empty.
  struct Case {
    int32_t mode;
    const char* name;
    const char* title;
  } cases[] = {{DskRetireCharacterFrame::RETIRE, "Retire", "retire_character_title"},
               {DskRetireCharacterFrame::ABANDON, "Abandon", "abandon_character_title"},
               {7, "Retire", "retire_character_title"}};
  for (const Case& c : cases) {
    StrongRef<DskRetireCharacterFrame> prompt = Open(c.mode);
    EXPECT_EQ(prompt->GetName(), c.name) << c.mode;
    EXPECT_EQ(prompt->GetLabel(), c.title) << c.mode;
    EXPECT_TRUE(prompt->GetBlockInput());
    EXPECT_EQ(prompt->GetOkButton()->GetEventId(), DskRetireCharacterFrame::OK);
    EXPECT_EQ(prompt->GetCancelButton()->GetEventId(), DskRetireCharacterFrame::CANCEL);
  }
  EXPECT_FALSE(log->Contains("not found, creating"));
}

TEST_F(RetirePromptTest, OkConfirmsOnceAndTheOtherWaysOnlyClose) {
  struct Case {
    const char* way;
    int confirmed;
  } cases[] = {{"ok", 1}, {"pad confirm", 1}, {"cancel", 0}, {"pad back", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The listener and the opener serve all four cases, so their counts have to start from nothing
    // each time.
    listener->confirmed = 0;
    opener->events.clear();
    StrongRef<DskRetireCharacterFrame> prompt = Open(DskRetireCharacterFrame::RETIRE);
    const std::string way = c.way;
    if (way == "ok" || way == "cancel") {
      const int32_t id = way == "ok" ? DskRetireCharacterFrame::OK : DskRetireCharacterFrame::CANCEL;
      // The click carries no sender, so the prompt must go by the event id alone.
      Vyr::Event click(&Vyr::GUIEventActivated, id, nullptr);
      EXPECT_EQ(prompt->ProcessEvent(&click), 0);
      // A second answer in the same frame changes nothing.
      EXPECT_EQ(prompt->ProcessEvent(&click), 0);
    } else {
      // Index 1 confirms and index 3 goes back. The press is repeated for the same reason as the
      // second click above: the count must stay at 1, or at 0 for going back.
      PadPress(prompt.Get(), way == "pad confirm" ? 1 : 3);
      PadPress(prompt.Get(), way == "pad confirm" ? 1 : 3);
    }
    EXPECT_EQ(listener->confirmed, c.confirmed);
    EXPECT_EQ(opener->Count(&DskRetireCharacterConfirmedEvent), size_t(c.confirmed));
    EXPECT_EQ(prompt->GetState(), Vyr::GUIFrame::DISAPPEARING);
    // The prompt is only disappearing at this point, so it is removed by hand before the next case
    // opens its own.
    opener->RemoveObject(prompt.Get(), 0);
  }
}

}  // namespace
