/*
 * Glyph editing on Qt: a canvas that shows the picture the flow renders, inside a window of
 * buttons and spin boxes. Input runs one way, from the widgets into GlyphEditFlow, which holds the
 * window as its view; the window then reads the tool, level, code, frame size and undo state back
 * from the flow in ShowGlyphState. Buttons are matched to tools, levels and commands by index
 * alone, so the vectors must keep the order in which the constructor fills them. The clipboard
 * methods carry a glyph both in the program's own format and as an ordinary picture.
 */
#include "ui/qt/GlyphEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/GlyphClipboard.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith {

namespace {

// Takes no focus, so a click on a tool, level or command leaves the keyboard with the canvas and
// the editing keys go on working.
QToolButton* Button(const QString& text, const QString& tip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A QImage built on foreign memory does not own it, so the copy is what lets the result outlive
// `image`. The row length is given because QImage otherwise expects rows padded to four bytes: a
// picture 5 pixels wide has rows of 15 bytes here, not 16. An empty picture gives a null QImage,
// which the callers test for.
QImage ToQImage(const RgbImage& image) {
    if (image.Width == 0 || image.Height == 0) {
        return {};
    }
    return QImage(image.Pixels.data(), image.Width, image.Height, qsizetype{3} * image.Width, QImage::Format_RGB888)
        .copy();
}

// Translates a Qt key into the flow's own type, which knows nothing of Qt. A key that is no digit,
// letter, arrow, Delete or Escape gives nullopt, and the handlers then pass the event on instead
// of asking the flow.
std::optional<KeyPress> EditKeyOf(const QKeyEvent& event) {
    KeyPress key;
    const Qt::KeyboardModifiers mods = event.modifiers();
    key.Ctrl = mods.testFlag(Qt::ControlModifier);
    key.Shift = mods.testFlag(Qt::ShiftModifier);
    key.Alt = mods.testFlag(Qt::AltModifier);
    const int code = event.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        // Qt numbers its digit and letter keys consecutively, so the distance from the first gives
        // the character: Key_7 is 7 past Key_0 and becomes '7'.
        key.Character = static_cast<char>('0' + (code - Qt::Key_0));
    } else if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        // Letters come out in lower case whether or not Shift is held; Shift is told only by its
        // own flag. Key_C gives 'a' + 2, 'c'.
        key.Character = static_cast<char>('a' + (code - Qt::Key_A));
    } else {
        switch (code) {
            case Qt::Key_Left:
                key.Key = EditKey::Left;
                break;
            case Qt::Key_Right:
                key.Key = EditKey::Right;
                break;
            case Qt::Key_Up:
                key.Key = EditKey::Up;
                break;
            case Qt::Key_Down:
                key.Key = EditKey::Down;
                break;
            case Qt::Key_Delete:
                key.Key = EditKey::Delete;
                break;
            case Qt::Key_Escape:
                key.Key = EditKey::Escape;
                break;
            default:
                return std::nullopt;
        }
    }
    return key;
}

}  // namespace

GlyphCanvas::GlyphCanvas(GlyphEditFlow& flow, QWidget* parent) : QWidget(parent), flow_(flow) {
    setObjectName(QStringLiteral("Canvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, so the flow's MouseMove
    // hears drags and not plain hovering.
    setMouseTracking(false);
}

// Keeps a copy of the flow's picture and makes the widget exactly as large. One picture pixel is
// one widget pixel, so mouse positions can go to the flow unconverted, and the scroll area learns
// how far it can scroll. An empty picture leaves a 16 x 16 blank.
void GlyphCanvas::ShowPicture() {
    image_ = ToQImage(flow_.Picture());
    setFixedSize(image_.isNull() ? QSize(16, 16) : image_.size());
    update();
}

QSize GlyphCanvas::sizeHint() const { return image_.isNull() ? QSize(16, 16) : image_.size(); }

// Draws the copy that ShowPicture kept; a change in the flow is not seen until ShowPicture has run
// again.
void GlyphCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!image_.isNull()) {
        painter.drawImage(0, 0, image_);
    }
}

void GlyphCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        return;
    }
    // The position is in the canvas's own pixels, zoom included; turning it into a glyph pixel is
    // left to the flow.
    const QPoint at = event->position().toPoint();
    flow_.MousePress(at.x(), at.y(), event->button() == Qt::LeftButton ? EditButton::Left : EditButton::Right,
                     event->modifiers().testFlag(Qt::AltModifier));
}

void GlyphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    flow_.MouseMove(at.x(), at.y());
}

// The canvas takes the editor's keys before its scroll area would scroll with the arrows.
void GlyphCanvas::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<KeyPress> key = EditKeyOf(*event); key && flow_.KeyPressed(*key)) {
        event->accept();
        return;
    }
    // An ignored key travels on to the parent widgets, where the scroll area may use it.
    event->ignore();
}

void GlyphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    flow_.MouseRelease(at.x(), at.y());
}

// The flow receives this view while the widget pointers are still unset, so RedrawGlyph and
// ShowGlyphState may be called only after the body has built the widgets. The fields get their
// ranges and first values before their signals are connected, which keeps the set-up from reaching
// the flow as edits.
TGlyphEditF::TGlyphEditF(MainFlow& main, std::function<const CodePage&()> page, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), flow_(*this, main, std::move(page)) {
    setObjectName(QStringLiteral("GlyphEditF"));
    auto* outer = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    for (const EditToolInfo& info : EditTools()) {
        QToolButton* button = Button(QString::fromStdString(info.Name), QString::fromStdString(info.Tip),
                                     QStringLiteral("Tool") + QString::fromStdString(info.Name), this);
        button->setCheckable(true);
        // The tool is captured by value because the click comes long after the loop's reference
        // has gone.
        connect(button, &QToolButton::clicked, this, [this, tool = info.Tool] { flow_.ChooseTool(tool); });
        tools->addWidget(button);
        // The place in this vector is the place in EditTools(), which ShowGlyphState uses to find
        // the checked tool.
        ToolButtons.push_back(button);
    }
    tools->addStretch();
    outer->addLayout(tools);

    auto* levels = new QHBoxLayout;
    levels->setSpacing(2);
    for (int level = 0; level < LevelCount; ++level) {
        QToolButton* button = Button(QString::number(level), QStringLiteral("Level %1 (%1)").arg(level),
                                     QStringLiteral("Level%1").arg(level), this);
        button->setCheckable(true);
        button->setFixedSize(26, 26);
        connect(button, &QToolButton::clicked, this, [this, level] { flow_.ChooseLevel(static_cast<Level>(level)); });
        levels->addWidget(button);
        // Pushed from level 0 upwards, so the index of a button is its level.
        LevelButtons.push_back(button);
    }
    levels->addStretch();
    outer->addLayout(levels);

    auto* commands = new QHBoxLayout;
    for (const EditCommandInfo& info : EditCommands()) {
        // The object name is the command's name without spaces and hyphens, so that it is a single
        // word.
        QToolButton* button =
            Button(QString::fromStdString(info.Name), QString::fromStdString(info.Name + " (" + info.Key + ")"),
                   QStringLiteral("Command") +
                       QString::fromStdString(info.Name).remove(QLatin1Char(' ')).remove(QLatin1Char('-')),
                   this);
        connect(button, &QToolButton::clicked, this, [this, command = info.Command] { flow_.Run(command); });
        commands->addWidget(button);
        CommandButtons.push_back(button);
    }
    commands->addStretch();
    outer->addLayout(commands);

    auto* fields = new QHBoxLayout;
    CodeEdit = new QSpinBox(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setRange(0, CharCount - 1);
    CodeEdit->setToolTip(QStringLiteral("The code of the glyph edited"));
    WidthEdit = new QSpinBox(this);
    WidthEdit->setObjectName(QStringLiteral("WidthEdit"));
    // Zero is allowed as a side, so an empty frame can be entered.
    WidthEdit->setRange(0, MaxFrameSide);
    HeightEdit = new QSpinBox(this);
    HeightEdit->setObjectName(QStringLiteral("HeightEdit"));
    HeightEdit->setRange(0, MaxFrameSide);
    LeftColumnsBox = new QCheckBox(QStringLiteral("Columns at the &left"), this);
    LeftColumnsBox->setObjectName(QStringLiteral("LeftColumnsBox"));
    ZoomEdit = new QSpinBox(this);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    ZoomEdit->setRange(GlyphEditFlow::MinZoom, GlyphEditFlow::MaxZoom);
    ZoomEdit->setValue(flow_.Zoom());
    ReferenceEdit = new QSpinBox(this);
    ReferenceEdit->setObjectName(QStringLiteral("ReferenceEdit"));
    // The minimum, -1, stands for no reference glyph. A spin box shows its special text at the
    // minimum, so -1 reads "none", and the handler below turns it into nullopt.
    ReferenceEdit->setRange(-1, CharCount - 1);
    ReferenceEdit->setSpecialValueText(QStringLiteral("none"));
    ReferenceEdit->setToolTip(QStringLiteral("The code of the glyph shown faintly behind"));
    // The buddy makes the label's & letter a shortcut to the field: Alt+W goes to the width.
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* shown = new QLabel(QString::fromUtf8(text), this);
        shown->setBuddy(buddy);
        return shown;
    };
    fields->addWidget(label("C&ode", CodeEdit));
    fields->addWidget(CodeEdit);
    fields->addWidget(label("&Width", WidthEdit));
    fields->addWidget(WidthEdit);
    fields->addWidget(label("&Height", HeightEdit));
    fields->addWidget(HeightEdit);
    fields->addWidget(LeftColumnsBox);
    fields->addWidget(label("&Zoom", ZoomEdit));
    fields->addWidget(ZoomEdit);
    fields->addWidget(label("&Behind", ReferenceEdit));
    fields->addWidget(ReferenceEdit);
    fields->addStretch();
    outer->addLayout(fields);

    DescriptionLabel = new QLabel(this);
    DescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    outer->addWidget(DescriptionLabel);

    Canvas = new GlyphCanvas(flow_, this);
    auto* area = new QScrollArea(this);
    area->setWidget(Canvas);
    // The canvas fixes its own size in ShowPicture; the area must not stretch it, but scroll when
    // it is larger than the view.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignCenter);
    outer->addWidget(area, 1);

    // A size typed is taken on Enter or as the field is left, not at each key: "12" is no
    // frame of 1 first.
    WidthEdit->setKeyboardTracking(false);
    HeightEdit->setKeyboardTracking(false);
    CodeEdit->setKeyboardTracking(false);
    // Either field sends both sides, so both must hold current values whenever one of them
    // signals.
    const auto resizeFrame = [this] { flow_.Resize(WidthEdit->value(), HeightEdit->value()); };
    connect(WidthEdit, &QSpinBox::valueChanged, this, resizeFrame);
    connect(HeightEdit, &QSpinBox::valueChanged, this, resizeFrame);
    connect(LeftColumnsBox, &QCheckBox::toggled, this,
            [this](bool left) { flow_.SetColumnSide(left ? ColumnSide::Left : ColumnSide::Right); });
    connect(CodeEdit, &QSpinBox::valueChanged, this, [this](int code) { flow_.Open(code); });
    // Enter in the field goes back to the glyph, where the keys draw and paste.
    connect(CodeEdit, &QSpinBox::editingFinished, Canvas, [this] { Canvas->setFocus(); });
    connect(ZoomEdit, &QSpinBox::valueChanged, this, [this](int zoom) { flow_.SetZoom(zoom); });
    connect(ReferenceEdit, &QSpinBox::valueChanged, this,
            [this](int code) { flow_.ChooseReference(code < 0 ? std::nullopt : std::optional<int>(code)); });
    resize(640, 620);
}

// The glyph is opened before the window is shown. Raising and activating matter when the window is
// already open behind another, and the focus goes to the canvas so that the editing keys work at
// once.
void TGlyphEditF::Edit(int code) {
    flow_.Open(code);
    show();
    raise();
    activateWindow();
    Canvas->setFocus();
}

void TGlyphEditF::RedrawGlyph() { Canvas->ShowPicture(); }

// Writes the flow's state into the widgets and must never feed it back as an edit, hence the
// signal blockers around the spin boxes.
void TGlyphEditF::ShowGlyphState() {
    setWindowTitle(QString::fromStdString(WindowTitle("Edit glyph", main_.Changed())));
    DescriptionLabel->setText(QString::fromStdString(flow_.Description()));
    {
        // Unblocked, the first setValue would call Resize with a new width and an old height:
        // going from an 8 x 10 glyph to one of 12 x 14 would ask for 12 x 10. An unblocked code
        // field would likewise open the glyph again.
        const QSignalBlocker width(WidthEdit);
        const QSignalBlocker height(HeightEdit);
        const QSignalBlocker reference(ReferenceEdit);
        const QSignalBlocker code(CodeEdit);
        CodeEdit->setValue(flow_.Code());
        WidthEdit->setValue(flow_.Header().Width);
        HeightEdit->setValue(flow_.Header().Height);
        ReferenceEdit->setValue(flow_.Reference().value_or(-1));
    }
    for (std::size_t i = 0; i < ToolButtons.size(); ++i) {
        // The buttons need no blocker: setChecked emits toggled, while the flow is connected to
        // clicked.
        ToolButtons[i]->setChecked(EditTools()[i].Tool == flow_.Tool());
    }
    const LevelRamp& ramp = main_.Engine().Ramp;
    for (std::size_t level = 0; level < LevelButtons.size(); ++level) {
        QToolButton* button = LevelButtons[level];
        button->setChecked(level == flow_.CurrentLevel());
        const QColor colour = ToQColor(ramp.LevelColors[level]);
        // Keeps the number readable on its own colour: a lightness of 129 or more gets black text,
        // 128 or less white.
        const QColor text = colour.lightness() > 128 ? Qt::black : Qt::white;
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; color: %2; border: %3px solid %4; }")
                .arg(colour.name(), text.name())
                .arg(level == flow_.CurrentLevel() ? 3 : 1)
                .arg(level == flow_.CurrentLevel() ? QStringLiteral("#3070ff") : QStringLiteral("#808080")));
    }
    for (std::size_t i = 0; i < CommandButtons.size(); ++i) {
        const EditCommand command = EditCommands()[i].Command;
        // Each half is true for any command but its own, so just Undo and Redo can be greyed. With
        // nothing to undo, Undo fails the first half; a command that is neither passes both.
        CommandButtons[i]->setEnabled((command != EditCommand::Undo || flow_.CanUndo()) &&
                                      (command != EditCommand::Redo || flow_.CanRedo()));
    }
}

// Offers the glyph twice: as encoded bytes that TakeFromClipboard can decode, and as a grey
// picture for programs that do not know the format. The clipboard takes ownership of the mime
// data.
void TGlyphEditF::PutOnClipboard(const ClipGlyph& glyph) {
    auto* data = new QMimeData;
    const std::vector<std::uint8_t> bytes = EncodeClipGlyph(glyph);
    data->setData(QString::fromStdString(GlyphClipFormat),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    const TGlyph& levels = glyph.Levels;
    // A glyph without width or height has no picture to offer and goes out in the program's format
    // alone.
    if (levels.Width() > 0 && levels.Height() > 0) {
        const std::vector<std::uint8_t> grey = GreyPictureOf(levels);
        QImage picture =
            QImage(grey.data(), levels.Width(), levels.Height(), levels.Width(), QImage::Format_Grayscale8).copy();
        data->setImageData(picture);
    }
    QApplication::clipboard()->setMimeData(data);
}

// Prefers the program's own format and falls back to a picture when that format is absent or does
// not decode. Without either the result is nullopt.
std::optional<ClipGlyph> TGlyphEditF::TakeFromClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr) {
        return std::nullopt;
    }
    const QString format = QString::fromStdString(GlyphClipFormat);
    if (data->hasFormat(format)) {
        const QByteArray bytes = data->data(format);
        if (std::optional<ClipGlyph> glyph = DecodeClipGlyph(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())))) {
            return glyph;
        }
    }
    if (!data->hasImage()) {
        return std::nullopt;
    }
    // A picture from a paint program is a whole glyph, no larger than a sheet's cell; a
    // transparent pixel is paper.
    const QImage picture = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
    // A larger picture is cut, not scaled: its top left corner is kept. Data that yields no image
    // has size 0, so the loops do not run and the glyph is empty.
    const int width = std::min(picture.width(), MaxFrameSide);
    const int height = std::min(picture.height(), MaxFrameSide);
    ClipGlyph glyph;
    glyph.Whole = true;
    glyph.Levels = TGlyph(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Half opacity is the border: alpha 127 gives level 0, alpha 128 is judged by its
            // grey. The conversion to ARGB32 gives a picture without an alpha channel full
            // opacity.
            SetPixel(glyph.Levels, x, y, qAlpha(pixel) < 128 ? Level{0} : LevelOfGrey(qGray(pixel)));
        }
    }
    return glyph;
}

// Gets the keys that the focused child has not used, so editing keys can work away from the canvas
// too. A spin box keeps the digits and arrows it takes for itself.
void TGlyphEditF::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<KeyPress> key = EditKeyOf(*event); key && flow_.KeyPressed(*key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorlith
