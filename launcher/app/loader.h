#pragma once
// The launcher's loading layer: its tasks run on the worker thread while the screen stays black;
// when all are done it reports finished and, after a return from the game, opens a fresh main menu.
#include "engine/app/app_loader_layer.h"

class OrvLoadingProgress;

class OrvLoader : public Vyr::AppLoaderLayer {
  VYR_DECLARE_CLASS(OrvLoader)
 public:
  explicit OrvLoader(std::string name = "unnamed");
  ~OrvLoader() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int OnLoaded() override;

  bool IsFinished() const { return finished_; }
  // The progress widget (return-to-menu mode); the loader takes a reference. When loading is done
  // the widget goes to the launcher's windows layer, where it fades out by itself.
  void SetProgress(OrvLoadingProgress* progress);
  OrvLoadingProgress* GetProgress() const { return progress_; }
  // The loader the main menu starts when control comes back from the game: the "Loading" spinner,
  // the launcher's packages and resource list; inserted into the application and started.
  static OrvLoader* StartReturnToMenu(Vyr::AppObject* application);
  void SetReturnToMenu(bool on) { returnToMenu_ = on; }
  bool GetReturnToMenu() const { return returnToMenu_; }

 private:
  bool finished_ = false;
  OrvLoadingProgress* progress_ = nullptr;  // one reference
  bool returnToMenu_ = false;
  bool inBaseStep_ = false;
};
