/*
 * Builds the game mode screen, one card per entry of a fixed mode table, and tells its observers
 * which mode the player picked. The constructor sets the screen's size first, because the
 * background and the card row are both measured from it, then loads background and layout and
 * creates the cards. Clicks and keys end in the same ProcessEvent, which either notifies the
 * observers or records a wish to close. That wish is carried out only in UpdateWidget, which
 * detaches the screen from its parents.
 */
#include "game/screens/common/game_mode_gui.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/text/font.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"

namespace {
constexpr int kKeyEscape = 27, kKeyEnter = 13, kKeyOne = '1';

struct GameMode {
  const char* name;
  const char* titleId;
  const char* descriptionId;
  uint32_t spriteId;
  int32_t eventId;
};
// The order counts: cards are placed left to right in it, digit keys follow it, and Enter goes to
// the first entry that is enabled.
constexpr GameMode kGameModes[] = {
    {"standard", "game_mode_standard_title", "game_mode_standard_desc", 744, DskGameModeGUI::PLAY_STANDARD},
    {"endless", "game_mode_endless_title", "game_mode_endless_desc", 745, DskGameModeGUI::PLAY_ENDLESS},
};
}  // namespace

// Event kinds are compared by address, as ProcessEvent does, so the value 0 has no meaning.
const char DskGameModeSelectedEvent = 0;

// ---- DskGameModeGUI ----

VYR_CLASS(DskGameModeGUI, Vyr::GUIWidget)

DskGameModeGUI::DskGameModeGUI(std::string name) : Vyr::GUIWidget(std::move(name)) {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  SetPosition({0, 0, 0});
  SetSize({static_cast<float>(screen.DesignWidth()), static_cast<float>(screen.DesignHeight())});
  LoadBackground();
  LoadLayout();
  // Read once here, so the lock state of a card stays as it was when the screen was built.
  const bool endlessLocked = !IsEndlessUnlocked();
  for (const GameMode& mode : kGameModes) {
    const bool disabled = mode.eventId == PLAY_ENDLESS && endlessLocked;
    options_.emplace_back(DskGameModeOptionWidget::Create(mode.name, mode.titleId, mode.descriptionId, mode.spriteId,
                                                          mode.eventId, disabled));
  }
  LayOutCards();
}

DskGameModeGUI::~DskGameModeGUI() = default;

void DskGameModeGUI::LoadBackground() {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kBackgroundFile));
  if (!file) return;
  Vyr::BasicSerializator serializator(file.Get());
  serializator.SetExpectedRootClass(Vyr::GUIFrame::StaticClass());
  Vyr::Object* root = serializator.LoadHierarchy(nullptr, true);
  auto* background = Vyr::Cast<Vyr::GUIFrame>(root);
  // A loaded root of another class is released here, since nothing else takes over that reference.
  if (!background) {
    if (root) root->Release();
    return;
  }
  background->SetSize(GetSize());
  InsertObject(background);
  background->Release();
}

void DskGameModeGUI::LoadLayout() {
  Vyr::StrongRef<Vyr::GUIWidget> layout;
  if (Vyr::GUIWidget* loaded = DskGUIHelpers::LoadVyrFile(kLayoutFile)) {
    layout = Vyr::AdoptRef(loaded);
    layout->SetPosition(GetPosition());
    InsertObject(layout.Get());
  }
  backButton_ = Vyr::AdoptRef(GetWidgetOrCreateButton(layout ? layout.Get() : this, "back_btn"));
  backButton_->SetEventId(BACK);
}

// Centres the row. On a 1920 wide screen, two cards of 400 with a gap of 40 would total 840, so
// they start at x 540 and 980.
void DskGameModeGUI::LayOutCards() {
  float total = kCardGap * static_cast<float>(options_.size() - 1);
  for (const auto& card : options_) total += card->GetSize().x;
  float x = (GetSize().x - total) / 2.0f;
  for (const auto& card : options_) {
    card->SetPosition({x, kCardTop, card->GetPosition().z});
    x += card->GetSize().x + kCardGap;
    InsertObject(card.Get());
  }
}

// A win is looked up only until the flag is set; it is then stored in the game's data and a save
// requested. Without a game object the answer is still given but not remembered.
bool DskGameModeGUI::IsEndlessUnlocked() {
  IDskScreensGame* game = DskScreenEdges::Game();
  if (game && game->GetDuskvaneData().gameModeFlag) return true;
  const bool won = DskGUIHelpers::HasWonStandardRunToTheEnd();
  if (won && game) {
    game->GetDuskvaneData().gameModeFlag = true;
    game->SetPendingSave(true);
  }
  return won;
}

int DskGameModeGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    switch (static_cast<Vyr::Event*>(event)->param) {
      case BACK:
        closeRequest_ = true;
        return 0;
      case PLAY_STANDARD: {
        DskGameModeSelected chosen(GetEventId(), STANDARD);
        NotifyObservers(&chosen);
        return 0;
      }
      case PLAY_ENDLESS: {
        DskGameModeSelected chosen(GetEventId(), ENDLESS);
        NotifyObservers(&chosen);
        return 0;
      }
      default:
        break;
    }
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

bool DskGameModeGUI::HandlePlayKeys() {
  // Enter plays the first mode that may be played; the number keys play the cards in order.
  bool enterTaken = false;
  for (size_t i = 0; i < options_.size(); ++i) {
    Vyr::GUIButton* play = options_[i]->GetPlayButton();
    if (!play || !play->IsEnabled()) continue;
    // A locked card keeps its digit: with the first card locked, the second still answers to '2'.
    // Cards past the ninth get -1 in place of a digit.
    const int digit = i < 9 ? kKeyOne + static_cast<int>(i) : -1;
    const bool pressed = enterTaken ? DskGamepadHelpers::PressWidgetOnKeyboard(play, {digit})
                                    : DskGamepadHelpers::PressWidgetOnKeyboard(play, {digit, kKeyEnter});
    enterTaken = true;
    if (!pressed) continue;
    // Sends the event a click on the button would, so the choice is handled in one place.
    Vyr::Event chosen(&Vyr::GUIEventActivated, options_[i]->GetEventId(), play);
    ProcessEvent(&chosen);
    return true;
  }
  return false;
}

int DskGameModeGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Observers told of a choice, or the detaching below, may drop the last outside reference; this
  // one keeps the object alive until the method returns.
  Vyr::StrongRef<DskGameModeGUI> held(this);
  if (Vyr::Root::Get()->GetInputState().IsKeyPressed(kKeyEscape)) closeRequest_ = true;
  DskGamepadHelpers::UpdatePadLabel(backButton_.Get());
  // Closing wins over playing: with Escape and Enter in the same frame, no mode is chosen.
  if (!closeRequest_ && HandlePlayKeys()) return 0;
  const int result = Vyr::GUIWidget::UpdateWidget(dt, offset);
  // Tested after the children's update, so a back click handled during it closes the screen in the
  // same frame.
  if (!closeRequest_) return result;
  DetachFromParents();
  return 0;
}
