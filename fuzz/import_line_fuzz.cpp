// Any bytes as an import file, read with every separator kind: no crash, no hang, and the
// properties of FuzzChecks.
#include "core/AppLocale.h"
#include "fuzz/FuzzChecks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        return true;
    }();
    (void)once;
    if (!FuzzChecks::ImportBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) std::abort();
    return 0;
}
