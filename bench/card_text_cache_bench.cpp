// Ten card widgets drawn on the OpenGL device through the game's renderers on the built card
// content: from the texts their caches already hold, against the same ten with every text made
// stale before each draw, so that each frame paints every title, description, cost, badge and
// plaque into the render caches again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "platform/d3d9/gl_device.h"
#include "tests/game/screens/battle_gui/cards/built_card_content.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCards = 10;

struct Hand {
  bool Start() {
    if (started) return ok;
    started = true;
    previous = std::filesystem::current_path();
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    d3d9::SetBackend(d3d9::Backend::OpenGL);
    Vyr::GraphicsSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    // Only the drawing device matters here: a machine without sound fails the root's sound start.
    root->VyrInit(settings);
    glDevice = dynamic_cast<d3d9::GlDevice*>(DX8::GraphicsState.device);
    if (!glDevice) return ok = false;
    folder = std::filesystem::temp_directory_path() / ("vyr_card_text_bench_" + std::to_string(::getpid()));
    // The benchmarks build without the tests' content: the packages are built here.
    std::filesystem::remove_all(folder);
    const Vyr::Content::BuildOptions options{folder.string(), CONTENT_FONT, CONTENT_SOURCES};
    if (!Vyr::Content::BuildStartupContent(options, error) || !CardContentTest::MountCardPackages(folder, error))
      return ok = false;
    provider = new CardRendererProvider;
    provider->ApplyCardUiSize(0, DskCardHandLayout::GetPreset(0, 0).CardScale());
    caches = std::make_shared<DskCardWidgetCacheProvider>();
    const std::vector<CardContentTest::SampleCard> samples = CardContentTest::SampleCards();
    for (int i = 0; i < kCards; ++i) {
      Vyr::StrongRef<CardWidget> widget(new CardWidget("card " + std::to_string(i), caches));
      widget->SetFrontRenderer(provider->GetRenderer(provider->GetFrontStyle()));
      CardContentTest::FillSampleCard(*widget, samples[size_t(i) % samples.size()]);
      // A fanned hand along the bottom of the screen.
      widget->MoveTo(150.0f + 110.0f * float(i), 560.0f, 0, 0);
      widget->RotateTo(0.01f * float(i - kCards / 2), 0, 0);
      widget->ZoomTo(0.5f, 0);
      widgets.push_back(widget);
    }
    Frame();  // every text painted once
    return ok = true;
  }
  void Frame() {
    DX8::BeginRendering();
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::ResetTransform();
    for (const Vyr::StrongRef<CardWidget>& widget : widgets) widget->Render(1.0f / 60);
    DX8::FlushBatch(false);
    glDevice->Finish();
    DX8::EndRendering();
  }
  void Stop() {
    widgets.clear();
    caches.reset();
    delete provider;
    provider = nullptr;
    if (started) Vyr::DX8Graphics::ShutDown();
    std::error_code ec;
    if (!previous.empty()) std::filesystem::current_path(previous, ec);
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    started = ok = false;
  }
  bool started = false, ok = false;
  std::string error = "the device did not start";
  d3d9::GlDevice* glDevice = nullptr;
  std::filesystem::path folder, previous;
  CardRendererProvider* provider = nullptr;
  std::shared_ptr<CardWidgetCacheProvider> caches;
  std::vector<Vyr::StrongRef<CardWidget>> widgets;
};

Hand& TheHand() {
  static Hand hand;
  return hand;
}

void BM_CardsFromCachedTexts(benchmark::State& state) {
  Hand& hand = TheHand();
  if (!hand.Start()) {
    state.SkipWithError(hand.error.c_str());
    return;
  }
  for (auto _ : state) hand.Frame();
}
BENCHMARK(BM_CardsFromCachedTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CardsWithStaleTexts(benchmark::State& state) {
  Hand& hand = TheHand();
  if (!hand.Start()) {
    state.SkipWithError(hand.error.c_str());
    return;
  }
  for (auto _ : state) {
    for (const Vyr::StrongRef<CardWidget>& widget : hand.widgets) widget->InvalidateTextCaches();
    hand.Frame();
  }
}
BENCHMARK(BM_CardsWithStaleTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("card_stale_texts_to_cached", r.Seconds("BM_CardsWithStaleTexts"),
                       r.Seconds("BM_CardsFromCachedTexts"),
                       "ten cards with every text painted again / the same ten drawn from their cached texts");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheHand().Stop(); });
}
