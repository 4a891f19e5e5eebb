/*
 * Drives the loading layer through its updates and compares what it draws, whom it notifies and
 * when it goes away. A test adds tasks and lets Update run them, or starts a worker thread and
 * joins it; once loading ends, the next step tells the target and begins the fade. Drawing goes to
 * a recording renderer that writes one string per call into the fixture's event list, while tip
 * text is kept by a recording font. The root, renderer, settings and string table are shared, so
 * the fixture sets them up and restores them around each test.
 */
#include "dungeon/gui/loader_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/generic_task.h"
#include "engine/app/loader_picture.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "launcher/gui/settings.h"
#include "tests/dungeon/gui/inline_image_font.h"
#include "tests/engine/app/recording_renderer.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

using Events = std::vector<std::string>;

// Counts the loading-finished messages it gets and remembers who sent them.
class Target : public Vyr::Object {
 public:
  Target() : Object("game") {}
  // Event kinds are told apart by the address of their kind object. The cast to read the sender is
  // made after that comparison, when the type is known.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &EmwEventLoaderFinished) {
      ++finished;
      sender = static_cast<Vyr::Event*>(event)->sender;
    }
    return 1;
  }
  int finished = 0;
  Vyr::Object* sender = nullptr;
};

// A background with no texture whose picture fills the range 0 to 1 both ways. It lets the layer
// lay out its picture band without an image being loaded.
class Picture : public Vyr::Object, public Vyr::ILoaderPicture {
 public:
  Picture() : Object("picture") {}
  Vyr::Object* GetPictureTexture() override { return nullptr; }
  void GetPictureRect(float& l, float& r, float& t, float& b) override { l = t = 0, r = b = 1; }
};

class LoaderLayerTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    SetScreen(800, 600);
    Vyr::SetAppRenderer(&renderer);
  }
  void TearDown() override {
    // The settings object and its folder are shared; dropping both keeps a large interface chosen
    // in one test out of the next.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    // The application holds a plain pointer to a member of this fixture, so it is cleared before
    // the fixture is destroyed.
    Vyr::SetAppRenderer(nullptr);
    FreshRootTest::TearDown();
  }
  void SetScreen(int32_t w, int32_t h) {
    Vyr::GraphicsSettings settings;
    settings.width = w;
    settings.height = h;
    root->VyrInit(settings);
  }
  void LoadStrings(const std::string& text) {
    Vyr::StrongRef<Vyr::File> file(new Vyr::MemoryFile(text.data(), static_cast<int>(text.size()), nullptr));
    // A fatal assertion in a helper ends the helper, not the test that called it; the test would
    // carry on with an empty table.
    ASSERT_GT(root->GetStringTable().Load(file.Get()), 0);
  }
  // A layer held only by the root's group, as the application holds it.
  EmwLoaderLayer* MakeLayer(Vyr::Object* target, Vyr::Object* background = nullptr) {
    auto* layer = new EmwLoaderLayer(target, background);
    root->InsertObject(layer);
    return layer;
  }

  // A layer with the tip chosen and fully shown, drawing with a recording font.
  EmwLoaderLayer* ShownTipLayer() {
    // The caller gets the layer without a reference held for it and must put it in a StrongRef.
    auto* layer = new EmwLoaderLayer(nullptr, nullptr);
    // In this mode the tasks run inside Update, so no thread has to be started or joined.
    layer->mainThreadMode = 1;
    layer->AddTask(Vyr::MakeGenericTask([] { return true; }));
    // The first update chooses the tip, and half a second is enough for it to be fully shown.
    layer->Update(0.5f);
    return layer;
  }
  // Gives null if the layer has no font or one that did not come from the fixture's renderer.
  static DungeonGuiTest::InlineImageFont* TipFont(const EmwLoaderLayer& layer) {
    return dynamic_cast<DungeonGuiTest::InlineImageFont*>(layer.GetFont());
  }

  // Declared before the renderer, which is initialised from it; members are constructed in the
  // order of their declaration.
  Events events;
  // Hands out recording fonts named for the file asked for.
  struct FontRenderer : VyrTest::RecordingAppRenderer {
    using RecordingAppRenderer::RecordingAppRenderer;
    Vyr::Object* LoadFont(const std::string& name) override {
      auto* font = new DungeonGuiTest::InlineImageFont(name);
      // The new font is returned with one reference already counted, for the caller to take over.
      font->AddRef();
      return font;
    }
  } renderer{events};
};

TEST_F(LoaderLayerTest, TheTipIsChosenFromTheTipCountOnTheFirstUpdate) {
  struct Case {
    const char* strings;
    int32_t count;
    int32_t expectedIndex;  // -2: any index below the count
  };
  // A missing count is reported as -1 and differs from a count of 0, but both leave the tip index
  // at -1. Text after the number is ignored, so "4 tips" counts as 4 and any index from 0 to 3 is
  // accepted.
  const Case cases[] = {
      {"", -1, -1},
      {"game_tip_total = \"0\"\n", 0, -1},
      {"game_tip_total = \"1\"\n", 1, 0},
      {"game_tip_total = \"4 tips\"\n", 4, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strings);
    root->GetStringTable().Clear();
    // LoadStrings requires at least one loaded string, so the case without strings has to skip it.
    if (*c.strings) LoadStrings(c.strings);
    EXPECT_EQ(EmwLoaderLayer::GetGameTipCount(), c.count);
    Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(nullptr, nullptr));
    EXPECT_EQ(layer->GetTipIndex(), -1);
    layer->mainThreadMode = 1;
    layer->AddTask(Vyr::MakeGenericTask([] { return true; }));
    layer->Update(0.1f);
    if (c.expectedIndex == -2) {
      EXPECT_GE(layer->GetTipIndex(), 0);
      EXPECT_LT(layer->GetTipIndex(), c.count);
    } else {
      EXPECT_EQ(layer->GetTipIndex(), c.expectedIndex);
    }
  }
}

TEST_F(LoaderLayerTest, AGamepadPlayerGetsThePadVariantOfATipWhereOneExists) {
  LoadStrings(
      "game_tip_000 = \"Click\"\n"
      "game_tip_000_pad = \"Press A\"\n"
      "game_tip_001 = \"Drag\"\n");
  EXPECT_EQ(EmwLoaderLayer::GetGameTipText(0, true), "Press A");
  EXPECT_EQ(EmwLoaderLayer::GetGameTipText(0, false), "Click");
  // Tip 1 has no "_pad" string, so the gamepad player gets the ordinary text.
  EXPECT_EQ(EmwLoaderLayer::GetGameTipText(1, true), "Drag");
  // The number is padded to three digits in the key, and a missing tip comes back as a visible
  // message instead of empty text.
  EXPECT_EQ(EmwLoaderLayer::GetGameTipText(7, false), "String not found:game_tip_007");

  // The drawn tip follows the last input's device.
  root->GetStringTable().Clear();
  LoadStrings("game_tip_total = \"1\"\ngame_tip_000 = \"Click\"\ngame_tip_000_pad = \"Press A\"\n");
  Vyr::StrongRef<EmwLoaderLayer> layer(ShownTipLayer());
  ASSERT_NE(TipFont(*layer), nullptr);
  EXPECT_EQ(TipFont(*layer)->GetName(), EmwLoaderLayer::kTipFont);
  for (uint8_t pad : {0, 1}) {
    // The device changes on a layer whose tip is already chosen, so the text has to be looked up
    // at each drawing and not stored with the choice.
    root->GetInputState().padMode = pad;
    TipFont(*layer)->texts.clear();
    layer->Render(0);
    ASSERT_EQ(TipFont(*layer)->texts.size(), 1u);
    const DungeonGuiTest::InlineImageFont::Text& tip = TipFont(*layer)->texts[0];
    EXPECT_EQ(tip.text, pad ? "Press A" : "Click");
    // The lowest third of the screen, its middle two thirds across; wrapped and centred, white.
    EXPECT_EQ(tip.rect.left, 133.0f);
    EXPECT_EQ(tip.rect.top, 400.0f);
    // The edges are cut to whole pixels, not rounded: 800 / 6 = 133.33 gives 133 and 800 * 5 / 6 =
    // 666.67 gives 666.
    EXPECT_EQ(tip.rect.right, 666.0f);
    EXPECT_EQ(tip.rect.bottom, 600.0f);
    EXPECT_EQ(tip.flags, 0x16u);
    EXPECT_EQ(tip.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(tip.lineSpacing, 1.2f);
  }
}

TEST_F(LoaderLayerTest, TheTipsImagesAreLargerOnlyInTheLargeInterfaceAndOnlyWhileItIsDrawn) {
  LoadStrings("game_tip_total = \"1\"\ngame_tip_000 = \"Play cards\"\n");
  // The current settings are dropped first, so that the next Instance call builds them with the
  // scratch folder in place.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetFolder(VyrTest::MakeScratchFolder("loader_layer").string());
  Vyr::StrongRef<Vyr::SpriteInfoArray> images(new Vyr::SpriteInfoArray);
  images->Resize(3);
  // Three different scales show that the large interface sets 1.35 instead of multiplying by it,
  // and that each record gets its own value back.
  const std::vector<float> before = {1.0f, 0.8f, 1.5f};
  for (uint32_t i = 0; i < 3; ++i) (*images)[i].scale = before[i];
  for (bool large : {false, true}) {
    SCOPED_TRACE(large);
    // Set before the layer is made, because the layer's font depends on it too.
    OrvSettings::Instance()->SetBigUI(large);
    Vyr::StrongRef<EmwLoaderLayer> layer(ShownTipLayer());
    EXPECT_EQ(TipFont(*layer)->GetName(), large ? EmwLoaderLayer::kLargeTipFont : EmwLoaderLayer::kTipFont);
    layer->SetInlineImages(images.Get());
    layer->Render(0);
    ASSERT_EQ(TipFont(*layer)->texts.size(), 1u);
    const DungeonGuiTest::InlineImageFont::Text& tip = TipFont(*layer)->texts[0];
    EXPECT_EQ(tip.images, images->GetElements());
    EXPECT_EQ(tip.imageScales, large ? std::vector<float>(3, 1.35f) : before);
    std::vector<float> after;
    for (uint32_t i = 0; i < 3; ++i) after.push_back((*images)[i].scale);
    EXPECT_EQ(after, before);
  }
  // Without a table the tip is drawn without images.
  Vyr::StrongRef<EmwLoaderLayer> bare(ShownTipLayer());
  bare->Render(0);
  ASSERT_EQ(TipFont(*bare)->texts.size(), 1u);
  EXPECT_TRUE(TipFont(*bare)->texts[0].imageScales.empty());
  EXPECT_EQ(TipFont(*bare)->texts[0].images, nullptr);
}

TEST_F(LoaderLayerTest, WithoutTasksTheTargetIsToldOnceThenTheLayerFadesAndRemovesItself) {
  Vyr::StrongRef<Target> target(new Target);
  // The root's group holds the layer, which will remove itself from it. The weak reference shows
  // when that happens; the plain pointer must not be used afterwards.
  Vyr::WeakRef layer(MakeLayer(target.Get()));
  auto* live = layer.GetAs<EmwLoaderLayer>();
  EXPECT_EQ(EmwLoaderLayer::Instance(), live);
  EXPECT_EQ(live->GetFade(), 2.0f);
  live->Update(0.016f);
  EXPECT_EQ(target->finished, 1);
  EXPECT_EQ(target->sender, live);
  // The fade stands at 2 while loading and is set to exactly 1 when the target is told; that
  // update's own 0.016 s is not taken off. Fading takes 0.8 s, so 0.4 s later it is 1 - 0.4 / 0.8
  // = 0.5.
  EXPECT_EQ(live->GetFade(), 1.0f);
  live->Update(0.4f);
  EXPECT_FLOAT_EQ(live->GetFade(), 0.5f);
  EXPECT_EQ(target->finished, 1);
  live->Update(0.4f);  // 0.8 s of fading in all
  EXPECT_EQ(layer.GetAs<EmwLoaderLayer>(), nullptr);
  EXPECT_EQ(EmwLoaderLayer::Instance(), nullptr);
  EXPECT_EQ(target->finished, 1);
}

TEST_F(LoaderLayerTest, WorkerThreadTasksFinishBeforeTheTargetIsTold) {
  Vyr::StrongRef<Target> target(new Target);
  Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(target.Get(), nullptr));
  std::atomic<bool> release{false};
  std::vector<std::thread::id> threads(2);
  layer->AddTask(Vyr::MakeGenericTask([&] {
    threads[0] = std::this_thread::get_id();
    return true;
  }));
  layer->AddTask(Vyr::MakeGenericTask([&] {
    while (!release) std::this_thread::yield();
    threads[1] = std::this_thread::get_id();
    return true;
  }));
  // Between here and Join the test uses EXPECT alone. An ASSERT that returned early would leave
  // the second task spinning while it refers to locals that are going away.
  layer->Start();
  layer->Update(0.016f);
  EXPECT_EQ(target->finished, 0);
  EXPECT_EQ(layer->GetFade(), 2.0f);
  EXPECT_LT(layer->GetProgress(), 1.0f);
  release = true;
  // After the join the worker's writes to the thread ids can be read without a race, and the next
  // update is certain to find the tasks done.
  layer->Join();
  layer->Update(0.016f);
  EXPECT_EQ(target->finished, 1);
  EXPECT_EQ(layer->GetProgress(), 1.0f);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);
}

TEST_F(LoaderLayerTest, AFailedTaskEndsLoadingAndTheTargetIsToldAllTheSame) {
  Vyr::StrongRef<Target> target(new Target);
  Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(target.Get(), nullptr));
  bool laterRan = false;
  layer->mainThreadMode = 1;
  layer->AddTask(Vyr::MakeGenericTask([] { return false; }));
  layer->AddTask(Vyr::MakeGenericTask([&] { return laterRan = true; }));
  layer->Update(0.016f);
  // A second update shows that the task after the failed one is not picked up later and that the
  // target is not told again.
  layer->Update(0.016f);
  EXPECT_FALSE(laterRan);
  EXPECT_EQ(target->finished, 1);
}

TEST_F(LoaderLayerTest, ThePictureBandLeavesBlackBarsOnlyOnScreensTallerThanWide16By9) {
  struct Case {
    int32_t w, h;
    Events bars;
  };
  // A 16 by 9 band across 800 is 450 high, which leaves (600 - 450) / 2 = 75 above and below: bars
  // from 0 to 75 and 525 to 600. At 1280 by 720 the band fills the screen exactly.
  const Case cases[] = {
      {800, 600, {"rect 0 0 800 75 ff000000", "rect 0 525 800 600 ff000000"}},
      {1280, 720, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    SetScreen(c.w, c.h);
    Vyr::StrongRef<Picture> picture(new Picture);
    Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(nullptr, picture.Get()));
    events.clear();
    layer->Render(0);
    Events rects;
    for (const std::string& e : events)
      if (e.rfind("rect", 0) == 0) rects.push_back(e);
    // Without a shader-capable device the screen behind is darkened, not blurred.
    Events expected = c.bars;
    expected.push_back("rect 0 0 " + std::to_string(c.w) + " " + std::to_string(c.h) + " ff000000");
    EXPECT_EQ(rects, expected);
  }
  // Without a picture the whole screen is darkened.
  SetScreen(800, 600);
  Vyr::StrongRef<EmwLoaderLayer> plain(new EmwLoaderLayer(nullptr, nullptr));
  events.clear();
  plain->Render(0);
  // The full-screen rectangle is expected twice here, against once when there is a picture.
  EXPECT_EQ(std::count(events.begin(), events.end(), "rect 0 0 800 600 ff000000"), 2);
}

TEST_F(LoaderLayerTest, TheFillIsClippedAwayAtNoProgressAndDrawnWholeWhenDone) {
  Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(nullptr, nullptr));
  layer->mainThreadMode = 1;
  layer->AddTask(Vyr::MakeGenericTask([] { return true; }));
  events.clear();
  layer->Render(0);
  auto clip = std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("clip", 0) == 0; });
  // Guards the dereference below: without a clip event the iterator would be the end of the list.
  ASSERT_NE(clip, events.end());
  EXPECT_EQ(*clip, "clip 0 265 2000 265");  // empty: top and bottom meet
  layer->Update(0.016f);
  events.clear();
  layer->Render(0);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("clip", 0) == 0; }),
            0);
  // The space after the 2 keeps sprites with longer numbers, such as 20, from matching the prefix.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("sprite 2 ", 0) == 0; }),
            1);
}

TEST_F(LoaderLayerTest, TheLayerCountsAsOneUserOfTheBackgroundPostProcessWhileItLives) {
  // The counter is shared and may not start at 0, so the test compares with its value beforehand.
  // The inner block destroys the layer, which must give its count back.
  int32_t before = DX8::GraphicsState.postProcessNextFrame;
  {
    Vyr::StrongRef<EmwLoaderLayer> layer(new EmwLoaderLayer(nullptr, nullptr));
    EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, before + 1);
  }
  EXPECT_EQ(DX8::GraphicsState.postProcessNextFrame, before);
}

}  // namespace
