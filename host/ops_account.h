// Host operations of the login road: account web requests, digests and signatures, the channel
// and its platform login, version and device data, the settings store and the protected store
// of saved accounts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/ops_core.h"
#include "host/value.h"

namespace qm {

struct AccountOps : virtual OpFamily {
  // One account web request: an HTTP GET of address. The host performs it in the background
  // and later calls the handler "QMHandleLogIn" with the reply's body and the same kind name,
  // or, when no reply came (time-out, refused, an HTTP error), "QMHandleLogInFailed" with the
  // kind name.
  HostOp<void(const std::string& kind, const std::string& name, const std::string& psw,
              const std::string& endpoint, const std::string& address)>
      CQMLIRegister{"CQMLIRegister", this};
  // The MD5 digest of a text, as lowercase hexadecimal text.
  HostOp<std::string(const std::string& text)> CQMMD5Digest{"CQMMD5Digest", this};
  // The signature of a text by the host's signature function.
  HostOp<std::string(const std::string& text)> CQMgameEncryption{"CQMgameEncryption", this};

  // The build's distribution channel.
  HostOp<int()> CQMGetMarketCid{"CQMGetMarketCid", this};
  // The channel platform's login and its centre.
  HostOp<void()> CQMOpenLoginInterface{"CQMOpenLoginInterface", this};
  HostOp<void()> CQMOpenMarketInterface{"CQMOpenMarketInterface", this};
  // A platform test that picks the contact separator of the settings screen.
  HostOp<bool()> CQMJudgePlatform{"CQMJudgePlatform", this};
  // The announcement web view; the host fills the template's places (channel, width, height).
  HostOp<void(const std::string& address_template)> CQMopenAnnouncementView{
      "CQMopenAnnouncementView", this};

  // Version and device.
  HostOp<std::string()> CQMGetGameVersion{"CQMGetGameVersion", this};
  HostOp<std::string()> CQMgetDeviceIdentification{"CQMgetDeviceIdentification", this};
  HostOp<void()> CQMOpenLinks{"CQMOpenLinks", this};  // the update link
  HostOp<void()> CQMExitGame{"CQMExitGame", this};

  // Told at the hand-over into the game.
  HostOp<void()> CQMSendServerSelected{"CQMSendServerSelected", this};
  HostOp<void(std::int64_t char_id, const std::string& servername)> CQMsetCharIDandServerName{
      "CQMsetCharIDandServerName", this};
  HostOp<void(std::int64_t char_id)> CQMShareSetChatID{"CQMShareSetChatID", this};

  // The banned-word test of a text: (found, masked text).
  HostOp<std::pair<bool, std::string>(const std::string& text)> CQMishaveandShield{
      "CQMishaveandShield", this};

  // Plain settings ("Music", "SoundEffect", "Screen", "LastLandDate" and the like). A key never
  // written reads as nil.
  HostOp<Value(const std::string& key)> CQMGetXMLData{"CQMGetXMLData", this};
  HostOp<void(const std::string& key, const Value& value)> CQMSetXMLData{"CQMSetXMLData", this};

  // The defaults that hold the saved accounts. The host keeps them in the platform's protected
  // credential store; a value plain settings already hold under such a key is still read.
  // A bool never written reads false, a text never written reads "".
  HostOp<bool(const std::string& key)> CQMGetDefaultBool{"CQMGetDefaultBool", this};
  HostOp<std::string(const std::string& key)> CQMGetDefaultString{"CQMGetDefaultString", this};
  HostOp<void(const std::string& key, bool value)> CQMSetDefaultBool{"CQMSetDefaultBool", this};
  HostOp<void(const std::string& key, const std::string& value)> CQMSetDefaultString{
      "CQMSetDefaultString", this};
};

}  // namespace qm
