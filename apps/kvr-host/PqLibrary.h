#pragma once

#include <libpq-fe.h>

// libpq, which a clinic's server needs and SQLite does not: loaded (dlopen)
// the first time it is asked for, so that a program on the default SQLite
// file starts without it and the twenty libraries it brings (TLS, Kerberos,
// LDAP). Qt's PostgreSQL driver loads the same library when it connects.
struct PqLibrary {
    decltype(&PQconnectdbParams) connectdbParams = nullptr;
    decltype(&PQstatus) status = nullptr;
    decltype(&PQconnectionNeedsPassword) connectionNeedsPassword = nullptr;
    decltype(&PQfinish) finish = nullptr;
    decltype(&PQhost) host = nullptr;
    decltype(&PQport) port = nullptr;
};

// The library's functions, loaded once; nothing when it cannot be loaded.
const PqLibrary* LoadPqLibrary();
