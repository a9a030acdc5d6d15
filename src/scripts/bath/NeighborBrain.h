#pragma once
// A day that ends in a bath: the neighbour reads a book in the living room, eats a candy, makes a pudding
// in the kitchen, then either fills the tub or takes his bath and dries himself with the towel. A sticky
// book, a bath-salt candy (he is sick at the toilet), foam for the milk, hair in the bath and a dirty
// towel are the level's tricks; soap, the portrait, the microwave and the toilet are the house's.

#include "scripts/house/NeighborBrakk1.h"

namespace Brakk::Game::LevelBath {

namespace WorldObjects {
inline constexpr std::string_view PhotoAlbum = "lir/book";
inline constexpr std::string_view StickyPhotoAlbum = "lir/stickybook";
inline constexpr std::string_view Candy = "lir/candy";
inline constexpr std::string_view BathCandy = "lir/bathcandy";
inline constexpr std::string_view Cabinet = "toi/firstaid";
inline constexpr std::string_view EmptyTub = "toi/tub_empty";
inline constexpr std::string_view FullTub = "toi/tub";
inline constexpr std::string_view HairTub = "toi/tub_hair";
inline constexpr std::string_view Shower = "toi/shower";
inline constexpr std::string_view MilkBottle = "kit/milkbottle";
inline constexpr std::string_view FoamBottle = "kit/foambottle";
inline constexpr std::string_view FoamPudding = "kit/foampudding";
inline constexpr std::string_view Towel = "toi/towel";
inline constexpr std::string_view DirtyTowel = "toi/dirtytowel";
}  // namespace WorldObjects

namespace Anims {
inline constexpr std::string_view ReadBook = "read_book";
inline constexpr std::string_view ReadStickyBook = "read_stickybook";
inline constexpr std::string_view Repair = "repair";
inline constexpr std::string_view EatCandy = "eat_candy";
inline constexpr std::string_view EatBathCandy = "eat_bathcandy";
inline constexpr std::string_view MakePudding = "make_pudding";
inline constexpr std::string_view MakeFoamPudding = "make_foampudding";
inline constexpr std::string_view Give = "give";
inline constexpr std::string_view ShowHair = "show_hair";
inline constexpr std::string_view TakeTowel = "take_towel";
inline constexpr std::string_view Dry = "dry";
inline constexpr std::string_view ShowBlack = "show_black";
inline constexpr std::string_view Empty = "empty";  // an animation: the towel is off its hook
inline constexpr std::string_view Standing = "ms";  // an animation: back on it
inline constexpr std::string_view Puke = "puke";
}  // namespace Anims

class NeighborBrain : public Core::ExtendedSOOf<NeighborBrain, NeighborBrakk1> {
  public:
    template <class F>
    static void Reflect(F& f) {
        NeighborBrakk1::Reflect(f);
    }

    bool Run(ActorBrain& brain) override;
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override;
    void InitState(ActorBrain& brain) override;

    void GoToAlbumState(ActorBrain& brain);
    void GoToCandyState(ActorBrain& brain);
    void GoToKitchenState(ActorBrain& brain);
    void GoToBathState(ActorBrain& brain);
    void RunToToiletState(ActorBrain& brain);

  private:
    void AssignCachedItems();
    // In the shower with a filled tub: dry with the towel, then the tub is emptied.
    void TakeBath(ActorBrain& brain, Item* tub, Item* towel);

    Item* theAlbum = nullptr;
    Item* theAlbumSticky = nullptr;
    Item* theCandy = nullptr;
    Item* theCandyBath = nullptr;
    Item* theTubEmpty = nullptr;
    Item* theTubFull = nullptr;
    Item* theTubHair = nullptr;
    Item* theShower = nullptr;
    Item* theMilkBottle = nullptr;
    Item* theFoamBottle = nullptr;
    Item* theFoamPudding = nullptr;
    Item* theTowel = nullptr;
    Item* theTowelDirty = nullptr;
};

}  // namespace Brakk::Game::LevelBath
