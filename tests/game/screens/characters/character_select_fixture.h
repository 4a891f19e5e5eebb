#pragma once
// The character select screen on the recording device: the run world with a temporary profile
// (tests/game/rules/run), the screen's files as the content builder writes them in a memory package, the
// screen's texts, the application and the navigator standing on the select screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/widget.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/common/navigator.h"
#include "launcher/app/app.h"
#include "platform/d3d9/recording_device.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tools/content_builder/dsk_character_details_content.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_retire_frames.h"

namespace CharacterSelectTest {

// Writes down the events its children send it.
class Recorder : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  Recorder() : DynGroupHelper("recorder") {
    group_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &group_);
  }
  ~Recorder() override { RemoveAllGroups(true); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    events.push_back({e->kind, e->sender});
    return 0;
  }
  size_t Count(const void* kind) const {
    size_t n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  // The sender of the last event of the kind, or null.
  Vyr::Object* LastSender(const void* kind) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->kind == kind) return it->sender;
    return nullptr;
  }
  struct Entry {
    const void* kind;
    Vyr::Object* sender;
  };
  std::vector<Entry> events;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object> group_;
};

class Fixture : public RunTest::PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    BuildWorld();
    knight->utfPrefix = "knight";
    knightDefault->rarity = DskCharacterLook::kRarityStarter;
    knightDefault->className = "knight";

    Vyr::IGUIDrawer::UnregisterAll();
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    d3d9::ResetRecordingConfig();
    d3d9::SetBackend(d3d9::Backend::Recording);
    Vyr::GetPlatformHooks().GraphicsInit = &Vyr::DX8Graphics::Init;
    Vyr::GetPlatformHooks().GraphicsShutDown = &Vyr::DX8Graphics::ShutDown;
    Vyr::GraphicsSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    ASSERT_TRUE(root->VyrInit(settings));
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(1);
    device = d3d9::RecordingDevice::Current();
    ASSERT_NE(device, nullptr);
    proto = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(proto);
    Vyr::IGUIDrawer::SetCurrent(proto);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);

    package = new VyrTest::MemoryPackage("screen files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> buttons, frame, item;
    ASSERT_TRUE(Vyr::Content::BuildCharacterSelectButtons(buttons));
    ASSERT_TRUE(Vyr::Content::BuildCharacterSelectFrame(frame));
    ASSERT_TRUE(Vyr::Content::BuildCharacterListItem(item));
    package->Put(Vyr::Content::kCharacterSelectButtons, buttons);
    package->Put(Vyr::Content::kCharacterSelectFrame, frame);
    package->Put(Vyr::Content::kCharacterListItem, item);
    std::vector<uint8_t> details, coopDetails, present, locked, retire;
    ASSERT_TRUE(Vyr::Content::BuildCharacterDetailsFrame(false, details));
    ASSERT_TRUE(Vyr::Content::BuildCharacterDetailsFrame(true, coopDetails));
    ASSERT_TRUE(Vyr::Content::BuildCompanionPresentWidget(present));
    ASSERT_TRUE(Vyr::Content::BuildCompanionLockedWidget(locked));
    std::vector<uint8_t> abandon;
    ASSERT_TRUE(Vyr::Content::BuildRetirePromptFrame(false, false, retire));
    ASSERT_TRUE(Vyr::Content::BuildRetirePromptFrame(true, false, abandon));
    package->Put(Vyr::Content::kCharacterDetailsSingle, details);
    package->Put(Vyr::Content::kCharacterDetailsMulti, coopDetails);
    package->Put(Vyr::Content::kCompanionPresentWidget, present);
    package->Put(Vyr::Content::kCompanionLockedWidget, locked);
    package->Put(DskRetireCharacterFrame::kRetireLayout, retire);
    package->Put(DskRetireCharacterFrame::kAbandonLayout, abandon);
    // The co-op frame is laid out as the single-player one.
    package->Put(DskSelectCharacterFrame::kCoopFile, frame);
    package->Put("strings.utf8", Vyr::Content::DskCharacterSelectTexts() + Vyr::Content::DskCharacterDetailsTexts() +
                                     "knight_disp_name = \"Knight\"\nknight_disp_name_cap = \"KNIGHT\"\n");
    Vyr::StrongRef<Vyr::File> strings(root->OpenFile("strings.utf8"));
    ASSERT_GT(root->GetStringTable().Load(strings.Get()), 0);

    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("Navigator");
    auto* arrive = new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_CHARACTER_SELECTION_SINGLE);
    Vyr::StrongRef<DskGUIScreenTransition> held(arrive);
    navigator->QueueTransition(arrive);
    navigator->Update(0.0f);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_SINGLE);
    log->Clear();
  }
  void TearDown() override {
    screen.Reset();
    navigator.Reset();
    // The application holds a font: it goes before the root's teardown destroys the fonts.
    if (app) app->DetachFromParents();
    app = nullptr;
    Vyr::IGUIDrawer::UnregisterAll();
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    // The root's teardown releases the fonts and textures; the device goes after them.
    Vyr::GetPlatformHooks().GraphicsShutDown = nullptr;
    PersistenceFixture::TearDown();
    Vyr::DX8Graphics::ShutDown();
  }

  // A started hero of the knight class in its starter look, on the floor.
  Vyr::StrongRef<DskCharacterInstanceSingle> Hero(int32_t floor = 1, int32_t creation = 1700000000) {
    auto hero = NewSingle();
    EXPECT_TRUE(hero->ReInit());
    hero->creationTime = creation;
    hero->SetLook(knightDefault.Get());
    // Through the run's log, which a saved hero is rebuilt from.
    if (floor > 1) Push(hero.Get(), CP_FLOOR, floor - hero->GetCharParam(CP_FLOOR));
    return hero;
  }
  static void Push(DskCharacterInstanceBase* hero, uint8_t param, int32_t change) {
    hero->PushRunEvent(Vyr::StrongRef<DskRunEvent>(new DskCharParamEvent(param, change, false, false)).Get());
  }
  // The hero's file in the slot kind, last saved at `saved`, as the save slots write it.
  void WriteHero(DskCharacterInstanceBase* hero, const std::string& saveId, int32_t saved, int kind = 3) {
    hero->lastSaveTime = saved;
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(hero));
    writer.WriteCRC();
    WriteFile(DskLoaderSaver::SlotFolder(kind) + "/" + DskLoaderSaver::FileName(kind, saveId), file->Bytes());
  }
  // The screen as the main menu makes it, in the application's layers.
  DskCharacterSelectGUISingle* Open(int32_t variant = GAME_VARIANT_STANDARD) {
    screen = new DskCharacterSelectGUISingle(DskCharacterSelectGUIBase::SINGLE_PLAYER, variant);
    app->InsertObject(screen.Get());
    return screen.Get();
  }
  // One frame of the screen: its update and drawing, then the end of the frame's input.
  void Frame(float dt = 0.1f) {
    Vyr::StrongRef<DskCharacterSelectGUISingle> held(screen);
    held->Update(dt);
    held->Render(dt);
    root->GetInputState().Update(dt);
  }
  // Lets the save-slot frame finish appearing, which blocks input while it runs.
  void Settle() {
    for (int i = 0; i < 5; ++i) Frame(0.5f);
  }
  void ClickAt(Vyr::Point3D<float> at) {
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(at.x), static_cast<int>(at.y));
    root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
    Frame(0.01f);
    root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
    Frame(0.01f);
  }
  // The middle of a widget on the screen.
  static Vyr::Point3D<float> Middle(Vyr::GUIWidget* widget) {
    Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    Vyr::Point2D<float> size = widget->GetSize();
    return {at.x + size.x / 2, at.y + size.y / 2, 0};
  }
  bool InApp(Vyr::Object* object) { return app->FindObject(object->GetName().c_str(), object->GetClass()) == object; }

  d3d9::RecordingDevice* device = nullptr;
  Vyr::GUIProtoDrawer* proto = nullptr;
  VyrTest::MemoryPackage* package = nullptr;
  OrvApp* app = nullptr;
  Vyr::StrongRef<DskGUINavigator> navigator;
  Vyr::StrongRef<DskCharacterSelectGUISingle> screen;
};

}  // namespace CharacterSelectTest
