#pragma once
// The engine functions that stage and character hosts are created with.
// The bindings live above stage play, so the program installs the full set
// once at start-up; until then new hosts get no engine functions at all.

struct FunctionSet;

void setStageFunctions(const FunctionSet& functions);
const FunctionSet& stageFunctions();
