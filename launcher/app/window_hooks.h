#pragma once
// Calls from the launcher's own windows (profiles, beta profiles, surveys, movies) to parts of the
// program they must not depend on directly: the application object, the menu's pedestals, the
// avatar manager, the platform window and the sound manager. The integrator fills them in;
// every call site checks that a hook is set and otherwise takes the stated fallback.
#include <functional>
#include <string>

namespace Vyr {
class Object;
class RefObj;
}  // namespace Vyr

class OrvProfile;

struct OrvWindowHooks {
  // OrvPedestal::NotifyClicked on the listener a beta-profile creation was asked for by. Without
  // the hook the listener is not told.
  std::function<void(Vyr::Object* listener)> notifyListener;
  // The avatar manager's number for a profile (the profile list's second column), read without
  // making that profile current. Without the hook: the avatar manager's metascore for the current
  // profile, 0 for the others and without an avatar manager.
  std::function<int(OrvProfile* profile)> profileListNumber;
  // Forces the game window to minimise before a system message box. Without the hook nothing.
  std::function<void()> minimiseWindow;
  // The sound manager fades a sound stream out to silence over `seconds`. Without the hook the
  // streams are left alone.
  std::function<void(Vyr::RefObj* stream, float seconds)> fadeOutStream;
};

// The one hook table of the launcher's own windows.
OrvWindowHooks& GetOrvWindowHooks();
