// The wiring's own long-lived object. Every other global object is defined beside its
// class: the scenes' in their folders, the tables in data/.
#pragma once

#include "game/window_frame.h"

extern CWindowFrame g_WindowFrame;
