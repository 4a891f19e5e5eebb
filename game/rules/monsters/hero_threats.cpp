/*
 * Drives two displays for a hero: highlights on the monsters in its sector and links to the
 * monsters that target it. Marking is a switch that records each marked monster on the hero, so
 * that the next call can undo exactly those marks. Links work by repetition: each call renews the
 * renderer's life, while the target list is rebuilt only once the hero's timer has run out.
 */
#include "game/rules/monsters/hero_threats.h"

#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/links_renderer_obj.h"

namespace DskHeroThreats {

void MarkThreateningMonsters(DskDungeon* arena, DskCharacterObj* hero, bool on) {
  // Old marks go before the early return, so neither switching off nor a hero that changed sector
  // leaves any behind. References to monsters that no longer exist are skipped.
  for (const Vyr::WeakRef& ref : hero->threateningMonsters)
    if (auto* monster = ref.GetAs<DskMonsterObj>()) monster->highlightWanted = false;
  hero->threateningMonsters.clear();
  if (!on || !arena) return;
  const DskDungeonSpace& space = arena->GetSpace();
  const int sector = space.GetSectorIndex(hero->x, hero->y);
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    if (!monster || space.GetSectorIndex(monster->x, monster->y) != sector) continue;
    monster->highlightWanted = true;
    hero->threateningMonsters.emplace_back(monster);
  }
}

void RefreshThreatLinks(DskDungeon* arena, DskCharacterObj* hero, float dt) {
  auto* renderer = hero->linksRenderer.GetAs<DskLinksRendererObj>();
  if (!renderer || renderer->removed) {
    Vyr::StrongRef<DskLinksRendererObj> made(new DskLinksRendererObj);
    made->SetPos(hero->x, hero->y);
    made->origin = {hero->x, hero->y};
    made->colour = Vyr::Color(DskCharacterObj::kThreatLinkColour);
    arena->InsertDungObj(made.Get(), false);
    hero->linksRenderer = made.Get();
    renderer = made.Get();
    // A zero timer lets the new renderer get its targets within this same call instead of waiting
    // for the next refresh.
    hero->linksRefreshTimer = 0.0f;
  }
  if (hero->linksRefreshTimer <= 0.0f) {
    std::vector<EmwDungObj*> targets;
    for (const auto& [id, ref] : arena->MonsterMap()) {
      auto* monster = ref.GetAs<DskMonsterObj>();
      if (!monster || monster->IsDead() || monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE) ||
          monster->GetParallelController(DskMonsterObjController::TYPE_STUN) || !monster->IsTargeting(arena, hero))
        continue;
      targets.push_back(monster);
    }
    renderer->SetTargets(targets);
    hero->linksRefreshTimer = DskCharacterObj::kThreatLinksRefresh;
  }
  renderer->life = DskCharacterObj::kThreatLinksKeep;
  hero->linksRefreshTimer -= dt;
}

}  // namespace DskHeroThreats
