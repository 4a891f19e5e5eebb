// Bytes read as a hierarchy (a figure of body parts), then played: an instance goes through each
// state and a turn, updates and draws every pass for a few frames with movers on it, answers the
// queries (bounds, sprite and polygon hits, polygon outlines), carries an effect along an outline,
// writes its record and reads it into a second instance, and crumbles. The first byte chooses the
// crumble's preset (low three bits), whether it runs backwards (bit 3), the turn (bits 4 to 6) and
// whether the next 192 bytes are the crumble's parameters as a script may set them (bit 7); the
// rest is the hierarchy.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_colorizer.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hier_mover_walk.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/storage/stream_serializator.h"
#include "fuzz/play_support.h"

namespace {

void Frames(Vyr::HierHierarchyInstance& instance, float x, float y) {
  for (float dt : VyrFuzz::kFrameSteps)
    VyrFuzz::RecordedFrame([&] {
      instance.Update(dt, x, y);
      for (int32_t pass = 0; pass < 4; ++pass) instance.Render(dt, pass, Vyr::Color(0xFFFFFFFFu), false, x, y);
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::StartPlayWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t options = data[0];
  ++data, --size;
  Vyr::GenericEffectParams params;
  params.Preset(options & 7);
  if (options & 8) params.m_Flags |= Vyr::HGEF_BACKWARDS;
  if (options & 0x80) {
    if (size < sizeof params) return 0;
    std::memcpy(&params, data, sizeof params);
    data += sizeof params, size -= sizeof params;
  }
  Vyr::VisualRandomEngine().seed(1);
  Vyr::SharedRandomEngine().seed(1);
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(VyrFuzz::ReadTree<Vyr::HierHierarchy>(data, size));
  if (!hierarchy) return 0;
  hierarchy->Release();  // the one the reader handed over
  std::unique_ptr<Vyr::HierHierarchyInstance> instance(hierarchy->CreateInstance());
  if (!instance) return 0;
  const float x = 300, y = 240;

  instance->InsertMover(new Vyr::HierMoverColorizer(0.5f));
  instance->InsertMover(new Vyr::HierMoverIdle(1.0f), true);
  instance->InsertMover(new Vyr::HierMoverWalk(), true);
  for (Vyr::HierState* state : std::vector<Vyr::HierState*>(hierarchy->States())) {
    instance->SetState(state->GetName().c_str(), 0.1f);
    Frames(*instance, x, y);
  }
  instance->SetCurrentDir(static_cast<uint8_t>((options >> 4) & 7));
  instance->ControlEmitters(2);
  instance->ControlEmitters(1);
  Frames(*instance, x, y);

  Vyr::HierRect bounds;
  instance->GetBounds(bounds);
  for (float probe : {0.0f, 5.0f, -20.0f}) {
    hierarchy->HitTestSprites(x + probe, y + probe, instance.get(), true, x, y);
    hierarchy->HitTestPolygons(instance.get(), x + probe, y - probe, x, y);
  }
  std::vector<Vyr::Point2D<float>> points;
  for (Vyr::HierPolyGroup* group : std::vector<Vyr::HierPolyGroup*>(hierarchy->PolyGroups())) {
    hierarchy->GetPolyGroupPoints(instance.get(), group->GetName().c_str(), points, x, y);
    instance->AddEffect(VyrFuzz::kSampleEffect, true, group->GetName().c_str(), 0.3f);
  }
  instance->SetBodyPartShow("*", false, 0.2f);
  instance->SetBodyPartShow("*", true, 0.0f);
  Frames(*instance, x, y);

  // The record a saved board keeps of the figure, read into a fresh instance.
  Vyr::StrongRef<Vyr::VectorFile> saved(new Vyr::VectorFile);
  Vyr::StreamSerializator writer(saved.Get(), false);
  if (instance->Serialize(&writer, 6)) {
    std::unique_ptr<Vyr::HierHierarchyInstance> again(hierarchy->CreateInstance());
    Vyr::StreamSerializator reader(saved.Get(), true);
    saved->Seek(0, Vyr::File::SEEK_FROM_START);
    if (again && again->Serialize(&reader, 6)) Frames(*again, x, y);
  }

  Vyr::HierCrumbleRenderer::Start(instance.get(), x, y, params);
  Frames(*instance, x, y);
  instance->KillAllMovers(0);
  Frames(*instance, x, y);
  return 0;
}
