#include "ui/qt/TranslateWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "ui/qt/GlyphEditor.h"
#include "ui/qt/GlyphGrid.h"

#ifdef VORLITH_FILL_FROM
#include "text/truetype/TrueTypeFace.h"
#endif

namespace vorlith {

namespace {

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

QLabel* BuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

QScrollArea* Scrolled(QWidget* inside, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidget(inside);
    area->setWidgetResizable(false);
    area->setBackgroundRole(QPalette::Base);
    return area;
}

}  // namespace

TranslateFlow::SourceOpener TrueTypeOpener() {
#ifdef VORLITH_FILL_FROM
    return [](const std::string& path, std::string& reason) -> std::unique_ptr<GlyphSource> {
        // No outline font a translator uses comes near this; a larger file is no font.
        constexpr std::uintmax_t MaxBytes = std::uintmax_t{64} * 1024 * 1024;
        ReadResult file = ReadWholeFile(PathFromUtf8(path), MaxBytes + 1);
        if (!file.Ok) {
            reason = file.Reason;
            return nullptr;
        }
        if (file.Bytes.size() > MaxBytes) {
            reason = "It is larger than 64 MB.";
            return nullptr;
        }
        TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(file.Bytes));
        reason = opened.Reason;
        return std::move(opened.Face);
    };
#else
    return {};
#endif
}

TTranslateF::TTranslateF(DialogHost& host, MainFlow& main, TranslateFlow::SourceOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), flow_(*this, host, main, std::move(opener)) {
    setObjectName(QStringLiteral("TranslateF"));
    setWindowTitle(QStringLiteral("Translate"));

    Pages = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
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
    Pages->addWidget(empty);

    // The tools.
    auto* tools = new QWidget(Pages);
    auto* toolsLayout = new QVBoxLayout(tools);
    auto* bar = new QHBoxLayout;
    CodePageBox = Named(new QComboBox(tools), "CodePageBox");
    for (const std::string& name : TranslateCodePages()) {
        CodePageBox->addItem(QString::fromStdString(name));
    }
    CodePageBox->setCurrentText(QString::fromStdString(DefaultCodePage));
    ZoomEdit = Named(new QSpinBox(tools), "ZoomEdit");
    ZoomEdit->setRange(TranslateFlow::MinZoom, TranslateFlow::MaxZoom);
    ZoomEdit->setValue(flow_.Zoom());
    LoadTextB = Named(new QPushButton(QStringLiteral("&Load text..."), tools), "LoadTextB");
    FillB = Named(new QPushButton(QStringLiteral("&Fill from TrueType..."), tools), "FillB");
    bar->addWidget(BuddyLabel("&Code page", CodePageBox, tools));
    bar->addWidget(CodePageBox);
    bar->addWidget(BuddyLabel("&Zoom", ZoomEdit, tools));
    bar->addWidget(ZoomEdit);
    bar->addStretch();
    bar->addWidget(LoadTextB);
    bar->addWidget(FillB);
    toolsLayout->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, tools);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    Grid = new GlyphGrid(flow_, left);
    QScrollArea* gridArea = Scrolled(Grid, left);
    // The whole width of the grid, scrolled only up and down.
    gridArea->setMinimumWidth(Grid->sizeHint().width() + gridArea->verticalScrollBar()->sizeHint().width() +
                              2 * gridArea->frameWidth());
    gridArea->setMaximumWidth(gridArea->minimumWidth());
    gridArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(gridArea, 1);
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
    textLayout->addWidget(BuddyLabel("&Text", TextEdit, textPane));
    textLayout->addWidget(TextEdit, 1);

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
    SizeEdit->setRange(1, 200);
    BaselineEdit = Named(new QSpinBox(FillPanel), "BaselineEdit");
    BaselineEdit->setRange(0, 29);
    fill->addWidget(new QLabel(QStringLiteral("With the new glyphs"), FillPanel), 0, 0, 1, 4);
    FillView = Named(new ImageView(FillPanel), "FillView");
    fill->addWidget(Scrolled(FillView, FillPanel), 1, 0, 1, 4);
    fill->setRowStretch(1, 2);
    fill->addWidget(BuddyLabel("&Size", SizeEdit, FillPanel), 2, 0);
    fill->addWidget(SizeEdit, 2, 1);
    fill->addWidget(BuddyLabel("&Baseline", BaselineEdit, FillPanel), 2, 2);
    fill->addWidget(BaselineEdit, 2, 3);
    ListingText = Named(new QPlainTextEdit(FillPanel), "ListingText");
    ListingText->setReadOnly(true);
    fill->addWidget(ListingText, 3, 0, 1, 4);
    fill->setRowStretch(3, 1);
    AcceptB = Named(new QPushButton(QStringLiteral("&Accept"), FillPanel), "AcceptB");
    CancelB = Named(new QPushButton(QStringLiteral("Ca&ncel"), FillPanel), "CancelB");
    fill->addWidget(AcceptB, 4, 2);
    fill->addWidget(CancelB, 4, 3);
    FillPanel->hide();
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 2);
    right->setStretchFactor(2, 1);
    right->setStretchFactor(3, 3);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    toolsLayout->addWidget(split, 1);
    Pages->addWidget(tools);

    FillB->setEnabled(flow_.CanFill());
    if (!flow_.CanFill()) {
        FillB->setToolTip(QStringLiteral("This build has no TrueType renderer"));
    }

    connect(InputB, &QPushButton::clicked, this, [this] { flow_.ChooseInputClick(); });
    connect(CodePageBox, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { flow_.CodePageChosen(name.toStdString()); });
    connect(ZoomEdit, &QSpinBox::valueChanged, this, [this](int zoom) { flow_.ZoomChanged(zoom); });
    connect(LoadTextB, &QPushButton::clicked, this, [this] { flow_.LoadTextClick(); });
    connect(FillB, &QPushButton::clicked, this, [this] { flow_.FillClick(); });
    connect(Grid, &GlyphGrid::Clicked, this, [this](int code) { flow_.GlyphClicked(code); });
    connect(Grid, &GlyphGrid::Activated, this, [this](int code) {
        flow_.GlyphClicked(code);
        EditGlyph(code);
    });
    connect(EditB, &QPushButton::clicked, this, [this] { EditGlyph(flow_.Selected().value_or('A')); });
    connect(TextEdit, &QPlainTextEdit::textChanged, this,
            [this] { flow_.TextChanged(TextEdit->toPlainText().toStdString()); });
    connect(MissingList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            flow_.MissingClicked(static_cast<std::size_t>(row));
        }
    });
    connect(SizeEdit, &QSpinBox::valueChanged, this, [this](int size) { flow_.FillSizeChanged(size); });
    connect(BaselineEdit, &QSpinBox::valueChanged, this, [this](int row) { flow_.FillBaselineChanged(row); });
    connect(AcceptB, &QPushButton::clicked, this, [this] { flow_.AcceptFill(); });
    connect(CancelB, &QPushButton::clicked, this, [this] { flow_.CancelFill(); });

    // Room for the grid and a text beside it, on any screen that has it.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(1100, screen.width()), std::min(720, screen.height()));
    flow_.FontChanged();
}

TTranslateF::~TTranslateF() = default;

void TTranslateF::FontChanged() {
    flow_.FontChanged();
    if (editor_ != nullptr) {
        editor_->Flow().FontChanged();
    }
}

void TTranslateF::EditGlyph(int code) {
    if (!flow_.HasFont()) {
        return;
    }
    if (editor_ == nullptr) {
        editor_ = new TGlyphEditF(
            main_, [this]() -> const CodePage& { return flow_.Page(); }, this);
    }
    editor_->Edit(code);
}

void TTranslateF::ShowFontLoaded(bool loaded) { Pages->setCurrentIndex(loaded ? 1 : 0); }

void TTranslateF::RedrawGrid() { Grid->update(); }

void TTranslateF::ShowSelection(int, const std::string& description) {
    SelectionLabel->setText(QString::fromStdString(description));
    Grid->update();
}

void TTranslateF::RedrawPreview() {
    PreviewView->SetImage(flow_.Preview());
    if (flow_.FillPending()) {
        FillView->SetImage(flow_.FillPreview());
    }
}

void TTranslateF::ShowMissing(const std::vector<std::string>& lines, const std::string& summary) {
    const QSignalBlocker blocker(MissingList);
    MissingList->clear();
    for (const std::string& line : lines) {
        MissingList->addItem(QString::fromStdString(line));
    }
    SummaryLabel->setText(QString::fromStdString(summary));
}

void TTranslateF::SetText(const std::string& utf8) {
    const QSignalBlocker blocker(TextEdit);
    TextEdit->setPlainText(QString::fromStdString(utf8));
}

void TTranslateF::ShowFill(bool pending, int size, int baseline, const std::string& listing) {
    if (pending) {
        const QSignalBlocker sizeBlocker(SizeEdit);
        const QSignalBlocker baselineBlocker(BaselineEdit);
        SizeEdit->setValue(size);
        BaselineEdit->setValue(baseline);
        ListingText->setPlainText(QString::fromStdString(listing));
    }
    FillPanel->setVisible(pending);
    if (pending) {
        // A panel shown in a splitter would keep the no height it had while hidden.
        const int height = rightSplit_->height();
        rightSplit_->setSizes({height / 7, 2 * height / 7, height / 7, 3 * height / 7});
    }
    FillB->setEnabled(!pending && flow_.CanFill());
}

}  // namespace vorlith
