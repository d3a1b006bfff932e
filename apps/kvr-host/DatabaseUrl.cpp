#include "DatabaseUrl.h"

#include "PolishQuotes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kSqlite = "sqlite:";
constexpr std::string_view kPostgresql = "postgresql://";

constexpr std::array<std::string_view, 6> kSslModes = {"disable", "allow",     "prefer",
                                                       "require", "verify-ca", "verify-full"};

const char* const kForms =
    "podaj sqlite:ŚCIEŻKA, postgresql://[UŻYTKOWNIK@]SERWER[:PORT]/BAZA[?sslmode=TRYB] albo "
    "postgresql:///BAZA?service=USŁUGA";

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The part with its %XX sequences decoded; nothing when one is broken or
// the part holds a control character.
std::optional<std::string> Decoded(std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c == '%') {
            const int high = i + 2 < part.size() ? HexDigit(part[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(part[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (IsControl(c)) {
            return std::nullopt;
        }
        out += c;
    }
    return out;
}

// ASCII that has a meaning in the URL percent-encoded; letters beyond ASCII
// (UTF-8) kept, so that a Polish name reads as written.
std::string Encoded(const std::string& part) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || byte >= 0x80) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// A host name or an IPv4 address: letters, digits, ".", "-" and "_".
bool IsHostName(const std::string& host) {
    for (const char c : host) {
        if (!IsAsciiAlnum(c) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

bool IsIpv6(std::string_view address) {
    for (const char c : address) {
        if (HexDigit(c) < 0 && c != ':' && c != '.') {
            return false;
        }
    }
    return !address.empty();
}

// A service is the name of a section of pg_service.conf.
bool IsServiceName(const std::string& name) {
    for (const char c : name) {
        if (!IsAsciiAlnum(c) && c != '.' && c != '-' && c != '_') {
            return false;
        }
    }
    return !name.empty();
}

std::optional<int> PortNumber(std::string_view text) {
    int port = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || port < 1 ||
        port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

DatabaseUrl DatabaseUrl::SqliteFile(const std::filesystem::path& file) {
    DatabaseUrl url;
    url.kind_ = Kind::Sqlite;
    url.file_ = file;
    return url;
}

std::optional<DatabaseUrl> DatabaseUrl::Parse(const std::string& text, std::string& error) {
    const std::string bad = "Nieprawidłowy adres bazy danych " + Quoted(text) + ": ";
    // Said before anything of the text is repeated: it may hold the password.
    const std::string password =
        "Adres bazy danych nie może zawierać hasła. Zapisz hasło w pliku haseł (~/.pgpass albo plik "
        "wskazany zmienną PGPASSFILE) albo w pliku usług (pg_service.conf) i podaj adres bez hasła.";
    if (text.starts_with(kSqlite)) {
        if (text.size() == kSqlite.size()) {
            error = bad + "brak ścieżki pliku po „sqlite:”.";
            return std::nullopt;
        }
        return SqliteFile(text.substr(kSqlite.size()));
    }
    if (!text.starts_with(kPostgresql)) {
        error = bad + kForms + ".";
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(text).substr(kPostgresql.size());
    const std::size_t queryAt = rest.find('?');
    const std::string_view place = rest.substr(0, queryAt);
    const std::string_view query = queryAt == std::string_view::npos ? "" : rest.substr(queryAt + 1);
    const std::size_t pathAt = place.find('/');
    std::string_view authority = place.substr(0, pathAt);
    const std::string_view path = pathAt == std::string_view::npos ? "" : place.substr(pathAt + 1);

    DatabaseUrl url;
    url.kind_ = Kind::Postgresql;
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userInfo = authority.substr(0, at);
        if (userInfo.find(':') != std::string_view::npos) {
            error = password;
            return std::nullopt;
        }
        const std::optional<std::string> user = Decoded(userInfo);
        if (!user || user->empty()) {
            error = bad + "nieprawidłowa nazwa użytkownika przed „@”.";
            return std::nullopt;
        }
        url.user_ = *user;
        authority = authority.substr(at + 1);
    }
    // The host, an IPv6 address in brackets or a name; then the port.
    std::optional<std::string_view> portText;
    std::optional<std::string> host;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        const std::string_view after = close == std::string_view::npos ? "" : authority.substr(close + 1);
        if (close == std::string_view::npos || !IsIpv6(authority.substr(1, close - 1)) ||
            (!after.empty() && !after.starts_with(':'))) {
            error = bad + "nieprawidłowy adres IPv6 serwera.";
            return std::nullopt;
        }
        host = std::string(authority.substr(1, close - 1));
        if (!after.empty()) {
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.find(':');
        host = Decoded(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
        }
        if (!host || (!host->starts_with('/') && !IsHostName(*host))) {
            error = bad + "nieprawidłowa nazwa serwera (jeden serwer: nazwa, adres albo folder gniazda "
                          "zaczynający się od „/”, zapisany jako %2F).";
            return std::nullopt;
        }
    }
    url.host_ = *host;
    if (portText) {
        url.port_ = PortNumber(*portText);
        if (!url.port_) {
            error = bad + "port musi być liczbą od 1 do 65535.";
            return std::nullopt;
        }
    }
    const std::optional<std::string> database = Decoded(path);
    if (!database) {
        error = bad + "nieprawidłowa nazwa bazy danych.";
        return std::nullopt;
    }
    url.database_ = *database;

    // The parameters: sslmode and service, each at most once.
    for (std::size_t start = 0; !query.empty() && start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> name = Decoded(pair.substr(0, equals));
        if (name == "password") {
            error = password;
            return std::nullopt;
        }
        const std::optional<std::string> value =
            equals == std::string_view::npos ? std::nullopt : Decoded(pair.substr(equals + 1));
        std::string* slot = name == "sslmode" ? &url.sslmode_ : name == "service" ? &url.service_ : nullptr;
        if (slot == nullptr) {
            error = bad + "nieznany parametr " + Quoted(name.value_or(std::string(pair))) +
                    " (znane: sslmode, service; pozostałe ustawienia połączenia podaj w pliku usług "
                    "pg_service.conf).";
            return std::nullopt;
        }
        if (!slot->empty()) {
            error = bad + "parametr " + Quoted(*name) + " podano więcej niż raz.";
            return std::nullopt;
        }
        if (!value || value->empty()) {
            error = bad + "parametr " + Quoted(*name) + " nie ma wartości.";
            return std::nullopt;
        }
        *slot = *value;
    }
    if (!url.sslmode_.empty() &&
        std::find(kSslModes.begin(), kSslModes.end(), url.sslmode_) == kSslModes.end()) {
        error = bad + "nieznany tryb sslmode " + Quoted(url.sslmode_) +
                " (znane: disable, allow, prefer, require, verify-ca, verify-full).";
        return std::nullopt;
    }
    if (!url.service_.empty() && !IsServiceName(url.service_)) {
        error = bad + "nazwa usługi może mieć tylko litery, cyfry, „.”, „-” i „_”.";
        return std::nullopt;
    }
    if (url.database_.empty() && url.service_.empty()) {
        error = bad + "brak nazwy bazy danych po „/” (albo usługi: ?service=USŁUGA).";
        return std::nullopt;
    }
    return url;
}

std::string DatabaseUrl::Text() const {
    if (kind_ == Kind::Sqlite) {
        return std::string(kSqlite) + file_.string();
    }
    std::string text(kPostgresql);
    if (!user_.empty()) {
        text += Encoded(user_) + "@";
    }
    text += host_.find(':') != std::string::npos ? "[" + host_ + "]" : Encoded(host_);
    if (port_) {
        text += ":" + std::to_string(*port_);
    }
    text += "/" + Encoded(database_);
    const char* separator = "?";
    for (const auto& [name, value] : {std::pair("sslmode", &sslmode_), std::pair("service", &service_)}) {
        if (!value->empty()) {
            text += separator + std::string(name) + "=" + Encoded(*value);
            separator = "&";
        }
    }
    return text;
}
