#pragma once
// The board effects of the sample cards and monster attacks.
class DskCardManager;
class DskMonsterAttackAction;

namespace Vyr::Content {

// Gives the sample cards their slashes, sounds, movers, glints, decals, drops, rings and shakes.
void AddSampleCardEffects(DskCardManager* cards);
// Gives a sample monster's attack its slash and shake, and the spit its intent effect.
void AddSampleAttackEffects(DskMonsterAttackAction* attack);

}  // namespace Vyr::Content
