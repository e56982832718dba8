// The social features: friends with their screens, sharing with share rewards, the chat box,
// the mail store with its screens, and the older host-drawn mail window; the robot players'
// table is model/robot_player.h.
//
// Slots it fills: the hand-over's share-record request, the character record's level-up share
// hook, the main screen's chat box, and the player card's friend requests. Each entry into the
// game forgets the previous character's social state (the hand-over's list).
#pragma once

#include "social/chat.h"
#include "social/friends.h"
#include "social/mail_screen.h"
#include "social/mail_store.h"
#include "social/mail_window.h"
#include "social/share.h"

namespace qm {

class Logic;

class Social {
 public:
  explicit Social(Logic& logic);
  void init();
  // A new character entered the game: the lists, requests and share records of the one
  // before are gone.
  void reset();

  Friends friends;
  Share share;
  Chat chat;
  MailStore mail;         // the mail store and its messages
  MailScreen mailScreen;  // the mail screen and the compose window
  MailWindow mailWindow;  // the host-drawn older mail window's side of the logic

 private:
  Logic& L;
};

}  // namespace qm
