#pragma once
// The one screen navigator: code that wants another screen queues a transition; the navigator runs
// them one at a time, records the current screen, tells its observers and switches the music.
#include "game/screens/navigator/navigator_shared.h"
#include "game/screens/navigator/gui_screen_transition_base.h"
#include "game/screens/navigator/gui_screen_transition.h"
#include "game/screens/navigator/gui_navigator.h"
