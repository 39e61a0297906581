// Global objects are constructed before WinMain runs and destroyed after it returns; their
// constructors and destructors touch no other global, so the order between files is free.
#include "game/global_objects.h"

CWindowFrame g_WindowFrame;
