// The start-up's table steps: the effect and sound-effect tables, the skill table, the
// item database, and the monster table's wiring (its floors load later).
#pragma once

void LoadGameTables(int screenId);
