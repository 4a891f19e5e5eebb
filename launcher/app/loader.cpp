/*
 * Runs the loading tasks behind a black screen and then hands over to the launcher. Update steps
 * the tasks itself in main-thread mode, otherwise it just watches the counts; once they match, or
 * the loader is stopped, it sets finished_ and calls OnLoaded a single time. In return-to-menu
 * mode, which StartReturnToMenu sets up, OnLoaded inserts a new main menu and windows layer and
 * detaches the loader, which may destroy it.
 */
#include "launcher/app/loader.h"

#include "engine/app/app_hooks.h"
#include "engine/app/steam_input_source.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"
#include "launcher/app/surveys.h"
#include "launcher/core/package_loading_task.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/loading_progress.h"
#include "launcher/menu/main_menu.h"

OrvLoader::OrvLoader(std::string name) : Vyr::AppLoaderLayer(std::move(name)) {}

OrvLoader::~OrvLoader() {
  if (progress_) progress_->Release();
  progress_ = nullptr;
}

void OrvLoader::SetProgress(OrvLoadingProgress* progress) {
  // The new reference is taken before the old one is dropped, so passing the widget already held
  // cannot destroy it.
  if (progress) progress->AddRef();
  if (progress_) progress_->Release();
  progress_ = progress;
}

int OrvLoader::Update(Vyr::VyrTime dt) {
  if (mainThreadMode && !IsStopped()) {
    // The base runs the next task; its own completion (which waits for a click) is not ours.
    inBaseStep_ = true;
    // If the base calls the virtual OnLoaded during this step, inBaseStep_ makes that call return
    // at once, so the menu is not opened early.
    Vyr::AppLoaderLayer::Update(dt);
    inBaseStep_ = false;
  }
  if (finished_) return 1;
  if (progress_) progress_->Update(dt);
  // An empty task list is done on the first pass (0 of 0), and a stopped loader finishes with
  // tasks still outstanding.
  if (GetDoneCount() != GetTaskCount() && !IsStopped()) return 1;

  finished_ = true;
  // Taken out first: in return-to-menu mode the loader lets go of itself while it finishes.
  Vyr::StrongRef<OrvLoadingProgress> spinner(progress_);
  if (progress_) progress_->Release();
  progress_ = nullptr;
  if (spinner) spinner->Finish();
  OnLoaded();
  if (spinner) {
    // The windows layer draws it until it has faded; the application does without one.
    if (OrvGUILayer* layer = OrvGUILayer::Instance())
      layer->InsertObject(spinner.Get());
    else if (OrvApp* app = OrvApp::Instance())
      app->InsertObject(spinner.Get());
  }
  return 1;
}

OrvLoader* OrvLoader::StartReturnToMenu(Vyr::AppObject* application) {
  auto* loader = new OrvLoader("OrvLoader");
  loader->SetProgress(new OrvLoadingProgress("Loading"));
  loader->SetReturnToMenu(true);
  // Tasks are queued before the loader is inserted and started; with none queued, Update would see
  // 0 of 0 and finish immediately.
  loader->AddTask(new OrvPackageLoadingTask("launcher", true));
  loader->AddTask(new OrvPackageLoadingTask("launcher_memstr", true));
  loader->LoadResourceList("launcher.res");
  application->InsertObject(loader);
  loader->Start();
  return loader;
}

int OrvLoader::Render(Vyr::VyrTime dt) {
  Vyr::AppRenderer& r = Vyr::GetAppRenderer();
  r.UnbindTexture();
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  r.DrawRect(0, 0, static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight()),
             0xFF000000u);
  if (progress_) progress_->Render(dt);
  return 1;
}

int OrvLoader::OnLoaded() {
  if (inBaseStep_) return 1;
  if (Vyr::SteamInputSource* steamInput = Vyr::SteamInputSource::Instance()) steamInput->SetActionSet("Launcher");
  if (!returnToMenu_) return 1;

  OrvApp* app = OrvApp::Instance();
  if (app) {
    auto* menu = new OrvMainMenu("MainMenu", true, false, false);
    menu->skipRequested = true;
    menu->skipPending = true;
    app->InsertObject(menu, Vyr::VYR_GROUP_DEFAULT, 0);
    app->InsertObject(new OrvGUILayer("GUILayer"), Vyr::VYR_GROUP_DEFAULT, 0);
  }
  // The creator's reference: the loader goes once nobody else holds it.
  AddRef();
  DetachFromParents();
  // This may destroy the loader, so the rest of this method and of Update uses locals and
  // singletons, no members.
  Release();
  if (OrvGUILayer* layer = OrvGUILayer::Instance()) {
    layer->ShowSurveyWidget(OrvSurveys::ShouldShowSurveyWidget());
    if (app) app->SetCursorSuppressed(true);
  }
  return 1;
}

VYR_CLASS(OrvLoader, Vyr::AppLoaderLayer)
