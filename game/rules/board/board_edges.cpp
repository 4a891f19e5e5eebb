#include "game/rules/board/board_edges.h"

// Kept to process end: a board torn down at exit may still call through the edges.
DskBoardEdges& GetDskBoardEdges() { return Vyr::Edges::Kept<DskBoardEdges>(); }
