#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kvrtest {

// The throw-away PostgreSQL server that tests/support/pg-test-server.sh
// started for this test run (CTest's fixture "postgresql"), as its state file
// describes it. The server takes passwords only (scram-sha-256): the tests'
// role's is in `passfile`; over TCP only TLS, with a certificate for `host`
// ("localhost", no address) signed by `ca`.
struct PgTestServer {
    std::filesystem::path socket; // the folder of its Unix socket
    int port = 0;                 // on 127.0.0.1
    std::string host;             // the name its certificate is for
    std::string database;         // the tests' role's own database
    std::string user;             // the tests' role, which may make databases
    std::filesystem::path passfile;
    std::filesystem::path ca;      // the authority that signed its certificate
    std::filesystem::path otherCa; // one that signed nothing of it
    std::string admin;             // a superuser, for what a test must break
    std::filesystem::path adminPassfile;
    std::filesystem::path bindir; // the server's programs (pg_ctl, psql)

    // The server the state file describes: KVR_PG_SERVER_STATE when set,
    // else `stateFile` (the build's); nothing with the reason when there is none.
    static std::optional<PgTestServer> Running(const std::filesystem::path& stateFile, std::string& reason);
};

} // namespace kvrtest
