// The battle's two frame passes, in the order their routines must run: the hosts call
// them in every drawn frame, and some of the fight's logic runs inside them.
#include "battle/battle.h"

int CBattle::DrawSprites() {
  DrawTimeGauge();
  DrawPartyPanel();
  DrawEnemyAttacks();
  DrawComboSprites();
  DrawTypingLine();
  return 0;
}

int CBattle::DrawText() {
  DrawAppear();
  DrawWordText();
  DrawComboText();
  DrawTurnBanner();
  return 0;
}
