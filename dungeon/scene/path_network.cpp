// The path network of a scene: segments added by the geometry build, footprint marks laid along the
// walked part of each link, their drawing, and the reveal of completed paths.
#include "dungeon/scene/path_network.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/shared_random.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

namespace {

constexpr float kMarkSpacing = 28.0f;

// Per channel t x q + (1 - t) x p, truncated.
uint32_t Blend(uint32_t p, uint32_t q, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The top byte is blended like the colour bytes. A t of 0 gives p and 1 gives q; 0 and 255 at
    // 0.5 give 127.
    float a = static_cast<float>((p >> shift) & 0xFF), b = static_cast<float>((q >> shift) & 0xFF);
    out |= (static_cast<uint32_t>(t * b + (1.0f - t) * a) & 0xFF) << shift;
  }
  return out;
}

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | ((alpha & 0xFF) << 24); }

// F, or F wobbling by w along the noise.
float Wobble(float factor, float wobble, float noise) {
  if (wobble <= 0) return factor;
  float low = factor - factor * wobble;
  if (low < 0) low = 0;
  if (low > factor) low = factor;
  // Noise from -1 to 1 is mapped onto low..factor: a factor of 1 with a wobble of 0.3 gives 0.7 at
  // -1, 0.85 at 0 and 1 at 1.
  return low + (factor - low) * (noise + 1.0f) * 0.5f;
}

}  // namespace

// Lays the marks between the last one placed and the point the walk has reached, and returns how
// many were added. Link positions are thousandths of its length. A link of length 280 walked to
// 1000 gets marks at 28, 56 and so on to 252, nine in all; the one at 280 is left out because the
// end is exclusive.
int32_t EmwDungeonBase::LayPathMarks(uint16_t nodeIndex, uint16_t linkIndex, uint8_t opacity, float highlight) {
  if (nodeIndex >= pathNodes.size() || linkIndex >= pathNodes[nodeIndex].links.size()) return 0;
  EmwPathNode& node = pathNodes[nodeIndex];
  EmwPathLink& link = node.links[linkIndex];
  if (link.target >= pathNodes.size()) return 0;
  const EmwPathNode& target = pathNodes[link.target];
  float dx = static_cast<float>(target.x - node.x), dy = static_cast<float>(target.y - node.y);
  auto len = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  if (len == 0) return 0;
  float ux = dx / len, uy = dy / len;
  float end = static_cast<float>(link.Progress()) / 1000.0f * len;
  float h0 = static_cast<float>(link.start) / 1000.0f * len + kMarkSpacing;
  // Stored as thousandths of a radian, which fits 16 bits since the range is about -3141 to 3141.
  // A link along +y gives 0 and one along +x about -1570.
  auto angle = static_cast<int16_t>(1000.0f * static_cast<float>(std::atan2(-static_cast<double>(ux), uy)));
  int32_t count = 0;
  for (float h = h0; h < end; h += kMarkSpacing) {
    if (h < 0) continue;
    auto px = static_cast<float>(node.x + static_cast<int32_t>(ux * h));
    auto py = static_cast<float>(node.y + static_cast<int32_t>(uy * h));
    int cx = std::max(0, static_cast<int>(px / kSectorSize)), cy = std::max(0, static_cast<int>(py / kSectorSize));
    // A skipped mark changes neither the link's start nor its side, so the left-right rhythm
    // continues from the last mark really laid.
    if (cx >= GetGridWidth() || cy >= GetGridHeight()) continue;
    auto* mark = new EmwPathMark;
    uint32_t variant = EmwRandom::VisualNext() % 3;
    mark->x = px;
    mark->y = py;
    mark->highlight = highlight;
    mark->angle = angle;
    mark->opacity = opacity;
    // Bit 0 holds the side and the bits above it the variant 0 to 2. A negative side with variant
    // 2 gives 5, which DrawPathMarks reads as sprite 66 + 2 = 68.
    mark->flags = static_cast<uint8_t>((link.side < 0 ? 1 : 0) + 2 * variant);
    mark->tint = static_cast<uint8_t>(70 + EmwRandom::VisualNext() % 54);
    GetCell(cx, cy)->pathMarks.push_back(mark);
    // Remembered so that the next call goes on one spacing after this mark instead of laying it
    // again.
    link.start = static_cast<int16_t>(h / len * 1000.0f);
    link.side = static_cast<int16_t>(-link.side);
    // The same mark is listed in its cell, for drawing, and chained on its link, which
    // RevealPathLink walks backwards from lastMark.
    if (link.lastMark) {
      link.lastMark->next = mark;
      mark->previous = link.lastMark;
    } else {
      link.firstMark = mark;
    }
    link.lastMark = mark;
    ++count;
  }
  return count;
}

// Draws the marks of the cells x0..x1 and y0..y1, both ends included, and also ages them: fade-in
// and highlight move on only for marks in that range.
void EmwDungeonBase::DrawPathMarks(float step, int x0, int y0, int x1, int y1, uint32_t dark, uint32_t gold,
                                   float scale, float alpha, float scaleWobble, float alphaWobble) {
  Vyr::Texture* texture = GetSceneTexture();
  d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Scale(1.0f, 1.0f / verticalScale);
  float phase = 0;
  const uint32_t darkAlpha = dark >> 24;
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      EmwDungCell* cell = GetCell(cx, cy);
      if (!cell) continue;
      for (EmwPathMark* mark : cell->pathMarks) {
        // Opacity is a whole byte, so a step adding less than 1 would be cut off and the mark
        // would never fade in; hence the minimum of 1. At 350 a second the full fade takes about
        // 0.73 seconds.
        if (mark->opacity < 255)
          mark->opacity = static_cast<uint8_t>(
              std::min(static_cast<float>(mark->opacity) + std::max(350.0f * step, 1.0f), 255.0f));
        if (mark->highlight > 0) mark->highlight = std::max(mark->highlight - 2.0f * step, 0.0f);
        // Tint and opacity are both out of 255: a tint of 102 at full opacity gives 0.4 of the
        // dark colour's alpha.
        auto darkA = static_cast<uint32_t>(static_cast<float>(mark->tint) * static_cast<float>(mark->opacity) /
                                           65025.0f * static_cast<float>(darkAlpha));
        uint32_t c = WithAlpha(dark, darkA);
        // The highlight is a countdown. At 1 or more, or below 0, the mark keeps the dark colour;
        // from 1 to 0.66 it turns white, then gold as it nears 0, and at 0 it stays gold. At 0.33
        // it is halfway between white and gold.
        float h = mark->highlight;
        uint32_t k = c;
        if (h > 0.66f && h < 1.0f)
          k = Blend(0xFFFFFFFFu, c, (h - 0.66f) / 0.34f);
        else if (h > 0 && h <= 0.66f)
          k = Blend(gold, 0xFFFFFFFFu, h / 0.66f);
        else if (h == 0)
          k = gold;
        float s = Wobble(scale, scaleWobble, Vyr::PerlinNoise3D(phase, 0.3f * phase, 0.7f));
        float a = Wobble(alpha, alphaWobble, Vyr::PerlinNoise3D(phase, 0.7f * phase, 0.3f));
        // The phase restarts with each call and moves on by mark, so the wobble depends on a
        // mark's place in the drawing order and not on time.
        phase += 0.2708f;
        bool left = (mark->flags & 1) != 0;
        float angle = static_cast<float>(mark->angle) / 1000.0f + 3.14159265f + (left ? 0.1f : -0.1f);
        // A negative horizontal scale mirrors the sprite for the other side.
        float sx = left ? 0.9f * s : -0.9f * s;
        k = WithAlpha(k, static_cast<uint32_t>(static_cast<float>(k >> 24) * a));
        if (texture) texture->DrawEx(66u + (mark->flags >> 1), mark->x, mark->y, angle, sx, 0.9f * s, 0.0f, k);
      }
    }
  }
  DX8::SetTransform(saved);
}

int EmwDungeonBase::FindPathLinkTo(uint16_t node, uint16_t target) const {
  if (node >= pathNodes.size()) return -1;
  const auto& links = pathNodes[node].links;
  for (size_t i = 0; i < links.size(); ++i)
    if (links[i].target == target) return static_cast<int>(i);
  return -1;
}

bool EmwDungeonBase::PathLinkComplete(uint16_t node, const EmwPathLink& link) const {
  int back = FindPathLinkTo(link.target, node);
  // A link can be walked from both ends: 600 from one and 400 from the other complete it. A
  // missing reverse link counts as 0.
  int total = link.Progress() + (back >= 0 ? pathNodes[link.target].links[static_cast<size_t>(back)].Progress() : 0);
  return total >= 1000;
}

bool EmwDungeonBase::IsPathComplete(uint16_t node, uint16_t linkIndex, std::vector<uint16_t>& visited) const {
  if (node >= pathNodes.size() || linkIndex >= pathNodes[node].links.size()) return false;
  uint16_t m = node;
  const EmwPathLink* link = &pathNodes[node].links[linkIndex];
  size_t guard = 0;
  // Follows fully walked links through the continuation of their target until a link is only
  // partly walked or no continuation is left.
  while (link->Progress() >= 1000) {
    int32_t c = pathNodes[link->target].continuation;
    if (c < 0 || static_cast<size_t>(c) >= pathNodes.size() || pathNodes[c].links.empty()) break;
    if (++guard > pathNodes.size()) break;  // a loop of continuations
    m = static_cast<uint16_t>(c);
    link = &pathNodes[m].links[0];
  }
  if (link->Progress() < 1000) {
    int back = FindPathLinkTo(link->target, m);
    int reverse = back >= 0 ? pathNodes[link->target].links[static_cast<size_t>(back)].Progress() : 0;
    return link->Progress() + reverse > 999;
  }
  uint16_t t = link->target;
  // Coming back to a node already on the route counts as complete; this ends the recursion on
  // loops.
  if (std::find(visited.begin(), visited.end(), m) != visited.end()) return true;
  visited.push_back(m);
  for (size_t k = 0; k < pathNodes[t].links.size(); ++k)
    if (!IsPathComplete(t, static_cast<uint16_t>(k), visited)) return false;
  // Popped on success only. After a failure the route is left as it was, so callers start each
  // query with an empty list.
  visited.pop_back();
  return true;
}

bool EmwDungeonBase::FindPathCycle(uint16_t start, uint16_t current, uint16_t previous,
                                   std::vector<uint16_t>& nodes) const {
  // The nodes list is the current route. Meeting start again closes the cycle, while meeting
  // another node of the route is a dead end. For a triangle 0, 1, 2 searched from 0, the list ends
  // as 0, 1, 2; after a failed search it is back as it came in.
  if (std::find(nodes.begin(), nodes.end(), current) != nodes.end()) return current == start;
  if (current >= pathNodes.size()) return false;
  nodes.push_back(current);
  for (const EmwPathLink& link : pathNodes[current].links) {
    // The link straight back is skipped, or two joined nodes would already pass for a cycle.
    if (link.target == current || link.target == previous) continue;
    if (FindPathCycle(start, link.target, current, nodes)) return true;
  }
  nodes.pop_back();
  return false;
}

namespace {

// Whether every link of the cycle is complete (its progress and its reverse's reach 1000).
bool CycleLinksComplete(const EmwDungeonBase& scene, const std::vector<uint16_t>& cycle) {
  const auto& nodes = scene.pathNodes;
  for (size_t i = 0; i < cycle.size(); ++i) {
    // The first node is paired with the last to close the loop: for 4, 7, 9 the links checked are
    // 9 to 4, 4 to 7 and 7 to 9.
    uint16_t to = cycle[i], from = cycle[i == 0 ? cycle.size() - 1 : i - 1];
    for (const EmwPathLink& link : nodes[from].links) {
      if (link.target != to) continue;
      int back = scene.FindPathLinkTo(to, from);
      int reverse = back >= 0 ? nodes[to].links[static_cast<size_t>(back)].Progress() : 0;
      if (link.Progress() + reverse < 1000) return false;
    }
  }
  return true;
}

// Whether every link leaving the cycle leads along a complete path.
bool CycleExitsComplete(const EmwDungeonBase& scene, const std::vector<uint16_t>& cycle) {
  const auto& nodes = scene.pathNodes;
  for (uint16_t n : cycle) {
    for (size_t k = 0; k < nodes[n].links.size(); ++k) {
      if (std::find(cycle.begin(), cycle.end(), nodes[n].links[k].target) != cycle.end()) continue;
      std::vector<uint16_t> visited;
      if (!scene.IsPathComplete(n, static_cast<uint16_t>(k), visited)) return false;
    }
  }
  return true;
}

}  // namespace

bool EmwDungeonBase::RevealPath(uint16_t n) {
  if (n >= pathNodes.size() || pathNodes[n].continuation >= 0) return false;
  std::vector<uint16_t> cycle;
  // All the checks come before the first reveal, so a refused path keeps its marks unchanged.
  if (FindPathCycle(n, n, n, cycle) && (!CycleLinksComplete(*this, cycle) || !CycleExitsComplete(*this, cycle)))
    return false;
  for (size_t k = 0; k < pathNodes[n].links.size(); ++k) {
    std::vector<uint16_t> visited;
    if (!IsPathComplete(n, static_cast<uint16_t>(k), visited)) return false;
  }
  for (size_t j = 0; j < pathNodes[n].links.size(); ++j) {
    bool otherWalked = false;
    // A link is passed over when another link of this node is fully walked outwards. With progress
    // 1000 and 300, only the first is revealed.
    for (size_t k = 0; k < pathNodes[n].links.size(); ++k)
      if (k != j && pathNodes[n].links[k].Progress() >= 1000) otherWalked = true;
    if (otherWalked) continue;
    float delay = 1.0f;
    RevealPathLink(delay, n, static_cast<uint16_t>(j));
  }
  return true;
}

// Recolours the marks laid from t towards n, then goes on from t. The delay is shared by
// reference, so marks on later links light up after those on earlier ones.
void EmwDungeonBase::RevealPathLink(float& delay, uint16_t n, uint16_t j) {
  if (n >= pathNodes.size() || j >= pathNodes[n].links.size()) return;
  uint16_t t = pathNodes[n].links[j].target;
  int r = FindPathLinkTo(t, n);
  if (r < 0) return;
  EmwPathLink& reverse = pathNodes[t].links[static_cast<size_t>(r)];
  if (reverse.Visited()) return;
  // Set before going deeper, so a path that loops back here ends at the check above.
  reverse.flag |= 1;
  // Half the view in board units plus a margin of 300: a view 1600 wide at zoom 2 gives 400 + 300
  // = 700.
  float halfW = (viewRight - viewLeft) * 0.5f / Zoom() + 300.0f;
  float halfH = ((viewBottom - viewTop) * 0.5f / Zoom() + 300.0f) * verticalScale;
  auto cx = static_cast<float>(cameraX), cy = static_cast<float>(cameraY);
  // The last mark laid from t is the nearest to n, so walking backwards makes the reveal run from
  // n towards t.
  for (EmwPathMark* mark = reverse.lastMark; mark; mark = mark->previous) {
    bool inside = mark->x >= cx - halfW && mark->x <= cx + halfW && mark->y >= cy - halfH && mark->y <= cy + halfH;
    if (inside) {
      mark->highlight = delay;
      // DrawPathMarks counts down 2 a second, so 0.1 starts each mark 0.05 seconds after the one
      // before. Marks outside the view turn gold at once and use up no delay.
      delay += 0.1f;
    } else {
      mark->highlight = 0;
    }
  }
  // -1 when a complete cycle through t has an incomplete exit; otherwise its links are revealed.
  auto revealCycle = [&]() {
    std::vector<uint16_t> cycle;
    if (!FindPathCycle(t, t, t, cycle) || !CycleLinksComplete(*this, cycle)) return 0;
    if (!CycleExitsComplete(*this, cycle)) return -1;
    for (uint16_t m : cycle)
      for (size_t k = 0; k < pathNodes[m].links.size(); ++k)
        if (!pathNodes[m].links[k].Visited()) RevealPathLink(delay, m, static_cast<uint16_t>(k));
    return 1;
  };
  // At a junction the reveal waits until the paths along its other links are complete; this link
  // is already recoloured by then.
  if (pathNodes[t].links.size() > 2) {
    for (size_t k = 0; k < pathNodes[t].links.size(); ++k) {
      if (pathNodes[t].links[k].target == n) continue;
      std::vector<uint16_t> visited;
      if (!IsPathComplete(t, static_cast<uint16_t>(k), visited)) return;
    }
    if (revealCycle() < 0) return;
  } else {
    int32_t c = pathNodes[t].continuation;
    // Values of -100 and below also hold a node index: -103 stands for node 3. IsPathComplete does
    // not decode them and treats them as no continuation.
    if (c <= -100) c = -100 - c;
    if (c >= 0 && static_cast<size_t>(c) < pathNodes.size() && !pathNodes[c].links.empty()) {
      uint16_t first = pathNodes[c].links[0].target;
      int back = FindPathLinkTo(first, static_cast<uint16_t>(c));
      if (back >= 0 && pathNodes[first].links[static_cast<size_t>(back)].Progress() > 0)
        RevealPathLink(delay, static_cast<uint16_t>(c), 0);
    }
  }
  for (size_t k = 0; k < pathNodes[t].links.size(); ++k) {
    uint16_t u = pathNodes[t].links[k].target;
    if (u == t) continue;
    int back = FindPathLinkTo(u, t);
    // Continues only where something was walked towards t. This includes the link back to n, so
    // marks laid from n on the same stretch are recoloured as well.
    if (back >= 0 && pathNodes[u].links[static_cast<size_t>(back)].Progress() > 0)
      RevealPathLink(delay, t, static_cast<uint16_t>(k));
  }
  if (pathNodes[t].links.size() > 2) revealCycle();
}
