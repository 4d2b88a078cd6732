/*
 * Parses a connection string with libpq and looks for a non-empty password; a string that does not
 * parse counts as carrying one.
 */
#include "standins/pgclient/PgConninfo.h"

#include <libpq-fe.h>

namespace kqxr {

bool ConninfoCarriesPassword(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        PQfreemem(error);
        return true;
    }
    bool found = false;
    // The array lists libpq's known keywords; val is null for those not given.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (std::string(o->keyword) == "password" && o->val && *o->val) found = true;
    PQconninfoFree(options);
    return found;
}

} // namespace kqxr
