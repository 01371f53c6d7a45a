#include "ui/MainView.h"

namespace vorlith {

// An asterisk in front, as desktop editors mark a document that is not saved.
std::string WindowTitle(const std::string& title, bool changed) { return changed ? "*" + title : title; }

}  // namespace vorlith
