/*
 * Lays out another font's grid with its choices and copy buttons, and joins them to the flow. What
 * the user does goes from the widgets' signals to flow_, which has this panel as its view and
 * reaches the widgets through the overridden Show and Redraw methods. The grid is built on
 * content_, which is built on the same flow. The panel starts hidden, and ShowSource opens and
 * closes it, telling the owner through shown_.
 */
#include "ui/qt/SourceFontPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorlith {

// The flow asks for the code page through the lambda each time, so it follows the Translate
// window's choice. The lambda holds `translate` by reference, which must therefore outlive the
// panel. flow_ is declared before content_ because content_ is built from it, and it gets *this
// before any widget exists, so it must not call the view while it is being constructed.
TSourceFontPanel::TSourceFontPanel(DialogHost& host, MainFlow& main, const TranslateFlow& translate, QWidget* fontGrid,
                                   std::function<void(bool)> shown, QWidget* parent)
    : QWidget(parent),
      fontGrid_(fontGrid),
      shown_(std::move(shown)),
      flow_(*this, host, main, [&translate]() -> const CodePage& { return translate.Page(); }),
      content_(flow_, translate) {
    setObjectName(QStringLiteral("SourcePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    SourceNameLabel = new QLabel(this);
    SourceNameLabel->setObjectName(QStringLiteral("SourceNameLabel"));
    CloseSourceB = new QPushButton(QStringLiteral("Close"), this);
    CloseSourceB->setObjectName(QStringLiteral("CloseSourceB"));
    CloseSourceB->setToolTip(QStringLiteral("Close the other font"));
    top->addWidget(SourceNameLabel, 1);
    top->addWidget(CloseSourceB);
    layout->addLayout(top);

    auto* choices = new QHBoxLayout;
    SourcePageBox = new QComboBox(this);
    SourcePageBox->setObjectName(QStringLiteral("SourcePageBox"));
    SourcePageBox->setToolTip(QStringLiteral("The code page the other font was made for"));
    // Each entry carries as its data the name that the flow is given, so the words shown can
    // differ from it, as here.
    SourcePageBox->addItem(QStringLiteral("as this font"), QString());
    for (const std::string& name : TranslateCodePages()) {
        SourcePageBox->addItem(QString::fromStdString(name), QString::fromStdString(name));
    }
    SourcePlaceBox = new QComboBox(this);
    SourcePlaceBox->setObjectName(QStringLiteral("SourcePlaceBox"));
    SourcePlaceBox->addItem(QStringLiteral("beside this font"), static_cast<int>(SourcePlace::Beside));
    SourcePlaceBox->addItem(QStringLiteral("in place of this font"), static_cast<int>(SourcePlace::InPlace));
    choices->addWidget(SourcePageBox, 1);
    choices->addWidget(SourcePlaceBox, 1);
    layout->addLayout(choices);

    SourceGrid = new GlyphGrid(content_, this);
    SourceGrid->setObjectName(QStringLiteral("SourceGrid"));
    auto* area = new QScrollArea(this);
    area->setWidget(SourceGrid);
    // The area leaves the grid's size alone; eventFilter fits the grid to the viewport instead.
    area->setWidgetResizable(false);
    area->setBackgroundRole(QPalette::Base);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went would change the viewport's width, and with it the fit of the grid.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grid's width for 1, the bar, and the frame on both sides: with 40, 14 and 1 that makes
    // 40 + 14 + 2 = 56.
    area->setMinimumWidth(SourceGrid->WidthFor(1) + area->verticalScrollBar()->sizeHint().width() +
                          2 * area->frameWidth());
    // From here on events can reach eventFilter while gridArea_ is still null, hence its check.
    area->viewport()->installEventFilter(this);
    gridArea_ = area;
    layout->addWidget(area, 1);

    SourceSelectionLabel = new QLabel(this);
    SourceSelectionLabel->setObjectName(QStringLiteral("SourceSelectionLabel"));
    SourceSelectionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(SourceSelectionLabel);
    auto* copy = new QHBoxLayout;
    CopyByBox = new QComboBox(this);
    CopyByBox->setObjectName(QStringLiteral("CopyByBox"));
    CopyByBox->addItem(QStringLiteral("by character"), static_cast<int>(CopyBy::Character));
    CopyByBox->addItem(QStringLiteral("by code"), static_cast<int>(CopyBy::Code));
    CopyByBox->setToolTip(
        QStringLiteral("By character: each glyph goes to the code of its character in this font's code page; "
                       "by code: to the same code"));
    CopySelectedB = new QPushButton(QStringLiteral("Cop&y selected"), this);
    CopySelectedB->setObjectName(QStringLiteral("CopySelectedB"));
    CopySelectedB->setToolTip(
        QStringLiteral("Copy the selected glyphs over what their codes hold (Enter, or a double-click; "
                       "Ctrl and Shift select more)"));
    CopyMissingB = new QPushButton(QStringLiteral("Copy &missing"), this);
    CopyMissingB->setObjectName(QStringLiteral("CopyMissingB"));
    CopyMissingB->setToolTip(QStringLiteral("Copy every glyph that this font lacks"));
    copy->addWidget(CopyByBox);
    copy->addWidget(CopySelectedB);
    copy->addWidget(CopyMissingB);
    layout->addLayout(copy);
    CopiedText = new QPlainTextEdit(this);
    CopiedText->setObjectName(QStringLiteral("CopiedText"));
    CopiedText->setReadOnly(true);
    // Tab moves the focus on to the next widget instead of staying in the listing.
    CopiedText->setTabChangesFocus(true);
    CopiedText->setMaximumHeight(6 * fontMetrics().lineSpacing());
    layout->addWidget(CopiedText);

    // Connected after the boxes are filled: the first item added to an empty box becomes current
    // and emits currentIndexChanged, which would reach the flow as a user's choice.
    connect(CloseSourceB, &QPushButton::clicked, this, [this] { flow_.CloseSourceClick(); });
    connect(SourcePageBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { flow_.SourcePageChosen(SourcePageBox->itemData(index).toString().toStdString()); });
    connect(SourcePlaceBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        flow_.PlaceChosen(static_cast<SourcePlace>(SourcePlaceBox->itemData(index).toInt()));
    });
    connect(CopyByBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { flow_.CopyByChosen(static_cast<CopyBy>(CopyByBox->itemData(index).toInt())); });
    connect(SourceGrid, &GlyphGrid::ClickedWith, this, [this](int code, Qt::KeyboardModifiers modifiers) {
        // Shift is tested first, so Ctrl and Shift together select a range.
        const SelectHow how = (modifiers & Qt::ShiftModifier) != 0     ? SelectHow::Range
                              : (modifiers & Qt::ControlModifier) != 0 ? SelectHow::Toggle
                                                                       : SelectHow::Only;
        flow_.SourceClicked(code, how);
    });
    connect(SourceGrid, &GlyphGrid::Activated, this, [this] { flow_.CopySelectedClick(); });
    connect(CopySelectedB, &QPushButton::clicked, this, [this] { flow_.CopySelectedClick(); });
    connect(CopyMissingB, &QPushButton::clicked, this, [this] { flow_.CopyMissingClick(); });

    ShowSourceSelection("", false);
    // Hidden explicitly, so that showing the parent does not bring the panel up, and ShowSource
    // finds isHidden() true at first.
    hide();
}

bool TSourceFontPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only watches the viewport's resizing; the event itself still goes on to the viewport.
    if (gridArea_ != nullptr && watched == gridArea_->viewport() && event->type() == QEvent::Resize) {
        SourceGrid->FitWidth(gridArea_->viewport()->width());
    }
    return QWidget::eventFilter(watched, event);
}

void TSourceFontPanel::Refresh() {
    SourceGrid->ZoomChanged();
    SourceGrid->update();
}

void TSourceFontPanel::FontChanged() {
    // The colours are remembered only here and start zeroed, so the first call usually repaints.
    if (content_.Ramp().LevelColors != colours_) {
        colours_ = content_.Ramp().LevelColors;
        SourceGrid->update();
    }
}

void TSourceFontPanel::ShowSource(const std::string& name) {
    SourceNameLabel->setText(QString::fromStdString(name));
    const bool open = !name.empty();
    // True only when the state has to change. A name given while hidden opens the panel (true ==
    // true); a second name while open only changes the label (true == false). isHidden() is used
    // because isVisible() is also false while the parent window is hidden.
    if (open == isHidden()) {
        setVisible(open);
        if (shown_) {
            shown_(open);
        }
    }
}

void TSourceFontPanel::RedrawSourceGrid() { SourceGrid->update(); }

void TSourceFontPanel::ShowSourceSelection(const std::string& description, bool canCopy) {
    SourceSelectionLabel->setText(QString::fromStdString(description));
    CopySelectedB->setEnabled(canCopy);
    // Depends on an open source and not on the selection, so the flow's source must be up to date
    // before this is called.
    CopyMissingB->setEnabled(flow_.HasSource());
}

void TSourceFontPanel::ShowSourcePlace(SourcePlace place) {
    // Without the blocker, setting the index would emit currentIndexChanged and call back into
    // flow_.PlaceChosen.
    const QSignalBlocker blocker(SourcePlaceBox);
    SourcePlaceBox->setCurrentIndex(SourcePlaceBox->findData(static_cast<int>(place)));
    fontGrid_->setVisible(place == SourcePlace::Beside);
}

void TSourceFontPanel::ShowCopied(const std::string& listing) {
    CopiedText->setPlainText(QString::fromStdString(listing));
}

}  // namespace vorlith
