#include "sheet/RowForm.h"

namespace vorlith {

bool HasWholeRows() {
#if VORLITH_WHOLE_ROWS
    // Asked once: the answer also covers whether the system keeps the wide registers for us.
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
#else
    return false;
#endif
}

}  // namespace vorlith
