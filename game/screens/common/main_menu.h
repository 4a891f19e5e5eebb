#pragma once
// The game's first screen: the menu frame over a looping background video, its buttons, and the
// fade back to the launcher.
#include <cstdint>

#include "engine/app/app_object.h"
#include "engine/app/fade_transition.h"
#include "engine/app/transition.h"
#include "engine/core/dyn_group.h"
#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/unlock_data.h"

class IDskGame;
class OrvProfile;
struct DskReconnectCookie;

namespace Vyr {
class GUIFrame;
class GUIWidget;
}  // namespace Vyr

// The screens the main menu opens that stand above it. Bound once at start-up by the program
// (DskGameLayer::BindRulesEdges) and required: unbound, the menu logs the slot and opens nothing.
class IDskMainMenuScreens {
 public:
  virtual ~IDskMainMenuScreens() = default;
  // The single-player and the co-op hero selections of the game mode (0 standard, 1 endless).
  virtual Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectSingle(int32_t gameMode) = 0;
  virtual Vyr::StrongRef<Vyr::AppObject> NewCharacterSelectMulti(int32_t gameMode) = 0;
  // The co-op hero selection NewCharacterSelectMulti made rejoins the lobby of the record.
  virtual void BeginReconnectJoin(Vyr::AppObject* select, const DskReconnectCookie& rejoin) = 0;
  // The popup announcing a cosmetic unlock, heard by the observer.
  virtual Vyr::StrongRef<Vyr::GUIFrame> NewUnlockPopup(const DskUnlockItem& item, Vyr::Object* observer) = 0;
  virtual void PlayUnlockBadgeSound() = 0;
  // The Twitch link window for the game's progress and the profile, with one reference for the caller.
  virtual Vyr::GUIFrame* NewTwitchLinkWindow(IDskGame* game, OrvProfile* profile) = 0;
  // The statistics frame over the menu, the event it sends when a section is chosen, and what a
  // chosen section opens: the awards window, a statistics screen, or nothing it knows.
  virtual Vyr::StrongRef<Vyr::GUIWidget> NewStatisticsFrame() = 0;
  virtual bool IsStatisticsEvent(const Vyr::VyrEvent* event) = 0;
  enum StatisticsSection : uint8_t { SECTION_AWARDS, SECTION_SCREEN, SECTION_UNKNOWN };
  virtual StatisticsSection SectionOf(int32_t eventId) = 0;
};

struct DskMainMenuEdges {
  Vyr::EdgeSlot<IDskMainMenuScreens> Screens{"main menu: screens it opens"};
};

DskMainMenuEdges& GetDskMainMenuEdges();
