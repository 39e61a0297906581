// The battle's two frame passes, in the order their routines must run: the hosts call
// them in every drawn frame, and some of the fight's logic runs inside them.
#include "battle/battle.h"

int CBattle::DrawSprites() {
  DrawMonster();
  DrawAnalyze();
  DrawTimeGauge();
  DrawCommandMenu();
  DrawPartyPanel();
  DrawEnemyAttacks();
  DrawComboSprites();
  DrawTypingLine();
  DrawMain();
  DrawGameOverFade();
  return 0;
}

int CBattle::DrawText() {
  DrawAppear();
  DrawCommandText();
  DrawAnalyzeText();
  DrawWordText();
  DrawComboText();
  DrawTurnBanner();
  DrawResult();
  DrawDrops();
  DrawPartyText();
  DrawGameOver();
  return 0;
}
