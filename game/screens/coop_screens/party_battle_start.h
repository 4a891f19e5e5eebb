#pragma once
// The way from the co-op party screen into the party's battle, as the lobby connection asks for it:
// the screen change, the battle screen and the battle shown over the idle town.
struct DskBattleScreenWantedNotice;
struct DskPartyBattleStartedNotice;
struct DskScreenChangeNotice;

// The ordinary screen change on the navigator, answering as it starts and at its switch; both answers
// at once while no navigator runs.
void DskQueueScreenChange(const DskScreenChangeNotice& notice);
// The application's screens but the town and the party's connection runner go, and a new battle screen is
// the answer.
void DskMakeBattleScreen(const DskBattleScreenWantedNotice& notice);
// The battle's runner, then its screen over it, join the application; the town stays loaded under
// them but is no longer updated and drawn as a screen.
void DskShowPartyBattle(const DskPartyBattleStartedNotice& notice);
