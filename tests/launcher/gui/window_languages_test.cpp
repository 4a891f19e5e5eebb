// The languages window: its one product entry, OK with and without the restart question, the
// product's language button, closing, and a window whose frame file is missing or incomplete.
#include <fstream>

#include "engine/app/app.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_languages.h"
#include "tests/launcher/gui/settings_windows_fixture.h"

namespace SettingsWindowsTest {
namespace {

// Checks the languages window by sending it activations, keys and clicks, then reading its state,
// the settings and the registry values. SetUp provides two frame layouts, three languages, two
// strings and hooks that count config reloads and restarts. Some tests open the window through
// OpenInLayer, so that keys, clicks and steps reach it; others build it alone and, where its state
// matters, set it to OPEN by hand. The restart question is looked up in the app, so that object
// has to exist for as long as Question() is used.
class LanguagesWindowTest : public SettingsWindowsFixture {
 protected:
  void SetUp() override {
    SettingsWindowsFixture::SetUp();
    using C = Control;
    // The title and the language button sit inside product_0, which is why LanguageButton searches
    // from the product's entry. The width of 500 comes back in the recentring test.
    AddFrame(OrvWindowLanguages::kFrameFile,
             {{C::GROUP, "grp_langs", 20, 40, 460, 60, {{C::GROUP, "product_0", 0, 0, 460, 50,
                                                          {{C::TEXT, "lbl_title", 0, 10, 200, 30},
                                                           {C::BUTTON, "btn_lang", 220, 5, 220, 40}}}}},
              {C::GROUP, "grp_buttons", 20, 120, 460, 50,
               {{C::BUTTON, "btn_ok", 0, 0, 200, 40}, {C::BUTTON, "btn_more", 240, 0, 200, 40}}}},
             500, 200);
    AddFrame(OrvMessageBox::kFrameFile, {{C::TEXT, "lblMsg", 20, 20, 460, 80},
                                         {C::BUTTON, "btnOk", 20, 120, 140, 40},
                                         {C::BUTTON, "btnCancel", 200, 120, 140, 40}});
    // Of these three only "de" gets a lang_ string below, so "fr" stands for a language without a
    // name.
    OrvSettings::Instance()->SetSupportedLanguages({"en", "de", "fr"});
    Strings("lang_de = \"Deutsch\"\nproduct_launcher = \"Launcher\"\n");
    app = new Vyr::App("app");
    GetOrvLauncherHooks().application = [this] { return app.Get(); };
    GetOrvGuiHooks().reloadLauncherConfig = [this] { ++configReloads; };
    GetOrvGuiHooks().restart = [this] { ++restarts; };
  }
  void TearDown() override {
    // The application hook reads app through this fixture, so the hooks are replaced before app is
    // let go.
    GetOrvLauncherHooks() = OrvLauncherHooks{};
    app.Reset();
    SettingsWindowsFixture::TearDown();
  }
  void Strings(const std::string& text) {
    // The string table loads from a file object, so the text is copied into one in memory and
    // nothing has to be written to disk.
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(file.Get());
  }
  Vyr::GUIButton* LanguageButton(OrvWindowLanguages& window) {
    // at(0) throws on an empty product list instead of reading past its end.
    return OrvFindChild<Vyr::GUIButton>(window.GetProducts().at(0).entry, "btn_lang");
  }
  OrvMessageBox* Question() {
    // No name is given, so a message box of any name is found. Null means that no question is
    // open, which the tests rely on.
    return Vyr::Cast<OrvMessageBox>(app->FindObject(nullptr, OrvMessageBox::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  }
  Vyr::StrongRef<OrvWindowLanguages> OpenInLayer() {
    // The returned reference keeps the window alive, so its state can still be read after it has
    // begun to close.
    Vyr::StrongRef<OrvWindowLanguages> window(new OrvWindowLanguages("languages"));
    layer->InsertObject(window.Get());
    Settle();
    return window;
  }

  Vyr::StrongRef<Vyr::App> app;
  int configReloads = 0;
  int restarts = 0;
};

TEST_F(LanguagesWindowTest, TheLaunchersEntryNamesItsLanguageOrShowsTheCode) {
  for (const char* code : {"de", "fr"}) {
    // With false the language changes in memory without being saved; the restart test relies on
    // this when a rejection brings "en" back.
    OrvSettings::Instance()->SetMainLanguage(code, false);
    Vyr::StrongRef<OrvWindowLanguages> window(new OrvWindowLanguages("languages"));
    ASSERT_EQ(window->GetProducts().size(), 1u);
    EXPECT_EQ(window->GetProducts()[0].name, "launcher");
    Vyr::GUIButton* language = LanguageButton(*window);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetLabel(), std::string(code) == "de" ? "Deutsch" : "fr");
    EXPECT_EQ(language->GetEventId(), 1000);
    auto* title = OrvFindChild<Vyr::GUITextWidget>(window->GetProducts()[0].entry, "lbl_title");
    EXPECT_EQ(title->GetLabel(), "Launcher");
    ASSERT_NE(window->GetOkButton(), nullptr);
    EXPECT_EQ(window->GetOkButton()->GetEventId(), 1);
    EXPECT_EQ(window->GetMoreButton()->GetEventId(), 2);
  }
}

TEST_F(LanguagesWindowTest, OkWithoutAGameSavesRefreshesTheOptionsAndCloses) {
  AddOptionsFrame();
  Vyr::StrongRef<OrvWindowOptions> options(OrvWindowOptions::Open());
  // No setting can produce this caption, so any other text afterwards proves that OK refreshed the
  // options window.
  options->GetControl(OrvWindowOptions::LANGUAGE)->SetLabel("stale caption");
  OrvSettings::Instance()->SetMainLanguage("de", false);
  Vyr::StrongRef<OrvWindowLanguages> window = OpenInLayer();
  Activate(window.Get(), OrvWindowLanguages::ID_OK, window->GetOkButton());
  EXPECT_EQ(RegistryValue("MainLanguage"), "de");
  EXPECT_NE(options->GetControl(OrvWindowOptions::LANGUAGE)->GetLabel(), "stale caption");
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(configReloads, 1);
}

TEST_F(LanguagesWindowTest, AStaleLanguagePackageAsksToRestartAndBothAnswersWork) {
  OrvSettings* settings = OrvSettings::Instance();
  settings->SetMainLanguage("en", false);
  // "en" is saved so that a rejection has something to return to. The "de" set in each pass stays
  // unsaved until the answer.
  ASSERT_TRUE(settings->Save());
  // The running game (launcher id 3) has the small package while its texts need the full one.
  fs::create_directories(dir / "ash_langdata1");
  settings->LoadLanguageDataPackage(3);
  fs::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadPackage reads the directory.
  std::ofstream(dir / "data" / "ash_main.utf8") << "x = \"\xe4\xb8\xad\"\n";
  ASSERT_NE(root->LoadPackage("data", false, false), nullptr);
  RunningGame game(3);
  Vyr::IGUIDrawer::Register(new OrvGUIDrawer());
  // Rejection comes first because restarts is not reset between passes: it must be 0 after the
  // rejection and 1 after the acceptance.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accept" : "reject");
    while (OrvMessageBox* old = Question()) app->RemoveObject(old, Vyr::VYR_GROUP_MULTIPLE);
    settings->SetMainLanguage("de", false);
    Vyr::StrongRef<OrvWindowLanguages> window(new OrvWindowLanguages("languages"));
    window->SetState(Vyr::GUIFrame::OPEN);
    // The counter keeps growing over both passes, so each pass compares with the value it had just
    // before OK.
    const int heard = game.languageChanges;
    Activate(window.Get(), OrvWindowLanguages::ID_OK, window->GetOkButton());
    OrvMessageBox* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetListener(), window.Get());
    EXPECT_EQ(question->GetMessage(), "wnd_langs_confirm_msg");
    EXPECT_EQ(question->GetLabel(), "wnd_langs_confirm_title");
    EXPECT_EQ(question->GetCustomDrawer(), "OrvGUIDrawer");
    ASSERT_NE(question->GetOkButton(), nullptr);
    EXPECT_EQ(question->GetOkButton()->GetLabel(), "wnd_btn_accept");
    EXPECT_TRUE(question->GetOkButton()->GetUseTable());
    EXPECT_EQ(question->GetCancelButton()->GetLabel(), "wnd_btn_reject");
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN) << "waiting for the answer";
    EXPECT_GT(game.languageChanges, heard) << "the game hears of the languages";

    // The answer reaches the window as an activation whose sender is the question, because the
    // window is the question's listener.
    Activate(window.Get(), accept ? ORV_MSGBOX_EVENT_OK : ORV_MSGBOX_EVENT_CANCEL, question);
    if (accept) {
      EXPECT_EQ(restarts, 1);
      EXPECT_EQ(RegistryValue("MainLanguage"), "de");
    } else {
      EXPECT_EQ(restarts, 0);
      EXPECT_EQ(settings->GetMainLanguage(), "en") << "the saved settings are back";
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    }
  }
}

TEST_F(LanguagesWindowTest, TheLanguageButtonOpensTheSelection) {
  OrvSettings::Instance()->SetMainLanguage("de", false);
  Vyr::StrongRef<OrvWindowLanguages> window = OpenInLayer();
  // 1000 is the event id that the first test finds on the language button of the product's entry.
  Activate(window.Get(), 1000, LanguageButton(*window));
  auto* select = Vyr::Cast<OrvWindowLanguageSelect>(window->GetSwapTarget());
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(OrvSettings::Instance()->GetMainLanguage(), "de") << "put back after the selection was made";
  // The "more" button is given its id and nothing else.
  Activate(window.Get(), OrvWindowLanguages::ID_MORE, window->GetMoreButton());
}

TEST_F(LanguagesWindowTest, AClickOutsideAppliesAndClosesOnlyWithoutAGame) {
  OrvSettings::Instance()->SetMainLanguage("de", false);
  Vyr::StrongRef<OrvWindowLanguages> window = OpenInLayer();
  {
    // The block ends the running game, so the same click is refused inside it and accepted after
    // it.
    RunningGame game;
    ClickAt(2, 2);
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  }
  ClickAt(2, 2);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(RegistryValue("MainLanguage"), "de") << "applied";
}

TEST_F(LanguagesWindowTest, AChangedScreenAspectRecentresTheWindow) {
  Vyr::StrongRef<OrvWindowLanguages> window = OpenInLayer();
  window->SetPosition({0, 0, 0});
  Display(1920, 1085, 2);  // aspect changes by less than 0.01
  Step();
  EXPECT_EQ(window->GetPosition().x, 0);
  // 1920/1200 is 1.6 against about 1.77 for 1920/1085, far more than 0.01 apart, so the window
  // moves from 0 to (1920 - 500) / 2 = 710.
  Display(1920, 1200, 2);
  Step();
  EXPECT_EQ(window->GetPosition().x, (1920 - 500) / 2);
}

TEST_F(LanguagesWindowTest, AWindowWithoutItsFrameFileOrButtonsStillShowsAndCloses) {
  using C = Control;
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind == 0 ? "no file" : "no grp_buttons");
    if (kind == 0)
      package->files.erase(OrvWindowLanguages::kFrameFile);
    else
      AddFrame(OrvWindowLanguages::kFrameFile, {{C::GROUP, "grp_langs", 20, 40, 460, 60}}, 500, 200);
    for (int how : {0, 1}) {
      // Each pass gets a new layer, so a window still closing from the pass before cannot take the
      // key or the click.
      layer->Release();
      layer = new OrvGUILayer();
      layer->AddRef();
      // The log is emptied before the window opens, so the message searched for below can only
      // come from this pass.
      log->Clear();
      Vyr::StrongRef<OrvWindowLanguages> window = OpenInLayer();
      EXPECT_EQ(window->GetOkButton(), nullptr);
      // The comparison works both ways: the message must appear when the file is gone and must be
      // absent when the file merely lacks its buttons.
      EXPECT_EQ(kind == 0, log->Contains("Could not open file frames\\window_languages_steam.proto_frm"));
      if (how == 0)
        Key(27);
      else
        ClickAt(2, 2);
      EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING) << how;
    }
  }
}

}  // namespace
}  // namespace SettingsWindowsTest
