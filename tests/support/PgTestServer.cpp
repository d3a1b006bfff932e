#include "PgTestServer.h"

#include <cstdlib>
#include <fstream>

namespace kvrtest {

std::optional<PgTestServer> PgTestServer::Running(const std::filesystem::path& stateFile,
                                                  std::string& reason) {
    const char* chosen = std::getenv("KVR_PG_SERVER_STATE");
    const std::filesystem::path file = chosen != nullptr && *chosen != '\0' ? chosen : stateFile;
    std::ifstream in(file);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    if (values["socket"].empty() || values["port"].empty()) {
        reason = "no PostgreSQL test server is described in " + file.string() +
                 ": run the test through CTest (its fixture \"postgresql\" starts one), or start one with "
                 "tests/support/pg-test-server.sh start FILE and set KVR_PG_SERVER_STATE to FILE";
        return std::nullopt;
    }
    PgTestServer server;
    server.socket = values["socket"];
    server.port = std::atoi(values["port"].c_str());
    server.host = values["host"];
    server.database = values["database"];
    server.user = values["user"];
    server.passfile = values["passfile"];
    server.ca = values["ca"];
    server.otherCa = values["otherca"];
    server.admin = values["admin"];
    server.adminPassfile = values["adminpassfile"];
    server.bindir = values["bindir"];
    return server;
}

} // namespace kvrtest
