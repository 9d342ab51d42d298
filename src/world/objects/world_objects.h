// The world objects' tables and their upkeep.
#pragma once

// Start-up after the data files: the world lists are cleared and the tile data read; the exit
// list frees the tables again.
void InitWorldObjects();
void FreeWorldObjectTables();
// The world's upkeep step of the game tick.
void UpdateWorldObjects();
