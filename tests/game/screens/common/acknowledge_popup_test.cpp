// The wait-then-confirm popup: its layout, the spinner that turns while it waits, and the
// acknowledgement its button sends only once the answer has come.
#include "game/screens/common/acknowledge_popup_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// A parent that counts the acknowledgements it hears.
class Owner : public Vyr::GUIWidget {
 public:
  Owner() : Vyr::GUIWidget("owner") {}
  // Event kinds are told apart by the address of their static kind object. An acknowledgement has
  // to arrive with parameter 0 and no sender, and 1 is returned for any event, counted or not.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskAcknowledgedEvent) {
      ++acknowledged;
      EXPECT_EQ(static_cast<Vyr::Event*>(event)->param, 0);
      EXPECT_EQ(static_cast<Vyr::Event*>(event)->sender, nullptr);
    }
    return 1;
  }
  int acknowledged = 0;
};

class AcknowledgePopupTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage;
    // The package goes in under PACKAGES while its file map is still empty; WriteLayout adds the
    // layout later, and only in the test that wants one.
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    const std::string strings = "host_answered = \"The host has chosen.\"\n";
    // The memory file is given a pointer into `strings`, which stays alive until the load below is
    // done.
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  // Builds the layout in code and exports it to bytes under the name in kFrameFile. Call it before
  // Setup; with these three child names the popup finds its parts and creates no placeholders.
  void WriteLayout() {
    StrongRef<Vyr::GUIFrame> layout(new Vyr::GUIFrame("popup"));
    layout->SetSize({400, 200});
    layout->InsertObject(new Vyr::GUITextWidget("Text"));
    layout->InsertObject(new Vyr::GUISpriteWidget("Spinner"));
    layout->InsertObject(new Vyr::GUIButton("Button"));
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    ASSERT_TRUE(layout->Export(0, file.Get()));
    package->files[DskAcknowledgePopupWidget::kFrameFile] = file->Bytes();
  }
  StrongRef<VyrTest::MemoryPackage> package;
};

TEST_F(AcknowledgePopupTest, TheButtonWaitsUntilTheAnswerAndThenAcknowledgesToTheParents) {
  WriteLayout();
  StrongRef<Owner> owner(new Owner);
  StrongRef<DskAcknowledgePopupWidget> popup(new DskAcknowledgePopupWidget("Popup"));
  // The position is already set before Setup has read any layout.
  EXPECT_EQ(popup->GetPosition().x, 300);
  EXPECT_EQ(popup->GetPosition().y, 200);
  popup->Setup();
  owner->InsertObject(popup.Get());
  EXPECT_FALSE(log->Contains("not found, creating"));
  ASSERT_NE(popup->GetButton(), nullptr);
  EXPECT_EQ(popup->GetButton()->GetEventId(), DskAcknowledgePopupWidget::kButtonId);
  EXPECT_FALSE(popup->GetButton()->IsEnabled());

  // The two steps add up to 0.25 + 0.5 = 0.75, which is the rotation expected below.
  popup->UpdateWidget(0.25f, {});
  popup->UpdateWidget(0.5f, {});
  EXPECT_FLOAT_EQ(popup->GetSpinner()->GetRotation(), 0.75f) << "the spinner turns with the time waited";

  // Pressed before the answer: nothing is sent.
  Vyr::Event click(&Vyr::GUIEventActivated, DskAcknowledgePopupWidget::kButtonId, popup->GetButton());
  // The event goes straight to the popup, past the disabled button, so the popup itself has to
  // ignore a press that comes before the answer.
  popup->ProcessEvent(&click);
  EXPECT_EQ(owner->acknowledged, 0);

  // The argument is a key of the string table filled in SetUp; the label shows the text stored
  // under it.
  popup->Acknowledge("host_answered");
  EXPECT_TRUE(popup->GetButton()->IsEnabled());
  EXPECT_EQ(popup->GetText()->GetLabel(), "The host has chosen.");
  EXPECT_EQ(popup->GetSpinner()->GetParentCount(), 0u) << "the spinner is gone";
  // An update after the spinner has left its parents must still run without failing.
  popup->UpdateWidget(0.1f, {});

  popup->ProcessEvent(&click);
  EXPECT_EQ(owner->acknowledged, 1);
  // Same kind of event with another id, sent while the button is enabled, so the id alone makes
  // the difference and the count stays at 1.
  Vyr::Event other(&Vyr::GUIEventActivated, 102, nullptr);
  popup->ProcessEvent(&other);
  EXPECT_EQ(owner->acknowledged, 1) << "only the button acknowledges";
}

TEST_F(AcknowledgePopupTest, AMissingLayoutLeavesPlaceholdersThatStillWork) {
  StrongRef<Owner> owner(new Owner);
  StrongRef<DskAcknowledgePopupWidget> popup(new DskAcknowledgePopupWidget("Popup"));
  // Updating and acknowledging before the set-up must not fail either.
  popup->UpdateWidget(0.1f, {});
  // No widgets exist yet at this point. The answer is given again after Setup, so the click below
  // does not depend on the early one being remembered.
  popup->Acknowledge("host_answered");
  popup->Setup();
  owner->InsertObject(popup.Get());
  EXPECT_TRUE(log->Contains("not found, creating"));
  popup->Acknowledge("host_answered");
  Vyr::Event click(&Vyr::GUIEventActivated, DskAcknowledgePopupWidget::kButtonId, popup->GetButton());
  popup->ProcessEvent(&click);
  EXPECT_EQ(owner->acknowledged, 1);
}

}  // namespace
