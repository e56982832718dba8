// The client copy of the bag and worn equipment, with the details of every piece, and the
// operations through which the bag messages change it. Other features read the five records
// directly and never write them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/bag_records.h"
#include "items/bag_text.h"
#include "runtime/due.h"

namespace qm {

// What the end of one batch of the all-details transfer asks of the caller.
enum class DetailBatch {
  Pending,   // more batches are to come
  Replaced,  // the transfer is complete and the details were replaced
  AskAgain,  // a batch failed: the transfer was dropped and must be asked for again
  GiveUp,    // batches kept failing: the details held stay as they were
};

class BagLogic {
 public:
  // Every line about a text the copy could not read goes to log.
  using LogFn = std::function<void(const std::string&)>;
  explicit BagLogic(LogFn log = {}) : log_(std::move(log)) {}

  // ---- The copy ------------------------------------------------------------------------
  std::vector<BagItemEntry> myBagItem;
  std::vector<BagEquipEntry> myBagItemEquip;
  std::vector<WornEquipEntry> myWearEquipList;
  std::vector<WornEquipEntry> otherEquipList;
  std::map<std::int64_t, EquipDetail> equipAttributeList;
  // Whose worn pieces otherEquipList holds (-1: nobody asked yet).
  std::int64_t otherCharId = -1;

  // ---- Stacks --------------------------------------------------------------------------
  void GetBagInfoItem(std::string_view text);
  void findItem(const BagItemEntry& record, bool add);
  void getNewItem(std::string_view text);
  void delItem(std::string_view text);

  // ---- Pieces --------------------------------------------------------------------------
  void GetBagInfoEquip(std::string_view text);
  // Parses and stores one detail text; returns the piece id, or none when it names none.
  std::optional<std::int64_t> explainEquip(std::string_view detailText);
  void referEquip(std::int64_t pieceId, std::int64_t templateId);
  void GetEquipAllAttribute(std::string_view detailListText);
  void getNewEquip(std::string_view info, std::string_view bind);
  void delEquip(std::string_view pieceIds);

  // ---- Worn pieces ---------------------------------------------------------------------
  // The parsed entries; they replace myWearEquipList when own.
  std::vector<WornEquipEntry> getWearList(std::string_view text, bool own);
  void referWearList(std::int64_t pos, std::int64_t pieceId);
  // Replaces otherEquipList from a 5033 reply whose result was 0.
  void getOherList(std::string_view equipInfoStr, std::string_view posStr);

  // ---- Details lookups -------------------------------------------------------------------
  // The held record with its suit list rebuilt from the worn list of the piece's owner, or
  // nullptr when no details are held.
  EquipDetail* GetEquipAttribute(std::int64_t pieceId);
  void getWearIngEquipListSuitInfo(std::int64_t pieceId);
  // The template id / strengthen level of the held details, -1 when none are held.
  std::int64_t GetEquipTMId(std::int64_t pieceId) const;
  std::int64_t GetStrengthenLv(std::int64_t pieceId) const;

  // ---- The all-details transfer, in batches ------------------------------------------------
  // Starts a transfer: the buffer and the counter start anew. Called whenever the details of
  // all own pieces are asked for; retry marks the asking again after a failed transfer.
  void begin_details_transfer(bool retry = false);
  // now: the time of arrival in ms, by which a transfer that falls silent is closed.
  DetailBatch on_details_batch(std::int64_t result, std::string_view info, std::int64_t batchCount,
                               std::int64_t now = 0);
  // Closes a transfer that has had no batch for kQuietMs (a lone failed batch without its
  // count, or one whose later batches were lost); AskAgain when it is to be asked for again.
  DetailBatch close_quiet_transfer(std::int64_t now);
  void quiet_transfer_due(FrameDue& due) const {
    if (batch_counter_ != 0) due.at(batch_last_ms_ + kQuietMs);
  }
  static constexpr std::int64_t kQuietMs = 3000;
  // Asking again after a failed batch stops after this many tries in a row.
  static constexpr int kDetailRetries = 3;
  // A transfer holds at most the details of what a bag and the worn list can hold: 50 pages
  // of 20 pieces and 8 worn pieces, each detail text within 1 KiB. A transfer beyond either
  // bound is dropped, logged, and the details held stay; it is asked for again once.
  static constexpr std::size_t kMaxDetailBytes = (50 * 20 + 8) * 1024;
  static constexpr std::int64_t kMaxDetailBatches = 1024;
  int detail_batches_seen() const { return batch_counter_; }
  std::size_t batch_bytes_held() const { return batch_buffer_.size(); }

  // Counts over the copy.
  std::int64_t QMGetBagItemCount(std::int64_t itemId) const;
  std::int64_t QMGetEquipCount(std::int64_t templateId) const;

 private:
  void report(TextIssues& issues) const;
  void log(const std::string& line) const {
    if (log_) log_(line);
  }
  bool own_piece(std::int64_t pieceId) const;
  void reset_transfer();
  DetailBatch drop_transfer(const std::string& why);
  // AskAgain the first time since the last transfer that was asked or replaced, then GiveUp.
  DetailBatch ask_once();

  std::vector<std::int64_t> listedPieces_;  // GetEquipAllAttribute's, kept for its room
  LogFn log_;
  std::string batch_buffer_;
  int batch_counter_ = 0;
  std::int64_t batch_expected_ = 0;
  bool batch_failed_ = false;
  int batch_retries_ = 0;
  std::int64_t batch_last_ms_ = 0;
  bool batch_reasked_ = false;  // a dropped or silent transfer was asked for again
};

}  // namespace qm
