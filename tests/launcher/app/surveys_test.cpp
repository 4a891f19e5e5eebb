// Survey addresses, the side widget's condition, and the survey questions with their marker files.
#include "launcher/app/surveys.h"

#include <fstream>
#include <iterator>

#include "tests/launcher/app/windows_fixture.h"

namespace {

using WindowsTest::WindowsFixture;
namespace fs = std::filesystem;

// Replaces the outside effects of a survey (the question, the opened address, the minimised
// window) with handlers that record them in the fields below.
class SurveysTest : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    // The configuration is one shared object, so it is set back to its defaults before the test
    // values go in.
    OrvSurveys::Config() = OrvSurveyConfig{};
    OrvSurveyConfig& config = OrvSurveys::Config();
    config.shortAddress = "https://forms.example/short";
    config.shortAddressPolish = "https://forms.example/short-pl";
    config.longAddress = "https://forms.example/long?entry.1=";
    config.longAddressPolish = "https://forms.example/long-pl?entry.1=";
    // The names follow the kinds used for a pending survey: extra[0] is extra3 for kind 3,
    // extra[2] is extra5 for kind 5.
    for (int i = 0; i < 3; ++i) config.extra[i].address = "https://forms.example/extra" + std::to_string(i + 3);
    // The question is answered at once with whatever the field holds at that moment, so a test
    // sets it before asking.
    OrvSurveys::SetQuestionHandler([this](const OrvSurveyQuestion& q) {
      questions.push_back(q);
      return answer;
    });
    OrvSurveys::SetAddressOpener([this](const std::string& address, bool overlay) {
      opened.push_back({address, overlay});
    });
    OrvSurveys::SetWindowMinimiser([this] { ++minimised; });
    OrvSettings::Instance()->SetSupportedLanguages({"en", "pl", "de"});
    AddStrings({{"mbox_survey_title", "Survey"},
                {"mbox_survey_text", "Tell us?"},
                {"mbox_survey_desert_text", "Leaving already?"},
                {"mbox_survey_accept", "Sure"},
                {"mbox_survey_never", "Never"},
                {"mbox_survey_not_now", "Later"}});
  }
  // The handlers hold a pointer to this fixture and must not outlast it.
  void TearDown() override {
    OrvSurveys::SetQuestionHandler(nullptr);
    OrvSurveys::SetAddressOpener(nullptr);
    OrvSurveys::Config() = OrvSurveyConfig{};
    OrvSurveys::SetWindowMinimiser(nullptr);
    WindowsFixture::TearDown();
  }
  // Tells a marker that is absent ("missing") from one that is there but empty (""). It is read as
  // binary because the content is a raw byte, 1 for yes and 0 for no.
  std::string Marker(const std::string& id) {
    std::ifstream in(fs::path(saves) / id, std::ios::binary);
    if (!in) return "missing";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // The comparison lets whole lists of opened addresses be checked in one go, including whether
  // the overlay was asked for.
  struct Opened {
    std::string address;
    bool overlay;
    bool operator==(const Opened&) const = default;
  };
  std::vector<OrvSurveyQuestion> questions;
  std::vector<Opened> opened;
  int answer = OrvSurveys::ANSWER_CANCEL;
  int minimised = 0;
};

TEST_F(SurveysTest, AddressesFollowTheMainLanguage) {
  struct Case {
    const char* language;
    bool polish;
  };
  for (const Case& c : {Case{"pl", true}, Case{"en", false}, Case{"de", false}}) {
    SCOPED_TRACE(c.language);
    OrvSettings::Instance()->SetMainLanguage(c.language, false);
    EXPECT_EQ(OrvSurveys::GetSurveyURL(true),
              c.polish ? "https://forms.example/short-pl" : "https://forms.example/short");
    // Just the beginning is compared, because the address goes on after "entry.1=" with a
    // filled-in value. rfind with position 0 can match at the very start and nowhere else.
    std::string longForm = OrvSurveys::GetSurveyURL(false);
    EXPECT_EQ(
        longForm.rfind(c.polish ? "https://forms.example/long-pl?entry.1=" : "https://forms.example/long?entry.1=", 0),
        0u);
  }
}

// In the query part of an address a plus is commonly read as a space, so a version ending in one
// has to be written as %2B. A plus further in stays as it is: "++" becomes "+%2B".
TEST_F(SurveysTest, OnlyATrailingPlusOfTheVersionIsEscaped) {
  struct Case {
    const char* version;
    const char* prefill;
  };
  for (const Case& c : {Case{"1.0.5+", "1.0.5%2B"}, Case{"1.0+5", "1.0+5"}, Case{"1+0+", "1+0%2B"},
                        Case{"1.0.5", "1.0.5"}, Case{"", ""}, Case{"++", "+%2B"}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(OrvSurveys::PrefillVersion(c.version), c.prefill);
  }
}

// Both conditions must hold: the last game played is "emw" and the profile has the flag. Without a
// profile the answer is no.
TEST_F(SurveysTest, TheWidgetIsOfferedToCurrentFirstGamePlayersWithTheFlag) {
  EXPECT_FALSE(OrvSurveys::ShouldShowSurveyWidget());  // no profile at all
  OrvProfile* profile = AddProfile("Anna", false, true);
  struct Case {
    const char* lastPlayed;
    bool flag;
    bool shown;
  };
  for (const Case& c :
       {Case{"emw", true, true}, Case{"emw", false, false}, Case{"dsk", true, false}, Case{"", true, false}}) {
    SCOPED_TRACE(std::string(c.lastPlayed) + (c.flag ? " flag" : ""));
    profile->SetLastPlayedGame(c.lastPlayed);
    profile->SetShowSurvey(c.flag);
    EXPECT_EQ(OrvSurveys::ShouldShowSurveyWidget(), c.shown);
  }
}

TEST_F(SurveysTest, YesAndNoAreRememberedLaterIsAskedAgain) {
  struct Case {
    int answer;
    std::string marker;
    bool opens;
  };
  for (const Case& c :
       {Case{OrvSurveys::ANSWER_CANCEL, "missing", false}, Case{OrvSurveys::ANSWER_YES, std::string(1, '\x01'), true},
        Case{OrvSurveys::ANSWER_NO, std::string(1, '\0'), false}}) {
    SCOPED_TRACE(c.answer);
    std::error_code ec;
    // A marker left by the case before would suppress the question, so each case starts without
    // one.
    fs::remove(fs::path(saves) / "surv_test_one", ec);
    questions.clear();
    opened.clear();
    answer = c.answer;
    OrvSurveys::ShowSurveyPrompt("surv_test_one", "https://forms.example/one");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "Survey");
    EXPECT_EQ(questions[0].text, "Tell us?");
    EXPECT_EQ(questions[0].buttons, (std::vector<std::string>{"Sure", "Never", "Later"}));
    EXPECT_EQ(Marker("surv_test_one"), c.marker);
    std::vector<Opened> expected;
    if (c.opens) expected.push_back({"https://forms.example/one", false});
    EXPECT_EQ(opened, expected);
    // Asked a second time only when the answer was "later".
    OrvSurveys::ShowSurveyPrompt("surv_test_one", "https://forms.example/one");
    // The list is not cleared between the two calls: "later" leaves no marker and gives 2, while
    // yes and no each leave one and stay at 1.
    EXPECT_EQ(questions.size(), c.answer == OrvSurveys::ANSWER_CANCEL ? 2u : 1u);
  }
  // This counter runs through all three cases, one for each question: 2 for later, 1 for yes and 1
  // for no.
  EXPECT_EQ(minimised, 4);
}

TEST_F(SurveysTest, AQuestionFirstLeavesExclusiveFullScreen) {
  Vyr::GraphicsSettings settings = root->GetSettings();
  settings.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  // The root has to be in exclusive full screen really, not just in the settings, for the switch
  // to be visible. The question moves it to a borderless window before the window is minimised.
  ASSERT_TRUE(root->VyrInit(settings));
  answer = OrvSurveys::ANSWER_CANCEL;
  OrvSurveys::ShowSurveyPrompt("surv_test_four", "https://forms.example/four");
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::FULL_WINDOW);
  EXPECT_EQ(minimised, 1);
}

TEST_F(SurveysTest, AnyMarkerFileEvenEmptySuppressesTheQuestion) {
  // An empty file holds neither answer, yet its existence is enough, and the window is not
  // minimised either.
  std::ofstream(fs::path(saves) / "surv_test_two").close();
  OrvSurveys::ShowSurveyPrompt("surv_test_two", "https://forms.example/two");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(minimised, 0);
}

TEST_F(SurveysTest, IdsThatNameAnotherPlaceAndSurveysWithoutAddressAreNeverAsked) {
  // An id becomes a file name in the save folder, so it must begin with "surv_" and hold no slash
  // or backslash. An empty path is how MarkerPath refuses one, and then no question is asked.
  for (const char* id : {"../surv_escape", "surv_../../x", "surv_a\\b", "other_id", "surv_a/b", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(OrvSurveys::MarkerPath(id), "");
    OrvSurveys::ShowSurveyPrompt(id, "https://forms.example/x");
  }
  // The id is a good one here; the missing address alone stops the survey, and no marker is left
  // behind.
  OrvSurveys::ShowSurveyPrompt("surv_no_address", "");
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(fs::exists(fs::path(saves) / "surv_no_address"));
  EXPECT_NE(OrvSurveys::MarkerPath("surv_general_1"), "");
}

TEST_F(SurveysTest, AMarkerThatCannotBeWrittenLeavesTheSurveyOpen) {
  // The folder does not exist, so the "no" cannot be stored. The failure is logged and the second
  // call asks again.
  OrvSurveys::Config().markerFolder = Path("no/such/folder");
  answer = OrvSurveys::ANSWER_NO;
  OrvSurveys::ShowSurveyPrompt("surv_test_three", "https://forms.example/three");
  OrvSurveys::ShowSurveyPrompt("surv_test_three", "https://forms.example/three");
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_TRUE(log->Contains("Could not write survey marker"));
}

TEST_F(SurveysTest, TheQuitSurveyOffersTheShortFormAndRemembersNothing) {
  OrvSettings::Instance()->SetMainLanguage("pl", false);
  answer = OrvSurveys::ANSWER_YES;
  OrvSurveys::ShowQuitSurveyPrompt();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "Leaving already?");
  // There is no "Never" button, since this question keeps no answer. Its address opens with the
  // overlay, unlike the one of an ordinary prompt.
  EXPECT_EQ(questions[0].buttons, (std::vector<std::string>{"Sure", "Later"}));
  EXPECT_EQ(opened, (std::vector<Opened>{{"https://forms.example/short-pl", true}}));
  answer = OrvSurveys::ANSWER_NO;
  OrvSurveys::ShowQuitSurveyPrompt();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(opened.size(), 1u);
  // Counts everything in the save folder: neither the yes nor the no may have left a file.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(saves)) ++files;
  EXPECT_EQ(files, 0u);
}

TEST_F(SurveysTest, ThePendingSurveyIsAskedOnceByItsKind) {
  OrvSettings::Instance()->SetMainLanguage("en", false);
  answer = OrvSurveys::ANSWER_YES;
  struct Case {
    int32_t kind;
    const char* marker;  // null: no marker expected
    std::string address;
  };
  // Taken after the language is set, because the address depends on it.
  std::string longForm = OrvSurveys::GetSurveyURL(false);
  for (const Case& c :
       {Case{1, "surv_general_1", longForm}, Case{2, nullptr, "https://forms.example/short"},
        Case{3, "surv_followup_1", "https://forms.example/extra3"},
        Case{5, "surv_followup_3", "https://forms.example/extra5"}, Case{0, nullptr, ""}, Case{9, nullptr, ""}}) {
    SCOPED_TRACE(c.kind);
    opened.clear();
    questions.clear();
    // The call changes its argument, so it gets a copy: a survey that was asked sets the kind to
    // 0, which keeps it from coming up again.
    int32_t kind = c.kind;
    OrvSurveys::ShowPendingSurvey(kind);
    bool asks = !c.address.empty();
    EXPECT_EQ(questions.size(), asks ? 1u : 0u);
    if (asks) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].address, c.address);
      EXPECT_EQ(kind, 0);
    } else {
      // A kind without a survey, such as 9, is left as it was and asks nothing.
      EXPECT_EQ(kind, c.kind);
    }
    // Kind 2 uses the short form and names no marker, so nothing is checked for it here.
    if (c.marker) {
      EXPECT_EQ(Marker(c.marker), std::string(1, '\x01'));
    }
  }
}

}  // namespace
