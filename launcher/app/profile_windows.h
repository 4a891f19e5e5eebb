#pragma once
// What the launcher's profile windows share: the event a beta-profile creation sends its listener,
// their keys, property registration and the saving of the current profile.
#include <cstdint>

namespace Vyr {
class CppClass;
}  // namespace Vyr

// Sent to the listener of a beta-profile creation (the pedestal that asked for it) once the profile
// exists, so that its click action runs again.
extern const char OrvEventBetaProfileCreated;

namespace OrvProfileWindowsShared {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

// The launcher windows save the current profile and tell the observers (SAVE_CURRENT_PROFILE,
// SAVE_UNUSED, SAVE_POST_EVENT).
constexpr uint32_t kWindowSaveFlags = 14;
void RegisterControlsProperty(Vyr::CppClass* cls);
void SaveEverything();

}  // namespace OrvProfileWindowsShared
