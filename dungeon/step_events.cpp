// What the map objects do: a push forward raises the stairs prompts and opens boxes and
// doors, every arrival records the objects next to the party and requests a battle spot's
// fight. Keys are tested, never used up.
#include <algorithm>

#include "core/grid_geometry.h"
#include "data/sort_orders.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"

namespace {

// The entry of `key`, added as {x, y, seen} when missing.
template <class Entry>
Entry& EntryAt(CellMap<Entry>& progress, int key, int x, int y) {
  // try_emplace leaves an existing entry alone, so its done and extra survive later visits. Only a
  // new entry gets its cell and seen.
  auto [it, added] = progress.try_emplace(key);
  if (added) {
    it->second.x = x;
    it->second.y = y;
    it->second.seen = true;
  }
  return it->second;
}

template <class Entry>
bool IsDone(const CellMap<Entry>& progress, int key) {
  auto it = progress.find(key);
  // A missing entry counts as not done.
  return it != progress.end() && it->second.done;
}

}  // namespace

// A negative id needs no key. Otherwise the party must hold the key, and it is never removed.
bool CDungeonScene::KeyAtHand(int keyId) const { return keyId < 0 || party->keys.count(keyId) != 0; }

void CDungeonScene::ForwardEvent(CDungeon& dungeon) {
  // This is the cell in front of the party.
  const int x = cellX + kGridStepX[facing], y = cellY + kGridStepY[facing];
  if (!InGrid(x, y)) return;
  const CMapData& map = dungeon.mapData;
  const int key = CellKey(x, y);
  auto type = map.objectTypes.find(key);
  if (type == map.objectTypes.end()) return;
  // front is the side facing the party, so an object whose side equals front is approached from
  // that side. For example, facing 0 gives front 2.
  const int front = (facing + 2) % 4;
  switch (type->second) {
    case MAPOBJ_STAIRS_UP:
    case MAPOBJ_STAIRS_DOWN: {
      // The tutorial's floor has no floor above or below it.
      if (dungeon.requestedFloor == 0) break;
      auto it = map.stairs.find(key);
      // Stairs answer only from their own side. The record is copied so the prompt keeps it.
      if (it == map.stairs.end() || it->second.side != front) break;
      stairsRecord = it->second;
      (type->second == MAPOBJ_STAIRS_UP ? upStairsPrompt : downStairsPrompt) = 1;
      break;
    }
    case MAPOBJ_TREASURE: {
      auto it = map.treasureBoxes.find(key);
      if (it == map.treasureBoxes.end() || it->second.side != front) break;
      treasureRecord = it->second;
      OpenTreasure(dungeon, key);
      break;
    }
    case MAPOBJ_DOOR2: {
      auto it = map.doors.find(key);
      if (it == map.doors.end()) break;
      // From the front the locked door is tried. From behind, where its side equals the party's
      // facing, a door that is still shut only shows the no-keyhole message.
      if (it->second.side == front) {
        doorRecord = it->second;
        OpenLockedDoor(dungeon, key);
      } else if (it->second.side == facing && !IsDone(map.doorProgress[ProgressIndex(dungeon.requestedFloor)], key)) {
        doorMessage = DOOR_NO_KEYHOLE;
      }
      break;
    }
    case MAPOBJ_DOOR3: {
      auto it = map.doors.find(key);
      // A plain door opens from either of these two sides.
      if (it == map.doors.end() || (it->second.side != front && it->second.side != facing)) break;
      doorRecord = it->second;
      OpenPlainDoor(dungeon, key);
      break;
    }
    default:
      break;  // warps act on arrival, battle spots in CheckBattleSpot
  }
}

void CDungeonScene::OpenTreasure(CDungeon& dungeon, int key) {
  auto& progress = dungeon.mapData.treasureProgress[ProgressIndex(dungeon.requestedFloor)];
  if (IsDone(progress, key)) {
    treasureMessage = TREASURE_ALREADY_OPEN;
    return;
  }
  // The entry is made before the key check, so a locked box is still recorded and gets its minimap
  // marker.
  ProgressEntryEx& entry = EntryAt(progress, key, treasureRecord.x, treasureRecord.y);
  if (!KeyAtHand(treasureRecord.keyId)) {
    treasureMessage = TREASURE_LOCKED;
    return;
  }
  // One thing: the first accessory if the box lists any, else the first item; an empty
  // box gives nothing and still counts as opened.
  if (!treasureRecord.accessories.empty()) {
    party->accessories.push_back(AccessoryEntry{treasureRecord.accessories.front().record, 1, 0});
    std::sort(party->accessories.begin(), party->accessories.end(), AccessoryEntryGreater);
  } else if (!treasureRecord.items.empty()) {
    const InventoryEntry& gift = treasureRecord.items.front();
    party->items.push_back(InventoryEntry{gift.record, 1});
    if (const ItemRecord* item = gift.As<ItemRecord>()) {
      // A category 2 item also enters the key set by its id, which is where KeyAtHand looks.
      // Category 3 with slot 0 to 3 makes that skill icon opaque in the help bar.
      if (item->category == 2) party->keys.try_emplace(item->id, item);
      if (item->category == 3 && item->skillKeySlot >= 0 && item->skillKeySlot <= 3)
        party->skillKeys[item->skillKeySlot] = true;
    }
    std::sort(party->items.begin(), party->items.end(), LessByTwoKeys);
  }
  entry.done = true;
  // The message depends only on whether the box asks for a key.
  treasureMessage = treasureRecord.keyId < 0 ? TREASURE_OPENED : TREASURE_KEY_USED;
}

void CDungeonScene::OpenLockedDoor(CDungeon& dungeon, int key) {
  auto& progress = dungeon.mapData.doorProgress[ProgressIndex(dungeon.requestedFloor)];
  // A door already opened does nothing and sets no message.
  if (IsDone(progress, key)) return;
  ProgressEntryEx& entry = EntryAt(progress, key, doorRecord.x, doorRecord.y);
  if (!KeyAtHand(doorRecord.keyId)) {
    doorMessage = DOOR_LOCKED;
    return;
  }
  entry.done = true;
  // Sets the door's cell to 0, the same change ReopenDoors makes when the floor is loaded again.
  dungeon.mapData.cellType[doorRecord.x * kGridSize + doorRecord.y] = 0;
  doorMessage = doorRecord.keyId < 0 ? DOOR_OPENED : DOOR_KEY_USED;
}

void CDungeonScene::OpenPlainDoor(CDungeon& dungeon, int key) {
  auto& progress = dungeon.mapData.doorProgress[ProgressIndex(dungeon.requestedFloor)];
  if (IsDone(progress, key)) return;
  EntryAt(progress, key, doorRecord.x, doorRecord.y).done = true;
  dungeon.mapData.cellType[doorRecord.x * kGridSize + doorRecord.y] = 0;
  doorMessage = DOOR_OPENED;
}

void CDungeonScene::ScanNeighbours(CDungeon* dungeon) {
  if (!dungeon) return;
  CMapData& map = dungeon->mapData;
  const int floor = dungeon->requestedFloor;
  const int slot = ProgressIndex(floor);
  // The four neighbours are y - 1, y + 1, x - 1 and x + 1. Objects are recorded whichever way the
  // party faces.
  const int neighbours[4][2] = {{cellX, cellY - 1}, {cellX, cellY + 1}, {cellX - 1, cellY}, {cellX + 1, cellY}};
  for (const auto& [x, y] : neighbours) {
    const int key = CellKey(x, y);
    auto type = map.objectTypes.find(key);
    if (type == map.objectTypes.end()) continue;
    switch (type->second) {
      case MAPOBJ_WARP: EntryAt(map.warpProgress[slot], key, x, y); break;
      case MAPOBJ_BATTLE: EntryAt(map.spotProgress[slot], key, x, y); break;
      case MAPOBJ_STAIRS_UP:
      case MAPOBJ_STAIRS_DOWN: {
        // Floor 0 records no stairs. Stairs already recorded are skipped, so their extra and the
        // deepest floor are set only the first time.
        if (floor == 0 || map.stairsProgress[slot].count(key)) break;
        const bool down = type->second == MAPOBJ_STAIRS_DOWN;
        EntryAt(map.stairsProgress[slot], key, x, y).extra = down ? 1 : 0;
        // The deepest floor reached stays one of the four.
        if (down) party->deepestFloor = std::clamp(std::max(party->deepestFloor, floor + 1), 1, kDungeonFloors);
        break;
      }
      case MAPOBJ_TREASURE: EntryAt(map.treasureProgress[slot], key, x, y); break;
      case MAPOBJ_DOOR2:
      case MAPOBJ_DOOR3: EntryAt(map.doorProgress[slot], key, x, y); break;
      default: break;
    }
  }
}

void CDungeonScene::CheckBattleSpot(CDungeon* dungeon) {
  if (!dungeon) return;
  CMapData& map = dungeon->mapData;
  const int key = CellKey(cellX, cellY);
  auto it = map.battleSpots.find(key);
  if (it == map.battleSpots.end()) return;
  auto& progress = map.spotProgress[ProgressIndex(dungeon->requestedFloor)];
  // Only a spot not yet done raises the request. This method never marks it done, so the fight is
  // requested on every arrival until the entry's done is set.
  if (IsDone(progress, key)) return;
  spotBattlePending = true;
  // spotRecord points at the stored spot, while the other events keep copies.
  spotRecord = &it->second;
  EntryAt(progress, key, cellX, cellY);
}
