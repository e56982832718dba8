// The garden scene's logic: loads the own or a friend's garden, answers the host scene's
// questions about the garden's tables by fixed name, turns its action calls into garden
// messages, and shows each reply's outcome through the scene's operations and floating texts.
// The server keeps every garden and decides every outcome.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "city/garden_data.h"
#include "city/garden_friends.h"
#include "city/garden_shop.h"
#include "host/message.h"

namespace qm {

class Logic;
class City;

class Garden {
 public:
  Garden(Logic& logic, City& city) : shop(logic), strip(logic), L(logic), C(city) {}
  void init();
  // A character enters the game: the garden last shown is forgotten.
  void on_game_entered();

  // The seed shop with the storage box, and the friend strip.
  GardenShop shop;
  GardenFriendStrip strip;

  // Entry and exit.
  void QMGardenCreate();
  std::int64_t GardenGetCharId() const;
  void GardenExit();

  // Getters the scene calls by fixed name.
  std::int64_t GetGardenTotalExp(std::int64_t level) const;
  std::int64_t GetFieldNum(std::int64_t level) const;
  double GetProducePreHour(std::int64_t plot, std::int64_t farmLevel) const;
  std::int64_t GetCircleGainCount(std::int64_t kind, std::int64_t farmLevel) const;
  std::int64_t QMGardenGetSteal(std::int64_t plot) const;
  std::string GetFarmUpDes(std::int64_t farmLevel) const;
  std::array<double, 5> GetFarmUpData(std::int64_t farmLevel) const;

  // Actions the scene calls by fixed name.
  // Asks for the garden of the character; returns what the send returned.
  int GardenLoadFace(std::int64_t charId);
  void GardenClickTree(std::int64_t charId);
  void GardenClickDrug(std::int64_t charId, std::int64_t plot, double produce);
  void GardenPlant(std::int64_t seedId, std::int64_t plot);
  void QuickenDrug(std::int64_t plot);
  void UprootDrug(std::int64_t plot);
  void GardenUpdateFarm();

 private:
  void register_handlers();
  void MsgGardenLoadFace(Message& m);
  void MsgGardenClickTree(Message& m);
  void MsgGardenClickDrug(Message& m);
  void MsgGardenPlant(Message& m);
  void MsgQuickenDrug(Message& m);
  void MsgUprootDrug(Message& m);
  void MsgGardenUpdateFarm(Message& m);
  // The garden level and experience after an action; false when they make no sense.
  bool update_exp(Message& m);
  std::string loc(const char* text) const;
  const DataGarden& data() const { return DataGarden::standard(); }

  Logic& L;
  City& C;
  std::int64_t GardenCharID = -1;
};

}  // namespace qm
