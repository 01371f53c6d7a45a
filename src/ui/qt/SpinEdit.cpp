/*
 * Joins a line edit and two arrow buttons into a field for a whole number. The edit's text is the
 * only store: Value parses it on each call, and SetValue writes it back within the range. Typed
 * text may lie outside the range until the focus leaves the edit. The buttons and the Up and Down
 * keys share StepBy.
 */
#include "ui/qt/SpinEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace vorlith {

namespace {

constexpr int ArrowWidth = 15;
// More digits than any int holds are no number.
constexpr qsizetype MaxParsedDigits = 9;

// The text as a whole decimal number with an optional sign, nothing else.
std::optional<int> ParseWholeNumber(const QString& text) {
    qsizetype start = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        start = 1;
    }
    const qsizetype digits = text.size() - start;
    // Nine digits make at most 999999999, which a 32-bit int holds, so the loop cannot overflow. A
    // lone sign has no digits and is refused.
    if (digits < 1 || digits > MaxParsedDigits) {
        return std::nullopt;
    }
    int value = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        // For "-42": 4, then 4 * 10 + 2 = 42, negated at the end.
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

}  // namespace

TSpinEdit::TSpinEdit(int minValue, int maxValue, int maxLength, QWidget* parent)
    : QWidget(parent),
      minValue_(minValue),
      maxValue_(maxValue),
      edit_(new QLineEdit(this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    edit_->setMaxLength(maxLength);
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);

    for (QToolButton* arrow : {up_, down_}) {
        // A click on an arrow must not take the focus from the edit, as that would trigger
        // LimitToRange.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });

    // Goes through the limits: a range of 5 to 20 starts at 5.
    SetValue(0);
}

// Text that is no number, such as an empty field, counts as minValue_.
int TSpinEdit::Value() const { return ParseWholeNumber(edit_->text()).value_or(minValue_); }

void TSpinEdit::SetValue(int value) { edit_->setText(QString::number(Limited(value))); }

QString TSpinEdit::Text() const { return edit_->text(); }

void TSpinEdit::LimitToRange() {
    const int value = Value();
    // Text within the range stays as typed, so "007" is not rewritten.
    if (Limited(value) != value) {
        SetValue(value);
    }
}

int TSpinEdit::Limited(int value) const {
    // Equal bounds mean no limit at all.
    if (minValue_ == maxValue_) {
        return value;
    }
    // Bounds may come in either order, but std::clamp needs the lower one first.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void TSpinEdit::StepBy(int steps) {
    // With 999 typed and a range of 1 to 255, a step down makes 998, which becomes 255.
    SetValue(Value() + steps);
    edit_->setFocus(Qt::OtherFocusReason);
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut) {
            LimitToRange();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* keyPress = dynamic_cast<const QKeyEvent*>(event);
            const int key = keyPress != nullptr ? keyPress->key() : 0;
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                StepBy(key == Qt::Key_Up ? 1 : -1);
                // Handled here, so the edit does not see the key.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEdit::resizeEvent(QResizeEvent*) {
    const int editWidth = std::max(0, width() - ArrowWidth);
    const int upHeight = height() / 2;
    edit_->setGeometry(0, 0, editWidth, height());
    up_->setGeometry(editWidth, 0, ArrowWidth, upHeight);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(editWidth, upHeight, ArrowWidth, height() - upHeight);
}

}  // namespace vorlith
