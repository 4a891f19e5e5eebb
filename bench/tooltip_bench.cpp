// A hovered card's tooltip as the card widgets rebuild it every frame (two keywords with their
// texts and the pictures of the four cards the card names), against the titled tooltip of a plain
// widget, both built and placed on the recording device in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "engine/gui/tooltip_system.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/string_table.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/tooltips.h"

namespace {

constexpr const char* kStrings =
    "keyword_fire_title = \"Fire\"\nkeyword_fire_desc = \"Deals its damage again at the end of the turn.\"\n"
    "keyword_swift_title = \"Swift\"\nkeyword_swift_desc = \"Can be played before any other card.\"\n";

// Both benchmarks share the one Scene that TheScene keeps. Start builds the cards and the tooltip
// system once, Card and Titled each stand for one frame's tooltip work, and Stop takes everything
// down after the runs.
struct Scene {
  bool Start() {
    // The first outcome is remembered, a failure too, so the second benchmark neither builds the
    // scene again nor retries a failed start.
    if (started) return ok;
    started = true;
    if (!VyrBench::StartRecordingRoot(1280, 720)) return ok = false;
    Vyr::StrongRef<Vyr::VectorFile> strings(new Vyr::VectorFile);
    // The length leaves out the terminating null, so the file's bytes end with the last line of
    // text.
    strings->Bytes().assign(kStrings, kStrings + std::char_traits<char>::length(kStrings));
    Vyr::Root::Get()->GetStringTable().Load(strings.Get());
    renderers = std::make_unique<CardRendererProvider>();
    tooltips = std::make_unique<Vyr::TooltipSystem>();
    manager = new DskCardManager("Cards");
    auto* group = new DskCardGroup("group");
    manager->InsertObject(group, DskCardManager::GROUPS, 1);
    // The two tags match the fire and swift keys in kStrings, which hold the keyword titles and
    // texts.
    hovered = new DskCardClass("hovered");
    hovered->tags = {"fire", "swift"};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "related_" + std::to_string(i);
      // The same name goes into the hovered card's set and onto a new card in the group, which
      // makes these the four cards that the hovered one names.
      hovered->reservedTags.insert(name);
      group->InsertObject(new DskCardClass(name), DskCardGroup::CARDS, 1);
    }
    group->InsertObject(hovered, DskCardGroup::CARDS, 1);
    // The card pictures come from the widget cache, as they would after the first hovered frame.
    Card();
    // The keyword column beside a row of the four pictures.
    const Vyr::ToolTip* built = tooltips->GetTooltip();
    // The width has to exceed 760, four times 190. A missing or narrower tooltip fails the start,
    // so both benchmarks are skipped rather than timing an incomplete one.
    return ok = built && built->width > 4 * 190;
  }
  void Card() {
    // Cleared before each request, so that every iteration begins with the flag in the same state.
    tooltips->requested = false;
    // The hovered card's rectangle is 190 wide and 280 high.
    DskTooltips::ShowCardTooltip({}, Vyr::GUIRect{500, 300, 690, 580}, hovered);
    benchmark::DoNotOptimize(tooltips->Place());
  }
  void Titled() {
    tooltips->requested = false;
    DskTooltips::ShowTitledTooltip("Deck", "Every card the hero carries into the next battle.", "", 0, 500, 300);
    benchmark::DoNotOptimize(tooltips->Place());
  }
  // The cached card widgets go first and the graphics last, after the tooltips, cards and
  // renderers. The graphics are shut down even after a failed Start, but not when Start never ran.
  void Stop() {
    CardWidgetCache::Get().Clear();
    tooltips.reset();
    manager.Reset();
    renderers.reset();
    if (started) Vyr::DX8Graphics::ShutDown();
    started = ok = false;
  }
  bool started = false, ok = false;
  std::unique_ptr<CardRendererProvider> renderers;
  std::unique_ptr<Vyr::TooltipSystem> tooltips;
  Vyr::StrongRef<DskCardManager> manager;
  DskCardClass* hovered = nullptr;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_HoveredCardTooltip(benchmark::State& state) {
  Scene& scene = TheScene();
  // Start runs ahead of the timed loop, so whichever benchmark comes first does not count the
  // setup.
  if (!scene.Start()) {
    state.SkipWithError("the card tooltip did not build");
    return;
  }
  for (auto _ : state) scene.Card();
}
BENCHMARK(BM_HoveredCardTooltip)->Unit(benchmark::kMicrosecond);

void BM_TitledTooltip(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the card tooltip did not build");
    return;
  }
  for (auto _ : state) scene.Titled();
}
BENCHMARK(BM_TitledTooltip)->Unit(benchmark::kMicrosecond);

void PrintRatios(const VyrBench::Results& r) {
  // A value above 1 means the card tooltip costs more than the titled one.
  VyrBench::PrintRatio("card_tooltip_to_titled", r.Seconds("BM_HoveredCardTooltip"), r.Seconds("BM_TitledTooltip"),
                       "a hovered card's tooltip with two keywords and four cards / a titled tooltip, per frame");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheScene().Stop(); });
}
