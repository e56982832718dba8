// Character creation: two offered roles, a name the server proposes or the player types, and
// the create request; success goes on with the selection of the new character.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/ui_types.h"

namespace qm {

class Logic;
class Message;

inline constexpr int protCharCreateId = 3;
inline constexpr int C2S_protRandNameId = 3600;
inline constexpr int S2C_protRandNameId = 3601;

// One offered role, from a character template.
struct RoleEntry {
  int id = 0;  // template id
  std::string name, picture, picbg, icon;
  int animation = 0;
  int occupation_id = 0, sex = 0;
  std::string description;
  int state = 0;  // 1 the chosen role
  UiId objectId;
};

// Every template from 100000 on, sorted by occupation, then sex, higher first.
std::vector<RoleEntry> build_role_list();

// The failure text of a create result, localised as the result asks; none for a result
// without a text.
std::optional<std::string> create_failure_text(Logic& L, std::int64_t result);

class CreateScreen {
 public:
  // The two roles offered: entry 4 on the left, entry 1 on the right (counting from 1).
  static constexpr int kLeftEntry = 4;
  static constexpr int kRightEntry = 1;

  explicit CreateScreen(Logic& logic) : L(logic) {}
  // Declares the create and random-name messages, registers their handlers, the buttons and
  // the router entry.
  void init();

  void QMCreateCreate();
  void QMCreateClickJX();
  void QMCreateClickTS();
  void QMCreateRandombtn();
  void QMCreateOkbtn();
  void CS_RandName();
  void SC_RandName(int fd, Message& msg);
  void CS_CharCreate();
  void SC_CharCreate(int fd, Message& msg);
  // Forgets the screen without removing anything.
  void QMCleanCreateData();

  const RoleEntry* chosen_role() const;

  UiId SceneCreateBG, SceneCreateId;
  int role_count = 0;
  int chosen = 0;  // entry 1 or 4, 0 while closed
  UiId name_box;
  std::string typed_name, proposed_name;
  UiId title, description;
  std::vector<RoleEntry> ListJob;
  UiId left_portrait, right_portrait;

 private:
  void choose(int entry);
  void mark_pick();
  void show_title();
  Logic& L;
};

}  // namespace qm
