#pragma once
// What setup's fetch of today's rates meets in a test: the rates server of the tests
// (rates_server.py) on 127.0.0.1, started on the host for the life of the object, and the
// settings the fetch goes by, each set for the life of its object: the RatesSource value,
// the user's proxy settings, the test authority in the root store, the long date format.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace quib::test {

enum class Listener {
    Http,       // plain HTTP
    Tls,        // TLS, the certificate from the test authority
    Untrusted,  // TLS, a certificate from no trusted authority
    Refused,    // a port where connections are refused
};

struct HttpRequest {
    std::string method;
    std::string target;                // as sent: a path, or a whole URL to a proxy
    std::vector<std::string> headers;  // "Name: value"
    // The value of the header, empty when it was not sent.
    std::string header(const std::string& name) const;
};

class RatesServer {
public:
    // Throws DriverError when the server does not start.
    RatesServer();
    // Stops the server and waits until it has.
    ~RatesServer();
    RatesServer(const RatesServer&) = delete;
    RatesServer& operator=(const RatesServer&) = delete;

    int port(Listener listener) const;
    // "http://127.0.0.1:PORT" + path, or https for the TLS listeners.
    std::string url(Listener listener, const std::string& path) const;
    // The answer to /NAME from now on (/held/NAME and /redirect/NAME use it too).
    void answer(const std::string& name, const std::string& bytes) const;
    // Lets the answers to /held/... go.
    void release() const;
    std::vector<HttpRequest> requests() const;
    // Waits until the server has had `count` requests, and returns them.
    std::vector<HttpRequest> waitForRequests(std::size_t count) const;

private:
    ProgramFolder folder_;
    std::map<std::string, int> ports_;
    std::uintptr_t control_ = ~std::uintptr_t{0};  // the socket of the control connection: none yet
};

// RatesSource under HKLM\Software\Quib\QuibCalculator (32-bit view) while it lives.
class RatesSourceSetting {
public:
    explicit RatesSourceSetting(const std::string& url);
    ~RatesSourceSetting();
    RatesSourceSetting(const RatesSourceSetting&) = delete;
    RatesSourceSetting& operator=(const RatesSourceSetting&) = delete;
    void set(const std::string& url) const;
};

// The user's Internet settings, while it lives: no proxy, or the named one. A new prefix
// detects a proxy automatically, which asks the network for one.
class ProxySetting {
public:
    explicit ProxySetting(const std::string& proxy = {});
    ~ProxySetting();
    ProxySetting(const ProxySetting&) = delete;
    ProxySetting& operator=(const ProxySetting&) = delete;
    void set(const std::string& proxy) const;
};

// The test authority of the server's certificate in the current user's root store, while
// it lives.
class TrustedTestAuthority {
public:
    TrustedTestAuthority();
    ~TrustedTestAuthority();
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

private:
    std::string certificate_;
};

// The user's long date format, while it lives.
class LongDateFormat {
public:
    explicit LongDateFormat(const std::wstring& format);
    ~LongDateFormat();
    LongDateFormat(const LongDateFormat&) = delete;
    LongDateFormat& operator=(const LongDateFormat&) = delete;

private:
    std::wstring previous_;
    bool hadOne_ = false;
};

}  // namespace quib::test
