#pragma once

// The forms of the sheet's cell loops that this processor runs: the half-row one everywhere,
// the whole-row one where the processor has AVX2. Tests that must hold for both run over these.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/RowForm.h"

namespace vorlith::test {

inline std::vector<RowForm> RowFormsHere() {
    std::vector<RowForm> forms = {RowForm::Half};
    if (HasWholeRows()) forms.push_back(RowForm::Whole);
    return forms;
}

inline std::string RowFormName(RowForm form) { return form == RowForm::Whole ? "WholeRows" : "HalfRows"; }

// For a suite run once a form: the whole-row run is skipped where the processor has no AVX2.
class EachRowForm : public testing::TestWithParam<RowForm> {
protected:
    void SetUp() override {
        if (GetParam() == RowForm::Whole && !HasWholeRows()) GTEST_SKIP() << "this processor has no AVX2";
    }
};

}  // namespace vorlith::test
