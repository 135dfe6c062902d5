#pragma once
// A reduced function set picks its functions by name out of its tables; a
// name that none of them registers would leave the scripts without a
// function they are promised, so such a set is broken.

#include <string>
#include <vector>

struct FunctionSet;

// The names of the set's `only` list that no table of it (or of its base)
// registers.
std::vector<std::string> missingFunctions(const FunctionSet& set);
// Fatal for a broken set. Registering a set and creating a host check it.
void checkFunctionSet(const FunctionSet& set);
