/*
 * Tells whether this build has --fill-from, as VORLITH_FILL_FROM decides.
 */
#include "cli/TranslatorOptions.h"

namespace vorlith {

bool HasFillFrom() {
#ifdef VORLITH_FILL_FROM
    return true;
#else
    return false;
#endif
}

}  // namespace vorlith
