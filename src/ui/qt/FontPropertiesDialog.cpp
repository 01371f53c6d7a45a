/*
 * Lays out a small fixed-size dialog with three number fields and two buttons, all placed by hand.
 * Both buttons close it through one path that first brings the fields into range and then ends the
 * dialog with the button's result. The fields are public members, so their numbers are reached
 * directly on the dialog.
 */
#include "ui/qt/FontPropertiesDialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/Limits.h"
#include "ui/qt/FormLook.h"
#include "ui/qt/ScreenCentre.h"
#include "ui/qt/SpinEdit.h"

namespace vorlith {

namespace {

// The positions below are fixed pixels and must stay inside this area: the widest row ends at 116
// + 50 = 166 of 168, the buttons at 95 + 23 = 118 of 121.
constexpr int ClientWidth = 168;
constexpr int ClientHeight = 121;
constexpr int MetricDigits = 2;

}  // namespace

// These window flags leave a title bar without the usual system buttons. SpinEdit3 is the space
// width, SpinEdit4 the horizontal gap and SpinEdit5 the vertical gap; the two gaps share one
// range.
TFProp::TFProp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Button1(new QPushButton(QStringLiteral("OK"), this)),
      Button2(new QPushButton(QStringLiteral("Cancel"), this)),
      SpinEdit3(new TSpinEdit(SpaceWidthRange.Min, SpaceWidthRange.Max, MetricDigits, this)),
      SpinEdit4(new TSpinEdit(GapRange.Min, GapRange.Max, MetricDigits, this)),
      SpinEdit5(new TSpinEdit(GapRange.Min, GapRange.Max, MetricDigits, this)),
      StaticText2(new QLabel(QStringLiteral("Space charcter width"), this)),
      StaticText3(new QLabel(QStringLiteral("Horizontal gap"), this)),
      StaticText4(new QLabel(QStringLiteral("Vertical gap"), this)) {
    setWindowTitle(QStringLiteral("Font properties"));
    ApplyFormLook(*this, ClientWidth, ClientHeight);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit4->setObjectName(QStringLiteral("SpinEdit4"));
    SpinEdit5->setObjectName(QStringLiteral("SpinEdit5"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText4->setObjectName(QStringLiteral("StaticText4"));

    StaticText2->setGeometry(4, 9, 105, 17);
    SpinEdit3->setGeometry(115, 4, 50, 22);
    StaticText3->setGeometry(4, 39, 72, 17);
    SpinEdit4->setGeometry(116, 34, 50, 22);
    StaticText4->setGeometry(4, 69, 60, 17);
    SpinEdit5->setGeometry(115, 64, 50, 22);
    Button1->setGeometry(2, 95, 70, 23);
    Button2->setGeometry(96, 95, 70, 23);

    // Neither button is the default: Enter in a field must not close the dialog with a
    // number that has not been brought into range.
    for (QPushButton* button : {Button1, Button2}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so clearing the
        // default alone would not be enough.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, SpinEdit3);
    setTabOrder(SpinEdit3, SpinEdit4);
    setTabOrder(SpinEdit4, SpinEdit5);

    connect(Button1, &QPushButton::clicked, this, [this] { CloseWith(Button1, OkResult); });
    connect(Button2, &QPushButton::clicked, this, [this] { CloseWith(Button2, CancelResult); });
}

// Focus leaves the edited field first, then the fields are limited, and done() comes last, because
// it ends the modal loop and the caller may go on to read the fields. Cancel takes the same path.
void TFProp::CloseWith(QPushButton* button, int result) {
    button->setFocus(Qt::MouseFocusReason);
    // Leaving a field limits its number; only the field that had the focus can be out of range.
    for (TSpinEdit* edit : {SpinEdit3, SpinEdit4, SpinEdit5}) {
        edit->LimitToRange();
    }
    done(result);
}

// QDialog may position itself when first shown, so the centring has to follow it.
void TFProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

}  // namespace vorlith
