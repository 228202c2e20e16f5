#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/data/LoadContext.h"

/// Designer lists must hold exactly one record per weapon type (lookups take the first match,
/// and a missing one is not tolerated by its reader).
template <class Record, class TypeOf>
void CheckOnePerWeaponType(const std::vector<Record>& list, int typeCount, TypeOf typeOf, engine::LoadContext& ctx,
                           const std::string& pointer) {
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        int type = static_cast<int>(typeOf(list[i]));
        if (!seen.insert(type).second) ctx.Error(pointer + "/" + std::to_string(i), "a second record for the same weapon type");
    }
    if (static_cast<int>(seen.size()) != typeCount)
        ctx.Error(pointer, "holds " + std::to_string(seen.size()) + " weapon types; every one of the " + std::to_string(typeCount) +
                               " needs a record");
}
