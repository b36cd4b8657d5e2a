// Winsock first: windows.h brings in an older Winsock otherwise.
#include <winsock2.h>

#include "tests/setup/rates_server.h"

#include <wincrypt.h>

#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <sstream>

namespace quib::test {

namespace {

// An unset variable and an empty one both throw, so no command line or path is built around a
// blank. The value is returned as a string of its own, since the pointer from getenv may not
// outlast later changes to the environment.
std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) throw DriverError(std::string(name) + " names nothing");
    return value;
}

// A host path as Wine's drive Z: shows it.
std::wstring onDriveZ(const std::string& unixPath) {
    // For example "/srv/certs/a.der" becomes "Z:\srv\certs\a.der". The path has to be absolute,
    // because it follows the drive's colon directly.
    std::wstring path = L"Z:" + widen(unixPath);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

std::string fileText(const std::wstring& path) {
    // All three sharing modes are granted because another process may still hold the file open for
    // writing. Without FILE_SHARE_WRITE the open would fail as long as a writer has it.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw DriverError("cannot read " + narrow(path));
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

void startWinsock() {
    // A static local runs its initializer once, so Winsock is started at the first call and the
    // outcome is remembered: after a failed start each later call throws as well.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) throw DriverError("Winsock does not start");
}

// Opens the key, or creates it with its missing parents. The caller owns the handle and closes it.
// The registry view is part of the access mask, so a value meant for the 32-bit view needs
// KEY_WOW64_32KEY here and again where it is deleted.
HKEY createKey(HKEY root, const wchar_t* path, REGSAM access, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path, 0, nullptr, 0, access, nullptr, &key, disposition) != ERROR_SUCCESS)
        throw DriverError("cannot write the registry key " + narrow(path));
    return key;
}

void setText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The registry counts bytes and wants the terminating null counted too: three characters give
    // (3 + 1) * 2 = 8 bytes.
    const std::size_t bytes = (value.size() + 1) * sizeof(wchar_t);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(bytes));
}

// In a destructor: what cannot be undone is left as it is.
void deleteValues(HKEY root, const wchar_t* path, std::initializer_list<const wchar_t*> names, REGSAM view = 0) {
    HKEY key = nullptr;
    // The key is opened, not created, so cleaning up leaves no new empty key behind. A value that
    // is already gone is passed over.
    if (RegOpenKeyExW(root, path, 0, KEY_SET_VALUE | view, &key) != ERROR_SUCCESS) return;
    for (const wchar_t* name : names) RegDeleteValueW(key, name);
    RegCloseKey(key);
}

constexpr wchar_t quibKey[] = L"Software\\Quib\\QuibCalculator";
constexpr wchar_t internetSettingsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr wchar_t connectionsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr wchar_t internationalKey[] = L"Control Panel\\International";

}  // namespace

// The first header of that name wins, compared without regard to case. The length check comes
// first, so that "Host" does not match "Hostname: x".
std::string HttpRequest::header(const std::string& name) const {
    for (const std::string& line : headers) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon != name.size()) continue;
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, line.c_str(), static_cast<int>(colon), name.c_str(),
                           static_cast<int>(name.size())) == CSTR_EQUAL)
            return line.substr(colon + 2);
    }
    return {};
}

// The temporary folder is the channel to the server, which gets its path on the command line. The
// server reports "ports", "requests" and "stopped" there, and the answers are put there for it.
// The order matters: the process must run before the ports can be known, and the control port must
// be known before the connection is made.
RatesServer::RatesServer() : folder_(std::vector<std::wstring>{}) {
    // Each path stands in quotes so that one with spaces stays a single argument. The string is
    // not const because CreateProcessW may write into the buffer it is given. The script and the
    // folders are named by host paths, since the Python that reads them runs on the host.
    std::wstring commandLine = L"Z:\\usr\\bin\\python3 \"" + widen(environmentText("QUIB_RATES_SERVER")) + L"\" \"" +
                               widen(unixPath(folder_.path())) + L"\" \"" +
                               widen(environmentText("QUIB_TEST_CERTIFICATES")) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw DriverError("could not start the rates server: system error " + std::to_string(GetLastError()));
    // Wine hands out no process of the host to wait for: the server tells its state in files.
    if (started.hThread) CloseHandle(started.hThread);
    if (started.hProcess) CloseHandle(started.hProcess);
    // The file is read once, as soon as its name exists, so it has to appear with its whole
    // content.
    waitFor([&] { return folder_.exists(L"ports"); }, "the rates server to listen");
    std::istringstream lines(folder_.readFile(L"ports"));
    std::string name;
    int port = 0;
    while (lines >> name >> port) ports_[name] = port;

    startWinsock();
    // This connection stays open for the life of the object. It carries the release command, and
    // its closing is the sign for the server to stop.
    control_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(ports_.at("control")));
    if (control_ == INVALID_SOCKET ||
        connect(control_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw DriverError("cannot reach the rates server's control port");
}

// The connection is closed before the wait, as nothing else here asks the server to end. The wait
// is over before folder_ is destroyed, so the server still has its folder while it finishes. A
// timeout is only printed, because an exception leaving a destructor would end the whole test
// program.
RatesServer::~RatesServer() {
    closesocket(control_);
    try {
        waitFor([&] { return folder_.exists(L"stopped"); }, "the rates server to stop");
    } catch (const DriverError& error) {
        std::cerr << error.what() << "\n";
    }
}

int RatesServer::port(Listener listener) const {
    // Indexed by the value of Listener, so the names must keep the order of its enumerators. A
    // name that the server did not list in "ports" makes at() throw.
    static const char* const names[] = {"http", "tls", "untrusted", "refused"};
    return ports_.at(names[static_cast<int>(listener)]);
}

std::string RatesServer::url(Listener listener, const std::string& path) const {
    const bool secure = listener == Listener::Tls || listener == Listener::Untrusted;
    return (secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port(listener)) + path;
}

void RatesServer::answer(const std::string& name, const std::string& bytes) const {
    // Answers go through the folder and not over the control connection, so they can be set or
    // replaced at any time while the server runs.
    folder_.writeFile(L"answers\\" + widen(name), bytes);
}

void RatesServer::release() const {
    const char line[] = "release\n";
    // The array has nine bytes with its terminating null, and the eight before it are sent. A
    // partial send counts as a failure, since the server would be left with half a command.
    if (send(control_, line, sizeof line - 1, 0) != static_cast<int>(sizeof line - 1))
        throw DriverError("cannot tell the rates server to release its answers");
}

// Reads the whole record anew at each call, so the result holds the requests since the server
// started, in the order of the file. A missing file means that none has come yet.
std::vector<HttpRequest> RatesServer::requests() const {
    std::vector<HttpRequest> requests;
    if (!folder_.exists(L"requests")) return requests;
    std::istringstream lines(fileText(folder_.path(L"requests")));
    for (std::string line; std::getline(lines, line);) {
        // One line is one request, its fields parted by tabs: the method, the target, then the
        // headers up to the end of the line. Spaces inside a header therefore survive.
        std::istringstream fields(line);
        HttpRequest request;
        std::getline(fields, request.method, '\t');
        std::getline(fields, request.target, '\t');
        for (std::string header; std::getline(fields, header, '\t');) request.headers.push_back(header);
        requests.push_back(request);
    }
    return requests;
}

// Reads the record again until it is long enough; the empty optional tells waitFor to go on. The
// result can hold more than `count` requests if others came in meanwhile.
std::vector<HttpRequest> RatesServer::waitForRequests(std::size_t count) const {
    return *waitFor(
        [&]() -> std::optional<std::vector<HttpRequest>> {
            auto seen = requests();
            if (seen.size() < count) return std::nullopt;
            return seen;
        },
        std::to_string(count) + " requests at the rates server");
}

RatesSourceSetting::RatesSourceSetting(const std::string& url) { set(url); }

RatesSourceSetting::~RatesSourceSetting() {
    // The value is deleted in the same 32-bit view in which set() writes it; in another view it
    // would stay behind. An earlier value is not brought back, and the key itself remains.
    deleteValues(HKEY_LOCAL_MACHINE, quibKey, {L"RatesSource"}, KEY_WOW64_32KEY);
}

void RatesSourceSetting::set(const std::string& url) const {
    const HKEY key = createKey(HKEY_LOCAL_MACHINE, quibKey, KEY_SET_VALUE | KEY_WOW64_32KEY);
    setText(key, L"RatesSource", widen(url));
    RegCloseKey(key);
}

ProxySetting::ProxySetting(const std::string& proxy) { set(proxy); }

ProxySetting::~ProxySetting() {
    // Both copies of the settings go, as set() writes both. The values are removed and not
    // restored to what the user had before.
    deleteValues(HKEY_CURRENT_USER, connectionsKey, {L"DefaultConnectionSettings"});
    deleteValues(HKEY_CURRENT_USER, internetSettingsKey, {L"ProxyEnable", L"ProxyServer"});
}

// Internet Options keep the settings twice: in the connection's settings, which WinHTTP
// reads, and in the older values beside them.
void ProxySetting::set(const std::string& proxy) const {
    // The text has no terminating null; its length stands before it instead. Each number takes
    // four bytes, so a proxy of 12 characters gives 16 + 12 + 8 + 32 = 68 bytes.
    std::string blob;
    const auto addNumber = [&blob](DWORD value) { blob.append(reinterpret_cast<const char*>(&value), sizeof value); };
    addNumber(0x46);                   // the format of the settings
    addNumber(0);                      // changes counted
    addNumber(proxy.empty() ? 1 : 3);  // direct, and through the named proxy
    addNumber(static_cast<DWORD>(proxy.size()));
    blob += proxy;
    addNumber(0);  // no bypass list
    addNumber(0);  // no configuration script
    blob.append(32, '\0');
    const HKEY connections = createKey(HKEY_CURRENT_USER, connectionsKey, KEY_SET_VALUE);
    RegSetValueExW(connections, L"DefaultConnectionSettings", 0, REG_BINARY, reinterpret_cast<const BYTE*>(blob.data()),
                   static_cast<DWORD>(blob.size()));
    RegCloseKey(connections);
    const HKEY settings = createKey(HKEY_CURRENT_USER, internetSettingsKey, KEY_SET_VALUE);
    // An empty proxy is written out as disabled with an empty server name, so that a proxy set
    // earlier through the same object does not linger.
    const DWORD enabled = proxy.empty() ? 0 : 1;
    RegSetValueExW(settings, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enabled), sizeof enabled);
    setText(settings, L"ProxyServer", widen(proxy));
    RegCloseKey(settings);
}

// The certificate's bytes are kept for the life of the object, because the destructor needs them
// to find the same certificate again.
TrustedTestAuthority::TrustedTestAuthority()
    : certificate_(fileText(onDriveZ(environmentText("QUIB_TEST_CERTIFICATES") + "/authority.der"))) {
    const HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    // Replacing an existing entry lets this succeed when an earlier run ended without removing the
    // certificate. The store is closed before the check below, so that the throw does not leak its
    // handle.
    const bool added = store && CertAddEncodedCertificateToStore(
                                    store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(certificate_.data()),
                                    static_cast<DWORD>(certificate_.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    if (store) CertCloseStore(store, 0);
    if (!added) throw DriverError("cannot add the test authority to the root store");
}

TrustedTestAuthority::~TrustedTestAuthority() {
    const HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (!store) return;
    // A context made from the kept bytes serves as the pattern for the search, so only this very
    // certificate is removed and not another one of a similar name.
    const PCCERT_CONTEXT ours = CertCreateCertificateContext(
        X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(certificate_.data()), static_cast<DWORD>(certificate_.size()));
    if (ours) {
        if (const PCCERT_CONTEXT found =
                CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, ours, nullptr))
            CertDeleteCertificateFromStore(found);
        CertFreeCertificateContext(ours);
    }
    CertCloseStore(store, 0);
}

LongDateFormat::LongDateFormat(const std::wstring& format) {
    const HKEY key = createKey(HKEY_CURRENT_USER, internationalKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    wchar_t previous[256] = {};
    DWORD size = sizeof previous;
    // The old format must be read before the new one is written. hadOne_ tells a missing value
    // from an empty one, which would both leave previous_ empty. The size goes in as bytes, not
    // characters.
    hadOne_ = RegGetValueW(key, nullptr, L"sLongDate", RRF_RT_REG_SZ, nullptr, previous, &size) == ERROR_SUCCESS;
    previous_ = previous;
    setText(key, L"sLongDate", format);
    RegCloseKey(key);
}

LongDateFormat::~LongDateFormat() {
    // Where there was no value before, it is deleted; writing back an empty text would leave the
    // user with an empty format instead of none.
    if (!hadOne_) {
        deleteValues(HKEY_CURRENT_USER, internationalKey, {L"sLongDate"});
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, internationalKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    setText(key, L"sLongDate", previous_);
    RegCloseKey(key);
}

}  // namespace quib::test
