#pragma once
// The launcher's loading layer: its tasks run on the worker thread while the screen stays black;
// when all are done it reports finished and, after a return from the game, opens a fresh main menu.
#include "engine/app/app_loader_layer.h"

class OrvLoader : public Vyr::AppLoaderLayer {
  VYR_DECLARE_CLASS(OrvLoader)
 public:
  explicit OrvLoader(std::string name = "unnamed");
  ~OrvLoader() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  int OnLoaded() override;

  bool IsFinished() const { return finished_; }
  // The progress widget (return-to-menu mode); the loader takes a reference.
  void SetProgress(Vyr::AppObject* progress);
  Vyr::AppObject* GetProgress() const { return progress_; }
  void SetReturnToMenu(bool on) { returnToMenu_ = on; }
  bool GetReturnToMenu() const { return returnToMenu_; }

 private:
  bool finished_ = false;
  Vyr::AppObject* progress_ = nullptr;  // one reference
  bool returnToMenu_ = false;
  bool inBaseStep_ = false;
};
