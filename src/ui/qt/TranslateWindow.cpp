/*
 * Builds the translate window and stands between its controls and flow_, which holds the state. A
 * control's signal becomes a call on the flow, and the flow answers through the Show, Set and
 * Redraw methods, which write the widgets. Where writing a connected widget would raise its
 * signal, the signal is blocked, so that an answer is not taken for the user's choice. The
 * constructor makes and connects the widgets before it first calls the flow's FontChanged. File
 * and message dialogs run through Dialogs, which lends them this window as their owner.
 */
#include "ui/qt/TranslateWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/Limits.h"
#include "ui/qt/GlyphEditor.h"
#include "ui/qt/GlyphGrid.h"
#include "ui/qt/ImageView.h"
#include "ui/qt/SourceFontPanel.h"

namespace vorlith {

namespace {

// Hands the same pointer back, so that a widget can be made, named and stored in its member in one
// expression.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// The letter after & in the text moves the focus to the buddy, since a label takes no focus
// itself: "&Zoom" leads to ZoomEdit.
QLabel* BuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

// The widget inside keeps the size it has and the area scrolls over it. setWidget also moves it
// under the area's viewport, whatever parent it was made with.
QScrollArea* Scrolled(QWidget* inside, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(inside);
    area->setWidgetResizable(false);
    area->setBackgroundRole(QPalette::Base);
    return area;
}

// A number field whose value counts once it is typed whole: on Enter, when the field is left,
// on an arrow, or after a pause in the typing; never at each digit, which would make the fill
// again halfway and write the field back under the caret.
void WaitForWholeNumbers(QSpinBox* spin, int pause) {
    // Without tracking, typing raises no valueChanged until the text is interpreted, which Enter,
    // leaving the field or the timer below brings about.
    spin->setKeyboardTracking(false);
    auto* timer = new QTimer(spin);
    timer->setSingleShot(true);
    timer->setInterval(pause);
    QObject::connect(timer, &QTimer::timeout, spin, &QSpinBox::interpretText);
    if (auto* edit = spin->findChild<QLineEdit*>()) {
        // textEdited comes from the user's typing and not from setValue, and each edit starts the
        // timer again. With a pause of 600 ms, a 1 and a 2 typed 200 ms apart count once, as 12,
        // 600 ms after the 2.
        QObject::connect(edit, &QLineEdit::textEdited, timer, qOverload<>(&QTimer::start));
    }
}

// Sets a field the flow changed, leaving it untouched (caret and all) where it holds the value.
void ShowNumber(QSpinBox* spin, int value) {
    if (spin->value() != value) {
        // The value comes from the flow, so valueChanged must not carry it back there as a new
        // choice.
        const QSignalBlocker blocker(spin);
        spin->setValue(value);
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so dialogs_ has to stay declared
// before flow_, which is given it. The flow also gets this window as its view while the widget
// pointers are still unset, so it must not call the view until they are made.
TTranslateF::TTranslateF(WindowHost& host, MainFlow& main, TranslateFlow::SourceOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), dialogs_(host, *this), flow_(*this, dialogs_, main, std::move(opener)) {
    setObjectName(QStringLiteral("TranslateF"));
    setWindowTitle(QStringLiteral("Translate"));

    Pages = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(Pages);

    // Nothing loaded yet.
    auto* empty = new QWidget(Pages);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto* none = new QLabel(QStringLiteral("No font or glyph sheet is loaded."), empty);
    none->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(none);
    InputB = Named(new QPushButton(QStringLiteral("&Input file..."), empty), "InputB");
    emptyLayout->addWidget(InputB, 0, Qt::AlignCenter);
    emptyLayout->addStretch();
    // This page is index 0 and the tools, added later, are index 1; ShowFontLoaded picks them by
    // these numbers.
    Pages->addWidget(empty);

    // The tools.
    // The tools scroll up and down where the window is shorter than they need (a small screen
    // at a large scale), so that every control can still be reached.
    auto* toolsArea = new QScrollArea(Pages);
    toolsArea->setWidgetResizable(true);
    toolsArea->setFrameShape(QFrame::NoFrame);
    toolsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tools = new QWidget(toolsArea);
    auto* toolsLayout = new QVBoxLayout(tools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    CodePageBox = Named(new QComboBox(tools), "CodePageBox");
    // The languages are shown as far as there is room.
    CodePageBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CodePageBox->setMinimumContentsLength(8);
    for (const std::string& name : TranslateCodePages()) {
        // The label is for the eye and the name is the entry's data: CodeChoiceMade passes it to
        // the flow, and ShowCodeChoice finds the entry by it.
        CodePageBox->addItem(QString::fromStdString(CodePageLabel(name)), QString::fromStdString(name));
    }
    CodePageBox->setCurrentIndex(CodePageBox->findData(QString::fromStdString(DefaultCodePage)));
    ZoomEdit = Named(new QSpinBox(tools), "ZoomEdit");
    ZoomEdit->setRange(TranslateFlow::MinZoom, TranslateFlow::MaxZoom);
    ZoomEdit->setValue(flow_.Zoom());
    WaitForWholeNumbers(ZoomEdit, TypingPause);
    LoadTextB = Named(new QPushButton(QStringLiteral("&Load text..."), tools), "LoadTextB");
    FillB = Named(new QPushButton(QStringLiteral("&Fill from TrueType..."), tools), "FillB");
    bar->addWidget(BuddyLabel("&Code page", CodePageBox, tools));
    bar->addWidget(CodePageBox);
    bar->addWidget(BuddyLabel("&Zoom", ZoomEdit, tools));
    bar->addWidget(ZoomEdit);
    bar->addStretch();
    bar->addWidget(LoadTextB);
    bar->addWidget(FillB);
    SourceB = Named(new QPushButton(QStringLiteral("Ot&her font..."), tools), "SourceB");
    SourceB->setToolTip(QStringLiteral("Open another Vorlith font or glyph sheet beside this one, to copy its glyphs"));
    bar->addWidget(SourceB);
    toolsLayout->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, tools);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Grid = new GlyphGrid(flow_, left);
    QScrollArea* gridArea = Scrolled(Grid, left);
    gridArea_ = gridArea;
    // As many whole columns as its width holds, scrolled only up and down; at least one.
    gridArea->setMinimumWidth(Grid->WidthFor(1) + gridArea->verticalScrollBar()->sizeHint().width() +
                              2 * gridArea->frameWidth());
    gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The columns have the viewport's width, which is less than the area's by frame and scroll
    // bar. eventFilter hands it to the grid whenever it changes.
    gridArea->viewport()->installEventFilter(this);
    // Another font's grid beside the font's, or in its place.
    auto* grids = new QSplitter(Qt::Horizontal, left);
    grids->addWidget(gridArea);
    SourcePanel = new TSourceFontPanel(dialogs_, main, flow_, gridArea, [this, split](bool shown) {
        // Room for the two grids, as far as the window has it.
        const int total = split->sizes().value(0) + split->sizes().value(1);
        const int grid = gridArea_->width();
        // Showing asks for twice the grid's width, but for no more than two thirds of the whole.
        // With a total of 1200, a grid of 300 gives min(600, 800) = 600, and one of 500 gives
        // min(1000, 800) = 800. Hiding goes back to the width of one grid. The other side gets the
        // rest, so the sum stays the same.
        const int left = shown ? std::min(2 * grid, total * 2 / 3) : grid;
        split->setSizes({left, total - left});
    });
    grids->addWidget(SourcePanel);
    // Neither grid can be dragged down to nothing.
    grids->setChildrenCollapsible(false);
    leftLayout->addWidget(grids, 1);
    SelectionLabel = Named(new QLabel(left), "SelectionLabel");
    SelectionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EditB = Named(new QPushButton(QStringLiteral("&Edit..."), left), "EditB");
    EditB->setToolTip(QStringLiteral("Edit the selected glyph (Enter, or a double-click in the grid)"));
    auto* selectionRow = new QHBoxLayout;
    selectionRow->addWidget(SelectionLabel, 1);
    selectionRow->addWidget(EditB);
    leftLayout->addLayout(selectionRow);

    // The text, its picture, what it lacks and a fill waiting for Accept, one above the other,
    // each as tall as the user drags it.
    auto* right = new QSplitter(Qt::Vertical, split);
    rightSplit_ = right;
    auto* textPane = new QWidget(right);
    auto* textLayout = new QVBoxLayout(textPane);
    textLayout->setContentsMargins(0, 0, 0, 0);
    TextEdit = Named(new QPlainTextEdit(textPane), "TextEdit");
    TextEdit->setPlaceholderText(QStringLiteral("Type or paste the text of the translation here"));
    // Tab moves on, as in every other field; no translation holds a TAB the game could show.
    TextEdit->setTabChangesFocus(true);
    textLayout->addWidget(BuddyLabel("&Text", TextEdit, textPane));
    textLayout->addWidget(TextEdit, 1);
    // Has to come after TextEdit is made, whose pane takes the buttons, and after the code pages
    // are in the list, so that the table entry stands below them.
    AddTableControls(textLayout);

    auto* previewPane = new QWidget(right);
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    PreviewView = Named(new ImageView(previewPane), "PreviewView");
    previewLayout->addWidget(new QLabel(QStringLiteral("As the game sets it"), previewPane));
    previewLayout->addWidget(Scrolled(PreviewView, previewPane), 1);

    auto* missingPane = new QWidget(right);
    auto* missingLayout = new QVBoxLayout(missingPane);
    missingLayout->setContentsMargins(0, 0, 0, 0);
    SummaryLabel = Named(new QLabel(missingPane), "SummaryLabel");
    SummaryLabel->setWordWrap(true);
    missingLayout->addWidget(SummaryLabel);
    MissingList = Named(new QListWidget(missingPane), "MissingList");
    missingLayout->addWidget(MissingList, 1);

    FillPanel = Named(new QWidget(right), "FillPanel");
    auto* fill = new QGridLayout(FillPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    SizeEdit = Named(new QSpinBox(FillPanel), "SizeEdit");
    SizeEdit->setRange(FillSizeRange.Min, FillSizeRange.Max);
    WaitForWholeNumbers(SizeEdit, TypingPause);
    BaselineEdit = Named(new QSpinBox(FillPanel), "BaselineEdit");
    BaselineEdit->setRange(BaselineRange.Min, BaselineRange.Max);
    WaitForWholeNumbers(BaselineEdit, TypingPause);
    AccentsBox = Named(new QComboBox(FillPanel), "AccentsBox");
    // The enum value travels as the entry's data, so the order of the entries can change without
    // changing what the flow is told.
    AccentsBox->addItem(QStringLiteral("rise"), static_cast<int>(AccentRoom::Rise));
    AccentsBox->addItem(QStringLiteral("fit"), static_cast<int>(AccentRoom::Fit));
    AccentsBox->addItem(QStringLiteral("cut"), static_cast<int>(AccentRoom::Cut));
    AccentsBox->setToolTip(
        QStringLiteral("Where the line has no room for a mark: rise grows the line by the rows the marks "
                       "need and keeps capitals whole, fit keeps the line's height and shortens the letters, "
                       "cut cuts what does not fit"));
    ComposeBox = Named(new QCheckBox(QStringLiteral("C&ompose accented letters"), FillPanel), "ComposeBox");
    ComposeBox->setChecked(flow_.Choices().Compose);
    WeightBox = Named(new QComboBox(FillPanel), "WeightBox");
    // This entry has no data, unlike the weights after it. The handler reads the invalid variant
    // as no fixed weight and passes nullopt.
    WeightBox->addItem(QStringLiteral("matched"));
    for (const double weight : FillWeights()) {
        WeightBox->addItem(QString::fromStdString(WeightText(weight) + " px"), weight);
    }
    CodesEdit = Named(new QLineEdit(FillPanel), "CodesEdit");
    CodesEdit->setPlaceholderText(QStringLiteral("what the text lacks"));
    CodesEdit->setToolTip(QStringLiteral("Codes, ranges and characters, as 185,0xB9,160-175,ą"));
    ReplaceBox = Named(new QCheckBox(QStringLiteral("&Replace glyphs that are not empty"), FillPanel), "ReplaceBox");

    fill->addWidget(new QLabel(QStringLiteral("With the new glyphs"), FillPanel), 0, 0, 1, 4);
    FillView = Named(new ImageView(FillPanel), "FillView");
    fill->addWidget(Scrolled(FillView, FillPanel), 1, 0, 1, 4);
    // Spare height goes two parts to the picture here and one part to the listing in row 6; the
    // rows of fields keep their height.
    fill->setRowStretch(1, 2);
    fill->addWidget(BuddyLabel("&Size", SizeEdit, FillPanel), 2, 0);
    fill->addWidget(SizeEdit, 2, 1);
    fill->addWidget(BuddyLabel("&Baseline", BaselineEdit, FillPanel), 2, 2);
    fill->addWidget(BaselineEdit, 2, 3);
    fill->addWidget(BuddyLabel("Acc&ents", AccentsBox, FillPanel), 3, 0);
    fill->addWidget(AccentsBox, 3, 1);
    fill->addWidget(ComposeBox, 3, 2, 1, 2);
    fill->addWidget(BuddyLabel("&Weight", WeightBox, FillPanel), 4, 0);
    fill->addWidget(WeightBox, 4, 1);
    fill->addWidget(BuddyLabel("Co&des", CodesEdit, FillPanel), 4, 2);
    fill->addWidget(CodesEdit, 4, 3);
    fill->addWidget(ReplaceBox, 5, 2, 1, 2);
    ListingText = Named(new QPlainTextEdit(FillPanel), "ListingText");
    ListingText->setReadOnly(true);
    ListingText->setTabChangesFocus(true);
    fill->addWidget(ListingText, 6, 0, 1, 4);
    fill->setRowStretch(6, 1);
    AcceptB = Named(new QPushButton(QStringLiteral("&Accept"), FillPanel), "AcceptB");
    CancelB = Named(new QPushButton(QStringLiteral("Ca&ncel"), FillPanel), "CancelB");
    fill->addWidget(AcceptB, 7, 2);
    fill->addWidget(CancelB, 7, 3);
    // Hidden until ShowFill reports a pending fill. It still counts as the splitter's fourth pane,
    // so the stretch factors below and the sizes in ShowFill need a value for it.
    FillPanel->hide();
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 2);
    right->setStretchFactor(2, 1);
    right->setStretchFactor(3, 3);
    // When the window grows, the text side takes the new width and the grid keeps its whole
    // columns.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    toolsLayout->addWidget(split, 1);
    toolsArea->setWidget(tools);
    Pages->addWidget(toolsArea);
    // Fields a few lines high at least, which a small screen leaves them.
    for (QWidget* field : std::initializer_list<QWidget*>{TextEdit, MissingList, ListingText,
                                                          PreviewView->parentWidget()->parentWidget(),
                                                          FillView->parentWidget()->parentWidget()}) {
        // A line spacing of 15 gives 2 * 15 + 8 = 38 pixels. The two image views are reached
        // through two parents, viewport and then scroll area, because the limit belongs to the
        // area and not to the picture.
        field->setMinimumHeight(2 * fontMetrics().lineSpacing() + 8);
    }
    fill->setVerticalSpacing(3);

    // The signals of the fields are connected only now, after their first values are set, so that
    // filling the lists and setting the ranges does not reach the flow as changes.
    connect(InputB, &QPushButton::clicked, this, [this] { flow_.ChooseInputClick(); });
    connect(CodePageBox, &QComboBox::currentIndexChanged, this, &TTranslateF::CodeChoiceMade);
    connect(ZoomEdit, &QSpinBox::valueChanged, this, [this](int zoom) {
        // The flow has to know the new zoom first: the grid's ZoomChanged is given no number and
        // was made with the flow to read from.
        flow_.ZoomChanged(zoom);
        Grid->ZoomChanged();
        SourcePanel->Refresh();
    });
    connect(SourceB, &QPushButton::clicked, this, [this] { SourcePanel->Flow().OpenSourceClick(); });
    connect(LoadTextB, &QPushButton::clicked, this, [this] { flow_.LoadTextClick(); });
    connect(FillB, &QPushButton::clicked, this, [this] { flow_.FillClick(); });
    connect(Grid, &GlyphGrid::Clicked, this, [this](int code) { flow_.GlyphClicked(code); });
    connect(Grid, &GlyphGrid::Activated, this, [this](int code) {
        // Selecting comes first, so that the window's selection and the glyph opened in the editor
        // are the same.
        flow_.GlyphClicked(code);
        EditGlyph(code);
    });
    // With nothing selected the editor opens at the code of 'A', 65.
    connect(EditB, &QPushButton::clicked, this, [this] { EditGlyph(flow_.Selected().value_or('A')); });
    connect(TextEdit, &QPlainTextEdit::textChanged, this,
            [this] { flow_.TextChanged(TextEdit->toPlainText().toStdString()); });
    connect(MissingList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current entry, which would turn into a huge index in
        // the cast.
        if (row >= 0) {
            flow_.MissingClicked(static_cast<std::size_t>(row));
        }
    });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this](int size) { flow_.FillSizeChanged(size); });
    connect(BaselineEdit, &QSpinBox::valueChanged, this, [this](int row) { flow_.FillBaselineChanged(row); });
    connect(AccentsBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        flow_.FillAccentsChosen(static_cast<AccentRoom>(AccentsBox->itemData(index).toInt()));
    });
    connect(ComposeBox, &QCheckBox::toggled, this, [this](bool compose) { flow_.FillComposeChosen(compose); });
    connect(WeightBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant weight = WeightBox->itemData(index);
        // "matched" carries no data and becomes nullopt; a numbered entry gives its weight as a
        // double.
        flow_.FillWeightChosen(weight.isValid() ? std::optional<double>(weight.toDouble()) : std::nullopt);
    });
    // A list counts once it is typed whole.
    connect(CodesEdit, &QLineEdit::editingFinished, this,
            [this] { flow_.FillCodesChanged(CodesEdit->text().trimmed().toStdString()); });
    connect(ReplaceBox, &QCheckBox::toggled, this, [this](bool replace) { flow_.FillReplaceChosen(replace); });
    connect(AcceptB, &QPushButton::clicked, this, [this] { flow_.AcceptFill(); });
    // A fill or a copy is undone here as in the editor; a text field takes the keys for its text.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
            [this] { main_.UndoClick(); });
    // Both common key pairs for redo do the same. Each needs a shortcut object of its own, which
    // the window owns.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { main_.RedoClick(); });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TTranslateF::CloseAsCancel);
    // Cancel drops the fill and leaves the window open, while Escape goes through CloseAsCancel
    // and closes it too.
    connect(CancelB, &QPushButton::clicked, this, [this] { flow_.CancelFill(); });

    // The system's fonts, the last of the folders where fonts are kept (the user's come first).
    const QStringList fontFolders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    // Walks the list from its end and stops at the first folder that exists. If none does, the
    // flow keeps the folder setting it has.
    for (auto folder = fontFolders.crbegin(); folder != fontFolders.crend(); ++folder) {
        if (QFileInfo(*folder).isDir()) {
            flow_.SetFontsFolder(QDir::toNativeSeparators(*folder).toStdString());
            break;
        }
    }

    // Room for the grid and a text beside it, on any screen that has it.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(1100, screen.width()), std::min(720, screen.height()));
    // Half the width for the grid, in whole columns.
    const int gridExtras = gridArea->verticalScrollBar()->sizeHint().width() + 2 * gridArea->frameWidth();
    // The scroll bar and frame are taken off before dividing, and the division drops a partial
    // column. At a width of 1100, with extras of 22 and cells 33 wide, (550 - 22) / 33 = 16
    // columns. The clamp keeps at least one column on a narrow screen and no more than the grid
    // has.
    const int gridColumns = std::clamp((width() / 2 - gridExtras) / Grid->CellSize().width(), 1, GlyphGrid::Columns);
    const int gridWidth = Grid->WidthFor(gridColumns) + gridExtras;
    split->setSizes({gridWidth, width() - gridWidth});
    // Comes last, because what the flow then shows through this view is written to the widgets
    // made above.
    flow_.FontChanged();
}

TTranslateF::~TTranslateF() = default;

bool TTranslateF::eventFilter(QObject* watched, QEvent* event) {
    // Only looks at the viewport's resize and then passes the event on, so the scroll area still
    // handles it as usual.
    if (gridArea_ != nullptr && watched == gridArea_->viewport() && event->type() == QEvent::Resize) {
        Grid->FitWidth(gridArea_->viewport()->width());
    }
    return QWidget::eventFilter(watched, event);
}

void TTranslateF::AddTableControls(QVBoxLayout* textLayout) {
    CodePageBox->addItem(QString::fromStdString(TableFileChoice));
    // Code pages get no value under this role. An empty value reads as 0, which is CodePageItem,
    // so only the table entries need marking.
    CodePageBox->setItemData(CodePageBox->count() - 1, TableFileItem, ChoiceKindRole);
    QWidget* const pane = TextEdit->parentWidget();
    MakeTableB = Named(new QPushButton(QStringLiteral("&Make table..."), pane), "MakeTableB");
    MakeTableB->setToolTip(
        QStringLiteral("Give each character of the text that the code page lacks a code of its own, and save "
                       "the table"));
    SaveGameTextB = Named(new QPushButton(QStringLiteral("Save for the &game..."), pane), "SaveGameTextB");
    SaveGameTextB->setToolTip(QStringLiteral("Write the text as the game's bytes, in the code page or table"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeTableB);
    row->addWidget(SaveGameTextB);
    textLayout->addLayout(row);
    connect(MakeTableB, &QPushButton::clicked, this, [this] { flow_.MakeTableClick(); });
    connect(SaveGameTextB, &QPushButton::clicked, this, [this] { flow_.SaveGameTextClick(); });
}

// Sorts the choice by the entry's kind rather than by its position, since ShowCodeChoice may
// insert an entry and shift "Table file...".
void TTranslateF::CodeChoiceMade(int index) {
    switch (CodePageBox->itemData(index, ChoiceKindRole).toInt()) {
        case TableFileItem:
            flow_.TableFileClick();
            break;
        case LoadedTableItem:
            flow_.TableChosen();
            break;
        default:
            flow_.CodePageChosen(CodePageBox->itemData(index).toString().toStdString());
            break;
    }
}

// Makes the list show what the flow has in use. For a code page, choice is the name stored as the
// entry's data; for a table it is the text to display.
void TTranslateF::ShowCodeChoice(const std::string& choice, bool table) {
    // Without the block, setting the index would call CodeChoiceMade and send the flow its own
    // choice again.
    const QSignalBlocker blocker(CodePageBox);
    if (!table) {
        CodePageBox->setCurrentIndex(CodePageBox->findData(QString::fromStdString(choice)));
        return;
    }
    // There is one entry for a loaded table at most: a later table reuses it and only changes its
    // text.
    int at = CodePageBox->findData(LoadedTableItem, ChoiceKindRole);
    if (at < 0) {
        // Inserting at the place of "Table file..." puts the new entry just above it. If that was
        // entry 12, the loaded table becomes 12 and "Table file..." moves to 13, still last.
        at = CodePageBox->findData(TableFileItem, ChoiceKindRole);
        CodePageBox->insertItem(at, QString());
        CodePageBox->setItemData(at, LoadedTableItem, ChoiceKindRole);
    }
    CodePageBox->setItemText(at, QString::fromStdString(choice));
    CodePageBox->setCurrentIndex(at);
}

void TTranslateF::CloseAsCancel() {
    // A waiting fill is dropped before the window closes, so that it is not still pending when the
    // window is shown again.
    if (flow_.FillPending()) {
        flow_.CancelFill();
    }
    close();
}

// Runs one dialog with this window as its owner and returns the dialog's answer. The answer is
// kept in a variable until the owner is put back, so run has to return a value and cannot be void.
template <typename Run>
auto TTranslateF::Dialogs::Owned(Run run) -> decltype(run()) {
    // The former owner is remembered rather than assumed to be the main window, so that a call
    // made while another one runs restores the right one.
    QWidget* const owner = host_.DialogOwner();
    host_.SetDialogOwner(&window_);
    auto result = run();
    host_.SetDialogOwner(owner);
    // A window that is hidden is left so; raising and activating is only for one the user was
    // working in.
    if (window_.isVisible()) {
        window_.raise();
        window_.activateWindow();
    }
    return result;
}

std::optional<std::string> TTranslateF::Dialogs::RunOpenDialog(const FileDialogSetup& setup) {
    return Owned([&] { return host_.RunOpenDialog(setup); });
}

std::optional<std::string> TTranslateF::Dialogs::RunSaveDialog(const FileDialogSetup& setup) {
    return Owned([&] { return host_.RunSaveDialog(setup); });
}

std::optional<TColor> TTranslateF::Dialogs::RunColorDialog(TColor initial) {
    return Owned([&] { return host_.RunColorDialog(initial); });
}

void TTranslateF::Dialogs::ShowErrorBox(const std::string& message, const std::string& detail) {
    // The box has no answer, so the 0 merely gives Owned a value to keep; it is not used.
    Owned([&] {
        host_.ShowErrorBox(message, detail);
        return 0;
    });
}

void TTranslateF::Dialogs::ShowNoteBox(const std::string& message, const std::string& detail) {
    Owned([&] {
        host_.ShowNoteBox(message, detail);
        return 0;
    });
}

void TTranslateF::FontChanged() {
    // The flow goes first, since the source panel was made with it and the editor asks it for the
    // code page. The editor exists only after the first EditGlyph.
    flow_.FontChanged();
    SourcePanel->FontChanged();
    if (editor_ != nullptr) {
        editor_->Flow().FontChanged();
    }
}

void TTranslateF::EditGlyph(int code) {
    // Without a font there is no glyph to edit, so the editor is not even made.
    if (!flow_.HasFont()) {
        return;
    }
    if (editor_ == nullptr) {
        // The editor asks for the page through the function at the time it needs it, so a code
        // page chosen later applies without making the editor again. As a child of this window it
        // is deleted with it.
        editor_ = new TGlyphEditF(
            main_, [this]() -> const CodePage& { return flow_.Page(); }, this);
    }
    editor_->Edit(code);
}

void TTranslateF::ShowFontLoaded(bool loaded) { Pages->setCurrentIndex(loaded ? 1 : 0); }

void TTranslateF::RedrawGrid() { Grid->update(); }

// The code is not needed here: the grid has the flow to draw from and only has to be repainted.
void TTranslateF::ShowSelection(int, const std::string& description) {
    SelectionLabel->setText(QString::fromStdString(description));
    Grid->update();
}

void TTranslateF::RedrawPreview() {
    PreviewView->SetImage(flow_.Preview());
    // FillView keeps its last picture when no fill is pending; its panel is hidden then.
    if (flow_.FillPending()) {
        FillView->SetImage(flow_.FillPreview());
    }
}

void TTranslateF::ShowMissing(const std::vector<std::string>& lines, const std::string& summary) {
    // Emptying and refilling the list must not count as the user picking a row. The lines keep
    // their order, because the row number goes back to the flow as the index of the missing entry.
    const QSignalBlocker blocker(MissingList);
    MissingList->clear();
    for (const std::string& line : lines) {
        MissingList->addItem(QString::fromStdString(line));
    }
    SummaryLabel->setText(QString::fromStdString(summary));
}

void TTranslateF::SetText(const std::string& utf8) {
    // setPlainText raises textChanged, which would report the flow's own text to it as typed.
    const QSignalBlocker blocker(TextEdit);
    TextEdit->setPlainText(QString::fromStdString(utf8));
}

void TTranslateF::ShowFill(bool pending, int size, int baseline, const std::string& listing) {
    // The numbers and the listing count only for a pending fill, and are written before the panel
    // appears. The fields are set through ShowNumber, so one being typed in is not disturbed when
    // its value is already right.
    if (pending) {
        ShowNumber(SizeEdit, size);
        ShowNumber(BaselineEdit, baseline);
        ListingText->setPlainText(QString::fromStdString(listing));
    }
    FillPanel->setVisible(pending);
    if (pending) {
        // A panel shown in a splitter would keep the no height it had while hidden.
        const int height = rightSplit_->height();
        // The sizes go to text, preview, missing list and fill panel, in the splitter's order: a
        // height of 800 gives 100, 200, 100 and 400. This has to follow setVisible, because the
        // splitter gives a hidden pane no room.
        rightSplit_->setSizes({height / 8, 2 * height / 8, height / 8, 4 * height / 8});
    }
    // One fill at a time: the button comes back once the fill is accepted or cancelled.
    FillB->setEnabled(!pending);
}

}  // namespace vorlith
