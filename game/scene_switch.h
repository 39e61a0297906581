// The scene switch and the draw passes, called by the frame loop.
#pragma once

// Switches scenes when one was requested, then runs the scene's input and update.
int UpdateScene();
// Each pass does nothing unless g_Scene equals g_ActiveScene.
int Render3D();
int RenderSprites();
int RenderText();
int RenderSprites2();
int RenderText2();
