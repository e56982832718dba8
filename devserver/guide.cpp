/*
 * Answers the client's guide and assistant requests from the fields of GuideService. A reported
 * record is parsed, stored under its guide id and sent back by the next query, and the text
 * commands write the same fields, so their effect shows in the next reply. The handlers capture
 * the service's pointer, so it must outlive the gateway's use of them.
 */
#include "devserver/guide.h"

#include <sstream>

#include "runtime/util.h"

namespace qm::devserver {
namespace {

constexpr int kGuideQuery = 3500;
constexpr int kGuideList = 3501;
constexpr int kGuideReport = 3502;
constexpr int kGuideReportReply = 3503;
constexpr int kHelperQuery = 3750;
constexpr int kHelperReply = 3751;

// "13,2" as guide and step; none when it is not that.
std::optional<std::pair<int, int>> record_of(std::string_view text) {
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto g = whole_number<int>(text.substr(0, comma));
  auto s = whole_number<int>(text.substr(comma + 1));
  // A guide id starts at 1 but a step may be 0, so "13,0" is a record and "0,2" is not.
  if (!g || !s || *g <= 0 || *s < 0) return std::nullopt;
  return std::pair{*g, *s};
}

}  // namespace

void GuideService::serve_on(Gateway& g) {
  g.on(kGuideQuery, [this](Gateway& gw, const Received& r) {
    std::string list;
    // The map walks in order of guide id, so records 13 at step 2 and 4 at step 1 give "4,1|13,2".
    for (const auto& [id, step] : records) {
      if (!list.empty()) list += "|";
      list += std::to_string(id) + "," + std::to_string(step);
    }
    gw.send(r.conn, kGuideList, {{"newGuidestr", Value(list)}, {"result", Value(0)}});
  });
  g.on(kGuideReport, [this](Gateway& gw, const Received& r) {
    const std::string code = r.s("newcode");
    // Kept before it is parsed or refused, so reports also holds the malformed and refused ones.
    reports.push_back(code);
    auto rec = record_of(code);
    const bool ok = rec && !refuse;
    if (ok) records[rec->first] = rec->second;
    gw.send(r.conn, kGuideReportReply, {{"result", Value(ok ? 0 : -1)}});
  });
  g.on(kHelperQuery, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, kHelperReply, {{"modulestr", Value(helper_progress)}, {"errCode", Value(0)}});
  });
}

bool GuideService::knows(const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  words >> verb;
  return verb == "guide-records" || verb == "guide-refuse" || verb == "helper";
}

std::optional<std::string> GuideService::command(const std::string& c) {
  std::istringstream words(c);
  std::string verb, arg;
  words >> verb >> arg;
  if (verb == "guide-refuse" && (arg == "on" || arg == "off")) {
    refuse = arg == "on";
    return std::nullopt;
  }
  if (verb == "guide-records" && !arg.empty()) {
    // Built aside, so a bad piece returns its reason with the old records untouched; "-" leaves
    // this empty and clears them.
    std::map<int, int> kept;
    if (arg != "-") {
      std::istringstream pieces(arg);
      for (std::string piece; std::getline(pieces, piece, '|');) {
        auto rec = record_of(piece);
        if (!rec) return "\"" + piece + "\": a record is GUIDE,STEP";
        kept[rec->first] = rec->second;
      }
    }
    records = std::move(kept);
    return std::nullopt;
  }
  if (verb == "helper" && !arg.empty()) {
    helper_progress = arg;
    return std::nullopt;
  }
  return "\"" + c + "\": guide-records TEXT|-, guide-refuse on|off, helper TEXT";
}

}  // namespace qm::devserver
