#pragma once
// A figure of named parts for the dungeon movers: each part draws one sprite element per direction,
// so a mover's Apply can be read off the records part by part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "tests/support/fresh_root.h"

namespace MoverTest {

struct Part {
  std::string name;
  int32_t pass;      // 0 the shadow pass
  int32_t bodyType;  // 0 the main body type
};

// shadow, a main body (type 0), a head of type 1 and legs of type 3.
inline std::vector<Part> DefaultParts() {
  return {{"shadow", 0, 3}, {"body", 1, 0}, {"head", 1, 1}, {"legs", 1, 3}};
}

class MoverFixture : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Build(DefaultParts());
  }
  void TearDown() override {
    instance.reset();
    hierarchy = nullptr;
    FreshRootTest::TearDown();
  }

  // Replaces the figure by one of these parts with `directions` directions.
  void Build(const std::vector<Part>& parts, int directions = 8) {
    instance.reset();
    hierarchy = Vyr::StrongRef<Vyr::HierHierarchy>(new Vyr::HierHierarchy("movers.hier"));
    hierarchy->direction_count = directions;
    std::vector<Vyr::HierBodyPart*> made;
    for (const Part& p : parts) {
      auto* part = new Vyr::HierBodyPart(p.name);
      part->m_RenderPass = p.pass;
      part->m_BodyType = p.bodyType;
      part->m_StateVisibility = {0};
      hierarchy->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
      made.push_back(part);
    }
    for (int d = 0; d < directions; ++d) {
      auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
      hierarchy->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
      for (size_t k = 0; k < made.size(); ++k) {
        auto* element = new Vyr::HierElementSprite(parts[k].name + "." + std::to_string(d));
        element->SpriteID = 1;
        made[k]->AddElement(element);
        direction->AddElement(element);
      }
    }
    hierarchy->InsertObject(new Vyr::HierState("default"), Vyr::HierHierarchy::STATES, 1);
    hierarchy->SetDefaultState(hierarchy->States()[0]);
    hierarchy->BuildDirectionTable();
    instance.reset(hierarchy->CreateInstance());
  }

  Vyr::HierBodyPart* PartNamed(const std::string& name) {
    for (Vyr::HierBodyPart* part : hierarchy->BodyParts())
      if (part->GetName() == name) return part;
    ADD_FAILURE() << name;
    return nullptr;
  }

  // The records of the figure at rest at (0, 0).
  Vyr::HierDrawList Rest() {
    Vyr::HierDrawList records;
    instance->BuildRecords(records, 0, 0, Vyr::Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    return records;
  }
  // The records bent by that mover alone.
  Vyr::HierDrawList Bent(Vyr::HierMover& mover) {
    Vyr::HierDrawList records = Rest();
    mover.Apply(0.0f, records, instance.get());
    return records;
  }
  // The record of a part (its element in any direction).
  static const Vyr::HierDrawRecord& Of(const Vyr::HierDrawList& records, const std::string& part) {
    for (const Vyr::HierDrawRecord& r : records) {
      const std::string& name = r.element->element->GetName();
      if (name.compare(0, part.size() + 1, part + ".") == 0) return r;
    }
    static Vyr::HierDrawRecord none;
    ADD_FAILURE() << part;
    return none;
  }
  static void Run(Vyr::HierMover& mover, float seconds, float dt = 0.01f) {
    for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) mover.Update(dt);
  }
  // How many updates of dt the mover lives through before it is dead (at most `limit`).
  static int FramesAlive(Vyr::HierMover& mover, float dt, int limit = 1000) {
    int frames = 0;
    while (!mover.dead && frames < limit) {
      mover.Update(dt);
      ++frames;
    }
    return frames;
  }

  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy;
  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
};

}  // namespace MoverTest
