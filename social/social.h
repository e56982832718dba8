// The social features: friends with their screens, sharing with share rewards, the chat box
// and the mail store; the robot players' table is social/robot_player.h.
//
// Slots it fills: the hand-over's share-record request (each entry into the game also starts
// the social state of the new character afresh), the character record's level-up share hook,
// the main screen's chat box, and the player card's friend requests.
#pragma once

#include "social/chat.h"
#include "social/friends.h"
#include "social/mail_screen.h"
#include "social/mail_store.h"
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

 private:
  Logic& L;
};

}  // namespace qm
