/*
 * Runs the screen shown after a run ends: it uploads the scores, reports the finished run to the
 * game, and presents videos, effects, a voice line and the summary frame. OpenForRetired queues a
 * transition whose switch calls Open, and Open runs Setup before the screen joins the application.
 * Update then drives the timed steps from elapsed_, with flags that keep them from repeating. The
 * continue event, sent up by the frame, first cuts the wait short and later leaves through the
 * final torment frame or straight to the main menu.
 */
#include "game/screens/run_screens/run_summary_gui.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "engine/app/app_hooks.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/video_player2.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/influence_events.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/retire_helpers.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/torment_screens/final_torment_victory_frame.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "platform/theoraplayer/theoraplayer.h"

// Events are told apart by the address of kKind, so both values may be 0.
const char DskRunSummaryContinueEvent::kKind = 0;
const char DskRunSummaryDetailsEvent::kKind = 0;

namespace {

constexpr const char* kRetireJingle = "music\\jingle_boss_trigger3.ogg";

// A run's seconds as the boards count them: truncated, never rounded, and held to the 32-bit range.
int32_t WholeSeconds(float seconds) {
  // Written as a negated test so that NaN gives 0 too, as negative times do.
  if (!(seconds > 0)) return 0;
  // 125.9 gives 125. As a float the limit is 2147483648, so whatever is below it fits the cast,
  // which would be undefined for larger values.
  return seconds >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(seconds);
}

// 3000000000 becomes 2147483647 rather than a negative number.
int32_t Clamp32(uint32_t value) { return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)); }

// A player opened on the file when a package has it; without one it stays closed and shows nothing.
Vyr::StrongRef<Vyr::VyrVideoPlayer2> OpenVideo(const char* name, const char* file, int precachedFrames,
                                               bool waitForCache) {
  // The player is returned even when the file is missing, so callers can use it without a null
  // test and look at Opened instead.
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> player(new Vyr::VyrVideoPlayer2(name));
  Vyr::StrongRef<Vyr::File> held(Vyr::Root::Get()->OpenFile(file));
  if (!held) return player;
  player->Open(held.Get(), false, precachedFrames, waitForCache);
  return player;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskRunSummaryGUI, "DskRunSummaryGUI", &Vyr::NamedFactoryOf<DskRunSummaryGUI>,
                    &Vyr::DefaultFactoryOf<DskRunSummaryGUI>, nullptr, &DskMainMenuLogoWidget::RegisterProperties,
                    VYR_BASE(DskRunSummaryGUI, Vyr::AppObject))

DskRunSummaryGUI::DskRunSummaryGUI(bool multiplayerCharacter, int32_t gameVariant)
    : Vyr::AppObject("Summary"), multiplayerCharacter_(multiplayerCharacter), gameVariant_(gameVariant) {
  widgets_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  effects_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(2);
  SetGroup(CONTROLS, &widgets_);
  SetGroup(EFFECTS, &effects_);
  // Belongs to neither group, so Update and Render call it themselves.
  balloons_ = new Vyr::GUIWidget("Balloons");
}

DskRunSummaryGUI::~DskRunSummaryGUI() {
  DskOctopusVoicelineSystem::Stop(voice_);
  voice_ = {};
  voiceline_.Reset();
  details_.Reset();
  finalTorment_.Reset();
  frame_.Reset();
  underFrame_.Reset();
  initialFrame_.Reset();
  loopVideo_.Reset();
  background_.Reset();
  RemoveAllGroups(true);
}

void DskRunSummaryGUI::OpenForRetired(DskCharacterInstanceBase* hero) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!hero || !navigator) return;
  // The summary is taken now and copied into the switch callback, which may run after this call
  // has returned.
  const DskRetireSummary info(hero);
  const bool solo = info.singlePlayer != 0;
  const int32_t variant = hero->gameVariant;
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_BATTLE_SUMMARY));
  transition->onStart = [] {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RefreshBottomBar();
  };
  transition->onSwitch = [info, solo, variant] {
    OrvApp* app = OrvApp::Instance();
    DskTown::ShowAlone(app);
    if (DskTown* town = DskTown::Instance()) town->MoveCameraTo(DskTown::ZOOM_OUT);
    Open(info, !solo, variant);
    Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
    if (sounds && Vyr::Audio::IsReady()) sounds->PlayStreamOnce(kRetireJingle, 1.0f);
  };
  transition->SetStandardFade();
  navigator->QueueTransition(transition.Get());
}

Vyr::StrongRef<DskRunSummaryGUI> DskRunSummaryGUI::Open(const DskRetireSummary& info, bool multiplayerCharacter,
                                                        int32_t gameVariant) {
  OrvApp* app = OrvApp::Instance();
  if (!app) return {};
  Vyr::StrongRef<DskRunSummaryGUI> screen(new DskRunSummaryGUI(multiplayerCharacter, gameVariant));
  // Setup comes before the insert because Update and Render use background_ without a null test.
  screen->Setup(info);
  app->InsertObject(screen.Get());
  return screen;
}

void DskRunSummaryGUI::Setup(const DskRetireSummary& info) {
  UploadLeaderboards(info);
  voiceline_ = ChooseVoiceline(info);
  Vyr::Sound* sound = voiceline_ ? voiceline_->LoadSound() : nullptr;
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    DskAchievementEvents::RunComplete complete(info.time, Clamp32(info.tormentPoints), info.defeated == 0);
    game->ProcessEvent(&complete);
  }
  info_ = info;
  SetupBackgroundVideos(info.defeated);
  // Without a sound the length is 0 and the wait is the delay alone. With a 6.5-second line and a
  // 4-second delay the frame waits 10.5 seconds.
  voicelineLength_ = sound ? static_cast<float>(sound->GetLength()) : 0.0f;
  frame_ = Vyr::StrongRef<DskRunSummaryFrame>(new DskRunSummaryFrame("Run Summary"));
  frame_->Setup(voicelineLength_ + kVoicelineDelay, info_, multiplayerCharacter_, gameVariant_);
  InsertObject(frame_.Get(), CONTROLS);
  // Needs frame_ to be set up, as its position is where the effects are created.
  SetupBackgroundEffects(info.defeated);
}

bool DskRunSummaryGUI::IsSameFinish(DskCharacterInstanceBase* other, const DskRetireSummary& info) {
  DskCharacterInstanceBase* hero = info.character.Get();
  if (!other || !hero || other == hero) return false;
  // A finish matches when another save has the same torment points, class and outcome. A win with
  // 12 points matches another win with 12 by that class, not one with 13 or a defeat.
  return other->GetSaveId() != hero->GetSaveId() && other->SumTormentPoints() == Clamp32(info.tormentPoints) &&
         other->GetCharacterClass() == hero->GetCharacterClass() &&
         DskGUIHelpers::RunWasVictorius(other) == (info.defeated == 0);
}

Vyr::StrongRef<DskOctopusVoicelineClass> DskRunSummaryGUI::ChooseVoiceline(const DskRetireSummary& info) const {
  DskCharacterInstanceBase* hero = info.character.Get();
  const DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  // A run without a class counts as a first one, and IsFirstRun is not called for it.
  const bool first = !cls || DskGUIHelpers::IsFirstRun(
                                 [&](DskCharacterInstanceBase* other) { return IsSameFinish(other, info); },
                                 static_cast<DskGameVariant>(gameVariant_));
  return Vyr::StrongRef<DskOctopusVoicelineClass>(DskOctopusVoicelineSystem::GetVoicelineForRunFinish(
      cls, Clamp32(info.tormentPoints), info.defeated != 0, first));
}

void DskRunSummaryGUI::UploadLeaderboards(const DskRetireSummary& info) {
  const DskRunScores scores{Clamp32(info.tormentPoints), Clamp32(info.score), WholeSeconds(info.time),
                            info.defeated == 0};
  GetDskRunScreensEdges().UploadRunScores(info.character.Get(), scores);
}

void DskRunSummaryGUI::SetupBackgroundVideos(uint8_t defeated) {
  background_ = OpenVideo("Background", kBallVideos[defeated ? 1 : 0], 25, true);
  // The ball video stops on its last frame, and Update takes that as the signal to start the loop,
  // which is opened here but held paused.
  background_->HoldLastFrame = true;
  background_->Playing = background_->Opened;
  loopVideo_ = OpenVideo("Loop", kLoopVideos[defeated ? 1 : 0], 4, true);
  loopVideo_->Paused = true;
}

void DskRunSummaryGUI::SetupBackgroundEffects(uint8_t defeated) {
  Vyr::EffectManager* effects = Vyr::EffectManager::Get();
  const Vyr::Point3D<float> at = frame_->GetPosition();
  auto create = [&](const char* file, const char* name, bool stopped) -> Vyr::StrongRef<Vyr::EffectInstObj> {
    Vyr::StrongRef<Vyr::EffectInstObj> effect(effects->CreateObjInstance(file, name, at, false, false));
    if (!effect) return effect;
    if (stopped) effect->Stop();
    InsertObject(effect.Get(), EFFECTS);
    return effect;
  };
  underFrame_ = create(defeated ? "effects\\summary_back_defeat_fx.vyr" : "effects\\summary_back_victory_fx.vyr",
                       "under_frame_fx", true);
  initialFrame_ =
      create(defeated ? "effects\\summary_back_init_defeat_fx.vyr" : "effects\\summary_back_init_victory_fx.vyr",
             "initial_frame_fx", false);
}

int DskRunSummaryGUI::Update(Vyr::VyrTime dt) {
  elapsed_ += static_cast<float>(dt);
  background_->Update(dt);
  // A closed player never holds a frame, so a missing ball video never starts the loop.
  if (!loopStarted_ && background_->Opened && background_->HoldLastFrame && background_->Paused) {
    loopVideo_->Playing = loopVideo_->Opened;
    loopVideo_->Paused = false;
    loopStarted_ = true;
  }
  if (loopStarted_) {
    // Rewinds before the update, so the clip goes on from frame 0 instead of staying at its end.
    if (theoraplayer::VideoClip* clip = loopVideo_->GetClip(); clip && clip->IsEndOfFile()) clip->SeekToFrame(0);
    loopVideo_->Update(dt);
  }
  // A long update can pass several of these marks at once; the steps are separate tests, so none
  // is lost.
  if (!underFrameStarted_ && elapsed_ > kUnderFrameEffectDelay) {
    if (underFrame_) underFrame_->Reset(false);
    underFrameStarted_ = true;
  }
  if (!fourSecondsDone_ && elapsed_ >= kVoicelineDelay) {
    fourSecondsDone_ = true;
    PlayRunFinishVoiceline();
  }
  balloons_->UpdateWidget(dt, {0, 0, 0});
  return Vyr::AppObject::Update(dt);
}

int DskRunSummaryGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &DskRunSummaryContinueEvent::kKind) {
    // The limit equals the wait given to the frame. With a length of 6.5 and a delay of 4, a press
    // up to 10.5 seconds skips. The skip sets the length to 0 and elapsed_ to 4, so the next
    // update moves past the limit and a further press leaves.
    if (elapsed_ <= voicelineLength_ + kVoicelineDelay) {
      // Skips the wait: the later four-second step finds nothing to play.
      DskOctopusVoicelineSystem::Stop(voice_);
      voice_ = {};
      voiceline_.Reset();
      voicelineLength_ = 0;
      // This can also move the clock back, from 8 to 4 for example; the done flags keep the
      // earlier steps from running twice.
      elapsed_ = kVoicelineDelay;
      return 0;
    }
    DskTormentManager* torments = DskTormentManager::Instance();
    DskCharacterInstanceBase* hero = info_.character.Get();
    DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
    // The victory frame is already open, and its closing event is what leaves the screen.
    if (finalTorment_) return 0;
    // A won run whose torment points equal the manager's total opens the final torment frame
    // first; a defeat, other points or a missing manager goes to the menu.
    if (info_.defeated == 0 && torments && torments->GetTotalTormentPoints() == info_.tormentPoints) {
      finalTorment_ = Vyr::StrongRef<DskFinalTormentVictoryFrame>(
          new DskFinalTormentVictoryFrame("Final torment victory frame"));
      finalTorment_->SetVictoryText(cls ? cls->GetName() : std::string());
      InsertObject(finalTorment_.Get(), CONTROLS);
    } else {
      GoToMainMenu();
    }
    return 0;
  }
  if (event->kind == &DskRunSummaryDetailsEvent::kKind) {
    details_ = GetDskRunScreensEdges().NewRunDetails(info_);
    if (details_) InsertObject(details_.Get(), CONTROLS);
    return 0;
  }
  if (event->kind == &DskFinalTormentEventClosed::kKind) {
    GoToMainMenu();
    return 0;
  }
  return 1;
}

int DskRunSummaryGUI::Render(Vyr::VyrTime dt) {
  if (background_->Opened) {
    background_->Draw(2, 1.0f);
  } else {
    // The videos cover the whole screen; without them the screen is black, not what earlier screens
    // left in the frame.
    Vyr::GetAppRenderer().FillScreen(false, 0, kBackdropColour);
  }
  if (loopStarted_ && loopVideo_->Opened) loopVideo_->Draw(2, 1.0f);
  // Effects are drawn before controls, so the frame covers them. Within a group the members go in
  // reverse, which puts the first member on top.
  for (Vyr::VyrGroup group : {EFFECTS, CONTROLS}) {
    std::vector<Vyr::Object*> members;
    EnumObjects(group, members);
    for (auto it = members.rbegin(); it != members.rend(); ++it)
      if (auto* object = Vyr::Cast<Vyr::AppObject>(*it)) {
        // The list holds plain pointers, so this reference keeps the object alive if its Render
        // removes it from the group.
        Vyr::StrongRef<Vyr::AppObject> held(object);
        object->Render(dt);
      }
  }
  balloons_->RenderWidget(dt, {0, 0, 0}, 0);
  return 1;
}

void DskRunSummaryGUI::PlayRunFinishVoiceline() {
  DskOctopusVoicelineSystem::Stop(voice_);
  if (!voiceline_) return;
  DskOctopusVoicelineSystem::Queue queue{voiceline_};
  DskOctopusVoicelineSystem::PlayNext(queue, voice_);
}

void DskRunSummaryGUI::GoToMainMenu() {
  if (left_) return;
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return;
  // Set once a navigator is found: repeated calls queue no second transition, but a call that
  // found none can be repeated later.
  left_ = true;
  // The callback's copy of this reference keeps the screen alive until the switch has removed it
  // from the application.
  Vyr::StrongRef<DskRunSummaryGUI> self(this);
  const bool defeated = info_.defeated != 0;
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(SCREEN_BATTLE_SUMMARY, SCREEN_MAIN_MENU));
  transition->onSwitch = [self] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    app->RemoveObject(self.Get(), Vyr::VYR_GROUP_MULTIPLE);
    Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    app->InsertObject(menu.Get());
  };
  // Takes the outcome by value, so it does not need the screen, which has left the application by
  // then.
  transition->onFinish = [defeated] {
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
      common->QueueTutorial(defeated ? "run_defeated" : "run_victorious", DskTutorialManager::FULL, {}, false);
  };
  transition->SetStandardFade();
  navigator->QueueTransition(transition.Get());
}
