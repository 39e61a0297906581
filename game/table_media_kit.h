// Connects the battle tables' picture and sound slots to the kit.
#pragma once

void InstallTableMediaKit();
