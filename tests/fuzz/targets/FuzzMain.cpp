// The fuzzing engine's entry for one format, chosen when it is built
// (QTR_FUZZ_FORMAT, a format name of fuzz/FuzzEntries.h). Built only by
// tools/fuzz.sh, with clang's libFuzzer.

#include "fuzz/FuzzEntries.h"

#include <cstdlib>

namespace {
FuzzFormat format;
FuzzSession* session = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!fuzzFormatByName(QTR_FUZZ_FORMAT, format)) std::abort();
    session = new FuzzSession; // for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzOneInput(format, data, size);
    return 0;
}
