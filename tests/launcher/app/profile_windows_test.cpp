// The profile management window and the profile name window, driven by scripted clicks and keys.
#include "launcher/app/window_manage_profiles.h"
#include "launcher/app/window_profile.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/text/text_markup.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "tests/launcher/app/windows_fixture.h"

namespace {

using WindowsTest::WindowsFixture;
namespace fs = std::filesystem;

constexpr int kEscape = 27;
constexpr int kEnter = 13;

// A game object while one runs.
class RunningGame : public Vyr::Object, public OrvGameBase {
  // Registers the class by name, which the matching macro below completes.
  VYR_DECLARE_CLASS(RunningGame)
 public:
  RunningGame() : Vyr::Object("game") {}
  void InitLoader(Vyr::Object*) override {}
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int, int) override {}
  int GetCursorSprite() override { return 9; }
  void OnLanguageChanged() override {}
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }
};

// Both bases are listed, so the object is known to the class registry as an OrvGameBase as well as
// a plain object.
VYR_IMPLEMENT_CLASS(RunningGame, "RunningGame", nullptr, nullptr, nullptr, nullptr, VYR_BASE(RunningGame, Vyr::Object),
                    VYR_BASE(RunningGame, OrvGameBase))

class ProfileWindowsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    // Must come before any window is made: a window that finds no frame file abandons itself, as a
    // test further down shows.
    AddStandardFrames();
    // The \1 is replaced by the product's name, so the two strings together give the info text the
    // list test expects.
    AddStrings({{"wnd_prof_lbl_info", "Profiles of \\1 live here"}, {"product_dsk", "Duskvane"}});
  }

  // A management window inserted into the layer and fully shown.
  OrvWindowManageProfiles* OpenManagement() {
    // The local reference keeps the window alive until the layer holds it. The returned pointer is
    // not owning and is valid only while something else, normally the layer, keeps the window.
    Vyr::StrongRef<OrvWindowManageProfiles> window(OrvWindowManageProfiles::Open());
    layer->InsertObject(window.Get(), Vyr::VYR_GROUP_DEFAULT);
    Settle();
    return window.Get();
  }
  Vyr::GUIButton* Button(Vyr::GUIFrame* frame, const char* name) {
    return Vyr::Cast<Vyr::GUIButton>(frame->FindObject(name, Vyr::GUIButton::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  }
  std::vector<std::string> RowTexts(OrvWindowManageProfiles* window) {
    std::vector<std::string> texts;
    for (const auto& row : window->GetList()->Rows()) texts.push_back(row.text);
    return texts;
  }
  // The order of rows is not assumed, so tests look rows up by profile. The result -1 for an
  // unknown name is also the list's value for no selection.
  int RowOf(OrvWindowManageProfiles* window, const std::string& name) {
    for (int32_t i = 0; i < static_cast<int32_t>(window->GetList()->Rows().size()); ++i)
      if (window->RowProfile(i) && window->RowProfile(i)->GetName() == name) return i;
    return -1;
  }
  // Opens the name window from the management window's button and waits until it is on screen.
  OrvWindowProfile* OpenNameWindow(OrvWindowManageProfiles* manage, const char* button) {
    // The click only starts the change of windows, so the top window is asked for after things
    // have settled. The result can be null, which callers check before using it.
    Click(Button(manage, button));
    Settle();
    return Top<OrvWindowProfile>();
  }
  // Clears the label directly but types the new text, so it passes the box's filter and length
  // limit. The name box needs the focus for this.
  void ReplaceName(OrvWindowProfile* window, const std::string& text) {
    window->GetNameBox()->SetLabel("");
    TypeText(text);
  }
};

TEST_F(ProfileWindowsTest, TheListShowsEveryProfileMarksBetaOnesAndSelectsTheCurrent) {
  AddProfile("Anna");
  AddProfile("Bruno", true, true);
  AddProfile("Cleo");
  // The avatar manager's number is global: every profile's row shows it.
  Vyr::StrongRef<OrvAvatarManager> avatars(new OrvAvatarManager());
  avatars->metascore = 42;
  OrvWindowManageProfiles* window = OpenManagement();

  EXPECT_EQ(OrvWindowManageProfiles::Instance(), window);
  EXPECT_EQ(window->GetName(), "Manage Profiles");
  std::vector<std::string> texts = RowTexts(window);
  std::sort(texts.begin(), texts.end());
  // The coloured beta entry sorts last because a backslash comes after the capital letters in
  // ASCII.
  EXPECT_EQ(texts, (std::vector<std::string>{"Anna", "Cleo", "\\^FFAA00Bruno beta\\^^"}));
  for (const auto& row : window->GetList()->Rows()) EXPECT_EQ(row.secondText, "42") << row.text;
  EXPECT_EQ(window->GetList()->GetSelected(), RowOf(window, "Bruno"));
  EXPECT_EQ(Current()->GetName(), "Bruno") << "reading the number switches no profile";

  ASSERT_NE(window->GetInfo(), nullptr);
  // The text is already composed with the product name, so it must be shown as it is and not
  // looked up as a string key.
  EXPECT_FALSE(window->GetInfo()->GetUseTable());
  EXPECT_EQ(window->GetInfo()->GetLabel(), "Profiles of Duskvane live here");
  // Without an avatar manager every row shows 0.
  avatars.Reset();
  // Confirms that the test held the last reference; otherwise the rows below would still show 42.
  ASSERT_EQ(OrvAvatarManager::Instance(), nullptr);
  // The rows store their text, so the list has to be rebuilt to show the changed number.
  window->RefreshList(true);
  for (const auto& row : window->GetList()->Rows()) EXPECT_EQ(row.secondText, "0");
}

TEST_F(ProfileWindowsTest, NewProfileIsCreatedTrimmedMadeCurrentSavedAndListed) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  OrvWindowProfile* window = OpenNameWindow(manage, "btnNew");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "new_profile");
  EXPECT_EQ(window->GetMode(), OrvWindowProfile::MODE_NEW);
  EXPECT_EQ(window->GetLabel(), "wnd_prof_title_new");
  EXPECT_EQ(window->GetMessage()->GetLabel(), "wnd_prof_msg_new");
  // The box has the focus from the start, so typing works without a click first.
  EXPECT_TRUE(Vyr::GUIWidget::HasFocus(window->GetNameBox()));
  EXPECT_EQ(window->GetNameBox()->GetMaxLabelLength(), 16u);

  // The spaces at both ends are typed on purpose: the confirmed name loses them before it is
  // checked and stored.
  TypeText(" Carl ");
  Click(Button(window, "btnOk"));
  EXPECT_EQ(window->GetNameBox()->GetLabel(), "Carl");
  EXPECT_EQ(window->GetWarning(), nullptr);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetName(), "Carl");
  EXPECT_FALSE(Current()->GetBeta());
  // Checked before Settle: the profile is created and saved by the click itself, not once the
  // window has closed.
  EXPECT_EQ(SavedCurrentName(), "Carl");

  // The name window gives the screen back to the refreshed management window.
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_EQ(manage->GetList()->Rows().size(), 2u);
  // The selection follows the new current profile and not the row that was selected before.
  EXPECT_EQ(manage->GetList()->GetSelected(), RowOf(manage, "Carl"));
}

// Runs every rule against the same open window, so each warning also has to replace the one before
// it.
TEST_F(ProfileWindowsTest, InvalidNamesKeepTheWindowOpenWithTheirWarning) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  OrvWindowProfile* window = OpenNameWindow(manage, "btnNew");
  ASSERT_NE(window, nullptr);
  struct Case {
    std::string name;
    const char* warning;
  };
  // The order of cases matters little, but each breaks one rule: blank after trimming, a reserved
  // name, a name in use, a path separator, and a letter outside ASCII given as its two UTF-8
  // bytes.
  for (const Case& c : {Case{"   ", "wnd_prof_msg_name_empty"}, Case{"_Global", "wnd_prof_msg_name_reserved"},
                        Case{"Anna", "wnd_prof_msg_exists"}, Case{"a/b", "wnd_prof_msg_unallowed_chars"},
                        Case{"x\xC3\xA9", "wnd_prof_msg_unallowed_chars"}}) {
    SCOPED_TRACE(c.name);
    // Set directly: typing would filter the characters the rules are about.
    window->GetNameBox()->SetLabel(c.name);
    window->Confirm();
    Vyr::GUITextWidget* warning = window->GetWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetLabel(), c.warning);
    // The label is a string key, so the warning is shown in the current language.
    EXPECT_TRUE(warning->GetUseTable());
    EXPECT_EQ(warning->GetColor().argb, 0xFFFF4040u);
    // Each failed attempt starts the full four seconds again.
    EXPECT_FLOAT_EQ(window->GetWarningTimer(), 4.0f);
    // One warning at a time, under the name box and as wide as it.
    size_t warnings = 0;
    std::vector<Vyr::Object*> children;
    window->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // Adds 1 for each matching child; a warning left over from the previous case would make it 2.
    for (Vyr::Object* child : children) warnings += child->GetName() == "lblWarning";
    EXPECT_EQ(warnings, 1u);
    Vyr::GUIInputbox* box = window->GetNameBox();
    // Measured from the top of the box, so a gap of half its height remains: a box 20 high at 100
    // puts the warning at 130.
    EXPECT_FLOAT_EQ(warning->GetPosition().y, box->GetPosition().y + 1.5f * box->GetSize().y);
    EXPECT_FLOAT_EQ(warning->GetSize().x, box->GetSize().x);
  }
  // None of the refused names left a profile behind.
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
  Settle();
  EXPECT_EQ(Top<OrvWindowProfile>(), window);
}

TEST_F(ProfileWindowsTest, TypingAPastTheLimitWarnsForFourSecondsFadingInTheLastOne) {
  AddProfile("Anna", false, true);
  OrvWindowProfile* window = OpenNameWindow(OpenManagement(), "btnNew");
  ASSERT_NE(window, nullptr);
  // Exactly 16 characters, the longest name allowed, so no warning yet.
  TypeText("abcdefghijklmnop");
  EXPECT_EQ(window->GetWarning(), nullptr);
  // The seventeenth character is dropped and raises the warning, while the text stays as it was.
  TypeText("q");
  EXPECT_EQ(window->GetNameBox()->GetLabel(), "abcdefghijklmnop");
  ASSERT_NE(window->GetWarning(), nullptr);
  EXPECT_EQ(window->GetWarning()->GetLabel(), "wnd_prof_msg_name_too_long");

  for (int i = 0; i < 29; ++i) Frame(0.1f);  // 2.9 s
  ASSERT_NE(window->GetWarning(), nullptr);
  // Still fully opaque, as the fade begins when one second is left.
  EXPECT_EQ(window->GetWarning()->GetColor().argb >> 24, 255u);
  for (int i = 0; i < 5; ++i) Frame(0.1f);  // 3.4 s: fading
  ASSERT_NE(window->GetWarning(), nullptr);
  uint32_t fading = window->GetWarning()->GetColor().argb >> 24;
  // Bounds are compared and not exact values, since the steps of 0.1 add up with rounding.
  EXPECT_LT(fading, 255u);
  EXPECT_GT(fading, 0u);
  Frame(0.1f);
  ASSERT_NE(window->GetWarning(), nullptr);
  // One more frame must lower the alpha further, which shows a steady fade and not a single drop.
  EXPECT_LT(window->GetWarning()->GetColor().argb >> 24, fading);
  // 29 + 5 + 1 + 6 frames make 41, so 4.1 s, just past the limit.
  for (int i = 0; i < 6; ++i) Frame(0.1f);  // 4.1 s
  EXPECT_EQ(window->GetWarning(), nullptr);
  EXPECT_EQ(Top<OrvWindowProfile>(), window);
}

TEST_F(ProfileWindowsTest, RenameMovesTheSavesAndKeepsTheListPosition) {
  AddProfile("Anna", false, true);
  AddProfile("Bruno");
  // Puts slot folders on disk, so the rename has something to move.
  manager->BeginSave();
  manager->Save(14);
  manager->EndSave();
  ASSERT_TRUE(SlotFolderExists("Anna"));

  OrvWindowManageProfiles* manage = OpenManagement();
  int32_t row = RowOf(manage, "Anna");
  // The buttons act on the selected row, so it is set before the name window opens.
  manage->GetList()->SetSelected(row);
  OrvWindowProfile* window = OpenNameWindow(manage, "btnRename");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetName(), "rename_profile");
  EXPECT_EQ(window->GetMode(), OrvWindowProfile::MODE_RENAME);
  EXPECT_EQ(window->GetLabel(), "wnd_prof_title_ren");
  EXPECT_EQ(window->GetMessage()->GetLabel(), "wnd_prof_msg_rename");
  // Renaming starts from the old name, while a new profile starts with an empty box.
  EXPECT_EQ(window->GetNameBox()->GetLabel(), "Anna");

  // A taken name is refused like any other rule.
  ReplaceName(window, "Bruno");
  // Enter confirms just like the OK button. The window stays open after the refusal, so the next
  // name goes into the same box.
  PressKey(kEnter);
  ASSERT_NE(window->GetWarning(), nullptr);
  EXPECT_EQ(window->GetWarning()->GetLabel(), "wnd_prof_msg_exists");

  ReplaceName(window, "Anita");
  PressKey(kEnter);
  std::vector<std::string> names = ProfileNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Anita", "Bruno"}));
  EXPECT_TRUE(SlotFolderExists("Anita"));
  // Together with the check above, this shows the saves were moved and not copied.
  EXPECT_FALSE(SlotFolderExists("Anna"));
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  // The renamed profile keeps its row, so the user does not lose their place in the list.
  EXPECT_EQ(manage->GetList()->GetSelected(), row);
  EXPECT_EQ(manage->RowProfile(row)->GetName(), "Anita");
}

TEST_F(ProfileWindowsTest, RenamingToTheSameNameOnlyCloses) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  manage->GetList()->SetSelected(0);
  OrvWindowProfile* window = OpenNameWindow(manage, "btnRename");
  ASSERT_NE(window, nullptr);
  // Clearing the log first makes sure the check below sees just what this Enter press writes.
  log->Clear();
  PressKey(kEnter);
  EXPECT_FALSE(log->Contains("params:"));
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  // Its own name does not count as taken here, although the same text would be refused for a new
  // profile.
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
}

TEST_F(ProfileWindowsTest, RenameAndDeleteNeedASelectedRow) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  // -1 means that no row is selected. Both buttons must then do nothing: no name window and no
  // question.
  manage->GetList()->SetSelected(-1);
  Click(Button(manage, "btnRename"));
  Click(Button(manage, "btnDelete"));
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  EXPECT_EQ(manage->GetConfirmBox(), nullptr);
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
}

TEST_F(ProfileWindowsTest, DeleteAsksFirstAndOnlyYesDeletes) {
  AddProfile("Anna", false, true);
  AddProfile("Bruno");
  manager->BeginSave();
  manager->Save(14);
  manager->EndSave();
  OrvWindowManageProfiles* manage = OpenManagement();

  // "No" goes first and must leave Anna in place: if it deleted her, RowOf would give -1 in the
  // second round, no box would open and the test would stop there.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    manage->GetList()->SetSelected(RowOf(manage, "Anna"));
    Click(Button(manage, "btnDelete"));
    Settle();
    auto* box = Top<OrvMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(manage->GetConfirmBox(), box);
    EXPECT_EQ(box->GetOkButton()->GetLabel(), "wnd_btn_yes");
    EXPECT_TRUE(box->GetOkButton()->GetUseTable());
    EXPECT_EQ(box->GetCancelButton()->GetLabel(), "wnd_btn_no");
    Click(yes ? box->GetOkButton() : box->GetCancelButton());
    Settle();
    EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
    // The window must let go of the box after either answer, so that the next delete can ask
    // again.
    EXPECT_EQ(manage->GetConfirmBox(), nullptr);
  }
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Bruno"});
  // Deleting a profile takes its slot folders on disk with it.
  EXPECT_FALSE(SlotFolderExists("Anna"));
  // The first remaining profile took over.
  EXPECT_EQ(Current()->GetName(), "Bruno");
  EXPECT_EQ(RowTexts(manage), std::vector<std::string>{"Bruno"});
}

TEST_F(ProfileWindowsTest, DeletingTheOnlyProfileLeavesADefaultOneCurrentAndSaved) {
  // The default profile takes its name from this string, so a translated game gets a translated
  // name.
  AddStrings({{"player", "Wanderer"}});
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  manage->GetList()->SetSelected(0);
  // Called directly, without the button; the question still has to be answered.
  manage->ConfirmDelete();
  Settle();
  auto* box = Top<OrvMessageBox>();
  ASSERT_NE(box, nullptr);
  Click(box->GetOkButton());
  // Read right after the click, with no Settle: the deletion and the new default profile happen
  // while the answer is handled, so there is never a frame without a profile.
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Wanderer"});
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetName(), "Wanderer");
  EXPECT_EQ(SavedCurrentName(), "Wanderer");
  EXPECT_EQ(RowTexts(manage), std::vector<std::string>{"Wanderer"});
  // The refreshed list selects the new profile, which is its one row.
  EXPECT_EQ(manage->GetList()->GetSelected(), 0);
}

TEST_F(ProfileWindowsTest, ApplyingABetaProfileMakesItCurrentAndSaves) {
  AddProfile("Anna", false, true);
  AddProfile("Tester", true);
  OrvWindowManageProfiles* manage = OpenManagement();
  manage->GetList()->SetSelected(RowOf(manage, "Tester"));
  Click(Button(manage, "btnApply"));
  // The profile changes and is saved during the click; the window closes afterwards, hence the
  // Settle before the next checks.
  EXPECT_EQ(Current()->GetName(), "Tester");
  EXPECT_EQ(SavedCurrentName(), "Tester");
  Settle();
  EXPECT_TRUE(Windows().empty());
  // The instance pointer must be cleared with the window, as other code could otherwise reach a
  // destroyed one.
  EXPECT_EQ(OrvWindowManageProfiles::Instance(), nullptr);
}

TEST_F(ProfileWindowsTest, EscapeSavesAndClosesTheManagementButOnlyClosesTheNameWindow) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  OrvWindowProfile* window = OpenNameWindow(manage, "btnNew");
  ASSERT_NE(window, nullptr);
  TypeText("Dora");
  // The key goes to the top window alone: the typed name is discarded and the management window
  // behind it stays.
  PressKey(kEscape);
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
  // An empty name means that no save has been written so far.
  EXPECT_EQ(SavedCurrentName(), "");

  PressKey(kEscape);
  // Closing the management window keeps the current profile, so it is saved on the way out.
  EXPECT_EQ(SavedCurrentName(), "Anna");
  Settle();
  EXPECT_TRUE(Windows().empty());
}

TEST_F(ProfileWindowsTest, APressOutsideClosesUnlessAGameIsRunning) {
  AddProfile("Anna", false, true);
  OrvWindowManageProfiles* manage = OpenManagement();
  // The running game comes first because the window survives that round and can be used again in
  // the second.
  for (bool running : {true, false}) {
    // The reference ends with each round, so the game is gone before the round that expects the
    // window to close.
    Vyr::StrongRef<RunningGame> game(running ? new RunningGame : nullptr);
    // A corner of the screen outside the window.
    MoveCursor(2, 2);
    // Press and release fall in separate frames, so the layer sees both changes of the button.
    Press(1);
    Frame(0.01f);
    Release(1);
    Frame(0.01f);
    Settle();
    EXPECT_EQ(Windows().empty(), !running) << running;
  }
  (void)manage;
}

// A window without its frame file would be an empty frame with no button and no way out: it leaves
// before it is drawn and an error box naming the file is shown above every layer.
TEST_F(ProfileWindowsTest, AWindowWhoseFrameFileIsMissingLeavesAndAnErrorBoxNamesTheFile) {
  AddStrings({{"msg_tit_window_missing", "Window not available"},
              {"msg_window_missing", "Cannot open: \\1 is missing"}});
  std::vector<Vyr::StrongRef<Vyr::GUIFrame>> boxes;
  // Does the hook's job within the test: it keeps a reference to each box and puts it in the
  // layer. It refers to locals, so it has to be removed before the test ends.
  GetOrvGuiHooks().showAboveAll = [&](Vyr::GUIFrame* box) {
    boxes.emplace_back(box);
    layer->InsertObject(box, Vyr::VYR_GROUP_DEFAULT);
  };
  const struct {
    const char* windowClass;
    const char* frameFile;
  } kWindows[] = {{"OrvWindowManageProfiles", "frames\\manage_profiles.proto_frm"},
                  {"OrvWindowProfile", "frames\\profile.proto_frm"},
                  {"OrvWindowBeta", "frames\\beta_profile.proto_frm"},
                  {"OrvWindowNoBeta", "frames\\no_beta.proto_frm"},
                  {"OrvWindowBetaWarning", "frames\\beta_warning.proto_frm"}};
  for (const auto& entry : kWindows) {
    SCOPED_TRACE(entry.windowClass);
    // Emptied for each window, so the count below covers this window alone.
    boxes.clear();
    // Takes the file out of the package while keeping its contents, so it can be put back at the
    // end of the round.
    auto kept = package->files.extract(entry.frameFile);
    ASSERT_FALSE(kept.empty());
    // This reference keeps the window alive after the layer drops it, so its parent link can still
    // be checked.
    Vyr::StrongRef<Vyr::Object> made(Vyr::Class::FindClass(entry.windowClass)->CreateObjInstance("missing"));
    auto* window = Vyr::Cast<Vyr::GUIFrame>(made.Get());
    ASSERT_NE(window, nullptr);
    // The decision falls while the window is made, before it is inserted anywhere.
    EXPECT_TRUE(window->IsAbandoned());
    // Inserting it brings up the error box, as the layer is now known to be there.
    layer->InsertObject(window, Vyr::VYR_GROUP_DEFAULT);
    ASSERT_EQ(boxes.size(), 1u);
    auto* box = Vyr::Cast<OrvMessageBox2>(boxes[0].Get());
    ASSERT_NE(box, nullptr);
    // The path drawn as written: its backslashes never start a text escape.
    EXPECT_EQ(box->GetMessage(), "Cannot open: " + Vyr::TextMarkup::Escape(entry.frameFile) + " is missing");
    ASSERT_NE(box->GetOkButton(), nullptr);
    // A single frame is enough for the abandoned window to leave the layer.
    Frame();
    const std::vector<Vyr::GUIFrame*> shown = Windows();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), window), 0);
    EXPECT_EQ(window->FirstParentLink(), nullptr);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), box), 1);
    // The box answers and goes; the program goes on without the window.
    box->Choose(ORV_MSGBOX_BTN_OK);
    Settle();
    EXPECT_TRUE(Windows().empty());
    package->files.insert(std::move(kept));
  }
  // With the file there, the same window is kept and drawn.
  Vyr::StrongRef<Vyr::Object> made(Vyr::Class::FindClass("OrvWindowNoBeta")->CreateObjInstance("present"));
  EXPECT_FALSE(Vyr::Cast<Vyr::GUIFrame>(made.Get())->IsAbandoned());
  // The hook captured boxes by reference, which dies with this test.
  GetOrvGuiHooks().showAboveAll = nullptr;
}

TEST_F(ProfileWindowsTest, WindowsAreCreatedByClassName) {
  for (const char* name : {"OrvWindowManageProfiles", "OrvWindowProfile"}) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // The reference owns the new object, so each window is released at the end of its round.
    Vyr::StrongRef<Vyr::Object> window(cls->CreateObjInstance("made"));
    ASSERT_NE(window.Get(), nullptr);
    EXPECT_NE(Vyr::Cast<Vyr::GUIFrame>(window.Get()), nullptr);
    EXPECT_EQ(window->GetName(), "made");
    bool controls = false;
    // Collects over all property groups, so the position of "Controls" among them does not matter.
    for (auto* property : cls->GroupProperties()) controls |= property->GetName() == "Controls";
    EXPECT_TRUE(controls) << name;
  }
}

TEST_F(ProfileWindowsTest, ApplyingShowsTheSurveyWidgetOnlyToProfilesItIsOfferedTo) {
  OrvProfile* anna = AddProfile("Anna", false, true);
  OrvProfile* bruno = AddProfile("Bruno");
  bruno->SetLastPlayedGame("emw");
  anna->SetLastPlayedGame("emw");
  // Both profiles last played the same game, so this flag is the one difference between them.
  anna->SetShowSurvey(false);
  GetOrvGuiHooks().createSurveyWidget = [] { return new Vyr::GUIFrame("survey_widget"); };
  for (OrvProfile* profile : {bruno, anna}) {
    SCOPED_TRACE(profile->GetName());
    OrvWindowManageProfiles* manage = OpenManagement();
    manage->GetList()->SetSelected(RowOf(manage, profile->GetName()));
    // A double click on a row activates the list, which applies that row.
    Vyr::Event activated(&Vyr::GUIEventActivated, OrvWindowManageProfiles::EV_LIST, manage->GetList());
    // The event is handed to the window directly, with the list as its sender, so no double click
    // has to be timed.
    manage->ProcessEvent(&activated);
    EXPECT_EQ(Current(), profile);
    // Checked before Settle: the widget is put in the layer while the event is handled.
    EXPECT_EQ(layer->FindObject("survey_widget", nullptr, Vyr::VYR_GROUP_MULTIPLE) != nullptr, profile == bruno);
    EXPECT_EQ(SavedCurrentName(), profile->GetName());
    Settle();
  }
}

TEST_F(ProfileWindowsTest, TheControllerBackButtonClosesLikeEscape) {
  AddProfile("Anna", false, true);
  Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  // The input state stores a plain pointer, so the list is cleared at the end, before the
  // reference to the pad goes away.
  Input().controllers.push_back(pad.Get());
  auto pressBack = [&] {
    // Pressed lasts for one frame and is then reset, so each call counts as one new press and
    // cannot close two windows.
    pad->buttons[Vyr::VyrController::BUTTON_B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Frame(0.01f);
    pad->buttons[Vyr::VyrController::BUTTON_B] = 0;
    Frame(0.01f);
    Settle();
  };
  OrvWindowManageProfiles* manage = OpenManagement();
  OrvWindowProfile* window = OpenNameWindow(manage, "btnNew");
  ASSERT_NE(window, nullptr);
  pressBack();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
  // Backing out of the name window saves nothing, just as with Escape.
  EXPECT_EQ(SavedCurrentName(), "");
  pressBack();
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(SavedCurrentName(), "Anna");
  Input().controllers.clear();
}

TEST_F(ProfileWindowsTest, ARefusedRenameKeepsTheWindowOpenAndChangesNothing) {
  AddProfile("Anna", false, true);
  // Saves of another "Zora" are in the way: the save manager refuses to move Anna's onto them.
  fs::create_directories(fs::path(saves) / "Zora0");
  OrvWindowManageProfiles* manage = OpenManagement();
  manage->GetList()->SetSelected(0);
  OrvWindowProfile* window = OpenNameWindow(manage, "btnRename");
  ASSERT_NE(window, nullptr);
  ReplaceName(window, "Zora");
  PressKey(kEnter);
  Settle();
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Anna"});
  // The window stays open, so the user can pick another name after the save manager refused this
  // one.
  EXPECT_EQ(Top<OrvWindowProfile>(), window);
  PressKey(kEscape);
  Settle();
  EXPECT_EQ(Top<OrvWindowManageProfiles>(), manage);
}

TEST_F(ProfileWindowsTest, NewAndRenameNeedTheGuiLayer) {
  AddProfile("Anna", false, true);
  // Held by the test and never put in a layer, since the layer is about to go.
  Vyr::StrongRef<OrvWindowManageProfiles> manage(OrvWindowManageProfiles::Open());
  // Must be the last reference, which the check on Instance confirms.
  layer->Release();
  layer = nullptr;
  ASSERT_EQ(OrvGUILayer::Instance(), nullptr);
  // With no layer to open the window, its state is set by hand.
  manage->SetState(Vyr::GUIFrame::OPEN);
  manage->GetList()->SetSelected(0);
  for (int32_t id :
       {OrvWindowManageProfiles::EV_NEW, OrvWindowManageProfiles::EV_RENAME, OrvWindowManageProfiles::EV_DELETE}) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, manage.Get());
    manage->ProcessEvent(&activated);
    // The window must stay open: if it began to close for a successor that no layer can show,
    // nothing would be left on screen.
    EXPECT_EQ(manage->GetState(), Vyr::GUIFrame::OPEN) << id;
    EXPECT_EQ(manage->GetSwapTarget(), nullptr) << id;
  }
  // Gives the fixture a layer again, with one reference in place of the one released above.
  layer = new OrvGUILayer();
  layer->AddRef();
}

TEST_F(ProfileWindowsTest, APadDrivenPointerScrollsTheListWithinItsRows) {
  for (int i = 0; i < 30; ++i) {
    std::string name = "P";
    // Starting at 10 keeps every number at two digits, so P10 to P39 sort the same as text and as
    // numbers.
    name += std::to_string(10 + i);
    AddProfile(name, false, i == 0);
  }
  OrvWindowManageProfiles* manage = OpenManagement();
  Vyr::GUIListbox* list = manage->GetList();
  // The topmost row of the last full page: 30 rows with 12 visible would give 18. Signed types
  // keep the result from wrapping if all rows fit.
  int64_t last = static_cast<int64_t>(list->Rows().size()) - static_cast<int64_t>(list->GetVisibleRows());
  // Makes sure there is really something to scroll before the limits are tested.
  ASSERT_GT(last, 2);
  Input().cursorUsers = 1;
  Vyr::Point3D<float> p = list->GetAbsolutePosition();
  Vyr::Point2D<float> size = list->GetSize();
  float windowTop = manage->GetPosition().y, windowHeight = manage->GetSize().y;
  // Low in the window the list scrolls down, never past the last full page.
  MoveCursor(static_cast<int>(p.x + 20),
             static_cast<int>(std::min(p.y + size.y - 2, windowTop + 0.75f * windowHeight)));
  // Moving the mouse leaves pad mode; the pad takes the pointer over again.
  Input().padMode = 1;
  // Ten seconds of frames, enough to reach the end and then push against it.
  for (int i = 0; i < 100; ++i) Frame(0.1f);
  EXPECT_EQ(static_cast<int64_t>(list->GetScrollbar()->GetScrollPos()), last);
  // High in the window: back up to the first row.
  MoveCursor(static_cast<int>(p.x + 20), static_cast<int>(std::max(p.y + 2, windowTop + 0.3f * windowHeight)));
  // Set again because the cursor move just above ended pad mode.
  Input().padMode = 1;
  for (int i = 0; i < 100; ++i) Frame(0.1f);
  // Scrolling up must stop at 0; the position is unsigned, so one step further would wrap to a
  // huge value.
  EXPECT_EQ(list->GetScrollbar()->GetScrollPos(), 0u);
  // Puts the input state back as it was, so the simulated pad does not steer later tests.
  Input().cursorUsers = 0;
  Input().padMode = 0;
}

}  // namespace
