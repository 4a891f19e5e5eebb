/*
 * Loads the town scene, moves it between the application's layer groups, and turns the screens'
 * requests into camera moves and hero portraits. The static methods work on the singleton town and
 * cope with there being none. MoveCameraTo queues moves between named frames and then starts the
 * first. The portrait methods reach their widgets through FindCharactersObject and do nothing when
 * it returns null.
 */
#include "game/screens/town/town.h"

#include <vector>

#include "dungeon/town/town_cathedral_billboard.h"
#include "engine/app/app.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/town/town_char_billboard.h"

void DskTown::RegisterProperties(Vyr::CppClass* cls) {
  // 4 is INTRO in CameraTarget.
  cls->AddFunctionProperty(new Vyr::FunctionProperty<DskTown>("Play Intro", [](DskTown& t) { t.MoveCameraTo(4); }));
  cls->AddGroupProperty(new Vyr::GroupProperty("Billboards", EmwTown::BILLBOARDS, EmwTownBillboard::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Camera Frames", EmwTown::CAMERA_FRAMES, EmwTownCameraFrame::StaticClass()));
}

VYR_CLASS(DskTown, EmwTown)

DskTown::DskTown(std::string name) : EmwTown(std::move(name)) { seasonal = true; }

DskTown* DskTown::Load(const std::string& fileName) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(fileName));
  if (!file) {
    auto* empty = new DskTown("town");
    // This is the caller's reference; on the path below, LoadHierarchy adds it instead.
    empty->AddRef();
    return empty;
  }
  Vyr::BasicSerializator serializator(file.Get());
  // The file's root is read into the town: anything but a town would be misread.
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  // The base class is enough, so a file with a plain EmwTown root is read into a DskTown as well.
  if (!rootClass || !rootClass->IsKindOf(EmwTown::StaticClass())) {
    return Vyr::Fail("DskTown::Load -> %s does not hold a town (%s)", fileName.c_str(),
                     rootClass ? rootClass->GetName().c_str() : "unknown class");
  }
  Vyr::StrongRef<DskTown> town(new DskTown("town"));
  Vyr::Object* loaded = serializator.LoadHierarchy(town.Get(), true);
  if (loaded != town.Get()) {
    // Some other object came back, so its reference is dropped here; the unused town goes with its
    // StrongRef.
    if (loaded) loaded->Release();
    return Vyr::Fail("DskTown::Load -> could not read the town from %s", fileName.c_str());
  }
  return town.Get();  // the reference LoadHierarchy added is the caller's
}

void DskTown::ShowBehindScreens(Vyr::App* app) {
  Vyr::StrongRef<DskTown> town(Instance());
  // The removal doubles as the test: it succeeds only for a town in the idle layers, so one
  // already active is not inserted twice. The StrongRef above keeps the town alive between the two
  // calls.
  if (app && town && app->RemoveObject(town.Get(), Vyr::App::IDLE_LAYERS))
    app->InsertObject(town.Get(), Vyr::App::ACTIVE_LAYERS);
}

void DskTown::ShowAlone(Vyr::App* app) {
  if (!app) return;
  Vyr::StrongRef<DskTown> town(Instance());
  // Detached before the layers are listed, so the town is not among the screens removed below.
  if (town) town->DetachFromParents();
  std::vector<Vyr::Object*> screens;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, screens);
  // Removing one screen may release others, so all are held until the function ends; the raw
  // pointers in the loop stay valid.
  std::vector<Vyr::StrongRef<Vyr::Object>> held(screens.begin(), screens.end());
  for (Vyr::Object* screen : screens) app->RemoveObject(screen, Vyr::App::ACTIVE_LAYERS);
  if (town) app->InsertObject(town.Get());
}

void DskTown::AfterLoad() {
  EmwTown::AfterLoad();
  if (EmwTownCathedralBillboard* cathedral = EmwTownCathedralBillboard::Instance()) cathedral->opened = true;
  EmwTownCameraFrame* select = FindCameraFrame("Select Char");
  // The same frame is passed twice, so there is no distance to travel.
  SetCameraFrames(select, select, true, 1.0f);
}

bool DskTown::IsClickAllowed() { return Vyr::Root::Get()->GetInputState().IsKeyPressed(1); }

bool DskTown::MoveCameraTo(int target) {
  ClearCameraMoves();
  EmwTownCameraFrame* current = GetTargetFrame();
  // The four single moves clear this, as they go on from the current target frame. It stays true
  // for the intro, which begins at a frame of its own.
  bool snap = true;
  auto to = [&](const char* name) {
    AddCameraMove(current, FindCameraFrame(name), 0.0f, 0.5f);
    snap = false;
  };
  switch (target) {
    case SELECT_CHAR:
      to("Select Char");
      break;
    case CREATE_CHAR:
      to("Create Char");
      break;
    case TOWN_MID:
      to(IsNarrowAspectRatio() ? "Town Mid 1610" : "Town Mid");
      break;
    case ZOOM_OUT:
      to("Zoom Out");
      break;
    case INTRO:
      // Each intro move starts at the frame where the one before it ends, from Intro1 through to
      // Intro6, so the order of these calls is the path.
      AddCameraMove(FindCameraFrame("Intro1"), FindCameraFrame("Intro2"), 0.0f, -1.0f);
      AddCameraMove(FindCameraFrame("Intro2"), FindCameraFrame("Intro3"), 0.0f, -1.0f);
      AddCameraMove(FindCameraFrame("Intro3"), FindCameraFrame("Intro4"), 0.0f, 1.0f);
      AddCameraMove(FindCameraFrame("Intro4"), FindCameraFrame("Intro5"), 0.0f, -1.0f);
      AddCameraMove(FindCameraFrame("Intro5"), FindCameraFrame("Intro6"), 0.0f, 0.3f);
      break;
    // An unknown target queues nothing, but the earlier moves are already cleared.
    default:
      break;
  }
  return StartNextCameraMove(snap);
}

void DskTown::ResetToCharacterSelect() {
  EmwTownCameraFrame* select = FindCameraFrame("Select Char");
  SetCameraFrames(select, select, true, 0.0f);
  ShowCharacterPortraits({});
}

void DskTown::ShowCharacterPortraits(const std::vector<std::string>& paths) {
  DskTownCharBillboard* characters = FindCharactersObject();
  if (!characters) return;
  const std::vector<DskCharacterWidget*>& widgets = characters->Widgets();
  // Places past the list get an empty path, so old portraits do not linger: two paths fill places
  // 0 and 1 and clear place 2.
  for (size_t i = 0; i < kCharacterPlaces && i < widgets.size(); ++i)
    if (widgets[i]) widgets[i]->RequestAnimObjPath(i < paths.size() ? paths[i] : std::string());
}

void DskTown::ShowPartyPlace(int place, const std::string& look, bool away) {
  DskTownCharBillboard* characters = FindCharactersObject();
  // The range check must come before the place indexes the three-entry table below.
  if (!characters || place < 0 || place >= static_cast<int>(kCharacterPlaces)) return;
  const std::vector<DskCharacterWidget*>& widgets = characters->Widgets();
  const size_t index = kPartyPlaceBillboards[place];
  if (index >= widgets.size() || !widgets[index]) return;
  widgets[index]->RequestAnimObjPath(look);
  // Written on each call, so a member who has returned loses the dark state again.
  widgets[index]->currentState = away ? DskCharacterWidget::STATE_DARK : 0;
}

// The billboard is looked up by name on each call and not cached, so no pointer outlives a
// replaced town.
DskTownCharBillboard* DskTown::FindCharactersObject() {
  DskTown* town = Instance();
  return town ? Vyr::Cast<DskTownCharBillboard>(town->FindBillboard(kCharactersBillboard)) : nullptr;
}
