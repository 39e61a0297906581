// The shop: buy or back; a category; its list of everything on sale, owned entries
// included; and the purchase prompt. The shop sells nothing the party already owns.
#include <algorithm>

#include "core/key_rules.h"
#include "data/item_db.h"
#include "scenes/town_item_kinds.h"
#include "scenes/town_scene.h"

// Handles the innermost open layer only and returns: the purchase prompt over the list, then the
// list, then the category choice, then the buy/back pair. A confirm therefore acts on one layer a
// frame, and up or down in the prompt just toggles yes and no.
void CTownScene::UpdateShop(int*) {
  const bool vertical = direction == DIR_UP || direction == DIR_DOWN;
  if (listOpen && buyPromptOpen) {
    if (confirmPressed) {
      // Cursor 1 is "no" and only closes the prompt. Cursor 0 goes through ConfirmPurchase, which
      // checks the entry and the gold again.
      if (yesNoCursor == 1) {
        Play(backSound);
        buyPromptOpen = 0;
        yesNoCursor = 0;
      } else {
        ConfirmPurchase();
      }
    } else if (vertical) {
      Play(cursorSound);
      yesNoCursor = (yesNoCursor + 1) % 2;
    }
    return;
  }
  if (listOpen) {
    if (confirmPressed) {
      ConfirmShopEntry();
    } else {
      // A vertical key hides the last refusal message before ScrollList handles the key.
      if (vertical) shopMessageShown = 0;
      ScrollList();
    }
    return;
  }
  if (selectOpen) {
    if (!confirmPressed && vertical) {
      Play(cursorSound);
      // Up adds kShopCategories - 1, which is one step back modulo 5. From 0, (0 + 4) % 5 = 4
      // wraps to the last category, and down from 4 gives 0.
      kindCursor = (kindCursor + (direction == DIR_UP ? kShopCategories - 1 : 1)) % kShopCategories;
    }
    // Runs every frame of the category choice, so listCount and shopNotOwnedCount always match the
    // highlighted category when the confirm is tested below.
    PrepareShopList();
    if (!confirmPressed) return;
    // A category with no entries, or with every entry owned, refuses to open its list.
    if (shopNotOwnedCount > 0) {
      Play(confirmSound);
      listOpen = 1;
      buyPromptOpen = 0;
      listScroll = listRow = 0;
      shopMessageShown = 0;
    } else {
      Play(errorSound);
    }
    return;
  }
  if (confirmPressed) {
    if (subCursor == 0) {
      Play(confirmSound);
      kindCursor = 0;
      selectOpen = 1;
    } else {
      Play(backSound);
      BackShop();
    }
  } else if (direction == DIR_LEFT || direction == DIR_RIGHT) {
    Play(cursorSound);
    // Left and right both toggle subCursor between 0 (buy) and 1 (back).
    subCursor = (subCursor + 1) % 2;
  }
}

// The highlighted category's list size and how many of its entries are still for sale.
void CTownScene::PrepareShopList() {
  const TownItemKindRow& kind = TownItemKind(kindCursor);
  listCount = kind.shopCount(*itemDb);
  int owned = 0;
  // `owns` is the kind's PlayerData member function. For example, 6 entries with 2 owned give
  // shopNotOwnedCount 4.
  for (int i = 0; i < listCount; ++i) owned += (party->*kind.owns)(kind.shopEntry(*itemDb, i).id) ? 1 : 0;
  shopNotOwnedCount = listCount - owned;
}

void CTownScene::ConfirmShopEntry() {
  const TownItemKindRow& kind = TownItemKind(kindCursor);
  // The absolute index of the highlighted entry: the scroll offset plus the visible row.
  const int entry = listScroll + listRow;
  if (entry < 0 || entry >= kind.shopCount(*itemDb)) return;
  const InventoryRecord& record = kind.shopEntry(*itemDb, entry);
  const bool owned = (party->*kind.owns)(record.id);
  // sortKey serves as the price. Equal gold is enough, so a price of 100 with 100 gold opens the
  // prompt.
  if (!owned && record.sortKey <= party->gold) {
    Play(confirmSound);
    buyPromptOpen = 1;
    yesNoCursor = 0;
    return;
  }
  Play(errorSound);
  shopMessageShown = 1;
  // An owned entry reports ownership even when the gold would also fall short.
  shopMessage = owned ? "既に所持しています。" : "GOLDが足りません。";
}

// The bought record is the full table's record with the entry's id; a shop entry whose id
// the table lacks is refused.
void CTownScene::ConfirmPurchase() {
  // The prompt closes before any check, so a refused purchase also leaves the player on the list.
  buyPromptOpen = 0;
  yesNoCursor = 0;
  const TownItemKindRow& kind = TownItemKind(kindCursor);
  const int entry = listScroll + listRow;
  const InventoryRecord* record =
      entry >= 0 && entry < kind.shopCount(*itemDb) ? kind.fullRecord(*itemDb, kind.shopEntry(*itemDb, entry).id)
                                                    : nullptr;
  if (record == nullptr || record->sortKey > party->gold) {
    Play(errorSound);
    return;
  }
  Play(buySound);
  std::vector<InventoryEntry>& owned = party->*kind.owned;
  // The new entry holds a pointer into the full table with count 1. The sort then keeps the owned
  // list in the kind's order.
  owned.push_back(InventoryEntry{record, 1});
  std::sort(owned.begin(), owned.end(), kind.order);
  // The check above keeps price ≤ gold, so the gold cannot go negative here.
  party->gold -= record->sortKey;
}

// Each back closes one layer, innermost first. Closing the list also resets its scroll and row,
// and only the last level closes the submenu.
void CTownScene::BackShop() {
  if (buyPromptOpen) {
    buyPromptOpen = 0;
    yesNoCursor = 0;
  } else if (listOpen) {
    listOpen = listScroll = listRow = 0;
  } else if (selectOpen) {
    selectOpen = 0;
  } else {
    submenuOpen = 0;
  }
}
