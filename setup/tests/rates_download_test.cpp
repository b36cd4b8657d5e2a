// What the user is told for each failure of WinHTTP. The fetch itself is tested end to end,
// against a server of the tests (tests/setup/); a name that does not resolve cannot be made
// here without asking a name server outside the machine.
#include "setup/rates_download.h"

#include <winhttp.h>

#include <gtest/gtest.h>

#include <string>

namespace quib::setup {
namespace {

TEST(ConnectionFailure, SaysWhatHappened) {
    const struct {
        DWORD error;
        bool throughProxy;
        const char* message;
    } cases[] = {
        {ERROR_WINHTTP_CANNOT_CONNECT, false, "no connection"},
        {ERROR_WINHTTP_NAME_NOT_RESOLVED, false, "no connection"},
        {ERROR_WINHTTP_CANNOT_CONNECT, true, "the proxy server could not be reached"},
        {ERROR_WINHTTP_NAME_NOT_RESOLVED, true, "the proxy server could not be reached"},
        {ERROR_WINHTTP_TIMEOUT, false, "no answer within 10 seconds"},
        {ERROR_WINHTTP_SECURE_FAILURE, false, "the server's certificate was not accepted"},
        {ERROR_WINHTTP_SECURE_CHANNEL_ERROR, false, "the server's certificate was not accepted"},
        {ERROR_WINHTTP_SECURE_INVALID_CA, true, "the server's certificate was not accepted"},
        {ERROR_WINHTTP_SECURE_CERT_CN_INVALID, false, "the server's certificate was not accepted"},
        {ERROR_WINHTTP_SECURE_CERT_DATE_INVALID, false, "the server's certificate was not accepted"},
        {ERROR_WINHTTP_CONNECTION_ERROR, false, "the connection failed (error 12030)"},
        {ERROR_WINHTTP_INVALID_SERVER_RESPONSE, true, "the connection failed (error 12152)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + (c.throughProxy ? " through a proxy" : ""));
        EXPECT_EQ(std::string(connectionFailure(c.error, c.throughProxy).what()),
                  std::string("The rates could not be fetched: ") + c.message);
    }
}

}  // namespace
}  // namespace quib::setup
