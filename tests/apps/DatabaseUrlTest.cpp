#include "DatabaseUrl.h"

#include <gtest/gtest.h>

namespace {

// The parts of a URL that parsed, in one short line: "kind|user|host|port|database|sslmode|service",
// or the file for SQLite.
std::string Parts(const DatabaseUrl& url) {
    if (url.kind() == DatabaseUrl::Kind::Sqlite) {
        return "sqlite|" + url.file().string();
    }
    return "pg|" + url.user() + "|" + url.host() + "|" + (url.port() ? std::to_string(*url.port()) : "") +
           "|" + url.database() + "|" + url.sslmode() + "|" + url.service();
}

TEST(DatabaseUrl, EachFormGivesItsParts) {
    const struct {
        const char* name;
        const char* text;
        const char* parts;
        const char* shown; // Text(); nullptr: the text as given
    } cases[] = {
        {"SqliteFile", "sqlite:/home/ewa/kvr-host.sqlite", "sqlite|/home/ewa/kvr-host.sqlite", nullptr},
        {"SqliteRelative", "sqlite:bazy/gabinet 2.sqlite", "sqlite|bazy/gabinet 2.sqlite", nullptr},
        {"HostAndDatabase", "postgresql://db.klinika/kvr", "pg||db.klinika||kvr||", nullptr},
        {"Everything", "postgresql://ewa@db.klinika:5433/kvr?sslmode=verify-full",
         "pg|ewa|db.klinika|5433|kvr|verify-full|", nullptr},
        {"Service", "postgresql:///kvr?service=gabinet", "pg||||kvr||gabinet", nullptr},
        {"ServiceAlone", "postgresql:///?service=gabinet", "pg||||||gabinet", nullptr},
        {"BothParameters", "postgresql://db/kvr?service=g&sslmode=require", "pg||db||kvr|require|g",
         "postgresql://db/kvr?sslmode=require&service=g"},
        {"SocketFolder", "postgresql://%2Fvar%2Frun%2Fpostgresql:5432/kvr",
         "pg||/var/run/postgresql|5432|kvr||", nullptr},
        {"Ipv6", "postgresql://[::1]:5432/kvr", "pg||::1|5432|kvr||", nullptr},
        {"Ipv4", "postgresql://127.0.0.1/kvr", "pg||127.0.0.1||kvr||", nullptr},
        {"PolishAndEncodedNames", "postgresql://gra%C5%BCyna%40k@db/baza%20%C5%82%C3%B3d%C5%BA",
         "pg|grażyna@k|db||baza łódź||", "postgresql://grażyna%40k@db/baza%20łódź"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<DatabaseUrl> url = DatabaseUrl::Parse(c.text, error);
        ASSERT_TRUE(url.has_value()) << c.name << ": " << error;
        EXPECT_EQ(Parts(*url), c.parts) << c.name;
        EXPECT_EQ(url->Text(), c.shown != nullptr ? c.shown : c.text) << c.name;
        const std::optional<DatabaseUrl> again = DatabaseUrl::Parse(url->Text(), error);
        EXPECT_TRUE(again && *again == *url) << c.name << ": what it shows reads back the same";
    }
}

TEST(DatabaseUrl, BadUrlsAreRefusedSayingWhatToWrite) {
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"NoScheme", "/home/ewa/kvr-host.sqlite", "podaj sqlite:ŚCIEŻKA, postgresql://"},
        {"OtherScheme", "mysql://db/kvr", "podaj sqlite:ŚCIEŻKA"},
        {"ShortScheme", "postgres://db/kvr", "podaj sqlite:ŚCIEŻKA"},
        {"SqliteWithoutPath", "sqlite:", "brak ścieżki pliku"},
        {"NoDatabase", "postgresql://db.klinika", "brak nazwy bazy danych"},
        {"EmptyDatabase", "postgresql://db.klinika/", "brak nazwy bazy danych"},
        {"PortNotANumber", "postgresql://db:pg/kvr", "port musi być liczbą od 1 do 65535"},
        {"PortTooLarge", "postgresql://db:65536/kvr", "port musi być liczbą"},
        {"PortZero", "postgresql://db:0/kvr", "port musi być liczbą"},
        {"PortEmpty", "postgresql://db:/kvr", "port musi być liczbą"},
        {"TwoHosts", "postgresql://db1,db2/kvr", "nieprawidłowa nazwa serwera"},
        {"SpaceInHost", "postgresql://db%20x/kvr", "nieprawidłowa nazwa serwera"},
        {"BrokenIpv6", "postgresql://[::1/kvr", "nieprawidłowy adres IPv6"},
        {"BrokenPercent", "postgresql://db/kvr%2", "nieprawidłowa nazwa bazy danych"},
        {"ControlCharacter", "postgresql://db/kvr%0A", "nieprawidłowa nazwa bazy danych"},
        {"EmptyUser", "postgresql://@db/kvr", "nieprawidłowa nazwa użytkownika"},
        {"UnknownParameter", "postgresql://db/kvr?sslrootcert=/tmp/ca.crt",
         "nieznany parametr „sslrootcert” (znane: sslmode, service"},
        {"ParameterTwice", "postgresql://db/kvr?sslmode=require&sslmode=disable",
         "parametr „sslmode” podano więcej niż raz"},
        {"ParameterWithoutValue", "postgresql://db/kvr?sslmode", "parametr „sslmode” nie ma wartości"},
        {"UnknownSslMode", "postgresql://db/kvr?sslmode=strict", "nieznany tryb sslmode „strict”"},
        {"ServiceWithOptions", "postgresql:///kvr?service=g%20sslmode%3Ddisable",
         "nazwa usługi może mieć tylko"},
        {"ServiceWithSemicolon", "postgresql:///kvr?service=g;sslmode=disable",
         "nazwa usługi może mieć tylko"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DatabaseUrl::Parse(c.text, error).has_value()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("Nieprawidłowy adres bazy danych"), std::string::npos)
            << c.name << ": " << error;
    }
}

// However the password is written into the URL, it is refused with the
// advice to keep it in a password file, and the message never repeats it.
TEST(DatabaseUrl, APasswordInTheUrlIsRefusedAndNeverRepeated) {
    for (const char* text : {"postgresql://ewa:Tajne-Haslo-7@db/kvr", "postgresql://ewa:@db/kvr",
                             "postgresql://ewa:Tajne-Haslo-7@db:5432/kvr?sslmode=require",
                             "postgresql://db/kvr?password=Tajne-Haslo-7",
                             "postgresql://db/kvr?sslmode=require&password=Tajne-Haslo-7"}) {
        std::string error;
        EXPECT_FALSE(DatabaseUrl::Parse(text, error).has_value()) << text;
        EXPECT_NE(error.find("nie może zawierać hasła"), std::string::npos) << error;
        EXPECT_NE(error.find("pliku haseł (~/.pgpass albo plik wskazany zmienną PGPASSFILE)"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find("pg_service.conf"), std::string::npos) << error;
        EXPECT_EQ(error.find("Tajne"), std::string::npos) << error;
    }
}

} // namespace
