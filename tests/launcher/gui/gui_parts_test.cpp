/*
 * Tests the small parts the launcher's windows are built from: frame file and widget lookup, the
 * drawer with its icons, sounds and glow, the controller glyph helper, a serialised style record
 * and the window layer. Several of these are reached through a static Instance(), and they also
 * read shared state such as the settings, the GUI hooks, the root's input state and the Steam
 * Input pointer. A test therefore sets that state, triggers one call such as OnActivate or Update,
 * and reads the result back from the object or the log. Stack objects placed in shared pointers
 * are taken out again before the test body ends.
 */
#include <algorithm>
#include <vector>

#include "engine/app/simple_group_object.h"
#include "engine/app/steam_controller.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/window_changelog.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/icon_helper.h"
#include "engine/app/steam_input_source.h"
#include "game/rules/content/param_object.h"
#include "platform/xinput/steam_input.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/gui/gui_fixture.h"

namespace LauncherGuiTest {
namespace {

// Adds to the base fixture the two pieces of global state these tests create, the icon helper and
// the audio system. The helper goes before the root is torn down and audio goes after it, so this
// order must be kept.
class GuiPartsTest : public GuiTest {
 protected:
  void TearDown() override {
    OrvIconHelper::DestroyCurrent();
    GuiTest::TearDown();
    // After the root, as the sound manager's sounds go with it.
    Vyr::Audio::Shutdown();
  }
};

// The large variant's name is made by putting "_big" between the stem and the extension. A name
// without the expected extension comes back unchanged, with a warning in the log, even when the
// large variant is asked for.
TEST_F(GuiPartsTest, CurrentUIFilePath) {
  EXPECT_EQ(GUIUtils::GetCurrentUIFilePath("frames\\window_changelog.proto_frm", ".proto_frm", true),
            "frames\\window_changelog_big.proto_frm");
  EXPECT_EQ(GUIUtils::GetCurrentUIFilePath("frames\\window_changelog.proto_frm", ".proto_frm", false),
            "frames\\window_changelog.proto_frm");
  EXPECT_EQ(GUIUtils::GetCurrentUIFilePath("changelog_dsk.txt", ".proto_frm", true), "changelog_dsk.txt");
  EXPECT_TRUE(log->Contains(
      "GUIUtils::GetCurrentUIFilePath(changelog_dsk.txt) -> wrong file name extension (expected .proto_frm)"));
}

// File a exists only in normal size and b in both sizes, so with the large interface on, b must
// come from its big file and a must fall back.
TEST_F(GuiPartsTest, OpenFrameFilePrefersTheLargeVariant) {
  WriteFile("data/frames/a.proto_frm", "normal");
  WriteFile("data/frames/b.proto_frm", "normal");
  WriteFile("data/frames/b_big.proto_frm", "big");
  root->LoadPackage("data", false, false);
  auto read = [](Vyr::File* file) {
    Vyr::StrongRef<Vyr::File> hold(file);
    char buffer[16] = {};
    int n = file->Read(buffer, sizeof(buffer));
    // A read that returns zero or a negative count gives an empty string rather than a huge
    // length.
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  };
  OrvSettings::Instance()->SetBigUI(true);
  // Checked before the lambda runs, since that one dereferences the file without a null test.
  ASSERT_NE(Vyr::StrongRef<Vyr::File>(GUIUtils::OpenFrameFile("frames\\b.proto_frm")).Get(), nullptr);
  EXPECT_EQ(read(GUIUtils::OpenFrameFile("frames\\b.proto_frm")), "big");
  EXPECT_EQ(read(GUIUtils::OpenFrameFile("frames\\a.proto_frm")), "normal");
  EXPECT_TRUE(log->Contains("Could not open file frames\\a_big.proto_frm in any package"));
  log->Clear();
  EXPECT_EQ(GUIUtils::OpenFrameFile("frames\\c.proto_frm"), nullptr);
  // The searched text is a prefix of both attempts, c_big and then c, so a file missing in both
  // sizes is logged twice.
  EXPECT_EQ(log->Count("Could not open file frames\\c"), 2u);

  OrvSettings::Instance()->SetBigUI(false);
  EXPECT_EQ(read(GUIUtils::OpenFrameFile("frames\\b.proto_frm")), "normal");
}

// A lookup by path returns the existing widget if it is found with the right type. Otherwise it
// returns a new one that has no parent, so callers always get a usable pointer, and a reference
// they must release.
TEST_F(GuiPartsTest, WidgetLookupCreatesDetachedPlaceholders) {
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("window"));
  auto* panel = new Vyr::GUIWidget("panel");
  frame->InsertObject(panel);
  panel->InsertObject(new Vyr::GUIButton("ok"));
  panel->InsertObject(new Vyr::GUITextWidget("caption"));

  log->Clear();
  Vyr::StrongRef<Vyr::GUIButton> found(GetWidgetOrCreateButton(frame.Get(), "panel/ok"));
  found->Release();  // the lookup's reference; the StrongRef holds its own
  ASSERT_NE(found->FirstParentLink(), nullptr);
  EXPECT_EQ(found->FirstParentLink()->parent, panel);
  EXPECT_FALSE(log->Contains("not found, creating"));

  struct Case {
    std::string path, name;
  };
  // The cases are a missing leaf, an empty path, a widget that exists but is a text and not a
  // button, a missing parent, and an empty segment in the middle. The placeholder is named after
  // whatever follows the last slash, so "nothing/ok" gives "ok".
  for (const Case& c : {Case{"panel/missing", "missing"}, Case{"", ""}, Case{"panel/caption", "caption"},
                        Case{"nothing/ok", "ok"}, Case{"panel//ok", "ok"}}) {
    SCOPED_TRACE(c.path);
    log->Clear();
    Vyr::GUIButton* placeholder = GetWidgetOrCreateButton(frame.Get(), c.path);
    EXPECT_EQ(placeholder->GetName(), c.name);
    EXPECT_EQ(placeholder->FirstParentLink(), nullptr);
    EXPECT_EQ(placeholder->GetSize().x, 200);
    EXPECT_TRUE(log->Contains("GetWidgetOrCreate<GUIButton>('window', '" + c.path + "') -> not found, creating"));
    placeholder->Release();
  }
  log->Clear();
  // A null frame is accepted too, and false as the last argument suppresses the log line.
  Vyr::GUITextWidget* quiet = GetWidgetOrCreateText(nullptr, "x", false);
  EXPECT_EQ(quiet->GetLabel(), "text");
  EXPECT_FALSE(log->Contains("not found, creating"));
  quiet->Release();
}

// With null as the first argument the result is an array holding just this record. Colour and
// alpha are not passed, so opaque white and -1 are the values a new record starts with.
TEST_F(GuiPartsTest, InlineIconRecord) {
  Vyr::StrongRef<Vyr::SpriteInfoArray> icon(GUIUtils::MakeInlineIcon(nullptr, 177, 4, 0, 4, 0.75f));
  ASSERT_EQ(icon->GetCount(), 1u);
  const Vyr::SpriteInfo& record = (*icon)[0];
  EXPECT_EQ(record.sprite, 177u);
  EXPECT_EQ(record.colour, 0xFFFFFFFFu);
  EXPECT_EQ(record.padBefore, 4);
  EXPECT_EQ(record.offsetY, 4);
  EXPECT_EQ(record.scale, 0.75f);
  EXPECT_EQ(record.alpha, -1.0f);
}

// The scratch folder holds no drawer files, so every value checked here is a built-in default. An
// index without a scale, such as 5, yields 0, and a null widget still gets a delimiter height.
TEST_F(GuiPartsTest, DrawerWithoutFilesFallsBackCleanly) {
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  EXPECT_EQ(OrvGUIDrawer::Instance(), drawer.Get());
  EXPECT_TRUE(log->Contains("OrvGUIDrawer::OrvGUIDrawer()"));
  EXPECT_TRUE(log->Contains("Scope closed"));
  ASSERT_NE(drawer->GetInlineIcons(), nullptr);
  EXPECT_EQ(drawer->GetInlineIcons()->GetCount(), 7u);
  EXPECT_EQ((*drawer->GetInlineIcons())[2].colour, 0xFF38FF02u);
  EXPECT_EQ((*drawer->GetInlineIcons())[6].scale, 0.8f);
  EXPECT_EQ(drawer->GetTooltipDelay(), 0.5f);
  EXPECT_EQ(drawer->GetMetrics().records[0].left, 0);
  EXPECT_EQ(drawer->GetMetrics().records[6].bottom, 10);
  EXPECT_EQ(drawer->GetColor(0).argb, 0xFFE8BC82u);
  EXPECT_EQ(drawer->GetColor(5).argb, 0x805ECEFFu);
  EXPECT_EQ(drawer->GetColor(8).argb, 0xEB0F0801u);
  EXPECT_EQ(drawer->GetScale(1), 1.45f);
  EXPECT_EQ(drawer->GetScale(3), 2.6f);
  EXPECT_EQ(drawer->GetScale(5), 0.0f);
  EXPECT_EQ(drawer->GetTooltipDelimiterHeight(nullptr), 15.0f);
  EXPECT_EQ(Vyr::Class::FindClass("OrvGUIDrawer"), OrvGUIDrawer::StaticClass());


  // Drawing a vertical tooltip separator only warns.
  drawer->DrawTooltipDelimiter("", 0, 0, {0, 0, 10, 10}, Vyr::Color(0xFFFFFFFFu), 1, true);
  EXPECT_TRUE(log->Contains("vertical separator not implemented in proto drawer ttips"));
  drawer->LoadFonts();
}

TEST_F(GuiPartsTest, InputIconsFollowTheDevice) {
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  // Reads only the four slots compared in this test, and fetches them anew on each call so that it
  // sees what the last OnActivate wrote.
  auto sprites = [&] {
    Vyr::SpriteInfoArray& icons = *drawer->GetInlineIcons();
    return std::vector<uint32_t>{icons[0].sprite, icons[1].sprite, icons[4].sprite, icons[5].sprite};
  };
  drawer->OnActivate(0);
  EXPECT_EQ(sprites(), (std::vector<uint32_t>{170, 169, 247, 247}));
  EXPECT_EQ((*drawer->GetInlineIcons())[4].padAfter, 0);

  // Changing the input state alone is not what the test relies on: OnActivate is called again
  // after each change to choose the sprites anew.
  root->GetInputState().padMode = 1;
  drawer->OnActivate(0);
  EXPECT_EQ(sprites(), (std::vector<uint32_t>{173, 246, 245, 246}));
  EXPECT_EQ((*drawer->GetInlineIcons())[4].offsetY, 3.0f);

  // Steam Input: action 2 has no origin (glyph 0), actions 0 and 1 one each.
  GetOrvGuiHooks().lastPadWasSteamInput = [] { return true; };
  Steam::SteamInputFeed input;
  Steam::SetSteamInput(&input);
  // Origin 1 translates to glyph 10 and origin 2 to glyph 20. The sprites expected below are 448
  // plus the glyph, 458 and 468, while the slots whose action has no glyph show 478.
  input.translations = {{1, 10}, {2, 20}};
  const int32_t first = 1, second = 2;
  OrvIconHelper::Instance()->SetOrigins(0, &first, 1);
  OrvIconHelper::Instance()->SetOrigins(1, &second, 1);
  drawer->OnActivate(0);
  EXPECT_EQ(sprites(), (std::vector<uint32_t>{458, 478, 468, 478}));
  EXPECT_EQ((*drawer->GetInlineIcons())[5].offsetY, 5.0f);
  EXPECT_EQ(input.lastTranslationType, 1);
  // The feed is a local, so the global pointer must be cleared before it goes out of scope.
  Steam::SetSteamInput(nullptr);
}

TEST_F(GuiPartsTest, WidgetEventsPlayTheirSoundsThroughTheSoundManager) {
  // Kept in alphabetical order, because the loaded names are sorted before the comparison. A new
  // entry has to go in its sorted place.
  const std::vector<std::string> expected = {"sound\\btn_click.ogg", "sound\\frm_closing.ogg", "sound\\frm_open.ogg",
                                             "sound\\frm_swap.ogg",  "sound\\side_menu_open.ogg", "sound\\ttip_show.ogg"};
  auto* package = new VyrTest::MemoryPackage("tones");
  // The in-memory package answers for these paths, so the sounds load without files on disk. All
  // six share one short tone, as only the names matter.
  root->InsertObject(package);
  const std::string tone = VyrTest::MakeOggTone(1, 22050, 0.1f);
  for (const std::string& name : expected) package->Put(name, tone);
  ASSERT_TRUE(Vyr::Audio::Init());
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  // Nine event codes are sent but only six sounds are expected.
  for (int code : {0, 1, 2, 5, 7, 8, 9, 17, 19}) {
    int c = code;
    drawer->NotifyWidget(nullptr, c, {}, 0);
  }
  // Each sound was loaded by playing it; events without a sound load nothing.
  std::vector<Vyr::Object*> loaded;
  Vyr::SoundManager::Instance()->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, loaded);
  std::vector<std::string> names;
  for (Vyr::Object* sound : loaded) names.push_back(sound->GetName());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

TEST_F(GuiPartsTest, GlyphCycle) {
  Steam::SteamInputFeed input;
  Steam::SetSteamInput(&input);
  OrvIconHelper* helper = OrvIconHelper::Instance();
  EXPECT_EQ(input.actionSetLookups, 1) << "the helper looks up the launcher's action set once";
  EXPECT_EQ(helper->Glyph(3), 0);
  const int32_t origins[3] = {11, 12, 13};
  helper->SetOrigins(3, origins, 3);
  struct Case {
    float clock;
    int32_t glyph;
  };
  for (Case c : {Case{0.5f, 11}, Case{2.5f, 12}, Case{5.9f, 13}, Case{6.1f, 11}}) {
    helper->SetClock(c.clock);
    EXPECT_EQ(helper->Glyph(3), c.glyph) << c.clock;
  }
  helper->SetOrigins(4, origins, 1);
  // With a single origin every clock value maps to index 0.
  helper->SetClock(4.0f);
  EXPECT_EQ(helper->Glyph(4), 11);

  // The clock wraps at 100000: 99999.5 + 1 leaves 0.5. Floats of this size are about 0.008 apart,
  // hence the wide tolerance.
  helper->SetClock(99999.5f);
  helper->Update(1.0f);
  EXPECT_NEAR(helper->GetClock(), 0.5f, 0.01f);

  // Origins are read only while a Steam controller is the current pad; at most eight are kept.
  helper->Update(0.0f);
  EXPECT_TRUE(input.originRequests.empty());
  Vyr::VyrSteamController pad;
  pad.handle = 7;
  // Actions 6 to 31 fill the helper's slots 0 to 25, which makes 26 requests per update. Each
  // action gets ten copies of its own number, so slot 25 must hold 31 and be cut to eight entries.
  for (int action = 6; action < 32; ++action) input.SetDigitalOrigins(7, action, std::vector<int32_t>(10, action));
  // Overwrites action 6 with an empty list, so slot 0 must end up with no origins although it was
  // requested.
  input.SetDigitalOrigins(7, 6, {});
  root->GetInputState().activePad = &pad;
  helper->Update(0.0f);
  // The pad lives on the stack, so the root must not keep pointing to it.
  root->GetInputState().activePad = nullptr;
  ASSERT_EQ(input.originRequests.size(), 26u);
  // The recorded tuple is the controller handle, the action set and the action.
  EXPECT_EQ(input.originRequests.front(), std::make_tuple(uint64_t{7}, uint64_t{1}, uint64_t{6}));
  EXPECT_EQ(std::get<2>(input.originRequests.back()), 31u);
  EXPECT_EQ(helper->GetOriginCount(0), 0);
  EXPECT_EQ(helper->GetOriginCount(25), 8);
  helper->SetClock(0.0f);
  EXPECT_EQ(helper->Glyph(25), 31);

  // Without Steam Input no glyph is known.
  Steam::SetSteamInput(nullptr);
  // The origins are still stored in slot 25, but the glyph is 0 once the interface is gone.
  EXPECT_EQ(helper->Glyph(25), 0);
}

TEST_F(GuiPartsTest, ParamObjectRecord) {
  Vyr::StrongRef<OrvGUIParamObject> param(new OrvGUIParamObject("style"));
  EXPECT_EQ(param->GetButtonType(), 3);
  EXPECT_EQ(param->GetSize().x, 0);
  // The property is found by its text name, and SetText parses the string into the integer field.
  // The value 5 differs from the default 3, so the check after loading proves that it was really
  // stored and read.
  Vyr::ValueProperty* type = OrvGUIParamObject::StaticClass()->FindValueProperty("Button type");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->SetText(param.Get(), "5"));
  EXPECT_EQ(param->GetButtonType(), 5);

  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    // The writer has its own scope, so it is destroyed before the file is rewound and read.
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(param.Get()));
  }
  file->Seek(0, SEEK_SET);
  Vyr::BasicSerializator reader(file.Get());
  Vyr::Object* loaded = reader.LoadHierarchy(nullptr, true, false);
  ASSERT_NE(loaded, nullptr);
  auto* copy = Vyr::Cast<OrvGUIParamObject>(loaded);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetButtonType(), 5);
  // The loaded object belongs to the caller. The cast pointer refers to the same object, so it
  // must not be used after this.
  loaded->Release();
}

// A window that records the events handed to it.
class RecordingWindow : public Vyr::AppObject {
 public:
  explicit RecordingWindow(std::string name) : AppObject(std::move(name)) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    ++events;
    return 1;
  }
  int Update(Vyr::VyrTime) override {
    ++updates;
    return 1;
  }
  int events = 0, updates = 0;
};

TEST_F(GuiPartsTest, LayerPassesEventsToTheOtherWindows) {
  Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer());
  EXPECT_EQ(layer->GetName(), "GUILayer");
  EXPECT_EQ(OrvGUILayer::Instance(), layer.Get());
  auto* a = new RecordingWindow("a");
  auto* b = new RecordingWindow("b");
  layer->InsertObject(a);
  layer->InsertObject(b);
  // The event names window a as its source. The layer must skip that window and hand the event to
  // b only.
  Vyr::Event fromA(&Vyr::GUIEventActivated, 1, a);
  EXPECT_EQ(layer->ProcessEvent(&fromA), 1);
  EXPECT_EQ(a->events, 0);
  EXPECT_EQ(b->events, 1);
  layer->Update(0.1f);
  EXPECT_EQ(a->updates, 1);
}

// A layer marked for release goes away during an Update that finds it without windows, not at the
// moment its last window is removed.
TEST_F(GuiPartsTest, LayerReleasesItselfWhenEmpty) {
  Vyr::StrongRef<Vyr::SimpleGroupObject> owner(new Vyr::SimpleGroupObject("app"));
  Vyr::AppObjectList& group = owner->Objects();
  auto* layer = new OrvGUILayer();
  // The test holds only a raw pointer to the layer, so after the second group update it must not
  // be dereferenced. The checks there go through Instance() and the group's size.
  owner->InsertObject(layer);
  auto* window = new RecordingWindow("w");
  layer->InsertObject(window);
  layer->SetReleaseWhenEmpty();
  // The layer still has a window, so this update passes through to it, marks input as blocked and
  // leaves the layer in place.
  group.Update(0.1f);
  EXPECT_EQ(window->updates, 1);
  EXPECT_EQ(root->GetInputState().blocked, 1);
  EXPECT_EQ(OrvGUILayer::Instance(), layer);
  layer->RemoveObject(window);
  group.Update(0.1f);
  EXPECT_EQ(OrvGUILayer::Instance(), nullptr);
  EXPECT_EQ(group.Size(), 0u);
}

TEST_F(GuiPartsTest, SurveyWidgetAndChangelog) {
  Vyr::StrongRef<OrvGUILayer> layer(new OrvGUILayer());
  EXPECT_EQ(layer->ShowSurveyWidget(false), 0);
  int created = 0;
  // The hook captures a local counter by reference, so it is valid only during this test. The
  // fixture's TearDown resets the hook table.
  GetOrvGuiHooks().createSurveyWidget = [&]() -> Vyr::Object* {
    ++created;
    return new RecordingWindow("survey_widget");
  };
  layer->ShowSurveyWidget(true);
  // Showing the widget a second time must reuse the one already there, so the hook runs once.
  layer->ShowSurveyWidget(true);
  EXPECT_EQ(created, 1);
  EXPECT_NE(layer->FindObject("survey_widget"), nullptr);
  layer->ShowSurveyWidget(false);
  EXPECT_EQ(layer->FindObject("survey_widget"), nullptr);

  EXPECT_EQ(layer->ShowChangelog(), nullptr);
  EXPECT_TRUE(log->Contains("file 'changelog_dsk.txt' not found"));
  // The fixture made the scratch folder the working folder, which is where the changelog is looked
  // for.
  WriteFile("changelog_dsk.txt", "1.0");
  Vyr::GUIFrame* changelog = layer->ShowChangelog();
  ASSERT_NE(changelog, nullptr);
  EXPECT_NE(Vyr::Cast<OrvWindowChangelog>(changelog), nullptr);
  EXPECT_EQ(layer->FindObject("Changelog"), changelog);
}

// The glow moves by 3 per second towards 1 when enabled and towards 0 when not. The first 0.2 s
// gives 0.6, the next would give 1.2 and is clamped to exactly 1, and 0.1 s switched off brings it
// down to 0.7.
TEST_F(GuiPartsTest, SliderGlowLevel) {
  Vyr::StrongRef<OrvGUIDrawer> drawer(new OrvGUIDrawer());
  Vyr::StrongRef<Vyr::GUISlider> slider(new Vyr::GUISlider("s"));
  slider->SetGlowEnabled(true);
  drawer->UpdateSlider(slider.Get(), 0.2f, {});
  EXPECT_NEAR(drawer->GetGlowLevel(slider.Get()), 0.6f, 1e-5);
  drawer->UpdateSlider(slider.Get(), 0.2f, {});
  EXPECT_EQ(drawer->GetGlowLevel(slider.Get()), 1.0f);
  slider->SetGlowEnabled(false);
  drawer->UpdateSlider(slider.Get(), 0.1f, {});
  EXPECT_NEAR(drawer->GetGlowLevel(slider.Get()), 0.7f, 1e-5);
}

}  // namespace
}  // namespace LauncherGuiTest
