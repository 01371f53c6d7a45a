#pragma once

#include <string>

namespace vorlith {

inline const std::string NotSelected = "( F i l e  n o t  s e l e c t e d )";

struct ConversionState {
    std::string InFileName = NotSelected;   // UTF-8 full path, or NotSelected
    std::string OutFileName = NotSelected;  // UTF-8 full path, or NotSelected
    bool FontToSheet = false;
};

// The direction an input's name asks for, from its last three characters, any case.
enum class InputType { Font, Sheet, Unknown };
InputType InputTypeOf(const std::string& fileName);

}  // namespace vorlith
