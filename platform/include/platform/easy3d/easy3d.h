// The Easy3D kit the game draws, plays sound effects and reads keys with: plain functions
// with int results and int handles. Handles are never 0 or -1 and never reused; a call with
// a handle that names nothing does nothing. This file holds the 2D half and the frame; the
// 3D calls live in their own headers beside it.
#pragma once

#include "platform/d3dx/d3dx9.h"
#include "platform/win32/win32.h"

// A colour as alpha, red, green, blue. Each value's low byte is used.
struct E3DCOLOR4UC {
  int a = 255;
  int r = 255;
  int g = 255;
  int b = 255;
};

// Life and frame. E3DInit opens the renderer on the window (or, with QM_VIDEO=record, the
// recording backend) and writes the screen id; E3DBye frees everything still alive.
int E3DInit(HINSTANCE instance, HWND window, int fullScreen, int bits, int multiSample,
            int gpuVertex, int enableShadow, int zBufferBits, int* screenId);
int E3DBye();
// Clears the screen and draws its background.
int E3DBeginScene(int screenId, int skipBackground);
int E3DEndScene();
int E3DPresent(int screenId);
// Blocks until the frame period at `fps` frames per second is over; writes the measured rate.
int E3DWaitbyFPS(int fps, int* measuredFps);

// Sprites. Each draw takes the sprite's UV, colour and rotation as they are at that call.
// A picture that cannot be read gives a sprite that draws nothing and is 1 x 1 pixels.
int E3DCreateSprite(const char* path, int transparentFlag, const E3DCOLOR4UC* colourKey, int* spriteId);
int E3DGetSpriteSize(int spriteId, int* width, int* height);
// textureId -2 names the sprite's own picture; filter 1 samples it by nearest texel.
int E3DSetTextureMinMagFilter(int screenId, int textureId, int spriteId, int minFilter, int magFilter);
int E3DBeginSprite();
int E3DEndSprite();
int E3DSetSpriteUV(int spriteId, float leftU, float rightU, float topV, float bottomV);
int E3DSetSpriteARGB(int spriteId, E3DCOLOR4UC colour);
// Rotation in degrees about `centre`, taken in the scaled picture's pixels.
int E3DSetSpriteRotation(int spriteId, D3DXVECTOR2 centre, float degrees);
// Draws the UV part of the picture, (right u - left u) x width x scaleX pixels wide and
// likewise high, its top-left corner at the position (window pixels; z is not used).
int E3DRenderSprite(int spriteId, float scaleX, float scaleY, D3DXVECTOR3 position);
int E3DDestroySprite(int spriteId);

// The screen's one background picture, stretched over the whole screen behind everything.
// Creating one replaces the old; destroying with none is harmless.
int E3DCreateBG(int screenId, const char* path, const char* path2, float uScroll, float vScroll,
                int flag, float fogDistance);
int E3DDestroyBG(int screenId);
int E3DSetBGU(int screenId, float startU, float endU);
int E3DSetBGV(int screenId, float startV, float endV);

// Text in CP932. A single-byte character is `width` wide, a double-byte one twice that,
// lines `height` apart ("\n" starts a new line), in a fixed-pitch gothic face; weights of
// 600 and up are bold.
int E3DCreateFont(int height, int width, int weight, int italic, int underline, int strikeOut,
                  const char* faceName, int* fontId);
int E3DDestroyFont(int fontId);
int E3DDrawTextByFontID(int screenId, int fontId, POINT position, const char* text, E3DCOLOR4UC colour);
// Shows the first count / countPerChar characters ("\n" and a double-byte character count one each).
int E3DDrawTextByFontIDWithCnt(int screenId, int fontId, POINT position, const char* text,
                               E3DCOLOR4UC colour, int countPerChar, int count);
// The kit's own font: 16 pixels high, 8 wide per byte, times `scale`.
int E3DDrawText(D3DXVECTOR2 position, float scale, E3DCOLOR4UC colour, const char* text);

// Sound effects, sharing the audio device with the music. A sound started again while it
// plays gets a second voice.
int E3DLoadSound(const char* path, int use3D, int reverb, int* soundId);
int E3DSetSoundLoop(int soundId, int loop);
int E3DPlaySound(int soundId, int startSample, int volume);
int E3DStopSound(int soundId, int all);
int E3DDestroySound(int soundId);

// Key counters per virtual-key code: 0 while up, else the number of reads the key has been
// down (1 on the first); a key that went down and up between two reads counts as down.
int E3DGetKeyboardCnt(int* counters);
int E3DResetKeyboardCnt();
