/*
 * Checks the number field through its text, its read value and its two arrows. Input goes in as
 * real key presses and mouse clicks, so the limits on characters and length apply as they do for a
 * user. The range is treated differently by each route: setting and stepping limit the number at
 * once, typing does not, and leaving the field corrects it afterwards.
 */
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ui/qt/SpinEdit.h"

namespace vorlith::test {
namespace {

void Type(TSpinEdit& edit, const QString& text) {
    // The old text is cleared first, so an empty string leaves the field empty.
    edit.Editor()->selectAll();
    QTest::keyClick(edit.Editor(), Qt::Key_Backspace);
    QTest::keyClicks(edit.Editor(), text);
}

void LeaveField(TSpinEdit& edit) {
    // The event is sent straight to the editor, so the field needs neither a visible window nor
    // real focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit.Editor(), &focusOut);
}

struct SetRow {
    int Min;
    int Max;
    int Set;
    const char* Shown;
};

TEST(SpinEdit, SettingValueLimitsItToTheRange) {
    // The last row has equal ends, 5 and 5, and there no limit applies: 9 stays 9.
    const std::vector<SetRow> rows = {
        {1, 30, -5, "1"},  {1, 30, 0, "1"},      {1, 30, 1, "1"}, {1, 30, 15, "15"}, {1, 30, 30, "30"},
        {1, 30, 31, "30"}, {1, 30, 65535, "30"}, {0, 30, 0, "0"}, {0, 30, -1, "0"},  {5, 5, 9, "9"},
    };
    for (const SetRow& row : rows) {
        TSpinEdit edit(row.Min, row.Max, 2);
        edit.SetValue(row.Set);
        EXPECT_EQ(edit.Text().toStdString(), row.Shown) << row.Min << ".." << row.Max << " set " << row.Set;
    }
}

struct TypeRow {
    const char* Typed;
    const char* Text;
    int Read;
    const char* AfterLeaving;
};

TEST(SpinEdit, ReadingTakesTheTextAsItStandsAndLeavingBringsItIntoRange) {
    // Characters other than digits are dropped and a third digit is not taken, so "3x9" becomes 39
    // and "123" becomes 12. Value gives 39 as typed, and leaving brings it to 30. "07" is in range
    // and keeps its zero; an empty field reads as the minimum but stays empty.
    const std::vector<TypeRow> rows = {
        {"7", "7", 7, "7"}, {"07", "07", 7, "07"},   {"45", "45", 45, "30"},  {"0", "0", 0, "1"},  {"", "", 1, ""},
        {"ab", "", 1, ""},  {"123", "12", 12, "12"}, {"3x9", "39", 39, "30"}, {"-4", "4", 4, "4"}, {" 5", "5", 5, "5"},
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(std::string("typed \"") + row.Typed + "\"");
        TSpinEdit edit(1, 30, 2);
        Type(edit, QString::fromUtf8(row.Typed));
        EXPECT_EQ(edit.Text().toStdString(), row.Text);
        EXPECT_EQ(edit.Value(), row.Read);
        LeaveField(edit);
        EXPECT_EQ(edit.Text().toStdString(), row.AfterLeaving);
    }
}

TEST(SpinEdit, EmptyGapFieldReadsItsMinimumOfZero) {
    TSpinEdit edit(0, 30, 2);
    // A value is set first, so that a field that remembered its last number would read 12 instead
    // of 0.
    edit.SetValue(12);
    Type(edit, QString());
    EXPECT_EQ(edit.Value(), 0);
}

struct StepRow {
    const char* Start;
    int Steps;
    bool ByKeys;
    const char* Shown;
};

TEST(SpinEdit, ArrowsStepByOneWithinTheRange) {
    // A step starts from the value read and is then limited: 45 up gives 30, and an empty field
    // reads 1 and goes to 2. Three steps down from 2 stop at 1.
    const std::vector<StepRow> rows = {
        {"5", 1, false, "6"},   {"5", -1, false, "4"}, {"1", -1, false, "1"}, {"30", 1, false, "30"},
        {"45", 1, false, "30"}, {"", 1, false, "2"},   {"5", 2, true, "7"},   {"2", -3, true, "1"},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(std::string("from \"") + row.Start + "\" by " + std::to_string(row.Steps));
        TSpinEdit edit(1, 30, 2);
        Type(edit, QString::fromUtf8(row.Start));
        // The sign of Steps gives the direction and its size the number of presses.
        for (int i = 0; i < std::abs(row.Steps); ++i) {
            if (row.ByKeys) {
                QTest::keyClick(edit.Editor(), row.Steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            } else {
                QTest::mouseClick(row.Steps > 0 ? edit.UpButton() : edit.DownButton(), Qt::LeftButton);
            }
        }
        EXPECT_EQ(edit.Text().toStdString(), row.Shown);
    }
}

TEST(SpinEdit, ArrowsTakeNoFocusAndTheFieldHoldsTwoCharacters) {
    TSpinEdit edit(0, 30, 2);
    EXPECT_EQ(edit.Editor()->maxLength(), 2);
    EXPECT_EQ(edit.UpButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit.DownButton()->focusPolicy(), Qt::NoFocus);
    // Focus given to the whole control goes on to the text field.
    EXPECT_EQ(edit.focusProxy(), edit.Editor());
    EXPECT_EQ(edit.Text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace vorlith::test
