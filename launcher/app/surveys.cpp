/*
 * Asks the player to take a survey in a system message box and opens its address if the answer is
 * yes. ShowPendingSurvey maps a pending number to a prompt and then clears it: general and extra
 * surveys go through ShowSurveyPrompt, which asks only while no marker file exists, and the quit
 * survey through ShowQuitSurveyPrompt, which writes no marker. Showing the box, opening an address
 * and minimising the window can each be replaced by a handler; an empty handler means the built-in
 * behaviour.
 */
#include "launcher/app/surveys.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/app/app_window.h"
#include "engine/core/log_fail.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/simple_file.h"
#include "launcher/app/app.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/profile.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/version.h"
#include "platform/win32/window.h"

namespace OrvSurveys {
namespace {

QuestionHandler& Handler() {
  static QuestionHandler handler;
  return handler;
}

AddressOpener& Opener() {
  static AddressOpener opener;
  return opener;
}

WindowMinimiser& Minimiser() {
  static WindowMinimiser minimiser;
  return minimiser;
}

// A modal system box without owner window whose buttons carry the given captions.
int AskWithSystemBox(const OrvSurveyQuestion& question) {
  // Answers go by position, not by caption. In the two-button quit prompt "not now" is second and
  // so returns ANSWER_NO, which is harmless there because only ANSWER_YES is tested.
  static const int kAnswers[3] = {ANSWER_YES, ANSWER_NO, ANSWER_CANCEL};
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < question.buttons.size() && i < 3; ++i) {
    SDL_MessageBoxButtonData b{};
    b.buttonid = kAnswers[i];
    b.text = question.buttons[i].c_str();
    if (i == 0) b.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // Escape belongs to the last button. A single button is both first and last, so the flag is
    // added with |= to keep the Return flag.
    if (i + 1 == question.buttons.size()) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(b);
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = nullptr;
  data.title = question.title.c_str();
  data.message = question.text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  // Taken after the loop, since a growing vector may move its storage. The captions point into the
  // question, which must outlive the call.
  data.buttons = buttons.data();
  int answer = ANSWER_CANCEL;
  // A box that could not be shown counts as cancel, so no marker is written and the player can be
  // asked again.
  if (SDL_ShowMessageBox(&data, &answer) != 0) return ANSWER_CANCEL;
  return answer;
}

int Ask(const OrvSurveyQuestion& question) {
  if (Handler()) return Handler()(question);
  return AskWithSystemBox(question);
}

void Open(const std::string& address, bool overlayAllowed) {
  if (Opener()) {
    Opener()(address, overlayAllowed);
    return;
  }
  if (overlayAllowed)
    OrvUtils::OpenURL(OrvTrackingTags{}, address);
  else
    OrvUtils::OpenURLWithShell(address);
}

// Out of exclusive full screen and minimised, so the system box is not hidden behind the game.
void MakeRoomForSystemBox() {
  OrvApp::LeaveExclusiveFullscreen();
  if (Minimiser()) {
    Minimiser()();
    return;
  }
  if (SDL_Window* window = Win32::GetSdlWindow(Vyr::GetAppWindow())) SDL_MinimizeWindow(window);
}

bool IsPolish() {
  OrvSettings* settings = OrvSettings::Instance();
  return settings && settings->GetMainLanguage() == "pl";
}

}  // namespace

OrvSurveyConfig& Config() {
  static OrvSurveyConfig config;
  return config;
}

void SetQuestionHandler(QuestionHandler handler) { Handler() = std::move(handler); }
void SetAddressOpener(AddressOpener opener) { Opener() = std::move(opener); }
void SetWindowMinimiser(WindowMinimiser minimiser) { Minimiser() = std::move(minimiser); }

std::string PrefillVersion(std::string version) {
  // A plus sign in a query is commonly read as a space, so "1.5+" becomes "1.5%2B". Only the last
  // character is examined.
  if (!version.empty() && version.back() == '+') version.replace(version.size() - 1, 1, "%2B");
  return version;
}

std::string GetSurveyURL(bool shortForm) {
  const OrvSurveyConfig& config = Config();
  bool polish = IsPolish();
  if (shortForm) return polish ? config.shortAddressPolish : config.shortAddress;
  OrvApp* app = OrvApp::Instance();
  std::string version = app ? app->GetVersionText() : OrvVersion::GetVersionString();
  // The version is joined directly to the long address, so the configured address must end exactly
  // where the version belongs. The short form carries no version.
  return (polish ? config.longAddressPolish : config.longAddress) + PrefillVersion(version);
}

bool ShouldShowSurveyWidget() {
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  Vyr::Object* current = manager ? manager->GetCurProfile() : nullptr;
  OrvProfile* profile = current ? Vyr::Cast<OrvProfile>(current) : nullptr;
  // No manager, no current profile and a profile of another type all end as null, and the first
  // test stops there before anything is dereferenced.
  return profile && profile->GetLastPlayedGame() == "emw" && profile->GetShowSurvey();
}

std::string MarkerPath(const std::string& surveyId) {
  // The id names a file in the user's folder; anything that could name another place is refused.
  if (surveyId.rfind("surv_", 0) != 0 || !Vyr::SaveManager2::IsSafeFolderName(surveyId)) return {};
  // A configured folder takes precedence over the save folder. If both are empty, so is the path,
  // and ShowSurveyPrompt stops before asking.
  std::string folder = Config().markerFolder;
  if (folder.empty()) folder = Vyr::SaveManager2::Get()->GetSavePath();
  if (folder.empty()) return {};
  return Vyr::JoinPath(folder, surveyId);
}

void ShowSurveyPrompt(const std::string& surveyId, const std::string& address) {
  std::string path = MarkerPath(surveyId);
  if (path.empty()) {
    return Vyr::Fail<void>("Survey id refused: %s", surveyId.c_str());
  }
  // No address configured: the survey is off.
  if (address.empty()) return;
  // The marker's existence is enough and its byte is not read here: yes and never both end the
  // asking.
  if (DiskUtils::Exists(path)) return;
  MakeRoomForSystemBox();
  OrvSurveyQuestion question{OrvLocalizedText("mbox_survey_title"),
                             OrvLocalizedText("mbox_survey_text"),
                             {OrvLocalizedText("mbox_survey_accept"), OrvLocalizedText("mbox_survey_never"),
                              OrvLocalizedText("mbox_survey_not_now")}};
  switch (Ask(question)) {
    case ANSWER_YES:
      // The answer is recorded before the address is opened, so it does not depend on how the
      // opening goes.
      WriteSurveyMarker(path, true);
      Open(address, false);
      break;
    case ANSWER_NO:
      WriteSurveyMarker(path, false);
      break;
    default:
      // Not now: asked again next time.
      break;
  }
}

bool WriteSurveyMarker(const std::string& path, bool accepted) {
  std::FILE* file = Vyr::FOpenUtf8(path, "w");
  if (!file) return Vyr::Fail("Could not write survey marker %s", path.c_str());
  unsigned char byte = accepted ? 1 : 0;
  bool written = std::fwrite(&byte, 1, 1, file) == 1;
  // Closing counts as part of the write, because the buffered byte may reach the disk only then.
  // It runs even after a failed write, so the file is closed before it is removed.
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    Vyr::Log(Vyr::LOG_ERROR, "Could not write survey marker %s", path.c_str());
    // A partial marker would count as an answer; the player is asked again instead.
    DiskUtils::RemoveFile(path);
    return false;
  }
  return true;
}

void ShowQuitSurveyPrompt() {
  std::string address = GetSurveyURL(true);
  if (address.empty()) return;
  MakeRoomForSystemBox();
  OrvSurveyQuestion question{OrvLocalizedText("mbox_survey_title"),
                             OrvLocalizedText("mbox_survey_desert_text"),
                             {OrvLocalizedText("mbox_survey_accept"), OrvLocalizedText("mbox_survey_not_now")}};
  if (Ask(question) == ANSWER_YES) Open(address, true);
}

void ShowPendingSurvey(int32_t& pendingKind) {
  const OrvSurveyConfig& config = Config();
  switch (pendingKind) {
    case PENDING_GENERAL:
      ShowSurveyPrompt(config.generalSurveyId, GetSurveyURL(false));
      break;
    case PENDING_QUIT:
      ShowQuitSurveyPrompt();
      break;
    case 3:
    case 4:
    case 5:
      // Kinds 3, 4 and 5 use entries 0, 1 and 2 of the extra surveys.
      ShowSurveyPrompt(config.extra[pendingKind - 3].id, config.extra[pendingKind - 3].address);
      break;
    default:
      // An unknown kind returns with its value unchanged. The handled kinds are cleared below
      // whatever the answer was, so "not now" waits until a kind is set again.
      return;
  }
  pendingKind = PENDING_NONE;
}

}  // namespace OrvSurveys
