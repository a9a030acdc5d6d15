#pragma once
// Records of the console platforms that the platform layer was written for. Only the Android platform is
// built; nothing constructs these, and they carry no console library: the identifiers that the console's
// network library hands out are plain values here.

#include "platform/PlatformTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Brakk::Platform::PS4 {

// The console network library's id of a signed-in local user: its user id, its account id and the error
// code of the sign-in that produced it (0 when it succeeded).
struct LocalLoginUserId {
    std::int32_t UserId = -1;
    std::uint64_t AccountId = 0;
    std::int32_t ErrorCode = 0;

    friend bool operator==(const LocalLoginUserId&, const LocalLoginUserId&) = default;
    std::size_t Hash() const;
};

class Ps4User : public Commons::AUser {
  public:
    explicit Ps4User(LocalLoginUserId id) : Ps4User(id, std::string()) {}
    Ps4User(LocalLoginUserId id, std::string name) : mName(std::move(name)) { UpdateLocalLoginUserId(id); }

    std::string Name() const override { return mName; }
    bool IsSignedIn() const override { return mIsSignedIn; }
    const LocalLoginUserId& Id() const { return mId; }

    // Stores the id; the user is signed in when its error code is 0.
    void UpdateLocalLoginUserId(LocalLoginUserId id) {
        mId = id;
        mIsSignedIn = id.ErrorCode == 0;
    }
    void SetSignedIn(bool signedIn) { mIsSignedIn = signedIn; }

    bool TrophyPackRegistered = false;

    // Equal when of the same class and with equal ids.
    bool Equals(const Commons::IUser* other) const;
    std::size_t GetHashCode() const { return mId.Hash(); }
    // "name (account id)".
    std::string ToString() const;

  private:
    LocalLoginUserId mId;
    std::string mName;
    bool mIsSignedIn = false;
};

// What the console network library answers to a request.
struct NpResponse {
    std::int32_t ReturnCode = 0;
};

// A copy of one callback of the console network library: the service and the call it answers, the
// request's id, the response and the request (opaque here), the user, and the response's return code.
struct CallbackEvent {
    CallbackEvent() = default;
    CallbackEvent(std::int32_t service, std::int32_t apiCalled, std::uint32_t npRequestId,
                  std::shared_ptr<const NpResponse> response, std::int32_t userId,
                  std::shared_ptr<const void> request)
        : Service(service),
          ApiCalled(apiCalled),
          NpRequestId(npRequestId),
          Response(std::move(response)),
          UserId(userId),
          Request(std::move(request)),
          ReturnCode(Response ? Response->ReturnCode : 0) {}

    std::int32_t Service = 0;
    std::int32_t ApiCalled = 0;
    std::uint32_t NpRequestId = 0;
    std::shared_ptr<const NpResponse> Response;
    std::int32_t UserId = -1;
    std::shared_ptr<const void> Request;
    std::int32_t ReturnCode = 0;
};

}  // namespace Brakk::Platform::PS4
