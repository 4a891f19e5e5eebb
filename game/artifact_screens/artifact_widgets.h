#pragma once
// Artifacts as small icons: one artifact class or instance with a padlock for locked ones, a scale
// animation when it appears or leaves and the artifact's tooltip; a grid of such icons that hands
// its tooltip offset on and can send one of them away; a clickable icon with a shadow and a
// highlight, and a bar that lays such buttons out six to a row.
#include "game/artifact_screens/artifact_widgets/artifact_widgets_shared.h"
#include "game/artifact_screens/artifact_widgets/artifact_widget.h"
#include "game/artifact_screens/artifact_widgets/artifact_grid.h"
#include "game/artifact_screens/artifact_widgets/artifact_button.h"
#include "game/artifact_screens/artifact_widgets/artifact_bar.h"
