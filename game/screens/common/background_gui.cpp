/*
 * Holds a background with a pause button and puts one statistics sub-frame at a time into it.
 * InitFrame finds the id in a table and creates the frame by class name, so the frames' own
 * headers are not needed here. Activation events open the pause menu or queue a fade whose
 * callback replaces this screen with a new main menu.
 */
#include "game/screens/common/background_gui.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"

namespace {

// The class name must match a registered class, since InitFrame looks it up at run time; the other
// name goes to the created object.
struct SubFrame {
  int32_t id;
  const char* className;
  const char* name;
};

constexpr SubFrame kSubFrames[] = {
    {DskBackgroundGUI::LEADERBOARD, "DskLeaderboardsFrame", "Leaderboard"},
    {DskBackgroundGUI::RUN_HISTORY, "DskRunHistoryFrame", "Run History"},
    {DskBackgroundGUI::GENERAL_STATISTICS, "DskGeneralStatisticsFrame", "General Statistics"},
};

}  // namespace

VYR_CLASS(DskBackgroundGUI, Vyr::GUIWidget)

DskBackgroundGUI::DskBackgroundGUI(std::string name) : Vyr::GUIWidget(std::move(name)) {
  Vyr::GUIWidget* loaded = DskGUIHelpers::OpenWidgetFile(kBackgroundFile);
  // Without the file the screen still works: an empty background takes its place.
  background_ = loaded ? Vyr::AdoptRef(loaded) : Vyr::StrongRef<Vyr::GUIWidget>(new Vyr::GUIWidget("Background"));
  InsertObject(background_.Get());
  // The path starts at the background, so that must be inserted first. A missing button is
  // created, which allows the unchecked call below.
  pauseMenu_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, kPauseMenuPath));
  pauseMenu_->SetEventId(kPauseMenuEventId);
}

DskBackgroundGUI::~DskBackgroundGUI() = default;

void DskBackgroundGUI::InitFrame(int32_t frameId) {
  for (const SubFrame& sub : kSubFrames) {
    if (sub.id != frameId) continue;
    Vyr::Class* cls = Vyr::Class::FindClass(sub.className);
    if (!cls || !cls->IsKindOf(Vyr::GUIWidget::StaticClass())) {
      return Vyr::Fail<void>("DskBackgroundGUI::InitFrame -> no statistics frame class %s", sub.className);
    }
    Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance(sub.name));
    auto* frame = Vyr::Cast<Vyr::GUIWidget>(made.Get());
    if (!frame) return;
    // The old frame goes only once the new one exists, so a failed creation leaves the old one
    // showing.
    if (current_) current_->DetachFromParents();
    background_->InsertObject(frame);
    current_ = frame;
    return;
  }
  Vyr::Log(Vyr::LOG_ERROR, "DskBackgroundGUI::InitFrame -> unexpected frame id");
}

// Only queues the change; this screen stays until the transition calls onSwitch. Without a
// navigator nothing happens.
void DskBackgroundGUI::ReturnToMainMenu() {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) return;
  Vyr::StrongRef<DskGUIScreenTransition> back(new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU));
  back->SetStandardFade();
  // The callback runs later, when this screen may be gone. A weak reference lets it check that and
  // does not keep the screen alive.
  Vyr::WeakRef weakSelf(this);
  back->onSwitch = [weakSelf] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    if (Vyr::Object* self = weakSelf.GetAs<Vyr::Object>()) app->RemoveObject(self, Vyr::VYR_GROUP_MULTIPLE);
    Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    app->InsertObject(menu.Get(), 0);
  };
  navigator->QueueTransition(back.Get());
}

int DskBackgroundGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case kPauseMenuEventId:
        if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->OpenPauseMenu();
        return 0;
      case kBackEventId:
        // Unlike the pause button's event, this one still goes on to the base class.
        ReturnToMainMenu();
        break;
      default:
        break;
    }
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
