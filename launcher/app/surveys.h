#pragma once
// Online survey forms: their addresses by the player's language, whether the survey side widget is
// offered to the current profile, and system message boxes that ask whether to open a survey now,
// never or later, remembered per survey by a marker file in the user's folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Addresses and ids of the surveys. Addresses are configuration, empty by default: a survey whose
// address is empty is off and never asked about.
struct OrvSurveyConfig {
  std::string shortAddress;        // the short form, players of every language but Polish
  std::string shortAddressPolish;  // the short form, Polish players
  std::string longAddress;         // the long prefill form; ends with the version entry's parameter
  std::string longAddressPolish;
  // Pending kind 1: the general survey (its address is the long form).
  std::string generalSurveyId = "surv_general_1";
  // Pending kinds 3, 4 and 5: three further surveys, each with its id and address.
  struct Extra {
    std::string id;
    std::string address;
  };
  Extra extra[3] = {{"surv_followup_1", ""}, {"surv_followup_2", ""}, {"surv_followup_3", ""}};
  // The folder of the marker files; empty for the save manager's save folder.
  std::string markerFolder;
};

// What a survey question shows; `buttons` are the captions of Yes, No and (when three) Cancel.
struct OrvSurveyQuestion {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
};

namespace OrvSurveys {

enum Answer : int { ANSWER_YES = 6, ANSWER_NO = 7, ANSWER_CANCEL = 2 };
enum PendingKind : int { PENDING_NONE = 0, PENDING_GENERAL = 1, PENDING_QUIT = 2 };

OrvSurveyConfig& Config();

// Asks the question modally and answers ANSWER_YES, ANSWER_NO or ANSWER_CANCEL. The default shows a
// system message box with the captions; tests install their own.
using QuestionHandler = std::function<int(const OrvSurveyQuestion& question)>;
void SetQuestionHandler(QuestionHandler handler);
// Opens an address with the system browser (the default: OrvUtils::OpenURLWithShell) or the
// overlay when available (the default: OrvUtils::OpenURL); tests record them.
using AddressOpener = std::function<void(const std::string& address, bool overlayAllowed)>;
void SetAddressOpener(AddressOpener opener);
// Minimises the game window before a system box (the default minimises the program's window);
// tests count it.
using WindowMinimiser = std::function<void()>;
void SetWindowMinimiser(WindowMinimiser minimiser);

// The version text as the long form's prefill: a trailing "+" (only that one) becomes "%2B".
std::string PrefillVersion(std::string version);
// The short or the long (version-prefilled) address for the main language.
std::string GetSurveyURL(bool shortForm);
// The side widget is offered: the current profile is a launcher profile that last played "emw"
// and has its survey flag set.
bool ShouldShowSurveyWidget();
// The marker file of a survey id; empty when the id is not a plain "surv_" file name.
std::string MarkerPath(const std::string& surveyId);
// Asks about one survey unless its marker file exists; Yes and No are remembered, Cancel is not.
void ShowSurveyPrompt(const std::string& surveyId, const std::string& address);
// One byte, 1 for accepted and 0 for refused. False when the file could not be written.
bool WriteSurveyMarker(const std::string& path, bool accepted);
// Asks about the short survey when the player leaves; nothing is remembered.
void ShowQuitSurveyPrompt();
// The application's pending survey at shutdown (OrvApp::ShowPendingSurvey): asks the survey of
// that kind and sets the kind back to 0.
void ShowPendingSurvey(int32_t& pendingKind);

}  // namespace OrvSurveys
