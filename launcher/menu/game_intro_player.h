#pragma once
// The launcher's hand-over to the game: what goes before the game object is created.
class OrvGameIntroPlayer {
 public:
  // Takes the launcher's own packages (and the game's movies) out of the root, when mounted: the
  // game does not read them, and the launcher mounts them again when it takes control back.
  static void UnmountLauncherPackages();
};
