#pragma once
// Birthday cake and mail: the neighbour takes a candle from the candle box in the kitchen, puts it on the
// cake, lights it and celebrates, then checks the mailbox in the hall. An explosive in the candle box
// (the cake blows up, and later candles are "dead" ones) and a trap in the mailbox (he runs to the
// first-aid cabinet) are the level's tricks; soap, the microwave, the portrait and the toilet are the
// house's.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelMail {

namespace WorldObjects {
inline constexpr std::string_view Candlebox = "kit/candlebox";
inline constexpr std::string_view CandleboxBoom = "kit/candlebox_boom";
inline constexpr std::string_view Cake = "kit/cake";
inline constexpr std::string_view Mailbox = "anc/mailbox";
inline constexpr std::string_view MailboxTrap = "anc/mailbox_trap";
inline constexpr std::string_view Firstaid = "toi/firstaid";
}  // namespace WorldObjects

namespace Icons {
inline constexpr std::string_view BandAid = "bandaid";
inline constexpr std::string_view Shout = "shout";
}  // namespace Icons

namespace Anims {
inline constexpr std::string_view Take = "take";
inline constexpr std::string_view PutCandle = "put_candle";
inline constexpr std::string_view LightCandle = "light_candle";
inline constexpr std::string_view Celebrate = "celebrate";
inline constexpr std::string_view TakeCandle = "take_candle";
inline constexpr std::string_view PutCandleDead = "put_candle_dead";
inline constexpr std::string_view LightCandleDead = "light_candle_dead";
inline constexpr std::string_view TakeCandleDead = "take_candle_dead";
inline constexpr std::string_view PutTnt = "put_tnt";
inline constexpr std::string_view LightTnt = "light_tnt";
inline constexpr std::string_view CelebrateBoom = "celebrate_boom";
inline constexpr std::string_view SearchMailbox = "search_mailbox";
inline constexpr std::string_view ReadMail = "read_mail";
inline constexpr std::string_view ReturnMail = "return_mail";
inline constexpr std::string_view TakeTrap = "take_trap";
inline constexpr std::string_view Take3 = "take3";
inline constexpr std::string_view PutPlaster = "put_plaster";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    void InitState(ActorBrain& brain) override;

    void GoToCandleboxState(ActorBrain& brain);
    void GoToCakeState(ActorBrain& brain);
    void GoToMailBoxState(ActorBrain& brain);
    void RunToFirstAidState(ActorBrain& brain);

    bool HasCakeExploded() const { return hasCakeExploded; }

  private:
    void AssignCachedItems();

    Item* theCandleBox = nullptr;
    Item* theCandleBoxBoom = nullptr;
    Item* theCake = nullptr;
    Item* theMailBox = nullptr;
    Item* theMailBoxTrap = nullptr;
    Item* theFirstAid = nullptr;
    // The candle he carries came from the prepared box.
    bool isCandleExplosive = false;
    bool hasCakeExploded = false;
};

}  // namespace Brakk::Game::LevelMail
