// The two party loaders, and the tutorial party's growth to its level.
#include <algorithm>

#include "core/scene_id.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "data/party_file.h"
#include "data/party_rules.h"
#include "data/sort_orders.h"
#include "dungeon/dungeon.h"
#include "scenes/new_game_scene.h"
#include "scenes/tutorial_party.h"

namespace {

struct TutorialPartyContext {
  PlayerData* party = nullptr;
  CDungeon* dungeon = nullptr;
  CItemDb* itemDb = nullptr;
} g_TutorialParty;

// What both loaders empty: the formation, everything owned, the floor's objects and the
// progress of every floor, and the accessory flag.
void ResetOwned(PlayerData& party, CDungeon* dungeon) {
  ClearOwned(party);
  if (dungeon) {
    dungeon->mapData.ClearObjects();
    dungeon->mapData.ClearProgress();
  }
}

// Applies the file's records and brings the members it gave into bounds. A refused file is
// named on stderr; the records of one that decrypts to no text are applied all the same.
void ReadPartyFile(const char* path, PartyLine kind, const CItemDb& itemDb, PlayerData& party) {
  CCryptTextFile file;
  file.Load(path);
  file.ReportRefusal();
  RecordFields* fields = nullptr;
  int number = 0;
  for (; file.ReadRecord(&fields) == 0; ++number) ApplyPartyFileRecord(number, *fields, kind, itemDb, party);
  file.Close();
  for (int i = 0; i < number && i < 3; ++i) KeepMemberInBounds(party.members[i]);
}

}  // namespace

void CNewGameScene::LoadNewPlayer() {
  if (!party) return;
  ResetOwned(*party, dungeon);
  for (int i = 0; i < 3; ++i) party->memberFlags[i] = 0;
  party->gold = 0;
  party->deepestFloor = 1;
  if (itemDb) ReadPartyFile("Data\\Player\\NewPlayer.csv", PartyLine::kNewParty, *itemDb, *party);
}

void LoadTutorialPlayer() {
  PlayerData* party = g_TutorialParty.party;
  if (!party) return;
  ResetOwned(*party, g_TutorialParty.dungeon);
  party->formation = {0, 1, 2};
  for (int i = 0; i < 3; ++i) party->memberFlags[i] = 1;
  if (g_TutorialParty.itemDb) ReadPartyFile("Data\\Player\\TutorialPlayer.csv", PartyLine::kTutorialParty, *g_TutorialParty.itemDb, *party);
}

void SetupTutorialParty(int /*screenId*/, PlayerData* party, CDungeon* dungeon) {
  g_TutorialParty = {party, dungeon, &g_ItemDb};
  LoadTutorialPlayer();
  if (!party) return;
  std::sort(party->accessories.begin(), party->accessories.end(), AccessoryEntryGreater);
  const bool tutorial = g_Scene == SCENE_TUTORIAL;
  for (int i = 0; i < 4; ++i) party->skillKeys[i] = i == 0 || !tutorial;
  // The members come in bounds from the file; growing to the level may take them out again.
  for (CharacterRecord& m : party->members) {
    const int level = m.level;
    m.maxHp = GrowStat(m.maxHp, m.hpGrowth, level);
    m.hp = m.maxHp;
    m.UpdateExpThresholds();
    m.exp = m.levelStartExp;
    m.attack = GrowStat(m.attack, m.attackGrowth, level);
    m.magic = GrowStat(m.magic, m.magicGrowth, level);
    m.physicalDefence = GrowStat(m.physicalDefence, m.physicalDefenceGrowth, level);
    m.magicDefence = GrowStat(m.magicDefence, m.magicDefenceGrowth, level);
    KeepMemberInBounds(m);
  }
}
