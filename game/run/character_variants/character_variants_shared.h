#pragma once

// Sent to the parents when a companion joined a single-player hero.
extern const char DskCharacterCompanionAdded;
