#pragma once
// What the social-network share windows share: the chooser's event, the store's share pages and the
// import of their frames and buttons.
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}

// The choice of a share dialog as its listeners receive it: a Vyr::Event of this kind whose param
// is the choice (1 Facebook, 2 Twitter) and whose sender is the dialog.
extern const char OrvShareDialogEvent;

// The store's share page of each network; none is built in and an empty one hides its button.
struct OrvStoreShareSettings {
  std::string facebookPage;
  std::string twitterPage;
  std::string redditPage;
};
OrvStoreShareSettings& GetOrvStoreShareSettings();

namespace OrvShareWindowsShared {

// Imports the first package's copy of the frame file.
void ImportFrame(Vyr::GUIFrame& frame, const char* name);
Vyr::GUIButton* FindButton(Vyr::GUIWidget* parent, const char* name);

}  // namespace OrvShareWindowsShared
