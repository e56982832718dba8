/*
 * Builds the static quest rows as two lists, one for main and branch tasks and one for daily
 * tasks, and answers lookups by id over them. Each list is built on the first call that needs it
 * and then lives to the end of the program, so the row pointers and spans handed out stay valid.
 * Lookups are binary searches, so both builders must push their rows in ascending id order.
 * task_gettable picks the list from the id's block, while the daily reward base is computed from
 * the level and not stored.
 */
#include "quests/task_data.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace qm::quests {
namespace {

// A row with its id, name and description; every other column starts at its default.
TaskRow row(int id, std::string name, std::string desc) {
  TaskRow r{};
  r.id = id;
  r.name = std::move(name);
  r.desc = std::move(desc);
  return r;
}

// The fields second and fourth get the same 2 and 10000 in every entry built here; only id and
// count vary. one(30002, 2) gives {30002, 2, 2, 10000}, where the last 2 is the count.
std::vector<RewardItem> one(std::int64_t id, std::int64_t count = 1) {
  return {RewardItem{id, 2, count, 10000}};
}

TaskRow main_row(int id, std::string name, std::string desc, int type,
                 std::vector<std::int64_t> target, int count, std::string targetDesc) {
  TaskRow r = row(id, std::move(name), std::move(desc));
  r.taskCatalog = CATALOG_MAIN_TASK;
  r.taskType = type;
  r.target = std::move(target);
  r.targetCount = count;
  r.targetDesc = std::move(targetDesc);
  // The first task has no predecessor. Each later one names the id just below its own, so 1002
  // gets 1001. Main ids therefore have to stay consecutive: a gap would leave a preTaskId that
  // matches no row.
  if (id > 1001) r.preTaskId = id - 1;
  return r;
}

// The main chain leads from the pond of the tutorial dungeon through the bandits' stronghold
// to the city, then through the first dungeons of the map; branch tasks open beside it and two
// daily tasks come back every day. Talk tasks name NPCs that stand where the player is sent:
// 池中女子 and 元芳 (20002) in the tutorial dungeon, 元芳 (20016) and 吕洞宾 in the city. The
// tutorial's tasks (1001-1007, its master the last) give the experience that brings a new
// character to the level the chain asks next (5), and no task given there is done elsewhere
// but the chain's next, so that the tutorial is over with its master.
std::vector<TaskRow> make_main_rows() {
  std::vector<TaskRow> rows;
  {
    // The id in angle brackets is turned into a name for display, and the number in braces repeats
    // targetCount. Both are plain text here, so a changed target or count has to be changed in the
    // text too.
    TaskRow r = main_row(1001, "初入江湖", "池边的女子似乎有话要对你说。", 1, {20001}, 1,
                         "与<20001>交谈{1}");
    // Despite its name, branchTasks also carries the next main id: 1002 here, and both 1005 and
    // 2001 at task 1004.
    r.branchTasks = {1002};
    r.endWords = "3";
    r.rewardExp = 1000;
    r.rewardGold = 50;
    rows.push_back(r);
  }
  {
    TaskRow r = main_row(1002, "山贼作乱", "山贼头目在池边作乱，去教训他们。", 4, {24001}, 2,
                         "击败<24001>{2}");
    r.branchTasks = {1003};
    r.rewardExp = 1200;
    r.rewardGold = 120;
    r.rewardsoul = 10;
    // Lists 1 to 3 belong to the classes 1 to 3, so a class 2 character gets 38002. rewardItems0,
    // used further down, holds what every class gets.
    r.rewardItems1 = one(38001);
    r.rewardItems2 = one(38002);
    r.rewardItems3 = one(38003);
    rows.push_back(r);
  }
  {
    TaskRow r =
        main_row(1003, "深入山寨", "山寨深处还有更多的山贼。", 4, {24002}, 2, "击败<24002>{2}");
    r.branchTasks = {1004};
    r.rewardExp = 1300;
    r.rewardGold = 150;
    r.rewardsoul = 15;
    r.rewardknowledge = 5;
    // The first number is the key and the rest are plot ids: key 22001 is bound to plot 12.
    r.startBattleWords = {{22001, 12}};
    rows.push_back(r);
  }
  {
    TaskRow r =
        main_row(1004, "回报元芳", "把山寨的消息告诉元芳。", 1, {20002}, 1, "向<20002>回报{1}");
    r.branchTasks = {1005, 2001};
    r.startWords = "2";
    r.rewardExp = 1000;
    r.rewardGold = 200;
    r.rewardItems0 = one(30002, 2);
    rows.push_back(r);
  }
  {
    // A type 3 task has the item as its target. The monster that yields it stands only in the
    // text, as <24000>, and the target query reads it from that mark, so the mark must stay in the
    // text.
    TaskRow r = main_row(1005, "夺回钱财", "山贼抢走了村民的钱财，从他们手里夺回来。", 3, {30000},
                         3, "从<24000>处夺回<30000>{3}");
    r.branchTasks = {1006};
    r.rewardExp = 1500;
    r.rewardGold = 240;
    rows.push_back(r);
  }
  {
    TaskRow r =
        main_row(1006, "池边疑云", "把夺回的钱财交给池中女子。", 1, {20001}, 1, "与<20001>交谈{1}");
    r.branchTasks = {1007, 2002};
    r.endWords = "10";
    r.rewardExp = 1500;
    r.rewardGold = 260;
    rows.push_back(r);
  }
  {
    TaskRow r = main_row(1007, "剿灭黑风寨", "黑风寨主就在山寨尽头，除掉他。", 4, {24044}, 1,
                         "击败<24044>{1}");
    r.branchTasks = {1008};
    r.startBattleWords = {{22003, 4}};
    r.leaveCopyWords = {{12000, 5}};
    r.rewardExp = 2500;
    r.rewardGold = 400;
    r.rewardsoul = 20;
    r.rewardItems0 = one(31301);
    rows.push_back(r);
  }
  {
    TaskRow r = main_row(1008, "张家庄之危", "张家庄外野狼成群，前去驱赶。", 4, {24100}, 2,
                         "击败<24100>{2}");
    // Rows up to 1007 keep the default minimum level of 1; from here on the chain asks for 5, then
    // 8, then 11.
    r.minLevel = 5;
    r.branchTasks = {1009};
    r.enterCopyWords = {{12001, 7}};
    r.rewardExp = 1200;
    r.rewardGold = 450;
    rows.push_back(r);
  }
  {
    TaskRow r = main_row(1009, "狼王", "狼群的首领就在庄子深处。", 4, {24102}, 1, "击败<24102>{1}");
    r.minLevel = 5;
    r.branchTasks = {1010, 2003};
    r.rewardExp = 1500;
    r.rewardGold = 500;
    r.rewardItems1 = one(38010);
    r.rewardItems2 = one(38011);
    r.rewardItems3 = one(38012);
    rows.push_back(r);
  }
  {
    TaskRow r =
        main_row(1010, "回城复命", "回到城中，向元芳复命。", 1, {20016}, 1, "向<20016>复命{1}");
    r.minLevel = 5;
    r.branchTasks = {1011};
    r.endWords = "6";
    r.rewardExp = 1600;
    r.rewardGold = 520;
    rows.push_back(r);
  }
  {
    TaskRow r =
        main_row(1011, "千足洞", "千足洞中蜈蚣精作祟，清除它们。", 4, {24103}, 3, "击败<24103>{3}");
    r.minLevel = 8;
    r.branchTasks = {1012};
    r.rewardExp = 2000;
    r.rewardGold = 600;
    rows.push_back(r);
  }
  {
    TaskRow r = main_row(1012, "千足老祖", "洞底的千足老祖是蜈蚣精的祖宗。", 4, {24105}, 1,
                         "击败<24105>{1}");
    r.minLevel = 8;
    r.branchTasks = {1013};
    r.rewardExp = 2400;
    r.rewardGold = 700;
    r.rewardItems0 = one(31230, 2);
    rows.push_back(r);
  }
  {
    // The last main row: it leaves branchTasks empty, so nothing follows it.
    TaskRow r = main_row(1013, "黑风岭", "黑风岭上的黑风大王与山寨的贼人同出一脉。", 4, {24108}, 1,
                         "击败<24108>{1}");
    r.minLevel = 11;
    r.rewardExp = 3000;
    r.rewardGold = 900;
    r.rewardsoul = 30;
    rows.push_back(r);
  }
  {
    // Branch rows come from row() and not main_row(), so their taskCatalog stays 0 and preTaskId
    // stays empty. Their link to the chain is the branchTasks entry of a main row: 1004 names
    // 2001, 1006 names 2002 and 1009 names 2003.
    TaskRow r = row(2001, "吕洞宾的嘱托", "城中的吕洞宾有事相托。");
    r.taskType = 1;
    r.target = {20003};
    r.targetCount = 1;
    r.targetDesc = "与<20003>交谈{1}";
    r.rewardExp = 80;
    r.rewardGold = 40;
    rows.push_back(r);
  }
  {
    TaskRow r = row(2002, "采集草药", "池中女子的姐姐染了寒毒，需要草药。");
    r.taskType = 3;
    r.target = {30001};
    r.targetCount = 3;
    r.targetDesc = "从<24100>处收集<30001>{3}";
    r.rewardExp = 120;
    r.rewardGold = 60;
    r.rewardItems0 = one(30002);
    rows.push_back(r);
  }
  {
    TaskRow r = row(2003, "狼王亲卫", "狼王的亲卫还在庄外游荡。");
    r.taskType = 4;
    r.target = {24101};
    r.targetCount = 2;
    r.minLevel = 5;
    r.targetDesc = "击败<24101>{2}";
    r.rewardExp = 300;
    r.rewardGold = 150;
    rows.push_back(r);
  }
  return rows;
}

std::vector<TaskRow> make_daily_rows() {
  std::vector<TaskRow> rows;
  {
    TaskRow r = row(3001, "清剿野狼", "击败<24100>{3}");
    r.taskType = 4;
    r.target = {24100};
    r.targetCount = 3;
    // A daily row's description is its target text, so both columns hold the same string, marks
    // included.
    r.targetDesc = r.desc;
    // The rates multiply the base of data_everydayreward. At level 10 the base is 1000, 500 and
    // 100, so the rates 2, 1 and 1 give 2000, 500 and 100.
    r.exp_rate = 2;
    r.money_rate = 1;
    r.ghost_rate = 1;
    rows.push_back(r);
  }
  {
    TaskRow r = row(3002, "每日问候", "与<20003>交谈{1}");
    r.taskType = 1;
    r.target = {20003};
    r.targetCount = 1;
    r.targetDesc = r.desc;
    r.exp_rate = 1;
    r.money_rate = 0.5;
    r.ghost_rate = 0;
    rows.push_back(r);
  }
  {
    TaskRow r = row(3003, "驱狼", "击败<24100>{5}");
    r.taskType = 4;
    r.target = {24100};
    r.targetCount = 5;
    r.minLevel = 5;
    r.targetDesc = r.desc;
    r.exp_rate = 3;
    r.money_rate = 1.5;
    r.ghost_rate = 1;
    rows.push_back(r);
  }
  return rows;
}

const std::vector<TaskRow>& main_rows() {
  // A local static is initialised once, even when threads race for the first call, and the const
  // keeps callers from changing or reordering the rows.
  static const std::vector<TaskRow> rows = make_main_rows();
  return rows;
}
const std::vector<TaskRow>& daily_rows() {
  static const std::vector<TaskRow> rows = make_daily_rows();
  return rows;
}

// The search lands on the first row whose id is not below the one asked for, so the equality test
// is what rejects gaps: 1999 lands on 2001 and gives null, as does an id past the last row.
const TaskRow* find_row(const std::vector<TaskRow>& rows, std::int64_t id) {
  auto it = std::lower_bound(rows.begin(), rows.end(), id,
                             [](const TaskRow& r, std::int64_t v) { return r.id < v; });
  return it != rows.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

std::string_view kind_tag(TaskKind kind) {
  switch (kind) {
    case TaskKind::main:
      return "[主]";
    case TaskKind::branch:
      return "[支]";
    case TaskKind::daily:
      return "[日常]";
    case TaskKind::reward:
      return "[悬]";
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added.
    case TaskKind::none:
      break;
  }
  return "";
}

const TaskRow* data_task_row(std::int64_t taskId) {
  return find_row(main_rows(), taskId);
}
std::span<const TaskRow> data_task_rows() {
  return main_rows();
}
const TaskRow* data_everydaytask_row(std::int64_t taskId) {
  return find_row(daily_rows(), taskId);
}
std::span<const TaskRow> data_everydaytask_rows() {
  return daily_rows();
}

std::optional<DailyReward> data_everydayreward(std::int64_t level) {
  // One row per character level 1-100, rising with the level.
  if (level < 1 || level > 100) return std::nullopt;
  // Linear in the level: level 7 gives 700 exp, 350 money and 70 ghost.
  return DailyReward{level * 100, level * 50, level * 10};
}

const TaskRow* task_gettable(std::int64_t taskId) {
  switch (task_kind(taskId)) {
    case TaskKind::main:
    case TaskKind::branch:
      return data_task_row(taskId);
    case TaskKind::daily:
      return data_everydaytask_row(taskId);
    // Reward ids and ids outside every block end here. An id inside a block but without a row,
    // such as 1999, gets null from the lookup above, so callers have to test the result in either
    // case.
    default:
      return nullptr;
  }
}

}  // namespace qm::quests
