#include "platform/Console.h"

namespace vorlith {

// A terminal takes UTF-8 bytes as they are.
void ShowUtf8OnConsole() {}

}  // namespace vorlith
