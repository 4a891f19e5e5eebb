/*
 * Exercises the language selection window against a small frame file and made-up language folders
 * on disk. The fixture exports the frame, mounts it and sets the resolution; a test then writes
 * its languages and builds the window, which reads both while it is constructed. Clicks are
 * imitated by handing events to ProcessEvent: ids from 1000 up choose a language and id 1 accepts.
 * Results are read from the window's entries, the settings, the saved registry file and the hooks,
 * so languages and hooks have to be in place before the constructor runs.
 */
#include <vector>

#include "engine/app/app.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/core/file_registry.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/window_language_select.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

class LanguageWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    WriteFrame();
    // The folder is mounted after the frame has been exported into it. Without this package the
    // window finds no frame and has no entries, as the last test shows.
    ASSERT_NE(root->LoadPackage("data", false, false), nullptr);
    OrvSettings* settings = OrvSettings::Instance();
    settings->SetResolution(1280, 720, false);
  }

  // The window's frame: 400 x 300, OK at (100, 240), the template 150 x 30 at (20, 50).
  void WriteFrame() {
    fs::create_directories(dir / "data" / "frames");
    Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("select_language", {0, 0, 0}));
    frame->SetSize({400, 300});
    frame->InsertObject(new Vyr::GUIButton("btnOk", {100, 240, 0}, 0, 1.0f, true, true, {200, 40}));
    auto* templ = new Vyr::GUIButton("btnLangTemplate", {20, 50, 0}, 0, 1.0f, true, false, {150, 30});
    templ->InsertObject(new Vyr::GUISpriteWidget("icoComunity"));
    frame->InsertObject(templ);
    frame->InsertObject(new Vyr::GUITextWidget("txtUrl"));
    ASSERT_TRUE(frame->Export(0, (dir / "data" / "frames" / "select_language.proto_frm").string()));
  }
  // A shipped language: the listing folder and the language package with its strings.
  void Language(const std::string& code, const std::string& launcher = "", const std::string& config = "") {
    fs::create_directories(dir / ("dsk_lang_" + code));
    WriteFile("lang_" + code + "/launcher.utf8", launcher.empty() ? "x = \"x\"\n" : launcher);
    if (!config.empty()) WriteFile("lang_" + code + "/config.utf8", config);
  }
  Vyr::GUIButton* Button(OrvWindowLanguageSelect& window, size_t i) {
    // at() throws on an index past the end. The cast is unchecked, so the entry must really hold a
    // GUIButton.
    return static_cast<Vyr::GUIButton*>(window.GetEntries().at(i).button.Get());
  }
  static void Activate(OrvWindowLanguageSelect& window, int32_t id, Vyr::Object* sender) {
    // The event lives on the stack, which is enough because ProcessEvent is called directly and
    // not through a queue.
    Vyr::Event event(&Vyr::GUIEventActivated, id, sender);
    window.ProcessEvent(&event);
  }
};

TEST_F(LanguageWindowTest, ButtonsInOrderWithEnglishFirst) {
  for (const char* code : {"pl", "de", "en", "fr"}) Language(code);
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  const auto& entries = window->GetEntries();
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::string> codes;
  for (const auto& e : entries) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "pl"}));
  for (size_t i = 0; i < entries.size(); ++i) {
    Vyr::GUIButton* button = Button(*window, i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetName(), "lang_" + codes[i]);
    EXPECT_EQ(button->GetEventId(), 1000 + static_cast<int>(i));
    EXPECT_TRUE(button->IsToggle());
    EXPECT_EQ(button->GetPosition().x, 20);
    // Rows are 55 apart, starting at the template's y of 50, so the four buttons stand at 50, 105,
    // 160 and 215.
    EXPECT_EQ(button->GetPosition().y, 50 + 55 * static_cast<float>(i));
    EXPECT_NE(entries[i].icon.Get(), nullptr);
  }
  EXPECT_EQ(window->GetSelectedIndex(), 0);
  EXPECT_TRUE(Button(*window, 0)->down);
  EXPECT_EQ(window->FindObject("txtUrl"), nullptr);
  EXPECT_EQ(window->FindObject("btnLangTemplate"), nullptr);
  // The frame already has room for one row; four languages add three more, giving 300 + 165 = 465.
  EXPECT_EQ(window->GetSize().y, 300 + 3 * 55);
  ASSERT_NE(window->GetOkButton(), nullptr);
  EXPECT_EQ(window->GetOkButton()->GetEventId(), 1);
}

TEST_F(LanguageWindowTest, EightLanguagesMakeTwoColumns) {
  for (const char* code : {"en", "de", "fr", "pl", "it", "es", "ru", "cs"}) Language(code);
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect("fr"));
  ASSERT_EQ(window->GetEntries().size(), 8u);
  EXPECT_EQ(window->GetEntries()[window->GetSelectedIndex()].code, "fr");
  // A column takes six rows, so index 6 opens the second one at x = 20 + 150 + 40 = 210 and
  // returns to the first row's y.
  Vyr::GUIButton* seventh = Button(*window, 6);
  EXPECT_EQ(seventh->GetPosition().x, 20 + 150 + 40);
  EXPECT_EQ(seventh->GetPosition().y, 50);
  // The width grows by one column, 150 + 40, to 590. Six rows add five steps to the height: 300 +
  // 275 = 575.
  EXPECT_EQ(window->GetSize().x, 400 + 190);
  EXPECT_EQ(window->GetSize().y, 300 + 5 * 55);
  Vyr::GUIButton* ok = window->GetOkButton();
  // OK is centred in the new width at 195 and keeps its distance of 60 from the bottom edge, which
  // puts it at y = 515.
  EXPECT_EQ(ok->GetPosition().x, (590 - 200) * 0.5f);
  EXPECT_EQ(window->GetSize().y - ok->GetPosition().y, 300 - 240);
}

TEST_F(LanguageWindowTest, NoShippedLanguageGivesEnglish) {
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  ASSERT_EQ(window->GetEntries().size(), 1u);
  EXPECT_EQ(window->GetEntries()[0].code, "en");
}

TEST_F(LanguageWindowTest, LabelsAndCommunityMarks) {
  Language("en", "lang_en = \"English\"\nlang_de = \"German\"\nlang_pl = \"Polish\"\n");
  Language("de", "lang_de = \"Deutsch\"\n", "config:dsk:is_comunity = \"true\"\n");
  Language("pl", "lang_pl = \"Polski\"\n", "config:dsk:is_comunity = \"TRUE\"\nconfig:dsk:is_stale = \"true\"\n");
  OrvSettings::Instance()->LoadLanguage(true);  // the interface language's texts, as at start-up
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  ASSERT_EQ(window->GetEntries().size(), 3u);
  EXPECT_EQ(Button(*window, 0)->GetLabel(), "English");
  // A label is the language's name for itself, followed by its name in the interface language when
  // the two differ. Deutsch comes from the German package and German from the English one, so both
  // have to be read while the window is built.
  EXPECT_EQ(Button(*window, 1)->GetLabel(), "Deutsch (German)");
  EXPECT_EQ(Button(*window, 2)->GetLabel(), "Polski (Polish)");
  auto colour = [&](size_t i) { return static_cast<Vyr::GUISpriteWidget*>(window->GetEntries()[i].icon.Get())->GetColor().argb; };
  // English has neither flag: its icon exists, but the alpha byte of the colour is zero.
  EXPECT_EQ(colour(0), 0x00FFFFFFu);
  EXPECT_EQ(colour(1), OrvWindowLanguageSelect::kCommunityColour);
  // Polish carries both flags, and the stale colour wins over the community one.
  EXPECT_EQ(colour(2), OrvWindowLanguageSelect::kStaleColour);
  // The strings are English again afterwards, German not mounted any more.
  EXPECT_EQ(root->GetStringTable().GetString("lang_de"), "German");
  EXPECT_EQ(root->FindObject("lang_de"), nullptr);
}

TEST_F(LanguageWindowTest, ToggleSelectionKeepsOnePressed) {
  for (const char* code : {"en", "de"}) Language(code);
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  Vyr::GUIButton* english = Button(*window, 0);
  Vyr::GUIButton* german = Button(*window, 1);
  english->down = false;  // the toggle released it on the click
  // Clicking the selected button again must press it back in, or no language would show as chosen.
  Activate(*window, 1000, english);
  EXPECT_TRUE(english->down);
  EXPECT_EQ(window->GetSelectedIndex(), 0);
  Activate(*window, 1001, german);
  EXPECT_EQ(window->GetSelectedIndex(), 1);
  EXPECT_TRUE(german->down);
  EXPECT_FALSE(english->down);
}

TEST_F(LanguageWindowTest, AcceptSwitchesSavesAndCloses) {
  Language("en", "t = \"Text\"\n");
  Language("de", "t = \"Text DE\"\n");
  OrvSettings::Instance()->SetSupportedLanguages({"en", "de"});
  int reloads = 0;
  // The hooks are set before the window is built, because the constructor already shows the
  // cursor. They capture locals by reference, so the checks below see what the window did.
  GetOrvGuiHooks().reloadLauncherConfig = [&] { ++reloads; };
  bool cursorHidden = true;
  GetOrvGuiHooks().getCursorHidden = [&] { return cursorHidden; };
  GetOrvGuiHooks().setCursorHidden = [&](bool hidden) { cursorHidden = hidden; };

  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  EXPECT_FALSE(cursorHidden);  // shown while the window is open
  window->SetState(Vyr::GUIFrame::OPEN);
  Activate(*window, 1001, Button(*window, 1));
  Activate(*window, 1, window->GetOkButton());
  EXPECT_EQ(OrvSettings::Instance()->GetMainLanguage(), "de");
  EXPECT_EQ(root->GetStringTable().GetString("t"), "Text DE");
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(cursorHidden);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // A new FileRegistry is opened on the settings path, so this shows that the choice was saved and
  // not merely held in memory.
  FileRegistry registry(OrvSettings::FilePath());
  EXPECT_EQ(registry.GetValue("MainLanguage", "global", ""), "de");
}

TEST_F(LanguageWindowTest, StaleLanguageDataAsksToRestart) {
  Language("en");
  Language("de");
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetSupportedLanguages({"en", "de"});
  // The running game (launcher id 3) has the small package while its texts need the full one.
  fs::create_directories(dir / "ash_langdata1");
  // The order makes the mismatch: the small package is loaded while game 3 has no text that needs
  // more, and the text that does arrives afterwards.
  settings->LoadLanguageDataPackage(3);
  ASSERT_EQ(settings->GetLanguageDataPackageState(3), 1);
  WriteFile("data/ash_main.utf8", "x = \"\xe4\xb8\xad\"\n");

  TestGame game(3);
  Vyr::StrongRef<Vyr::App> app(new Vyr::App("app"));
  GetOrvLauncherHooks().application = [&] { return app.Get(); };
  int restarts = 0;
  GetOrvGuiHooks().restart = [&] { ++restarts; };

  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect("de"));
  window->SetState(Vyr::GUIFrame::OPEN);
  window->Accept();
  auto* asked = Vyr::Cast<OrvMessageBox>(app->FindObject(nullptr, OrvMessageBox::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(asked, nullptr) << "the restart question";
  EXPECT_EQ(asked->GetListener(), window.Get());
  // Acceptance waits for the answer, so the window is still open here.
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);

  // The answers are sent by hand with a box titled restart as the sender, in place of clicking the
  // box found above.
  Vyr::StrongRef<OrvMessageBox> question(new OrvMessageBox("restart"));
  Activate(*window, ORV_MSGBOX_EVENT_OK, question.Get());
  EXPECT_EQ(restarts, 1);
  FileRegistry registry(OrvSettings::FilePath());
  EXPECT_EQ(registry.GetValue("MainLanguage", "global", ""), "de");

  // Rejecting brings the saved settings back and closes the window.
  settings->SetMainLanguage("en", false);
  Activate(*window, ORV_MSGBOX_EVENT_CANCEL, question.Get());
  EXPECT_EQ(settings->GetMainLanguage(), "de");
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The hook returns a pointer taken from the local app, so it is cleared before app goes away.
  GetOrvLauncherHooks().application = nullptr;
}

TEST_F(LanguageWindowTest, OkLabelFollowsThePad) {
  Language("en", "wnd_btn_accept = \"OK\"\nwnd_btn_accept_pad = \"\\\\s0 OK\"\n");
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  Vyr::GUIButton* ok = window->GetOkButton();
  ok->SetLabel("wnd_btn_accept");
  root->GetInputState().padMode = 1;
  window->UpdateOkLabel();
  EXPECT_EQ(ok->GetLabel(), "wnd_btn_accept_pad");
  // A second update in pad mode must not add the suffix again and give wnd_btn_accept_pad_pad.
  window->UpdateOkLabel();
  EXPECT_EQ(ok->GetLabel(), "wnd_btn_accept_pad");
  root->GetInputState().padMode = 0;
  window->UpdateOkLabel();
  EXPECT_EQ(ok->GetLabel(), "wnd_btn_accept");
}

TEST_F(LanguageWindowTest, MissingFrameFileLeavesAWindowThatDoesNothing) {
  root->RemoveObject(root->FindObject("data"));
  Vyr::StrongRef<OrvWindowLanguageSelect> window(new OrvWindowLanguageSelect(""));
  EXPECT_TRUE(window->GetEntries().empty());
  EXPECT_EQ(window->GetSelectedIndex(), -1);
  window->SetState(Vyr::GUIFrame::OPEN);
  // With no selection there is nothing to apply, so Accept leaves the window open.
  window->Accept();
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
}

}  // namespace
}  // namespace LauncherGuiTest
