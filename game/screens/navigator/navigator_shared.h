#pragma once

// The display is at most 16:10 wide (width / height <= 1.61).
bool IsNarrowAspectRatio();

// Sent when a transition has finished (sender null), with the screen left and the screen reached.
extern const char DskNavigatorScreenChangedEvent;
