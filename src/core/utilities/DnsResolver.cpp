/*
 * Splits a host and port text at the last colon, looks the host up and joins its first IPv4
 * address with the port. Resolve takes the port from GetPort and the address from ResolveAddress,
 * which asks the IDnsApiWrapper given at construction. Failed lookups and unreadable ports are
 * logged instead of raised: the host then stays as written, and the port is left out.
 */
#include "core/utilities/DnsResolver.h"

#include "core/Exception.h"
#include "core/logging/Logger.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <charconv>
#include <memory>

namespace Brakk::Platform::Utilities {

using Logging::Logger;

IPHostEntry DnsApiWrapper::GetHostEntry(const std::string& hostNameOrAddress) {
    if (hostNameOrAddress.size() > 255)
        throw Core::ArgumentOutOfRangeException("hostNameOrAddress", "The name is too long.");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int status = getaddrinfo(hostNameOrAddress.c_str(), nullptr, &hints, &found);
    if (status != 0) throw Core::SocketException(gai_strerror(status));
    // Takes ownership only after the status check, as a failed lookup leaves no list to free; from
    // here on the list is freed on every way out.
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, freeaddrinfo);
    IPHostEntry entry;
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
            entry.AddressList.push_back({AddressFamily::InterNetwork, text});
        } else if (a->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
            entry.AddressList.push_back({AddressFamily::InterNetworkV6, text});
        }
    }
    return entry;
}

std::string DnsResolver::GetPort(const std::string& combination, std::size_t colon) {
    // npos is tested first because adding 1 to it wraps to 0. A text that ends in the colon has no
    // port, and that is not logged.
    if (colon == std::string::npos || colon + 1 >= combination.size()) return {};
    std::string rest = combination.substr(colon + 1);
    int port = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), port);
    // The whole rest must be a number: 80 passes, while 80a stops at the letter and gives an empty
    // port.
    if (error != std::errc() || end != rest.data() + rest.size()) {
        Logger::Default()->Error("DnsResolver.GetPort(): could not parse port '{0}' - returning empty string",
                                 rest);
        return {};
    }
    return rest;
}

std::string DnsResolver::ResolveAddress(const std::string& address) {
    try {
        IPHostEntry entry = mDnsApiWrapper->GetHostEntry(address);
        for (auto& ip : entry.AddressList) {
            // The order of the list decides between several IPv4 addresses; a host with IPv6
            // addresses only falls through to the raw text.
            if (ip.family == AddressFamily::InterNetwork) return ip.text;
        }
        Logger::Default()->Error(
            "DnsResolver.ResolveAddress(): could not resolve '{0}' - falling back to raw string", address);
        return address;
    } catch (const Core::Exception& error) {
        bool handled = dynamic_cast<const Core::SocketException*>(&error) ||
                       dynamic_cast<const Core::ArgumentException*>(&error);
        // Errors of other kinds go on to the caller with their own type.
        if (!handled) throw;
        Logger::Default()->Error(error.ToString());
        Logger::Default()->Info("DnsResolver.Resolve(): could not resolve '" + address +
                                "' - falling back to raw string");
        return address;
    }
}

std::string DnsResolver::Resolve(const std::string& combination) {
    // In host:80 the colon is at 4, which gives the address host and the port 80; without a colon
    // the whole text is the address.
    std::size_t colon = combination.rfind(':');
    std::string address = colon == std::string::npos ? combination : combination.substr(0, colon);
    if (address.empty()) {
        Logger::Default()->Warning("DnsResolver.Resolve(): empty hostName - returning 127.0.0.1");
        return "127.0.0.1";
    }
    std::string port = GetPort(combination, colon);
    std::string resolved = ResolveAddress(address);
    return port.empty() ? resolved : resolved + ":" + port;
}

}  // namespace Brakk::Platform::Utilities
