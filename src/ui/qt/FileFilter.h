#pragma once

#include <QString>
#include <string>

namespace vorlith {

// A filter of the form "description|*.A;*.B" as a Qt name filter with the same description
// and patterns. Each pattern is also given in lower and upper case, so that the files match
// regardless of letter case whichever file dialog shows them.
QString QtNameFilter(const std::string& filter);

}  // namespace vorlith
