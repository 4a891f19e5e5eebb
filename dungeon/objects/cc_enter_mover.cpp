#include "dungeon/objects/cc_enter_mover.h"

#include <cmath>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"

namespace {
Vyr::RefObj* CreateCCEnter() { return new EmwCCEnterMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwCCEnterMover, "EmwCCEnterMover", nullptr, &CreateCCEnter, nullptr, nullptr,
                    VYR_BASE(EmwCCEnterMover, Vyr::HierMover))

EmwCCEnterMover::EmwCCEnterMover() { EmwSoundOutput::Get()->PlayOnce("sound_emw\\footsteps_multi.ogg"); }

void EmwCCEnterMover::Update(float dt) {
  if (progress >= 1.0f) return;
  progress += dt * kSpeed;
  if (progress >= 1.0f) {
    progress = 1.0f;
    dead = 1;
    if (target) target->SetCurrentDir(direction);
  }
}

void EmwCCEnterMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float p = progress;
  const float k = EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    if (part && part->m_RenderPass != 0) {
      const float w = std::fabs(std::sin(part->m_BobFrequency * p + part->m_BobPhase));
      record.y -= w * k * part->m_BobAmplitude * 2.0f;
    }
    if (entering) {
      record.color = Vyr::Color::Scale(record.color, p, p, p, 1.0f);
      record.x -= (1.0f - p) * offset.x;
      record.y -= (1.0f - p) * offset.y;
    } else {
      record.x += p * p * offset.x;
      record.y += p * p * offset.y;
    }
  }
}
