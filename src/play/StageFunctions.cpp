/*
 * Keeps only a pointer to the installed set, which must therefore outlive its use.
 */
#include "play/StageFunctions.h"

#include "script/Binding.h"

namespace {
const FunctionSet kNoFunctions{};
const FunctionSet* installed = &kNoFunctions;
} // namespace

void setStageFunctions(const FunctionSet& functions)
{
    installed = &functions;
}

const FunctionSet& stageFunctions()
{
    return *installed;
}
