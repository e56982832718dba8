/*
 * Applies the texts of the bag messages to the client copy: stacks, bag pieces, worn pieces and
 * the details map. The piece id (dId) ties the lists to the map, and explainEquip is the shared
 * way in: it stores a detail, then carries the template id into the own lists. The full detail
 * list may come in batches, which are gathered until the last has arrived and then read in one go
 * by GetEquipAllAttribute. Batch calls answer with what the caller has to do next, such as asking
 * again after begin_details_transfer with retry set.
 */
#include "items/bag_logic.h"

#include <algorithm>

#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {

// Clears the caller's list after logging, so the same list can take the next parse without its
// lines being logged twice.
void BagLogic::report(TextIssues& issues) const {
  for (const auto& line : issues) log(line);
  issues.clear();
}

// ---- Stacks ------------------------------------------------------------------------------

void BagLogic::GetBagInfoItem(std::string_view text) {
  TextIssues issues;
  // What the parser returns becomes the whole list: a stack the text does not name is gone.
  myBagItem = parse_item_stacks(text, &issues);
  report(issues);
}

// Id and bind together identify a stack, so the same item under another bind value is counted
// apart. An amount out of range is refused before the list is touched.
void BagLogic::findItem(const BagItemEntry& record, bool add) {
  if (!ranges::count(record.count)) {
    log("item stack " + std::to_string(record.id) + " changed by " + std::to_string(record.count) +
        ", out of range: nothing changed");
    return;
  }
  auto it = std::find_if(myBagItem.begin(), myBagItem.end(), [&](const BagItemEntry& e) {
    return e.id == record.id && e.bind == record.bind;
  });
  if (it == myBagItem.end()) {
    // Taking from a stack that is not held does nothing, and an added count of 0 does not leave an
    // empty stack behind.
    if (add && record.count > 0) myBagItem.push_back(record);
    return;
  }
  if (add) {
    // Both counts lie in the count range, so the sum cannot wrap.
    if (!ranges::count(it->count + record.count)) {
      log("item stack " + std::to_string(record.id) + " of " + std::to_string(it->count) +
          " cannot take " + std::to_string(record.count) + " more: kept as it was");
      return;
    }
    it->count += record.count;
  } else {
    it->count -= record.count;
    // A stack does not stay at zero or below: taking 7 from 5 gives -2 and removes the entry, so
    // the sums in QMGetBagItemCount are not pulled down by it.
    if (it->count <= 0) myBagItem.erase(it);
  }
}

void BagLogic::getNewItem(std::string_view text) {
  TextIssues issues;
  // Entries go in one by one, so two for the same stack add up: 3 and then 4 on an empty bag leave
  // one stack of 7.
  each_item_stack(text, &issues, [this](const BagItemEntry& r) { findItem(r, true); });
  report(issues);
}

void BagLogic::delItem(std::string_view text) {
  TextIssues issues;
  each_item_stack(text, &issues, [this](const BagItemEntry& r) { findItem(r, false); });
  report(issues);
}

// ---- Pieces ------------------------------------------------------------------------------

void BagLogic::GetBagInfoEquip(std::string_view text) {
  TextIssues issues;
  // Replaces the list alone; details already held stay in equipAttributeList until
  // GetEquipAllAttribute drops them.
  myBagItemEquip = parse_equip_list(text, &issues);
  report(issues);
}

std::optional<std::int64_t> BagLogic::explainEquip(std::string_view detailText) {
  TextIssues issues;
  // The id is read ahead of the full parse because it decides which record the parse writes into.
  const std::optional<std::int64_t> piece = equip_detail_piece(detailText);
  // An id of -1 counts as no piece. Letting it through would create a map record under -1.
  if (!piece || *piece == -1) {
    EquipDetail none;
    explain_equip_into(detailText, none, &issues);  // what is wrong with it, told
    report(issues);
    return std::nullopt;
  }
  // Read over the piece's record: a detail sent again reuses its room and allocates nothing.
  EquipDetail& d = equipAttributeList[*piece];
  explain_equip_into(detailText, d, &issues);
  report(issues);
  // Has to follow the parse, which fills d.id. A list entry made before its details were known
  // gets its template id here.
  referEquip(*piece, d.id);
  return piece;
}

// Both own lists are searched, and in each the first entry with the piece id is changed. A piece
// in neither is left alone, as when the detail belongs to another character.
void BagLogic::referEquip(std::int64_t pieceId, std::int64_t templateId) {
  for (auto& e : myBagItemEquip) {
    if (e.dId == pieceId) {
      e.id = templateId;
      break;
    }
  }
  for (auto& e : myWearEquipList) {
    if (e.dId == pieceId) {
      e.id = templateId;
      break;
    }
  }
}

void BagLogic::GetEquipAllAttribute(std::string_view detailListText) {
  // Read over the details held, each piece into its own record; the pieces the list does not
  // name are dropped afterwards.
  listedPieces_.clear();
  // With a text that counts as none, listedPieces_ stays empty and the erase below clears the
  // whole map, including details of another character's pieces.
  if (!bag_text_none(detailListText)) {
    each_split_piece(detailListText, '|', [this](std::string_view text) {
      if (auto piece = explainEquip(text)) listedPieces_.push_back(*piece);
      return true;
    });
  }
  // The binary search below needs sorted ids. With 10, 20 and 30 held and a list naming 30 and 10,
  // the sorted ids are 10 and 30, and 20 is dropped.
  std::sort(listedPieces_.begin(), listedPieces_.end());
  std::erase_if(equipAttributeList, [this](const auto& kv) {
    return !std::binary_search(listedPieces_.begin(), listedPieces_.end(), kv.first);
  });
}

void BagLogic::getNewEquip(std::string_view info, std::string_view bind) {
  if (bag_text_none(info) || bag_text_none(bind)) {
    if (!bag_text_none(info)) log("bag pieces pushed without their bind flags: nothing added");
    return;
  }
  auto texts = bag_split(info, '|');
  auto binds = bag_split(bind, '|');
  // Unequal lengths are logged but do not stop the push: with three details and two flags the
  // third piece is still added, with bind -1.
  if (texts.size() != binds.size()) {
    log("bag pieces pushed with " + std::to_string(texts.size()) + " details and " +
        std::to_string(binds.size()) + " bind flags");
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::optional<std::int64_t> pieceId = explainEquip(texts[k]);
    if (!pieceId) continue;
    std::optional<std::int64_t> b = k < binds.size() ? bag_int(binds[k]) : std::nullopt;
    // Built after explainEquip has stored the detail, because the template id comes from that
    // record.
    const BagEquipEntry entry{equipAttributeList[*pieceId].id, *pieceId, b.value_or(-1)};
    // A piece the bag holds already (the push received again) is brought up to date: the bag
    // lists each piece once.
    auto held = std::find_if(myBagItemEquip.begin(), myBagItemEquip.end(),
                             [&](const BagEquipEntry& e) { return e.dId == *pieceId; });
    if (held != myBagItemEquip.end()) {
      *held = entry;
    } else {
      myBagItemEquip.push_back(entry);
    }
  }
}

void BagLogic::delEquip(std::string_view pieceIds) {
  if (pieceIds.empty()) return;
  TextIssues issues;
  for (std::int64_t id : parse_id_list(pieceIds, &issues)) {
    // An id the bag does not hold, or one named twice, finds nothing and is passed over. The
    // piece's details stay in the map.
    auto it = std::find_if(myBagItemEquip.begin(), myBagItemEquip.end(),
                           [&](const BagEquipEntry& e) { return e.dId == id; });
    if (it != myBagItemEquip.end()) myBagItemEquip.erase(it);
  }
  report(issues);
}

// ---- Worn pieces -------------------------------------------------------------------------

std::vector<WornEquipEntry> BagLogic::getWearList(std::string_view text, bool own) {
  TextIssues issues;
  std::vector<WornEquipEntry> entries = parse_worn_list(text, &issues);
  report(issues);
  // Without own, the entries are just returned: neither myWearEquipList nor otherEquipList
  // changes.
  if (own) myWearEquipList = entries;
  return entries;
}

// Puts a piece into a worn slot, with piece id 0 meaning that the slot becomes empty. A filled
// slot is overwritten in place, so a slot keeps one entry.
void BagLogic::referWearList(std::int64_t pos, std::int64_t pieceId) {
  if (!worn_slot(pos)) {
    log("worn slot change for slot " + std::to_string(pos) + ", out of range: nothing changed");
    return;
  }
  auto it = std::find_if(myWearEquipList.begin(), myWearEquipList.end(),
                         [&](const WornEquipEntry& e) { return e.part == pos; });
  if (it != myWearEquipList.end()) {
    if (pieceId == 0) {
      myWearEquipList.erase(it);
    } else {
      it->dId = pieceId;
      // This is -1 while no details are held for the piece; explainEquip corrects it through
      // referEquip when they arrive.
      it->id = GetEquipTMId(pieceId);
    }
    return;
  }
  // Emptying a slot that has no entry needs no change, so 0 is kept out of the list.
  if (pieceId != 0) myWearEquipList.push_back({GetEquipTMId(pieceId), pieceId, pos});
}

void BagLogic::getOherList(std::string_view equipInfoStr, std::string_view posStr) {
  // Cleared before the texts are checked, so a character who wears nothing does not show the
  // pieces of the one viewed before.
  otherEquipList.clear();
  if (bag_text_none(equipInfoStr) || bag_text_none(posStr)) return;
  auto texts = bag_split(equipInfoStr, '|');
  auto slots = bag_split(posStr, '|');
  if (texts.size() != slots.size()) {
    log("worn pieces of character " + std::to_string(otherCharId) + " came with " +
        std::to_string(texts.size()) + " details and " + std::to_string(slots.size()) + " slots");
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::optional<std::int64_t> pieceId = explainEquip(texts[k]);
    if (!pieceId) continue;
    std::optional<std::int64_t> part = k < slots.size() ? bag_int(slots[k]) : std::nullopt;
    // A slot out of range is treated like a missing one: the piece is logged and left out of the
    // list, though its details are already stored.
    if (part && !worn_slot(*part)) part.reset();
    if (!part) {
      log("worn piece " + std::to_string(*pieceId) + " came without a slot");
      continue;
    }
    otherEquipList.push_back({equipAttributeList[*pieceId].id, *pieceId, *part});
  }
}

// ---- Details lookups ---------------------------------------------------------------------

bool BagLogic::own_piece(std::int64_t pieceId) const {
  auto same = [&](const auto& e) { return e.dId == pieceId; };
  return std::any_of(myWearEquipList.begin(), myWearEquipList.end(), same) ||
         std::any_of(myBagItemEquip.begin(), myBagItemEquip.end(), same);
}

void BagLogic::getWearIngEquipListSuitInfo(std::int64_t pieceId) {
  auto it = equipAttributeList.find(pieceId);
  // For a piece without details or with suit id -1 the suit list is left as it stands.
  if (it == equipAttributeList.end() || it->second.suitId == -1) return;
  EquipDetail& d = it->second;
  // The suit counts the pieces its owner wears: the own list for own pieces, the other
  // character's list for theirs; for a piece of nobody known, what the server sent.
  const std::vector<WornEquipEntry>* worn = nullptr;
  // Own pieces are looked for first, and a piece lying in the bag counts here too: its suit list
  // then shows what the player wears, not the piece itself.
  if (own_piece(pieceId)) {
    worn = &myWearEquipList;
  } else if (std::any_of(otherEquipList.begin(), otherEquipList.end(),
                         [&](const WornEquipEntry& e) { return e.dId == pieceId; })) {
    worn = &otherEquipList;
  }
  if (!worn) {
    // suit_sent is kept apart from suit, so the server's list can be restored after earlier
    // rebuilds.
    d.suit = d.suit_sent;
    return;
  }
  d.suit.clear();
  for (const auto& w : *worn) {
    // Uses find rather than the index operator, which would add blank records for worn pieces
    // without details. Such pieces are skipped, as their suit is unknown.
    auto held = equipAttributeList.find(w.dId);
    if (held != equipAttributeList.end() && held->second.suitId == d.suitId) {
      d.suit.push_back(w.id);
    }
  }
}

EquipDetail* BagLogic::GetEquipAttribute(std::int64_t pieceId) {
  auto it = equipAttributeList.find(pieceId);
  if (it == equipAttributeList.end()) return nullptr;  // nothing is asked: the server pushes
  // Rebuilt on each lookup, because the worn lists may have changed since the last one. The
  // returned pointer stays good until the record is erased, but its suit list is only as fresh as
  // this call.
  getWearIngEquipListSuitInfo(pieceId);
  return &it->second;
}

std::int64_t BagLogic::GetEquipTMId(std::int64_t pieceId) const {
  auto it = equipAttributeList.find(pieceId);
  return it == equipAttributeList.end() ? -1 : it->second.id;
}

std::int64_t BagLogic::GetStrengthenLv(std::int64_t pieceId) const {
  auto it = equipAttributeList.find(pieceId);
  return it == equipAttributeList.end() ? -1 : it->second.enhancedLevel;
}

// ---- The all-details transfer ------------------------------------------------------------

void BagLogic::begin_details_transfer(bool retry) {
  // A fresh request gets its full number of attempts back. A retry keeps both records, otherwise a
  // transfer that keeps failing would be asked for without end.
  if (!retry) {
    batch_retries_ = 0;
    batch_reasked_ = false;
  }
  if (batch_counter_ > 0) {
    log("equipment details: a transfer ended after " + std::to_string(batch_counter_) + " of " +
        std::to_string(batch_expected_) + " batches and was dropped");
  }
  reset_transfer();
}

// Leaves the retry count and the asked-again flag alone, since they span several transfers.
void BagLogic::reset_transfer() {
  batch_buffer_.clear();
  // clear alone would keep the room of the largest transfer, which can come to about 1 MB.
  batch_buffer_.shrink_to_fit();
  batch_counter_ = 0;
  batch_expected_ = 0;
  batch_failed_ = false;
}

DetailBatch BagLogic::drop_transfer(const std::string& why) {
  log("equipment details: " + why + ": the transfer is dropped and the details held stay");
  // Closed at once: a count left in force would swallow the batches of the next transfer.
  reset_transfer();
  return ask_once();
}

// The flag falls again when a transfer is replaced or when begin_details_transfer runs without
// retry, so the limit of one holds only if the caller passes retry on AskAgain.
DetailBatch BagLogic::ask_once() {
  if (batch_reasked_) {
    log("equipment details: already asked again once; the details held stay");
    return DetailBatch::GiveUp;
  }
  batch_reasked_ = true;
  return DetailBatch::AskAgain;
}

DetailBatch BagLogic::close_quiet_transfer(std::int64_t now) {
  // A counter of 0 means no batch has arrived, so a request still waiting for its first batch is
  // not closed here. With the last batch at 10000 ms, 12999 still gives Pending and 13000 closes
  // the transfer.
  if (batch_counter_ == 0 || now - batch_last_ms_ < kQuietMs) return DetailBatch::Pending;
  log("equipment details: no batch for " + std::to_string(now - batch_last_ms_) + " ms after " +
      std::to_string(batch_counter_) + " of " + std::to_string(batch_expected_) +
      " batches; the transfer is closed");
  reset_transfer();
  return ask_once();
}

DetailBatch BagLogic::on_details_batch(std::int64_t result, std::string_view info,
                                       std::int64_t batchCount, std::int64_t now) {
  // Failed batches restart the quiet period too, since they show that the transfer is still
  // running.
  batch_last_ms_ = now;
  const bool counted = batchCount >= 1;
  // The counter doubles as the mark of a running transfer: at 0 this batch opens a new one and
  // sets its expected length.
  if (batch_counter_ == 0) {
    batch_expected_ = counted ? batchCount : 0;
    if (!counted && result == 0) {
      log("equipment details: batch count " + std::to_string(batchCount) + " read as one batch");
      batch_expected_ = 1;
    } else if (!counted) {
      // A failed batch without its count leaves the transfer's length open: asking again now
      // would mix the transfer's later batches into the new one. Its later batches say how
      // long it is; until then nothing is asked.
      log("equipment details: a failed first batch without a batch count; waiting for the "
          "transfer's count");
    }
  } else if (batch_expected_ == 0 && counted) {
    batch_expected_ = batchCount;
  } else if (counted && batchCount != batch_expected_) {
    // A differing count is only logged; the length settled first decides when the transfer ends.
    log("equipment details: batch " + std::to_string(batch_counter_ + 1) + " says " +
        std::to_string(batchCount) + " batches, the transfer said " +
        std::to_string(batch_expected_));
  }
  // Counted before the result is looked at, so a failed batch still brings the transfer closer to
  // its end.
  ++batch_counter_;
  // A transfer of one batch is read where it stands, not copied into the buffer.
  const bool whole = batch_counter_ == 1 && batch_expected_ == 1;
  if (batch_expected_ > kMaxDetailBatches) {
    return drop_transfer(std::to_string(batch_expected_) + " batches exceed the bound of " +
                         std::to_string(kMaxDetailBatches));
  }
  // Bounds a transfer whose length stays unknown: the 1024th batch is still taken, the 1025th
  // drops it.
  if (batch_expected_ == 0 && batch_counter_ > kMaxDetailBatches) {
    return drop_transfer("no batch count after " + std::to_string(batch_counter_) + " batches");
  }
  if (result != 0) {
    log("equipment details: batch " + std::to_string(batch_counter_) + " failed with " +
        std::to_string(result));
    // The transfer runs on to its last batch before the failure is answered, so that a new request
    // does not mix with batches still on their way.
    batch_failed_ = true;
  } else if (batch_buffer_.size() + info.size() > kMaxDetailBytes) {
    // The size is tested before appending, so the buffer does not pass the bound of 1,032,192
    // bytes: 1,000,000 held and 40,000 more are refused.
    return drop_transfer(std::to_string(batch_buffer_.size() + info.size()) +
                         " bytes exceed the bound of " + std::to_string(kMaxDetailBytes));
  } else if (!whole) {
    batch_buffer_.append(info);
  }
  if (batch_expected_ == 0 || batch_counter_ < batch_expected_) return DetailBatch::Pending;

  // The transfer is over: the next batch starts a new one.
  const bool failed = batch_failed_;
  // The flag and the text have to be taken out first, because reset_transfer wipes both.
  std::string joined = whole ? std::string() : std::move(batch_buffer_);
  reset_transfer();
  if (failed) {
    // A lost part may have cut a detail text in two: nothing of this transfer is used.
    if (batch_retries_ >= kDetailRetries) {
      // Failures one to three in a row return AskAgain and the fourth gives up, provided each new
      // request was begun with retry set.
      log("equipment details: kept the details held after " + std::to_string(batch_retries_) +
          " failed transfers");
      batch_retries_ = 0;
      return DetailBatch::GiveUp;
    }
    ++batch_retries_;
    return DetailBatch::AskAgain;
  }
  batch_retries_ = 0;
  batch_reasked_ = false;
  // A single batch is read straight from the caller's text, which therefore has to stay valid
  // during this call.
  GetEquipAllAttribute(whole ? info : std::string_view(joined));
  return DetailBatch::Replaced;
}

// ---- Counts ------------------------------------------------------------------------------

std::int64_t BagLogic::QMGetBagItemCount(std::int64_t itemId) const {
  std::int64_t n = 0;
  for (const auto& e : myBagItem) {
    // Stacks of the same id with different bind values are added together.
    if (e.id == itemId) n += e.count;
  }
  return n;
}

// Counts worn pieces along with those in the bag. A piece whose template id is still -1 is not
// found under its real template until its details arrive.
std::int64_t BagLogic::QMGetEquipCount(std::int64_t templateId) const {
  auto n = std::count_if(myBagItemEquip.begin(), myBagItemEquip.end(),
                         [&](const BagEquipEntry& e) { return e.id == templateId; });
  n += std::count_if(myWearEquipList.begin(), myWearEquipList.end(),
                     [&](const WornEquipEntry& e) { return e.id == templateId; });
  return n;
}

}  // namespace qm
