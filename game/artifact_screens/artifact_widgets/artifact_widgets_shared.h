#pragma once

// Sent by a button to its parents: param 0, the button as sender.
extern const char DskArtifactEventButtonActivated;
