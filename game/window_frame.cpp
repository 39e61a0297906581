/*
 * CWindowFrame draws the windowed mode's border and title buttons. Init keeps the screen, a copy
 * of the configuration and a pointer to the shared title-button state, then loads its pictures.
 * Draw reads that pointer each frame to choose the pushed or normal button image.
 */
#include "game/window_frame.h"

void CWindowFrame::Init(int screen, GameConfig configuration, int* button) {
  screenId = screen;
  config = configuration;
  titleButton = button;
  Load();
}

void CWindowFrame::Load() {
  // Widths of 640 and 1024 have their own frame picture; any other width uses the 800 one.
  const char* framePath = config.width == 640    ? "Material\\Graphic\\Title\\frame3_640.png"
                          : config.width == 1024 ? "Material\\Graphic\\Title\\frame3_1024.png"
                                                 : "Material\\Graphic\\Title\\frame3_800.png";
  frame.Load(screenId, framePath);
  minimize.Load(screenId, "Material\\Graphic\\Title\\minimize.png");
  close.Load(screenId, "Material\\Graphic\\Title\\close.png");
  minimizePush.Load(screenId, "Material\\Graphic\\Title\\minimize_push.png");
  closePush.Load(screenId, "Material\\Graphic\\Title\\close_push.png");
}

void CWindowFrame::Draw() {
  // Full-screen mode draws no frame.
  if (config.fullScreen == 1) return;
  // Buttons are 16×16 at y 8, measured from the right edge: at width 800, minimize sits at x 753
  // and close at x 774.
  const float w = static_cast<float>(config.width);
  frame.Draw(0.0f, 0.0f, w, static_cast<float>(config.height));
  (*titleButton == TITLE_BUTTON_MINIMIZE ? minimizePush : minimize).Draw(w - 47, 8, 16, 16);
  (*titleButton == TITLE_BUTTON_CLOSE ? closePush : close).Draw(w - 26, 8, 16, 16);
}
