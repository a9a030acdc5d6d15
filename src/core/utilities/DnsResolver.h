#pragma once
// Turns "host:port" texts into "address:port" with an IPv4 address; falls back to the text as written.

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Platform::Utilities {

enum class AddressFamily { InterNetwork, InterNetworkV6 };

struct IPAddress {
    AddressFamily family = AddressFamily::InterNetwork;
    std::string text;
};

struct IPHostEntry {
    std::vector<IPAddress> AddressList;
};

class IDnsApiWrapper {
  public:
    virtual ~IDnsApiWrapper() = default;
    // Raises SocketException when the name cannot be looked up.
    virtual IPHostEntry GetHostEntry(const std::string& hostNameOrAddress) = 0;
};

class DnsApiWrapper : public IDnsApiWrapper {
  public:
    IPHostEntry GetHostEntry(const std::string& hostNameOrAddress) override;
};

class IDnsResolver {
  public:
    virtual ~IDnsResolver() = default;
    virtual std::string Resolve(const std::string& hostNameOrAddressPortCombination) = 0;
};

class DnsResolver : public IDnsResolver {
  public:
    explicit DnsResolver(std::shared_ptr<IDnsApiWrapper> dnsApiWrapper)
        : mDnsApiWrapper(std::move(dnsApiWrapper)) {}
    std::string Resolve(const std::string& hostNameOrAddressPortCombination) override;

  private:
    std::string GetPort(const std::string& combination, std::size_t colon);
    std::string ResolveAddress(const std::string& address);

    std::shared_ptr<IDnsApiWrapper> mDnsApiWrapper;
};

}  // namespace Brakk::Platform::Utilities
