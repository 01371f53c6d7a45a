#pragma once

#include <string>

namespace vorlith::win32 {

// A filter in the form "description|*.A;*.B" (more pairs may follow, each after a bar) as the
// common file dialogs take it: each part ended by a NUL, the whole by a second NUL.
std::wstring DialogFilter(const std::string& filter);

}  // namespace vorlith::win32
