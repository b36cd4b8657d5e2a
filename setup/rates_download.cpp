/*
 * Turns a RatesSource into the bytes of the answer, in one blocking call. downloadRatesFile gets
 * the table of WinHTTP functions, which is loaded once and shared by later fetches, and asks
 * systemProxy which way the URL goes. It then opens session, connection and request, each from the
 * one before, and checks status and announced length before it reads the body. A failed WinHTTP
 * call leaves as a RatesError, its error code sorted by connectionFailure, and the Handle objects
 * close what was opened on every way out.
 */
#include "setup/rates_download.h"

#include <winhttp.h>

#include <optional>
#include <type_traits>

#include "ui/system_library.h"
#include "ui/text.h"

namespace quib::setup {

namespace {

// WinHTTP is no import of setup: winhttp.dll is loaded from the system folder at the first
// fetch, and only the functions the fetch calls are looked up in it.
struct WinHttp {
    decltype(&WinHttpGetIEProxyConfigForCurrentUser) getIEProxyConfigForCurrentUser;
    decltype(&WinHttpGetProxyForUrl) getProxyForUrl;
    decltype(&WinHttpOpen) open;
    decltype(&WinHttpSetTimeouts) setTimeouts;
    decltype(&WinHttpConnect) connect;
    decltype(&WinHttpOpenRequest) openRequest;
    decltype(&WinHttpSetOption) setOption;
    decltype(&WinHttpSendRequest) sendRequest;
    decltype(&WinHttpReceiveResponse) receiveResponse;
    decltype(&WinHttpQueryHeaders) queryHeaders;
    decltype(&WinHttpReadData) readData;
    decltype(&WinHttpQueryDataAvailable) queryDataAvailable;
    decltype(&WinHttpCloseHandle) closeHandle;
};

// All or nothing: one name not found gives nullopt, so code holding a WinHttp need not test single
// pointers. The library is not freed, because the pointers lead into it.
std::optional<WinHttp> loadWinHttp() {
    const HMODULE library = ui::loadSystemLibrary(L"winhttp.dll");
    if (!library) return std::nullopt;
    bool complete = true;
    const auto resolve = [library, &complete](const char* name, auto& function) {
        using Function = std::remove_reference_t<decltype(function)>;
        // The detour through void (*)() keeps compilers from warning about a cast between
        // unrelated function types.
        function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
        complete = complete && function != nullptr;
    };
    WinHttp f{};
    resolve("WinHttpGetIEProxyConfigForCurrentUser", f.getIEProxyConfigForCurrentUser);
    resolve("WinHttpGetProxyForUrl", f.getProxyForUrl);
    resolve("WinHttpOpen", f.open);
    resolve("WinHttpSetTimeouts", f.setTimeouts);
    resolve("WinHttpConnect", f.connect);
    resolve("WinHttpOpenRequest", f.openRequest);
    resolve("WinHttpSetOption", f.setOption);
    resolve("WinHttpSendRequest", f.sendRequest);
    resolve("WinHttpReceiveResponse", f.receiveResponse);
    resolve("WinHttpQueryHeaders", f.queryHeaders);
    resolve("WinHttpReadData", f.readData);
    resolve("WinHttpQueryDataAvailable", f.queryDataAvailable);
    resolve("WinHttpCloseHandle", f.closeHandle);
    if (!complete) return std::nullopt;
    return f;
}

// The static is initialised once even when two fetch threads arrive together, which can happen
// when one fetch was given up and another started. A failed load is kept too: later calls throw
// again without another try.
const WinHttp& winHttp() {
    static const std::optional<WinHttp> functions = loadWinHttp();
    if (!functions) throw RatesError(RatesFault::SystemLibrary, "winhttp.dll");
    return *functions;
}

// Owns one WinHTTP handle and closes it at the end of the scope. A null handle is accepted and not
// closed, so whoever opens one must test get() before use.
class Handle {
public:
    explicit Handle(HINTERNET handle) : handle_(handle), close_(winHttp().closeHandle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_) close_(handle_);
    }
    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
    // Kept here so that the destructor need not call winHttp(), which can throw.
    decltype(&WinHttpCloseHandle) close_;
};

// A text WinHTTP hands out, freed with GlobalFree.
std::wstring taken(LPWSTR text) {
    // A missing text becomes an empty one, which the callers read as "not set".
    if (!text) return {};
    std::wstring copy = text;
    GlobalFree(text);
    return copy;
}

struct Proxy {
    std::wstring server;  // empty: straight to the server
    std::wstring bypass;
};

// The proxy of the user's Internet settings for the URL: a configuration script, found by
// automatic detection or at its address, when one is set and answers; else the proxy named
// there; else none.
Proxy systemProxy(const WinHttp& http, const std::wstring& url) {
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
    if (!http.getIEProxyConfigForCurrentUser(&settings)) return {};
    // All three texts are taken before the first return below, so that each is freed whichever way
    // the function ends.
    const std::wstring scriptUrl = taken(settings.lpszAutoConfigUrl);
    Proxy named{taken(settings.lpszProxy), taken(settings.lpszProxyBypass)};
    if (!settings.fAutoDetect && scriptUrl.empty()) return named;

    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (settings.fAutoDetect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (!scriptUrl.empty()) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        // Points into scriptUrl, which must stay unchanged until getProxyForUrl has returned.
        options.lpszAutoConfigUrl = scriptUrl.c_str();
    }
    // This session serves the proxy lookup alone and is closed on return; the download opens its
    // own once the proxy is known.
    const Handle session(http.open(ui::widen(userAgent()).c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0));
    WINHTTP_PROXY_INFO found{};
    if (!session.get() || !http.getProxyForUrl(session.get(), url.c_str(), &options, &found)) return named;
    Proxy chosen{taken(found.lpszProxy), taken(found.lpszProxyBypass)};
    // A script may answer "no proxy". The empty server then means a direct connection, and the
    // named proxy is not used instead.
    if (found.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY) chosen.server.clear();
    return chosen;
}

// Returns 0 for a header that is absent or not a number. As a status, 0 fails the comparison with
// 200; as a length, it leaves the limit to the reading loop.
DWORD numberHeader(const WinHttp& http, HINTERNET request, DWORD header) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!http.queryHeaders(request, header | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX, &value, &size,
                           WINHTTP_NO_HEADER_INDEX))
        return 0;
    return value;
}

}  // namespace

// Returns the error for the caller to throw. The same code can mean two things: a name not
// resolved is ProxyUnreachable when a proxy was used, otherwise NoConnection.
RatesError connectionFailure(DWORD error, bool throughProxy) {
    switch (error) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return RatesError(throughProxy ? RatesFault::ProxyUnreachable : RatesFault::NoConnection);
    case ERROR_WINHTTP_TIMEOUT:
        return RatesError(RatesFault::Timeout);
    // Wine reports a certificate of no trusted authority as a failure of the secure channel.
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
        return RatesError(RatesFault::Certificate);
    }
    // Other codes travel along as a number.
    return RatesError(RatesFault::ConnectionFailed, {}, static_cast<int>(error));
}

std::string downloadRatesFile(const RatesSource& source) {
    const WinHttp& http = winHttp();
    const std::wstring host = ui::widen(source.host);
    const std::wstring path = ui::widen(source.path);
    // Used for the proxy lookup only; the connection and the request take host, port and path
    // separately.
    const std::wstring url =
        (source.secure ? L"https://" : L"http://") + host + L":" + std::to_wstring(source.port) + path;
    const Proxy proxy = systemProxy(http, url);
    const bool throughProxy = !proxy.server.empty();
    // GetLastError is read before the throw unwinds the stack, since closing the handles could
    // change it.
    const auto fail = [throughProxy] { return connectionFailure(GetLastError(), throughProxy); };

    const Handle session(http.open(
        ui::widen(userAgent()).c_str(), throughProxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
        throughProxy ? proxy.server.c_str() : WINHTTP_NO_PROXY_NAME,
        throughProxy && !proxy.bypass.empty() ? proxy.bypass.c_str() : WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session.get()) throw fail();
    // Milliseconds, applied separately to resolving, connecting, sending and receiving. The whole
    // download can therefore outlast FetchTimeoutSeconds; the timer in RatesFetch limits the
    // user's wait.
    const int timeout = FetchTimeoutSeconds * 1000;
    if (!http.setTimeouts(session.get(), timeout, timeout, timeout, timeout)) throw fail();
    // WinHTTP takes a literal IPv6 address without its brackets.
    const std::wstring server = host.front() == L'[' ? host.substr(1, host.size() - 2) : host;
    const Handle connection(http.connect(session.get(), server.c_str(), source.port, 0));
    if (!connection.get()) throw fail();
    const Handle request(http.openRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                          WINHTTP_DEFAULT_ACCEPT_TYPES, source.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request.get()) throw fail();
    // One request and nothing in it but what HTTP needs: no redirect followed, no cookie, no
    // login offered.
    DWORD disabled = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
    // Must be set before sending. With redirects off, a 302 arrives below as a status and ends as
    // HttpStatus.
    if (!http.setOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled)) throw fail();
    // Headers and body can be read only after receiveResponse has succeeded.
    if (!http.sendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !http.receiveResponse(request.get(), nullptr))
        throw fail();

    const DWORD status = numberHeader(http, request.get(), WINHTTP_QUERY_STATUS_CODE);
    // Without a proxy, a 407 falls through to the next check and is reported as HttpStatus.
    if (status == HTTP_STATUS_PROXY_AUTH_REQ && throughProxy)
        throw RatesError(RatesFault::ProxyRefused, {}, static_cast<int>(status));
    if (status != HTTP_STATUS_OK) throw RatesError(RatesFault::HttpStatus, {}, static_cast<int>(status));
    // An answer announced as too large is refused before its body is read.
    checkAnswerSize(numberHeader(http, request.get(), WINHTTP_QUERY_CONTENT_LENGTH));

    // Allocated at the full limit, so the buffer never grows while reading.
    std::string body(MaxRatesFileBytes, '\0');
    std::size_t length = 0;
    for (;;) {
        DWORD got = 0;
        if (length == body.size()) {
            // Full: whatever else comes makes the answer too large, and is left unread.
            if (!http.queryDataAvailable(request.get(), &got)) throw fail();
            // With a limit of 1000 and reads of 600 and 400, length is 1000 here: 0 further bytes
            // keep the answer, 5 make it 1005 and too large.
            checkAnswerSize(length + got);
            break;
        }
        // Asks for no more than the room left; a read may bring less, hence the loop.
        if (!http.readData(request.get(), &body[length], static_cast<DWORD>(body.size() - length), &got)) throw fail();
        // A successful read of 0 bytes is the end of the answer.
        if (got == 0) break;
        length += got;
    }
    // Cuts off the unused zero bytes, which the XML reader would otherwise get as part of the
    // file.
    body.resize(length);
    return body;
}

}  // namespace quib::setup
