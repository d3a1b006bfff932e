/*
 * Looks up a few libpq functions at run time and hands out one shared table of them.
 */
#include "PqLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename Function> bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<PqLibrary> Load() {
    void* handle = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    PqLibrary pq;
    // One missing function rejects the whole table, so a table handed out has every pointer set.
    if (handle == nullptr || !Find(handle, "PQconnectdbParams", pq.connectdbParams) ||
        !Find(handle, "PQstatus", pq.status) ||
        !Find(handle, "PQconnectionNeedsPassword", pq.connectionNeedsPassword) ||
        !Find(handle, "PQfinish", pq.finish) || !Find(handle, "PQhost", pq.host) ||
        !Find(handle, "PQport", pq.port)) {
        return std::nullopt;
    }
    return pq;
}

} // namespace

const PqLibrary* LoadPqLibrary() {
    // Load runs once, even when several threads ask first; a failure is kept too and not retried.
    static const std::optional<PqLibrary> pq = Load();
    return pq ? &*pq : nullptr;
}
