// The battle: one object that the dungeon, the tutorial and the battle test host. Each
// routine looks at `state` first and acts only in its own states; a host calls Update and
// the draw passes every frame, and part of the fight's logic runs inside the draw passes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/alphabet_sheet.h"
#include "battle/battle_site.h"
#include "battle/typing_engine.h"
#include "core/game_config.h"
#include "data/monster_table.h"
#include "data/player_data.h"
#include "data/skill_table.h"

struct FSOUND_SAMPLE;
class CItemDb;

enum BattleState {
  BATTLE_NONE = 0,
  BATTLE_APPEAR = 1,
  BATTLE_COMMAND = 2,
  BATTLE_ANALYZE = 3,
  BATTLE_TYPING = 4,
  BATTLE_ENEMY_TURN = 5,
  BATTLE_RESULT = 6,
  BATTLE_DROPS = 7,
  BATTLE_LAST_INTRO = 8,
  BATTLE_FINAL_WIN = 9,
  BATTLE_GAME_OVER = 10,
};

// Member kinds (CharacterRecord::kind): how a member's hits become blows.
enum MemberKind { KIND_FENCER = 0, KIND_FIGHTER = 1, KIND_MAGE = 2 };

// The blow kinds CBattle::ApplyHit takes.
enum BlowKind { BLOW_BLADE = 0, BLOW_FIST = 1, BLOW_SPELL = 2 };

// One letter of the alphabet picture (a column of battle/alphabet_sheet.h, a UV row a style), and
// a typed letter flying from the key line to the active member's plate.
struct LetterGlyph {
  float u0 = 0.0f, u1 = 0.0f;
  float vTop[qm::kAlphabetSheetRows] = {};
  float vBottom[qm::kAlphabetSheetRows] = {};
  float velocityX = 0.0f, velocityY = 0.0f;
  float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
};

// A picture's pixel size as the kit reports it.
struct PictureSize {
  int width = 0;
  int height = 0;
};

class CBattle {
 public:
  static constexpr int kPlaces = 3;  // formation places
  static constexpr int kGlyphs = qm::kAlphabetSheetColumns;
  // The party member whose magic and staff the spell uses, wherever it stands.
  static constexpr int kSpellMember = 2;
  // Counts a knocked-out member's face slides down before the member leaves the formation.
  static constexpr int kKnockOutFrames = 40;

  CBattle();

  // Set-up and release (one hosting scene's lifetime).
  int Setup(int screen, GameConfig config, PlayerData* party, CSkillTable* skillTable, CItemDb* itemDb,
            int* sceneRequest, CMonsterTable* monsterTable, const BattleSite& site);
  int Load();
  int Release();

  // One frame of the fight's logic, in its order: the command menu (a confirm in the analyse
  // view goes back to it), the typed attack, a fight that starts, the monster's turn and the
  // spot's drops taken. Returns the monster's turn's answer (1000 when it gave the turn back).
  int Update(const BattleStarts& starts);

  // Keys and turn flow.
  int ReadInput(bool* showHelp);
  int StartRandomBattle(int* encounterFlag, int hold);
  int StartSpecialBattle(bool* request, int hold, BattleSpotRecord* spotRecord, int cellX, int cellY);
  int BeginPlayerTurn();
  int UpdateCommandMenu();
  int BeginEnemyTurn();
  int EnterGameOver();

  // The typed attack.
  int UpdateTyping();
  int ApplyHit(SkillRecord* skill, int damage, int blowKind);

  // The typing line and the attack's texts and gauges.
  int DrawTypingLine();
  int DrawWordText();
  int DrawComboText();
  int DrawComboSprites();
  int DrawTimeGauge();

  // The enemy turn.
  int UpdateEnemyTurn();
  int DrawEnemyAttacks();
  int DrawTurnBanner();

  // The appearance message, the party panel and its level texts, the analyse view, the
  // command list with the spell icons, and the plates behind the battle's texts.
  int DrawAppear();
  int DrawPartyPanel();
  int DrawPartyText();
  int DrawAnalyze();
  int DrawAnalyzeText();
  int DrawCommandMenu();
  int DrawCommandText();
  int DrawMain();

  // The end of a fight: the monster and the victory, the result and the drops, the game
  // over, and the last battle's column, flash, falling ground and explosion (the host's 3D
  // and sprite passes call the last four).
  int DrawMonster();
  int DrawResult();
  int DrawDrops();
  int FinishBattle();
  int DrawGameOverFade();
  int DrawGameOver();
  int RenderLastBattleModel();
  int RenderGround();
  int DrawFlash();
  int DrawExplosion();

  // The two passes the hosts call.
  int DrawSprites();
  int DrawText();

  // The party member standing at a formation place, or null; never null below FormationSize.
  CharacterRecord* MemberAt(int place) const;
  int FormationSize() const;

  TypingWord word;
  CTypingEngine typing;
  int state = BATTLE_NONE;
  MonsterRecord monster;
  int magicChargePending = 0;
  bool killAssured = false;
  bool timePaused = false;
  unsigned int lastTick = 0;
  int memberTimer[kPlaces] = {0, 0, 0};
  bool confirmEndsAttack = true;
  int remainingShown = 0;
  GameConfig config;
  BattleSite site;
  int spotX = 0, spotY = 0;
  int screenId = 0;
  int* sceneRequest = nullptr;
  int keys[256] = {};

  int faceSprites[kPlaces] = {0, 0, 0};
  int plateSprite = 0, plateBackSprite = 0, plateFontSprite = 0;
  int hpYellowSprite = 0, expGreenSprite = 0, hpRedSprite = 0, edgeSprite = 0;
  int alphabetSprite = 0;
  int hpGaugeSprite = 0, hpGaugeBackSprite = 0, timeGaugeSprite = 0;
  int letterBackSprite = 0, numberSprite = 0;
  int attributeSprites[4] = {0, 0, 0, 0};  // none, fire, ice, thunder
  int menuSprite = 0, menuBackSprite = 0, analyzeBarSprite = 0;

  int buySound = 0, hp0Sound = 0, absorbSound = 0, pushSound = 0, bom02Sound = 0, bom11Sound = 0,
      selectSound = 0, startSound = 0;

  int wordFont = 0, messageFont = 0, bigFont = 0, smallFont = 0;

  int typedPos = 0;
  int confirm = 0;
  int timeLimit = 7000;
  int remaining = 0;
  int keyCorrect = 0;

  PictureSize hpGaugeBackSize, timeGaugeSize, letterBackSize, alphabetSize, numberSize;
  PictureSize attributeSizes[4];
  PictureSize menuSize, menuBackSize, analyzeBarSize;

  LetterGlyph glyphs[kGlyphs];
  // Typed letters in flight, in launch order (capacity kept between battles).
  std::vector<LetterGlyph> flyingLetters;

  CMonsterTable* monsterTable = nullptr;
  CSkillTable* skillTable = nullptr;
  CItemDb* itemDb = nullptr;
  // The running skill steps, in launch order: the monster's and the party's hit pictures.
  std::vector<SkillLevel> runningEffects;
  int keysThisTurn = 0;
  PlayerData* party = nullptr;
  int activeMember = 0;
  int hitReactVariant = 0, hitReactTimer = 0, hitReactDamage = 0;
  int direction = -1;
  int commandCursor = 0;
  std::vector<std::string> commands;
  float hitReactX = 0.0f, hitReactY = 0.0f, hitReactZ = 0.0f;
  int hitReactKind = 0;  // 0 slash, 1 blow, 2 magic
  float lastHitVariant = -1.0f;
  float lastEnemyVariant = -1.0f;
  int enemyLeadIn = 0;
  int skillLaunched = 0;
  int plateWidth = 0, plateHeight = 0;
  int edgeWidth = 0, edgeHeight = 0;
  int memberReactVariant[kPlaces] = {0, 0, 0};
  int memberReactTimer[kPlaces] = {0, 0, 0};
  int memberReactPower[kPlaces] = {0, 0, 0};
  int memberReactKind[kPlaces] = {0, 0, 0};
  int crashSound = 0;
  int crashSoundPending = 1;
  int deathDrop = 60;
  float dropOffset = 0.0f;
  int turnDelay = 100;
  FSOUND_SAMPLE* bgmBattle = nullptr;
  FSOUND_SAMPLE* bgmBoss = nullptr;
  FSOUND_SAMPLE* bgmLast = nullptr;
  int bgmChannel = -1;
  int gameOverAlpha = 0;
  int killSignalled = 0;
  int damageThisTurn = 0;
  int chargePreview = 0;
  std::vector<int> partyDamageNumbers[kPlaces];
  std::vector<int> partyDamageTimers[kPlaces];
  int blinkPhase = 0;
  int comboCountLength = 0, comboLabelLength = 0;
  int spellAttribute = 0;  // 2 無, 3 火, 4 氷, 5 雷: an index into the monster's rates
  int keysTowardBlow = 0;
  int hitsThisTurn[kPlaces] = {0, 0, 0};
  int blowCounter[kPlaces] = {0, 0, 0};
  int chosenSkill = 0;
  int attackEnded = 0;
  int totalHits[kPlaces] = {0, 0, 0};
  int goldWon = 0;
  int battleTime = 0;
  bool specialBattle = false;
  BattleSpotRecord* spot = nullptr;
  // Milliseconds between a member's own hits; -1 for a member that never strikes on its own.
  int hitInterval[kPlaces] = {0, 0, 0};
  bool lastBattle = false;

  // The last battle.
  int introTimer1 = 60, coverAlpha = 0, introTimer2 = 60, flashAlpha = 255, introTimer3 = 60;
  float risePosition = 0.0f;
  float columnScrollU = 0.0f, columnScrollV = 0.0f;
  unsigned char columnEmissive[4] = {255, 255, 215, 215};  // A, R, G, B
  float groundPosition = 0.0f, groundSpeed = 0.0f;
  bool bom02Played = false, bom11Played = false;
  int growthCounter = 0, holdCounter = 0;
  float explosionScale = 1.0f;
  int explosionAlpha = 64;
  int lastBattleModel = 0, lastBattleMaterial = 0, lastBattleTexture = 0, lastBattlePart = 0;
  int backSprite = 0;
  PictureSize backSize;
  int flashSprite = 0;
  PictureSize flashSize;
  int groundModel = 0, groundMaterial = 0, groundTexture = 0, groundPart = 0;
  int explosionSprite = 0;
  PictureSize explosionSize;

  // Played when "攻撃する" is confirmed without any word to type.
  int emptySound = 0;

 private:
  // The 23 picture ids, in field order.
  std::array<int*, 23> SpriteSlots();
  void ResetForBattle();
  void LaunchEnemySkill();
  void StrikeMember(int entry);
  void PlayGuard(int place, int memberIndex);
  // The hits the mage's charge counts now, or -1 when no one charges.
  int ChargeHits() const;
  void ReleaseSpell();
  int SpellDamage(int hits) const;
  int BladeDamage(const CharacterRecord& member) const;
  int FistDamage(const CharacterRecord& member, bool* triple) const;
  int AccessoryAttackBonus(const CharacterRecord& member) const;
  int SpellAttributeIndex() const;
  float ColumnCentre(int place) const;
  float Scale() const { return config.scaleY; }
  // The typing line's rows and start, and the height the typed letters fly down to.
  float KeyRowY() const;
  float TextRowY() const;
  float KeyLineStart() const;
  float PlateTargetY() const;
  bool InTutorial() const;
  bool InBattleTest() const;
  void DrawEffect(SkillLevel& step);
  void SetHitIntervals();
  // A text of `length` bytes centred on the screen: its left edge.
  float CentredTextX(int length) const;
  // The rows of the command list, of the active member's hit counter, and of the other
  // members' counters on their plates.
  float CommandLineY(int index) const;
  float ActiveCounterY() const;
  float OtherCounterY() const;
  // The monster's chosen skill once its name is shown in the turn's caption, or null.
  const SkillRecord* AnnouncedSkill() const;
  // The offset of a place's plate from its reaction to a blow, lowering the reaction's
  // timer; `liftScale` and `liftPower` shape the lift of a kind-2 reaction.
  void ReactionOffset(int place, float liftScale, float liftPower, float* ox, float* oy);
  // The monster's picture at its drawn size with its top left at (x, y), white at `alpha`.
  void RenderMonster(float x, float y, unsigned char alpha);
  // The top edge of the monster's picture where it stands.
  float MonsterRestingTop() const;
  void CheckVictory();
  void PayGold();
  void MarkSpotWon();
  // The number of entries (accessories and items) a battle spot gives.
  int SpotLootCount() const;
  // The analyse view's six rows (斬 打 無 火 氷 雷): whether the row's member stands in the
  // formation (and, for the spells, holds the row's skill key), and the damage one blow
  // of the row deals before its share of the monster's maximum HP is taken.
  bool AnalyzeRowOpen(int row) const;
  float AnalyzeDamage(int row) const;
  bool InFormation(int memberIndex) const;
  // A translucent plate of `bytes` cells, each cellW x cellH pixels, at (x, y).
  void DrawPlate(float x, float y, float cellW, float cellH, int bytes);
};
