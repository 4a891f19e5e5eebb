// The main menu's slot, bound to the screens above it that it opens: the hero selections, the
// unlock popups, the Twitch link window and the statistics.
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/screens/run_screens/twitch_windows.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/run_screens/unlock_sequence_widget.h"

namespace DskGameLayer {
namespace {

// Each factory hands back a newly created screen typed as a base class, so the main menu does not
// need to know the concrete screen types.
class MainMenuScreens : public IDskMainMenuScreens {
 public:
  // The game mode goes through unchanged; only the player count constant differs from the co-op
  // variant.
  Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectSingle(int32_t gameMode) override {
    return Vyr::StrongRef<Vyr::AppObject>(
        new DskCharacterSelectGUISingle(DskCharacterSelectGUIBase::SINGLE_PLAYER, gameMode));
  }
  Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectMulti(int32_t gameMode) override {
    return Vyr::StrongRef<Vyr::AppObject>(new DskCharacterSelectGUIMulti(DskCharacterSelectGUIBase::COOP, gameMode));
  }
  // The menu holds the screen as a plain object, so the type is recovered here. A single-player
  // selection fails the cast and the request does nothing.
  void BeginReconnectJoin(Vyr::AppObject* select, const DskReconnectCookie& rejoin) override {
    if (auto* multi = Vyr::Cast<DskCharacterSelectGUIMulti>(select)) multi->BeginReconnectJoin(rejoin);
  }
  Vyr::StrongRef<Vyr::GUIFrame> NewUnlockPopup(const DskUnlockItem& item, Vyr::Object* observer) override {
    Vyr::StrongRef<DskUnlockFrame> popup(new DskUnlockFrame("Unlock"));
    // An unsupported kind is only logged; the popup is still returned and still reports to its
    // observer.
    if (!popup->SetupCosmetic(item.kind, item.object.Get()))
      Vyr::Log(Vyr::LOG_ERROR, "DskMainMenuGUI::UpdateUnlockSequence -> unlock type (%d) not supported", item.kind);
    popup->AddObserver(observer);
    // The returned reference is made before the local one is released, so the popup stays alive
    // across the change of type.
    return Vyr::StrongRef<Vyr::GUIFrame>(popup.Get());
  }
  void PlayUnlockBadgeSound() override { DskUnlockSequenceWidget::PlayBadgeSound(); }
  Vyr::GUIFrame* NewTwitchLinkWindow(IDskGame* game, OrvProfile* profile) override {
    return OpenTwitchLinkWindow(game, profile);
  }
  Vyr::StrongRef<Vyr::GUIWidget> NewStatisticsFrame() override {
    return Vyr::StrongRef<Vyr::GUIWidget>(new DskStatisticsFrame("Statistics"));
  }
  // Event kinds are told apart by the address of their global object, not by a value. A null event
  // gives false.
  bool IsStatisticsEvent(const Vyr::VyrEvent* event) override { return event && event->kind == &DskStatisticsEvent; }
  // Ranking, history and general all map to the one screen section, while awards has its own. An
  // id outside these four gives SECTION_UNKNOWN, so a new statistics section needs a case here.
  StatisticsSection SectionOf(int32_t eventId) override {
    switch (eventId) {
      case DskStatisticsFrame::AWARDS:
        return SECTION_AWARDS;
      case DskStatisticsFrame::RANKING:
      case DskStatisticsFrame::HISTORY:
      case DskStatisticsFrame::GENERAL:
        return SECTION_SCREEN;
      default:
        return SECTION_UNKNOWN;
    }
  }
};

}  // namespace

// The static object is created on the first call only, so a repeated call binds the same pointer
// again.
void BindMainMenuEdges() {
  // Kept to process end, as the edges are.
  static auto* screens = new MainMenuScreens;
  GetDskMainMenuEdges().Screens.Bind(screens);
}

}  // namespace DskGameLayer
