/*
 * Offers a product's secondary options as a growing column of buttons. The creator fills the
 * options vector and calls AddOption with matching indices; a click comes back as that index and
 * selects the callback to run.
 */
#include "launcher/menu/window_game_options.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "engine/text/text_markup.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/menu/window_game_management.h"

using namespace OrvWindowGameManagementShared;

VYR_IMPLEMENT_CLASS(OrvWindowGameOptions, "OrvWindowGameOptions", &Vyr::NamedFactoryOf<OrvWindowGameOptions>,
                    &Vyr::DefaultFactoryOf<OrvWindowGameOptions>, nullptr, &RegisterWindowGameManagementProperties,
                    VYR_BASE(OrvWindowGameOptions, Vyr::GUIFrame))

OrvWindowGameOptions::OrvWindowGameOptions(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  InitProductWindow(*this);
  AddCloseButton(*this, kCloseEvent);
  // The height is also the y of the next button, so an empty window starts at 66.
  SetSize({Layout::kWidth, Layout::kFirstButtonY});
}

OrvWindowGameOptions::~OrvWindowGameOptions() = default;

void OrvWindowGameOptions::SetTitle(const std::string& productName) { SetLiteralTitle(*this, productName); }

void OrvWindowGameOptions::AddOption(const std::string& label, int32_t index) {
  const Vyr::Point2D<float> size = GetSize();
  // The first option sits at y 66 and grows the window to 162; the second sits at 162 and grows it
  // to 258.
  AddButton(*this, label, index, size.y, false);
  SetSize({size.x, size.y + Layout::kButtonStep});
  CenterOnScreen();
  RebuildPadNavigation(true);
}

int OrvWindowGameOptions::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  Vyr::StrongRef<OrvWindowGameOptions> self(this);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == kCloseEvent) {
    SwapBack(true);
  } else if (id >= 0 && static_cast<size_t>(id) < options.size()) {
    // An entry may be an empty function, which would throw if called. The callback runs before the
    // window leaves, and an empty entry still closes it.
    if (options[id]) options[id](pedestal.GetAs<Vyr::Object>());
    SwapBack(true);
  }
  return 1;
}
