#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vorlith {

// A number field with two arrow buttons. Setting Value limits it to the range; reading it
// takes the text as it stands, a text that is no number giving MinValue; leaving the field
// brings its number into the range.
class TSpinEdit : public QWidget {
    Q_OBJECT

public:
    TSpinEdit(int minValue, int maxValue, int maxLength, QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }

    int Value() const;
    void SetValue(int value);
    QString Text() const;

    // What leaving the field does: a number outside the range becomes the nearer bound.
    void LimitToRange();

    QLineEdit* Editor() const { return edit_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StepBy(int steps);
    int Limited(int value) const;

    int minValue_;
    int maxValue_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace vorlith
